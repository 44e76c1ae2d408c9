/*
 * Replaces a C or AnyLanguage system locale with Spanish (Spain) and keeps any other locale as the
 * system gives it.
 */
#include "platform/runtime/regional_settings.h"

namespace runtime {

QLocale regionalSettingsFor(const QLocale& system)
{
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return system;
}

void useRegionalSettings() { QLocale::setDefault(regionalSettingsFor(QLocale::system())); }

} // namespace runtime
