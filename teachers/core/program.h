#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace db {
class Database;
class Error;
} // namespace db

namespace teachers {

class EmploiForm;
class frmSplash;
class FrmBirthday;

inline constexpr char kProgramName[] = "teachers";
// The product's name: the main window's caption and the title of the program's messages.
inline constexpr char kProductName[] = "Lumendo";

// What the whole program shares: its data folder and database, the help book in force,
// its long-lived windows, the clock, and the windows that later parts of the program add.
class Program {
public:
    static Program& instance();

    // The data folder and Teacher.mdb in it (found without regard to case).
    QString folder() const;
    QString databasePath() const;

    // The help book the help menus open (the application's help-file setting): empty
    // until the main window sets it at load.
    QString helpFile() const { return helpFile_; }
    void setHelpFile(const QString& book) { helpFile_ = book; }
    // The help book shipped with the program.
    static QString shippedHelpBook();

    // The current date and time; tests set a clock of their own.
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    EmploiForm* emploiForm() const { return emploi_; }
    void setEmploiForm(EmploiForm* form) { emploi_ = form; }
    frmSplash* splash() const { return splash_; }
    void setSplash(frmSplash* splash) { splash_ = splash; }
    FrmBirthday* birthdayForm() const { return birthday_; }
    void setBirthdayForm(FrmBirthday* form) { birthday_ = form; }

    // Opens the main window on the schedule of the last session (the timetable part of the
    // program installs it); the start-up window calls it once.
    std::function<void()> mainWindowOpener;
    // Shows the class window on the class of that name of the main window's schedule (the
    // classroom part of the program installs it); nothing when none is installed.
    std::function<void(const QString& className)> classWindowOpener;
    // Shows the schedule editor modally over the main window; nothing when none is installed.
    std::function<void()> scheduleWizardOpener;

    // Forgets the windows, hooks and clock (tests start each case afresh).
    void reset();

private:
    QString helpFile_;
    std::function<QDateTime()> clock_;
    EmploiForm* emploi_ = nullptr;
    frmSplash* splash_ = nullptr;
    FrmBirthday* birthday_ = nullptr;
};

// Opens Teacher.mdb shared; throws db::Error.
db::Database openTeacherDatabase();

// Shows a database failure to the user: what could not be done, then the error.
void reportDatabaseError(const QString& what, const db::Error& error, QWidget* parent = nullptr);

// The screen's mouse pointer as the old code set it: 0 default, 11 hourglass, 13 arrow
// with hourglass.
void setMousePointer(int pointer);
int mousePointer();

// The names of dates as the program shows them (English): "dddd, mmmm dd, yyyy" and friends.
QString formatDate(const QDate& date, QStringView pattern);

} // namespace teachers
