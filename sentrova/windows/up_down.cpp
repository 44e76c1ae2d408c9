/*
 * A small widget of two stacked, auto-repeating 17 by 12 arrow buttons that hold a whole value
 * starting at the minimum. Each click moves the value one step within [minimum, maximum] and emits
 * its signal even when the value is already at the end. setValue clamps into the same range.
 */
#include "sentrova/windows/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace sentrova {

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(minimum)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(17, 12);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] {
        if (value_ < maximum_)
            ++value_;
        emit upClicked();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (value_ > minimum_)
            --value_;
        emit downClicked();
    });
}

// std::clamp needs minimum <= maximum; with a range of 1 to 10, setValue(15) stores 10.
void UpDown::setValue(int value) { value_ = std::clamp(value, minimum_, maximum_); }

} // namespace sentrova
