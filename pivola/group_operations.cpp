/*
 * Wraps GroupFile for the windows: each call builds a GroupFile on the program folder, shows
 * progress in the status line, and reports failures in message boxes. The damage notice and the
 * question before stray bytes are dropped are built here. An empty *error from GroupFile means the
 * user declined, so no box is shown for it.
 */
#include "pivola/group_operations.h"

#include "pivola/group_file.h"
#include "pivola/program.h"
#include "platform/forms/messages.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QListWidget>

namespace pivola {
namespace {

// Built anew on each call from the program's current folder.
GroupFile groupFile() { return GroupFile(Program::instance().folder()); }

// A sorted list box orders its names as the user reads them: without regard to case.
class NameItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override
    {
        // Built once and shared by every comparison: Spanish rules, ignoring case.
        static const QCollator collator = [] {
            QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int order = collator.compare(text(), other.text());
        // Names equal under the collator, such as "abc" and "ABC", fall back to a code-unit
        // comparison, so their order stays fixed ("ABC" first).
        return order != 0 ? order < 0 : text() < other.text();
    }
};

// The first sentence of both messages about a damaged pivola.dat.
QString damagedFile(const GroupFile::Damage& damage)
{
    // For example, a 3700-byte file gives "(3700 bytes, que no es múltiplo de 1800)".
    return QStringLiteral("El fichero de datos PIVOLA.DAT no tiene un tamaño válido (%1 %2, que no es múltiplo de %3).")
        .arg(damage.size)
        .arg(damage.size == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
        .arg(kRecordSize);
}

void announceDamage(const GroupFile::Damage& damage)
{
    // A file of whole records gets no notice.
    if (damage.strayBytes == 0)
        return;
    const QString stray = damage.strayBytes == 1
        ? QStringLiteral("el byte sobrante se descartará")
        : QStringLiteral("los %1 bytes sobrantes se descartarán").arg(damage.strayBytes);
    Aviso(damagedFile(damage)
              + QStringLiteral(" Solo se leen sus grupos completos (%1); %2 si añade o elimina un grupo.")
                    .arg(damage.records)
                    .arg(stray),
          forms::vbExclamation);
}

// Before a write drops the stray bytes, the user may keep a copy of the file first.
GroupFile::DiscardCheck askBeforeDiscarding(const GroupFile& file)
{
    // The path is captured once, in native separators, when the check is made.
    return [path = QDir::toNativeSeparators(file.path())](const GroupFile::Damage& damage) {
        const QString stray = damage.strayBytes == 1
            ? QStringLiteral("se descartará el byte que sigue a sus grupos completos (%1); si quiere conservarlo")
                  .arg(damage.records)
            : QStringLiteral("se descartarán los %1 bytes que siguen a sus grupos completos (%2); si quiere "
                             "conservarlos")
                  .arg(damage.strayBytes)
                  .arg(damage.records);
        // Only Yes allows the drop. With the second button as default, pressing Enter keeps the
        // file.
        return Aviso(damagedFile(damage)
                         + QStringLiteral(" Al escribirlo %1, haga antes una copia de «%2». ¿Desea continuar?")
                               .arg(stray, path),
                     forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2)
            == forms::vbYes;
    };
}

// The names to list, or false when pivola.dat had to be created or cannot be read.
bool namesToList(QStringList& names, GroupFile::Damage& damage)
{
    const GroupFile file = groupFile();
    QString error;
    // A newly created file has no names, so the list is left as it was, even when creation
    // succeeds.
    if (!file.exists()) {
        if (!file.create(&error)) {
            Aviso(error, forms::vbExclamation);
            return false;
        }
        Aviso(QStringLiteral("Se ha creado el fichero de datos PIVOLA.DAT. Ahora puede añadir nuevos grupos de "
                             "programas en la ventana de configuración."),
              forms::vbExclamation);
        return false;
    }
    MostrarMensaje(QStringLiteral("Leyendo datos, espere por favor..."));
    const bool ok = file.names(names, &error, &damage);
    MostrarMensaje(QString());
    if (!ok)
        Aviso(error, forms::vbExclamation);
    return ok;
}

} // namespace

bool ExisteGrupo(const QString& name)
{
    const GroupFile file = groupFile();
    if (!file.exists())
        return false;
    int number = 0;
    QString error;
    const bool ok = file.find(name, number, &error);
    MostrarMensaje(QString());
    if (!ok)
        Aviso(error, forms::vbExclamation);
    // A read failure leaves number at 0, so after its message it also answers false.
    return number > 0;
}

bool GrabarGrupo(const GrupoAplicaciones& record)
{
    const GroupFile file = groupFile();
    QString error;
    MostrarMensaje(QStringLiteral("Escribiendo registro..."));
    const bool ok = file.store(record, &error, askBeforeDiscarding(file));
    MostrarMensaje(QString());
    // An empty error means the user chose to keep the damaged file, which has already been
    // explained, so no further box is shown.
    if (!ok && !error.isEmpty())
        Aviso(error, forms::vbExclamation);
    return ok;
}

void CargarGrupos(QComboBox* list)
{
    QStringList names;
    GroupFile::Damage damage;
    if (!namesToList(names, damage))
        return;
    list->clear();
    list->addItems(names);
    // Filling the list selects nothing: the box's text stays empty.
    list->setCurrentIndex(-1);
    list->clearEditText();
    announceDamage(damage);
}

void CargarGrupos(QListWidget* list)
{
    QStringList names;
    GroupFile::Damage damage;
    if (!namesToList(names, damage))
        return;
    list->clear();
    for (const QString& name : names)
        list->addItem(new NameItem(name));
    announceDamage(damage);
}

GrupoAplicaciones LeerGrupo(const QString& name, bool reportDamage)
{
    const GroupFile file = groupFile();
    if (!file.exists()) {
        Aviso(QStringLiteral("No se encuentra el fichero de datos: PIVOLA.DAT"), forms::vbExclamation);
        // An empty record has a blank name, which isBlank reports as not found.
        return {};
    }
    MostrarMensaje(QStringLiteral("Leyendo información del grupo..."));
    GrupoAplicaciones record;
    QString error;
    GroupFile::Damage damage;
    const bool ok = file.read(name, record, &error, &damage);
    MostrarMensaje(QString());
    if (!ok) {
        Aviso(error, forms::vbExclamation);
        return {};
    }
    if (reportDamage)
        announceDamage(damage);
    return record;
}

bool EliminarGrupo(const QString& name)
{
    const GroupFile file = groupFile();
    QString error;
    if (!file.remove(name, &error, askBeforeDiscarding(file))) {
        // As in GrabarGrupo, an empty error means the user declined, and no box is shown.
        if (!error.isEmpty())
            Aviso(error, forms::vbExclamation);
        return false;
    }
    return true;
}

} // namespace pivola
