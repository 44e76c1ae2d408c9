#pragma once
#include <QString>

namespace zentrafix {

// The system-information program that the about box starts is named in the program's
// settings file (what the old registry keys held): key "Programa" of section
// "InformacionSistema", a program path or a name looked up in the PATH.

// The program to start, as an absolute path; empty when none is named or it is not there.
QString systemInformationProgram(const QString& settingsFile);

// Starts it without waiting, in a normal window; false when there is none or it did not start.
bool startSystemInformation(const QString& settingsFile);

} // namespace zentrafix
