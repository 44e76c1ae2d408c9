#pragma once
#include <QObject>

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
// StartPrint never reports an error to its caller: a failure ends the print quietly.
//
//   printora::Connect doc;
//   doc.setDestination(printer);           // std::shared_ptr<print::Surface>
//   doc.Header()->setText(QStringLiteral("Grades\r\n"));
//   doc.Header()->Border()->setBottom(2);
//   doc.Body()->setText(doc.Body()->Text() + line + u'\r');
//   doc.StartPrint();
class Connect : public QObject {
    Q_OBJECT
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
    void StartPrint(std::shared_ptr<print::Surface> oDestination = nullptr);

    std::shared_ptr<print::Surface> Destination() const { return destination_; }
    void setDestination(std::shared_ptr<print::Surface> destination);

    // Cancels the print under way, whatever the value.
    void setStopPrint(bool value);
    // False makes every page break raise NewPage and wait until Pause is set to False.
    void setAutoNewPage(bool value) { autoNewPage_ = value; }
    // Show the progress window while printing.
    void setShowStatus(bool value) { showStatus_ = value; }
    // True while a page break waits for the client; setting False ends the wait.
    void setPause(bool value) { pause_ = value; }

    // The clock page-break waits run on (the steady clock unless replaced).
    void setWaitClock(std::shared_ptr<WaitClock> clock);

signals:
    // A page break when AutoNewPage is False; iPageNumber is the page just finished.
    void NewPage(qint16 iPageNumber);

private:
    friend class PrintJob;

    std::shared_ptr<Section> body_;
    std::shared_ptr<Section> header_;
    std::shared_ptr<Section> footer_;
    std::shared_ptr<printora::Page> page_;
    std::shared_ptr<print::Surface> destination_;
    std::shared_ptr<WaitClock> clock_;
    bool showStatus_ = true;
    bool autoNewPage_ = true;
    bool pause_ = false;
    bool printing_ = false;
};

} // namespace printora
