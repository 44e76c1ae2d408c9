#pragma once
#include <QString>

namespace pivola {

// pivola.ini keeps six settings, which live in the controls of the main window and of the
// configuration window: whatever those controls hold is in force.

// Puts the settings of pivola.ini into the controls; creates the file from the controls'
// initial values, with a message, when it is missing.
void LeerConfiguracion();

// Writes the six settings that the controls hold now, whole, to pivola.ini. False, after
// telling the user why, when nothing was written.
bool GuardarConfiguracion();

QString settingsPath();

} // namespace pivola
