#pragma once
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/core/commands.h"
#include "zentrafix/masters/picker.h"

#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

namespace zentrafix_test {

// The main window with the office windows, a recording printer and helpers to fill tables,
// open windows as the user does and answer the pickers.
class OfficeTest : public MainWindowTest {
protected:
    OfficeTest();

    template <class W>
    W* open(const char* name)
    {
        QWidget* w = main->showChild(QString::fromLatin1(name));
        auto* window = qobject_cast<W*>(w);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    static void setConfig(const QString& field, const db::Value& value);
    static void article(const QString& code, const db::Value& description,
                        const std::vector<std::pair<QString, db::Value>>& more = {});
    static void client(const QString& name, const std::vector<std::pair<QString, db::Value>>& more = {});
    static void ticket(const QString& client, int number, int key, QDate date, bool out = false,
                       const std::vector<std::pair<QString, db::Value>>& more = {});

    // The next picker opened picks the row found by typing `text` (Enter), or is cancelled
    // when `text` is null.
    static void pickNext(const QString& text);

    // A command of the "Opciones" menu; true when a window ran it.
    bool command(zentrafix::Command c) { return main->command(c); }

    // A window whose table is moved away while `run` acts on it; the window must say so in
    // one message naming the table, and go no further.
    struct FailingWindow {
        const char* window;
        const char* table;
        std::function<void(QWidget*)> run;
    };
    void expectEachSaysItsTableFailed(const std::vector<FailingWindow>& cases);

    // The lines of every document printed, and of the last one.
    QStringList printedLines() const;
    int printedPages() const;

    print::PrinterCapture capture;
};

} // namespace zentrafix_test
