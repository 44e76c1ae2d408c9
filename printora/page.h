#pragma once
#include "printora/orientation.h"

#include <QObject>

namespace printora {

// Margins, page numbering and orientation of the document. Margins are in the
// destination's units (twips on a printer: 567 is about a centimetre).
class Page : public QObject {
    Q_OBJECT
    Q_CLASSINFO("dispid:TopMargin", "0x68030006")
    Q_CLASSINFO("dispid:BottomMargin", "0x68030005")
    Q_CLASSINFO("dispid:LeftMargin", "0x68030004")
    Q_CLASSINFO("dispid:RightMargin", "0x68030003")
    Q_CLASSINFO("dispid:PageNumbers", "0x68030002")
    Q_CLASSINFO("dispid:Number", "0x68030001")
    Q_CLASSINFO("dispid:Orientation", "0x68030000")
    Q_PROPERTY(qint32 TopMargin READ TopMargin WRITE setTopMargin)
    Q_PROPERTY(qint32 BottomMargin READ BottomMargin WRITE setBottomMargin)
    Q_PROPERTY(qint32 LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(qint32 RightMargin READ RightMargin WRITE setRightMargin)
    // A Boolean as it came: True is -1, and only that turns the page line on.
    Q_PROPERTY(qint16 PageNumbers READ PageNumbersValue WRITE setPageNumbersValue)
    Q_PROPERTY(qint16 Number READ Number WRITE setNumber)
    Q_PROPERTY(qint32 Orientation READ Orientation WRITE setOrientationValue)

public:
    static constexpr qint16 kTrue = -1; // the automation Boolean True: all bits set

    qint32 TopMargin() const { return topMargin_; }
    void setTopMargin(qint32 margin) { topMargin_ = margin; }
    qint32 BottomMargin() const { return bottomMargin_; }
    void setBottomMargin(qint32 margin) { bottomMargin_ = margin; }
    qint32 LeftMargin() const { return leftMargin_; }
    void setLeftMargin(qint32 margin) { leftMargin_ = margin; }
    qint32 RightMargin() const { return rightMargin_; }
    void setRightMargin(qint32 margin) { rightMargin_ = margin; }

    // "Page n" under the footer text. Only True (all bits set) turns it on; the raw
    // accessors carry a Boolean from an automation client as it came.
    bool PageNumbers() const { return pageNumbers_ != 0; }
    void setPageNumbers(bool on) { pageNumbers_ = on ? kTrue : 0; }
    qint16 PageNumbersValue() const { return pageNumbers_; }
    void setPageNumbersValue(qint16 value) { pageNumbers_ = value; }

    // The page being printed: 1 when printing starts, one more at each page break.
    qint16 Number() const { return number_; }
    void setNumber(qint16 number) { number_ = number; }

    PaginexPageOrientation Orientation() const { return orientation_; }
    void setOrientation(PaginexPageOrientation orientation) { orientation_ = orientation; }
    // Any value is kept and handed to the printer unchanged.
    void setOrientationValue(qint32 value) { orientation_ = static_cast<PaginexPageOrientation>(value); }

private:
    friend class Connect;
    Page() = default;

    qint32 topMargin_ = 567;
    qint32 bottomMargin_ = 567;
    qint32 leftMargin_ = 567;
    qint32 rightMargin_ = 567;
    qint16 pageNumbers_ = kTrue;
    qint16 number_ = 0;
    PaginexPageOrientation orientation_ = PaginexPortrait;
};

} // namespace printora
