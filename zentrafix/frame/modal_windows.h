#pragma once

class QWidget;

namespace zentrafix {

// The small dialogs of the main window, each shown modally over it.
void showAbout(QWidget* parent);      // frmAbout
void showEuros(QWidget* parent);      // EUROS
void showCalculaNif(QWidget* parent); // CALCULANIF

} // namespace zentrafix
