/*
 * Finds the system-information program named in the settings INI file and resolves it to an
 * absolute executable path. startSystemInformation launches that path detached.
 */
#include "zentrafix/frame/system_information.h"

#include "platform/settings/ini_file.h"
#include "platform/shell/shell.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace zentrafix {

QString systemInformationProgram(const QString& settingsFile)
{
    // A missing path, a missing file, an unreadable file or an empty key each give an empty
    // result.
    if (settingsFile.isEmpty() || !QFileInfo::exists(settingsFile))
        return {};
    settings::IniFile ini;
    if (!ini.load(settingsFile))
        return {};
    QString program = ini.value(QStringLiteral("InformacionSistema"), QStringLiteral("Programa"), QString());
    // A trailing zero character, as registry text values carried, is not part of the name.
    while (program.endsWith(QChar(0)))
        program.chop(1);
    if (program.isEmpty())
        return {};
    // A value with a slash is taken as a path. It counts only if it is an existing executable
    // file; otherwise it is looked up by name in PATH, which yields empty when nothing is found.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

bool startSystemInformation(const QString& settingsFile)
{
    const QString program = systemInformationProgram(settingsFile);
    if (program.isEmpty())
        return false;
    return shell::startDetached(program, {}, {}, shell::WindowState::Normal);
}

} // namespace zentrafix
