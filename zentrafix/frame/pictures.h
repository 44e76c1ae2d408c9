#pragma once
#include <QIcon>
#include <QPixmap>

namespace zentrafix {

// The pictures of the program, drawn in code so that they scale with the screen.
enum class Picture {
    Program,   // the program's picture: a gear and a wrench
    Articles,  // a box of parts
    Clients,   // a person
    Suppliers, // a delivery van
    History,   // a ledger
    Orders,    // a clipboard
    Pending,   // an hourglass
    Repaired,  // a wrench with a tick
    Nif,       // an identity card
    Design,    // a page with a pencil
    Settings,  // a gear
    Exit,      // a door with an arrow
    Intake,    // an appliance coming in
    Budgets,   // a sheet with a question mark
    Invoices,  // a sheet with a euro sign
    Release,   // an appliance going out
    Agenda,    // a calendar page
};

QPixmap picture(Picture which, int size);
QIcon icon(Picture which);

// The background of the frame's child area, of the size given.
QPixmap frameBackground(const QSize& size);

} // namespace zentrafix
