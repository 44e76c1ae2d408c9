#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace print {
class Surface;
}

namespace printora {

class Page;
class Section;
class WaitClock;

// The document: a header, a body and a footer section and a page layout, printed by
// StartPrint onto a drawing surface (the printer, a PDF file, a recorder, a picture).
// StartPrint never raises an error to its caller: a failure ends the print, and the
// caller may read why in printFailure() to tell the user.
//
//   printora::Connect doc;
//   doc.setDestination(printer);           // std::shared_ptr<print::Surface>
//   doc.Header()->setText(QStringLiteral("Grades\r\n"));
//   doc.Header()->Border()->setBottom(2);
//   doc.Body()->setText(doc.Body()->Text() + line + u'\r');
//   doc.StartPrint();
//
// Clients that call by dispatch identifier or name reach the same members (see
// dispatch_ids.h); they pass a destination as a DrawingSurface and get NewPage as the
// automation event of identifier 1.
class Connect : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("printora/page.h")
    Q_MOC_INCLUDE("printora/section.h")
    Q_CLASSINFO("dispid:Body", "0x68030008")
    Q_CLASSINFO("dispid:Header", "0x68030007")
    Q_CLASSINFO("dispid:Footer", "0x68030006")
    Q_CLASSINFO("dispid:Page", "0x68030005")
    Q_CLASSINFO("dispid:StartPrint", "0x6003000B")
    Q_CLASSINFO("dispid:Destination", "0x68030004")
    Q_CLASSINFO("dispid:StopPrint", "0x68030003 writeonly")
    Q_CLASSINFO("dispid:AutoNewPage", "0x68030002 writeonly")
    Q_CLASSINFO("dispid:ShowStatus", "0x68030001 writeonly")
    Q_CLASSINFO("dispid:Pause", "0x68030000 writeonly")
    Q_CLASSINFO("event:NewPage", "1")
    Q_PROPERTY(printora::Section* Body READ bodyObject CONSTANT)
    Q_PROPERTY(printora::Section* Header READ headerObject CONSTANT)
    Q_PROPERTY(printora::Section* Footer READ footerObject CONSTANT)
    Q_PROPERTY(printora::Page* Page READ pageObject CONSTANT)
    Q_PROPERTY(QObject* Destination READ destinationObject WRITE setDestinationObject)
    Q_PROPERTY(bool StopPrint READ stopPrintFlag WRITE setStopPrint)
    Q_PROPERTY(bool AutoNewPage READ autoNewPageFlag WRITE setAutoNewPage)
    Q_PROPERTY(bool ShowStatus READ showStatusFlag WRITE setShowStatus)
    Q_PROPERTY(bool Pause READ pauseFlag WRITE setPause)

public:
    explicit Connect(QObject* parent = nullptr);
    ~Connect() override;

    std::shared_ptr<Section> Body() const { return body_; }
    std::shared_ptr<Section> Header() const { return header_; }
    std::shared_ptr<Section> Footer() const { return footer_; }
    std::shared_ptr<printora::Page> Page() const { return page_; }

    // Prints the document on oDestination when given (which then becomes Destination),
    // else on Destination, else on the system printer (kept as Destination). Returns when
    // the document is printed, cancelled or has failed.
    Q_INVOKABLE void StartPrint();
    void StartPrint(std::shared_ptr<print::Surface> oDestination);
    // The same for an object: a DrawingSurface prints on its surface; any other object
    // becomes Destination and cannot be printed on, so the print fails quietly.
    Q_INVOKABLE void StartPrint(QObject* oDestination);

    std::shared_ptr<print::Surface> Destination() const { return destination_; }
    void setDestination(std::shared_ptr<print::Surface> destination);
    // Destination as an object: the one set or passed last, or a DrawingSurface of the
    // surface set through the early-bound members; null when there is none.
    QObject* destinationObject();
    void setDestinationObject(QObject* destination);

    // Cancels the print under way, whatever the value.
    void setStopPrint(bool value);
    // False makes every page break raise NewPage and wait until Pause is set to False.
    void setAutoNewPage(bool value) { autoNewPage_ = value; }
    // Show the progress window while printing.
    void setShowStatus(bool value) { showStatus_ = value; }
    // True while a page break waits for the client; setting False ends the wait.
    void setPause(bool value) { pause_ = value; }

    // Why the last print ended before the document was printed; empty when it was printed
    // or cancelled. Not a member of the automation interface.
    QString printFailure() const { return printFailure_; }

    // The clock page-break waits run on (the steady clock unless replaced).
    void setWaitClock(std::shared_ptr<WaitClock> clock);

signals:
    // A page break when AutoNewPage is False; iPageNumber is the page just finished. It is
    // raised to automation clients as well.
    void NewPage(qint16 iPageNumber);

private:
    friend class PrintJob;

    void raiseNewPage(qint16 iPageNumber);

    Section* bodyObject() const { return body_.get(); }
    Section* headerObject() const { return header_.get(); }
    Section* footerObject() const { return footer_.get(); }
    printora::Page* pageObject() const { return page_.get(); }
    // Readers behind the write-only members, which clients cannot read.
    bool stopPrintFlag() const;
    bool autoNewPageFlag() const { return autoNewPage_; }
    bool showStatusFlag() const { return showStatus_; }
    bool pauseFlag() const { return pause_; }

    std::shared_ptr<Section> body_;
    std::shared_ptr<Section> header_;
    std::shared_ptr<Section> footer_;
    std::shared_ptr<printora::Page> page_;
    std::shared_ptr<print::Surface> destination_;
    // The object form of Destination. Set without destination_ when it is an object that
    // cannot be printed on.
    QPointer<QObject> destinationObject_;
    std::shared_ptr<WaitClock> clock_;
    QString printFailure_;
    bool showStatus_ = true;
    bool autoNewPage_ = true;
    bool pause_ = false;
    bool printing_ = false;
};

} // namespace printora
