#pragma once
#include "pivola/group_record.h"

#include <QStringList>
#include <functional>

namespace pivola {

// The folder part of a path, up to and including its last "/"; empty when it has none.
QString CarpetaDeRuta(const QString& path);

// How missing programs are reported: the settings "Comunicar errores", "De forma
// individual" and "De forma colectiva".
struct LaunchOptions {
    bool reportErrors = true;
    bool individual = true;
    bool collective = false;
};

// Starts the programs of a group, entries 1 to 10 in order, each detached in its own
// folder through the shell, without waiting for any. A relative path is taken against
// the current folder of the launch: the program folder until a program has been started,
// then the folder of the last one started. Missing programs are reported one by one (at
// once) or in one list (at the end), as the options ask.
class GroupLauncher {
public:
    explicit GroupLauncher(const QString& programFolder);

    std::function<void(const QString&)> status; // the status line
    std::function<void(const QString&)> report; // a missing-program message, shown and waited for

    // Returns the names of the programs not found, in order.
    QStringList launch(const GrupoAplicaciones& record, const LaunchOptions& options);

    // An ordinary file, neither a folder nor hidden.
    static bool isStartable(const QString& path);

private:
    QString programFolder_;
};

// The launch from the window or the command line: options from the settings in force,
// messages in boxes, and the end of Pivola afterwards when "Abandonar" is checked.
void LanzarGrupo(const GrupoAplicaciones& record);

} // namespace pivola
