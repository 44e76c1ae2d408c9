/*
 * Stacks an up and a down arrow tool button with no margins or spacing, and turns their clicks
 * into the spinUp and spinDown signals; autoRepeat makes a held button keep clicking.
 */
#include "zentrafix/agenda/spin_button.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zentrafix {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFixedSize(18, 13);
        layout->addWidget(b);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(down_, &QToolButton::clicked, this, &SpinButton::spinDown);
}

} // namespace zentrafix
