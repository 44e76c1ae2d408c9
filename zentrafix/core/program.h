#pragma once
#include "platform/db/condition.h"
#include "platform/db/value.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace db {
class Database;
class Error;
} // namespace db
namespace forms {
class WindowRegistry;
}

namespace zentrafix {

// The program's name on its windows and message boxes.
inline constexpr const char* kProgramName = "Zentrafix";

// What the whole program shares: the five program-wide variables, the open DATOS.MDB, the
// windows by name, and the main window's status bar.
class Program {
public:
    static Program& instance();

    // The program-wide variables; all start unset.
    QString FORMULARIO_ACTIVO;   // name registered by the child window activated last
    db::Condition FILTRO_ACTUAL; // the system's; the filter procedures take their filter as a parameter
    QString ORDEN_ACTUAL;        // the same for the sort field
    db::Value DATO_ELEGIDO;      // the key a picker handed back; Null: nothing chosen
    bool FORM_INICIADO = false;  // first-activation flag

    // The data folder (DATOS.MDB, zentra.ini) and the database open in it.
    QString folder() const { return folder_; }
    // Opens (creating it on first start) DATOS.MDB in the folder. Throws db::Error.
    void openData(const QString& folder);
    bool hasData() const;
    db::Database& datos();

    // Every window by its name (see forms::WindowRegistry).
    forms::WindowRegistry& windows();

    // The status bar MENSAJE: a window puts its hint into the first panel.
    void setHintSink(std::function<void(const QString&)> sink) { hintSink_ = std::move(sink); }
    void MENSAJE(const QString& hint);

    // The settings file that stands in for the old registry keys (the system-information
    // program): <config>/suite/zentrafix.ini unless another file is set.
    QString settingsFile() const;
    void setSettingsFile(const QString& path) { settingsFile_ = path; }

    // Forgets every variable, window and the database (a fresh start; tests use it).
    void reset();

private:
    Program();
    ~Program();

    QString folder_;
    std::unique_ptr<db::Database> datos_;
    std::unique_ptr<forms::WindowRegistry> windows_;
    std::function<void(const QString&)> hintSink_;
    QString settingsFile_;
};

// The message box of the program: the old style flags and answers, the program's title.
int Aviso(const QString& prompt, int style = 0, QWidget* parent = nullptr);

// A database failure that reached the frame (a button, a menu command), shown to the user.
void showFailure(const db::Error& e, QWidget* parent = nullptr);

} // namespace zentrafix
