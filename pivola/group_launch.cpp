/*
 * Starts a group's programs in entry order, each through the shell without waiting. Each path is
 * resolved against a current folder, which moves to the folder of each program started. Missing
 * programs are reported one at a time through report, or gathered and reported together at the
 * end. LanzarGrupo takes its options from Form2's controls, sends messages to boxes, and then ends
 * the program if Form1's Check1 is checked.
 */
#include "pivola/group_launch.h"

#include "pivola/form1.h"
#include "pivola/form2.h"
#include "pivola/program.h"
#include "platform/forms/messages.h"
#include "platform/shell/shell.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

namespace pivola {

QString CarpetaDeRuta(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Only '/' is looked for: "dir/app.exe" gives "dir/", and "app.exe" gives "".
    return slash < 0 ? QString() : path.left(slash + 1);
}

GroupLauncher::GroupLauncher(const QString& programFolder) : programFolder_(programFolder) {}

bool GroupLauncher::isStartable(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

QStringList GroupLauncher::launch(const GrupoAplicaciones& record, const LaunchOptions& options)
{
    QString current = programFolder_;
    QStringList missing;
    for (const AplicacionGrupo& entry : record.Aplicaciones) {
        const QString name = trimBlanks(entry.Nombre);
        const QString path = trimBlanks(entry.Ruta);
        // An entry with a blank path is skipped with no status message.
        if (path.isEmpty())
            continue;
        if (status)
            status(QStringLiteral("Ejecutando ") + name.toUpper() + QStringLiteral("..."));

        // For example, current "C:/p" and path "../x/a.exe" give "C:/x/a.exe".
        const QString program = QDir::cleanPath(QDir(current).absoluteFilePath(path));
        if (!isStartable(program)) {
            // Individual reports appear at once. Otherwise, when errors are reported at all, the
            // name is gathered for the list.
            if (options.reportErrors && options.individual) {
                if (report)
                    report(QStringLiteral("Se ha producido un error al intentar ejecutar la aplicación ")
                           + name.toUpper() + QStringLiteral("."));
            } else if (options.reportErrors) {
                missing.append(name);
            }
        } else {
            // The folder is taken from the path as written and resolved against the old current
            // folder. The current folder moves only to a folder that exists.
            const QString folder = CarpetaDeRuta(path);
            if (!folder.isEmpty()) {
                const QString absolute = QDir::cleanPath(QDir(current).absoluteFilePath(folder));
                if (QFileInfo(absolute).isDir())
                    current = absolute;
            }
            shell::startDetached(program, {}, current,
                                 entry.Minimizado == 1 ? shell::WindowState::Minimized : shell::WindowState::Normal);
        }
        if (status)
            status(QString());
    }
    if (!missing.isEmpty() && options.reportErrors && options.collective && report)
        report(QStringLiteral("Se ha producido un error al intentar ejecutar las siguientes aplicaciones: ")
               + missing.join(QStringLiteral(", ")) + QStringLiteral("."));
    return missing;
}

void LanzarGrupo(const GrupoAplicaciones& record)
{
    Program& program = Program::instance();
    QCoreApplication::processEvents();

    LaunchOptions options;
    // Without a Form2, the defaults of LaunchOptions hold: each error is reported on its own.
    if (Form2* settings = program.form2()) {
        options.reportErrors = settings->Check1->isChecked();
        options.individual = settings->Option1->isChecked();
        options.collective = settings->Option2->isChecked();
    }
    GroupLauncher launcher(program.folder());
    launcher.status = [](const QString& text) { MostrarMensaje(text); };
    launcher.report = [](const QString& text) { Aviso(text, forms::vbCritical); };
    launcher.launch(record, options);

    if (program.form1() && program.form1()->Check1->isChecked())
        program.end();
}

} // namespace pivola
