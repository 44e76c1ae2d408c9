/*
 * Moves the settings between the controls of Form1 and Form2 and the file pivola.ini in the
 * program's folder. GuardarConfiguracion gathers the control states, formats them and writes the
 * whole file. LeerConfiguracion creates the file from the current states when it is missing;
 * otherwise it parses the file and applies only the lines found. Both need the two forms to exist
 * and do nothing without them.
 */
#include "pivola/configuration.h"

#include "pivola/form1.h"
#include "pivola/form2.h"
#include "pivola/program.h"
#include "pivola/settings_file.h"
#include "platform/forms/messages.h"
#include "platform/settings/whole_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

namespace pivola {

QString settingsPath() { return QDir(Program::instance().folder()).filePath(QStringLiteral("pivola.ini")); }

bool GuardarConfiguracion()
{
    const Program& program = Program::instance();
    Form1* main = program.form1();
    Form2* options = program.form2();
    // Without either form nothing is written, and false is returned.
    if (!main || !options)
        return false;

    SettingsValues values;
    values.defaultGroup = options->Combo1->currentText();
    // Check boxes are stored as 1 or 0.
    values.abandon = main->Check1->isChecked() ? 1 : 0;
    values.reportErrors = options->Check1->isChecked() ? 1 : 0;
    values.startMinimized = options->Check2->isChecked() ? 1 : 0;
    values.individual = options->Option1->isChecked();
    values.collective = options->Option2->isChecked();

    QString error;
    const auto bytes = formatSettings(values, &error);
    // When formatting fails, the reason is shown and the file is left untouched.
    if (!bytes) {
        Aviso(error, forms::vbExclamation);
        return false;
    }
    QString reason;
    if (!settings::writeWholeFile(settingsPath(), *bytes, &reason)) {
        Aviso(QStringLiteral("No se puede escribir el fichero de configuración PIVOLA.INI: %1.").arg(reason),
              forms::vbExclamation);
        return false;
    }
    return true;
}

void LeerConfiguracion()
{
    const Program& program = Program::instance();
    Form1* main = program.form1();
    Form2* options = program.form2();
    if (!main || !options)
        return;

    // A missing file is created from the controls as they stand, which become the initial
    // configuration.
    if (!QFile::exists(settingsPath())) {
        // Said only once the file is there; a file that could not be made has been told.
        if (GuardarConfiguracion())
            Aviso(QStringLiteral("Se ha creado el fichero de configuración PIVOLA.INI. Revise la configurción inicial "
                                 "para ajustar todos los valores a sus necesidades."),
                  forms::vbExclamation);
        return;
    }
    QString reason;
    const std::optional<QByteArray> bytes = settings::readWholeFile(settingsPath(), &reason);
    if (!bytes) {
        Aviso(QStringLiteral("No se puede leer el fichero de configuración PIVOLA.INI: %1.").arg(reason),
              forms::vbExclamation);
        return;
    }
    // Each setting is optional; a line that is absent leaves its control as it is.
    const SettingsLines lines = parseSettings(*bytes);
    if (lines.defaultGroup)
        options->Combo1->setEditText(*lines.defaultGroup);
    // Only the value 1 checks the box; any other number clears it.
    if (lines.abandon)
        main->Check1->setChecked(*lines.abandon == 1);
    if (lines.reportErrors)
        options->Check1->setChecked(*lines.reportErrors == 1);
    if (lines.startMinimized)
        options->Check2->setChecked(*lines.startMinimized == 1);
    // The option values are passed to Form2::setOption exactly as read.
    if (lines.individual)
        options->setOption(options->Option1, *lines.individual);
    if (lines.collective)
        options->setOption(options->Option2, *lines.collective);
}

} // namespace pivola
