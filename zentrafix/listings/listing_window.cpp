/*
 * Base of the listing windows. The constructor names the window, titles it and marks it for
 * deletion on close. setRows and commandButton build the shared layout. Form_Activate runs the
 * shared activation and then each window's own activated().
 */
#include "zentrafix/listings/listing_window.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zentrafix {

ListingWindow::ListingWindow(const QString& name, const QString& registered, const QString& title, QWidget* parent)
    : QWidget(parent), registered_(registered)
{
    setObjectName(name);
    setWindowTitle(title);
    // With WA_DeleteOnClose, closing the window deletes the object, so no pointer to it may be
    // kept past closing.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ListingWindow::setRows(QLayout* controls, QWidget* rows, QWidget* below)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    // Stretch 1 gives the rows all the spare height left by the controls and the optional widget
    // below.
    layout->addWidget(rows, 1);
    if (below)
        layout->addWidget(below);
}

QPushButton* ListingWindow::commandButton(const QString& name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

void ListingWindow::Form_Activate()
{
    // The registered name is set first, then the window is maximised, and only then do the
    // window's own steps run, so they already see FORMULARIO_ACTIVO updated.
    Program::instance().FORMULARIO_ACTIVO = registered_;
    maximiseChild(this);
    activated();
}

} // namespace zentrafix
