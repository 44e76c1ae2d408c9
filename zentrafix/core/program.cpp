/*
 * Holds the program-wide state behind one instance made on first use: the open DATOS.MDB and its
 * folder, the window registry, the hint sink and the shared selection fields that windows read and
 * write. reset returns all of it to the state of a fresh instance.
 */
#include "zentrafix/core/program.h"

#include "zentrafix/core/data_store.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/window_registry.h"

#include <QDir>
#include <QStandardPaths>

namespace zentrafix {

Program& Program::instance()
{
    static Program program;
    return program;
}

Program::Program() : windows_(std::make_unique<forms::WindowRegistry>()) {}

Program::~Program() = default;

void Program::openData(const QString& folder)
{
    // openDatos finishes before datos_ is touched, so when it throws, the database and folder
    // already held stay as they were.
    auto opened = std::make_unique<db::Database>(openDatos(folder));
    datos_ = std::move(opened);
    folder_ = folder;
}

bool Program::hasData() const { return datos_ && datos_->isOpen(); }

// Unlike hasData, which returns false, this raises ObjectClosed when no database has been opened.
db::Database& Program::datos()
{
    if (!datos_)
        db::raise(db::ObjectClosed);
    return *datos_;
}

forms::WindowRegistry& Program::windows() { return *windows_; }

void Program::MENSAJE(const QString& hint)
{
    if (hintSink_)
        hintSink_(hint);
}

QString Program::settingsFile() const
{
    if (!settingsFile_.isEmpty())
        return settingsFile_;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("suite/zentrafix.ini"));
}

void Program::reset()
{
    FORMULARIO_ACTIVO.clear();
    FILTRO_ACTUAL = db::Condition();
    ORDEN_ACTUAL.clear();
    DATO_ELEGIDO = db::Value();
    FORM_INICIADO = false;
    // Every window is closed before the registry that holds it is replaced.
    windows_->closeAll();
    windows_ = std::make_unique<forms::WindowRegistry>();
    hintSink_ = nullptr;
    datos_.reset();
    folder_.clear();
    settingsFile_.clear();
}

int Aviso(const QString& prompt, int style, QWidget* parent)
{
    return forms::MsgBox(prompt, style, QString::fromLatin1(kProgramName), parent);
}

void showFailure(const db::Error& e, QWidget* parent) { Aviso(e.message(), forms::vbExclamation, parent); }

} // namespace zentrafix
