/*
 * Extends the main-window fixture for office tests. The constructor names the business in the
 * configuration row and waits until the frame is active. Static helpers add articles, clients and
 * workshop tickets, each from a default field list followed by the caller's extra fields, and
 * answer the next picker through whenModal. A recording printer collects what the windows print,
 * and the last two helpers read it back.
 */
#pragma once
#include "windows_fixture.h"

#include "zentrafix/office/picker.h"
#include "zentrafix/office/router.h"

#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zentrafix_test {

// The main window with the office windows, a recording printer and helpers to fill tables,
// open windows as the user does and answer the pickers.
class OfficeTest : public MainWindowTest {
protected:
    OfficeTest()
    {
        setConfig("NOMBRE_COMERCIAL", "TALLER PRUEBA");
        main->activateWindow();
        // Key clicks and focus checks in the tests need the frame to be the active window first.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    template <class W>
    W* open(const char* name)
    {
        // The window is opened by its registered name; a failed cast is reported with that name
        // and yields null, so callers must check the result before using it.
        QWidget* w = main->showChild(QString::fromLatin1(name));
        auto* window = qobject_cast<W*>(w);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    static void setConfig(const QString& field, const db::Value& value)
    {
        db::Recordset rs = datos().openRecordset(QStringLiteral("CONFIGURACION"));
        // Edits whichever row the recordset opens on, so this assumes the configuration table
        // already holds a row.
        rs.edit();
        rs.setValue(field, value);
        rs.update();
    }

    static void article(const QString& code, const db::Value& description, const std::vector<std::pair<QString, db::Value>>& more = {})
    {
        std::vector<std::pair<QString, db::Value>> fields = {{"CODIGO", code}, {"DESCRIPCION", description}};
        // The caller's fields are appended after the defaults, not merged with them.
        fields.insert(fields.end(), more.begin(), more.end());
        addRow("ARTICULOS", fields);
    }

    static void client(const QString& name, const std::vector<std::pair<QString, db::Value>>& more = {})
    {
        std::vector<std::pair<QString, db::Value>> fields = {{"CLIENTE", name}};
        fields.insert(fields.end(), more.begin(), more.end());
        addRow("CLIENTES", fields);
    }

    static void ticket(const QString& client, int number, int key, QDate date, bool out = false,
                       const std::vector<std::pair<QString, db::Value>>& more = {})
    {
        // FECHAREAL holds the date as a yyyyMMdd integer, e.g. 2 Feb 2026 gives 20260202; number 7
        // gives device "TELEVISOR 7" and serial "S7".
        std::vector<std::pair<QString, db::Value>> fields = {
            {"CLIENTE", client}, {"NUMERO", number}, {"NUMEROREAL", key}, {"FECHA", date},
            {"FECHAREAL", date.toString("yyyyMMdd").toInt()}, {"SALIDA", out}, {"APARATO", QString("TELEVISOR %1").arg(number)},
            {"NUMEROSERIE", QString("S%1").arg(number)}, {"TELEFONOS", "555 01 02"}};
        fields.insert(fields.end(), more.begin(), more.end());
        addRow("ENTRADAS", fields);
    }

    // The next picker opened picks the row found by typing `text` (Enter), or is cancelled
    // when `text` is null.
    static void pickNext(const QString& text)
    {
        whenModal([text](QWidget* w) {
            auto* picker = qobject_cast<zentrafix::Picker*>(w);
            // A failed assertion here leaves only this lambda, not the test, and the picker then
            // stays open.
            ASSERT_NE(picker, nullptr);
            if (text.isNull()) {
                picker->Cancelar->click();
                return;
            }
            // The text is set and then Return is sent to the same box before Aceptar is clicked,
            // so the picker reacts to the typed text before it is accepted.
            picker->Text1->setText(text);
            QTest::keyClick(picker->Text1, Qt::Key_Return);
            picker->Aceptar->click();
        });
    }

    // Goes through the command router rather than the main window, so it needs no fixture
    // instance.
    static bool command(zentrafix::Command c) { return zentrafix::route(c); }

    // The lines of every document printed, and of the last one.
    QStringList printedLines() const
    {
        QStringList out;
        // Lines of every ended document are concatenated in the order they ended.
        for (const auto& d : capture.recording().endedDocuments())
            out << d.textLines();
        return out;
    }
    int printedPages() const
    {
        int n = 0;
        // Sums the pages of every ended document.
        for (const auto& d : capture.recording().endedDocuments())
            n += int(d.pages.size());
        return n;
    }

    print::PrinterCapture capture;
};

} // namespace zentrafix_test
