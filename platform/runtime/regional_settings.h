#pragma once
#include <QLocale>

// The regional settings every conversion of this folder reads through QLocale(): the
// system's, or Spanish (Spain) when the system names none (the C/POSIX locale). A program
// calls useRegionalSettings() once at start, after creating its QApplication; tests fix
// QLocale::setDefault themselves instead.
namespace runtime {

QLocale regionalSettingsFor(const QLocale& system);
void useRegionalSettings(); // QLocale::setDefault(regionalSettingsFor(QLocale::system()))

} // namespace runtime
