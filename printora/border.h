#pragma once
#include <QObject>

namespace printora {

// The widths of the rules around a section, in pixels of the destination's draw width.
// Only the header's Bottom and the footer's Top are drawn; 0 or less draws none.
class Border : public QObject {
    Q_OBJECT
    Q_CLASSINFO("dispid:Top", "0x68030003")
    Q_CLASSINFO("dispid:Bottom", "0x68030002")
    Q_CLASSINFO("dispid:Left", "0x68030001")
    Q_CLASSINFO("dispid:Right", "0x68030000")
    Q_PROPERTY(qint32 Top READ Top WRITE setTop)
    Q_PROPERTY(qint32 Bottom READ Bottom WRITE setBottom)
    Q_PROPERTY(qint32 Left READ Left WRITE setLeft)
    Q_PROPERTY(qint32 Right READ Right WRITE setRight)

public:
    qint32 Top() const { return top_; }
    void setTop(qint32 width) { top_ = width; }
    qint32 Bottom() const { return bottom_; }
    void setBottom(qint32 width) { bottom_ = width; }
    qint32 Left() const { return left_; }
    void setLeft(qint32 width) { left_ = width; }
    qint32 Right() const { return right_; }
    void setRight(qint32 width) { right_ = width; }

private:
    friend class Section;
    Border() = default;

    qint32 top_ = 0;
    qint32 bottom_ = 0;
    qint32 left_ = 0;
    qint32 right_ = 0;
};

} // namespace printora
