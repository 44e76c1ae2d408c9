#pragma once
#include <QtGlobal>

namespace printora {

// The widths of the rules around a section, in pixels of the destination's draw width.
// Only the header's Bottom and the footer's Top are drawn; 0 or less draws none.
class Border {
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
