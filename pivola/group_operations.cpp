#include "pivola/group_operations.h"

#include "pivola/group_file.h"
#include "pivola/program.h"
#include "platform/forms/messages.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>

namespace pivola {
namespace {

GroupFile groupFile() { return GroupFile(Program::instance().folder()); }

// A sorted list box orders its names as the user reads them: without regard to case.
class NameItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override
    {
        static const QCollator collator = [] {
            QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int order = collator.compare(text(), other.text());
        return order != 0 ? order < 0 : text() < other.text();
    }
};

// The names to list, or nothing when pivola.dat had to be created or cannot be read.
std::optional<QStringList> namesToList()
{
    const GroupFile file = groupFile();
    QString error;
    if (!file.exists()) {
        if (!file.create(&error)) {
            Aviso(error, forms::vbExclamation);
            return std::nullopt;
        }
        Aviso(QStringLiteral("Se ha creado el fichero de datos PIVOLA.DAT. Ahora puede añadir nuevos grupos de "
                             "programas en la ventana de configuración."),
              forms::vbExclamation);
        return std::nullopt;
    }
    MostrarMensaje(QStringLiteral("Leyendo datos, espere por favor..."));
    QStringList names;
    const bool ok = file.names(names, &error);
    MostrarMensaje(QString());
    if (!ok) {
        Aviso(error, forms::vbExclamation);
        return std::nullopt;
    }
    return names;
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
    return number > 0;
}

bool GrabarGrupo(const GrupoAplicaciones& record)
{
    const GroupFile file = groupFile();
    QString error;
    MostrarMensaje(QStringLiteral("Escribiendo registro..."));
    const bool ok = file.store(record, &error);
    MostrarMensaje(QString());
    if (!ok)
        Aviso(error, forms::vbExclamation);
    return ok;
}

void CargarGrupos(QComboBox* list)
{
    const auto names = namesToList();
    if (!names)
        return;
    list->clear();
    list->addItems(*names);
    // Filling the list selects nothing: the box's text stays empty.
    list->setCurrentIndex(-1);
    list->clearEditText();
}

void CargarGrupos(QListWidget* list)
{
    const auto names = namesToList();
    if (!names)
        return;
    list->clear();
    for (const QString& name : *names)
        list->addItem(new NameItem(name));
}

GrupoAplicaciones LeerGrupo(const QString& name)
{
    const GroupFile file = groupFile();
    if (!file.exists()) {
        Aviso(QStringLiteral("No se encuentra el fichero de datos: PIVOLA.DAT"), forms::vbExclamation);
        return {};
    }
    MostrarMensaje(QStringLiteral("Leyendo información del grupo..."));
    GrupoAplicaciones record;
    QString error;
    const bool ok = file.read(name, record, &error);
    MostrarMensaje(QString());
    if (!ok) {
        Aviso(error, forms::vbExclamation);
        return {};
    }
    return record;
}

bool EliminarGrupo(const QString& name)
{
    QString error;
    if (!groupFile().remove(name, &error)) {
        Aviso(error, forms::vbExclamation);
        return false;
    }
    return true;
}

} // namespace pivola
