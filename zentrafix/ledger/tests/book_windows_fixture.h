#pragma once
#include "zentrafix/testing/office_fixture.h"

#include "platform/forms/window_registry.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/format_date.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

namespace ledger_test {

// The main window with every window of the program, as after start-up, with a recording
// printer, and helpers for the money books.
class BookWindowsTest : public zentrafix_test::OfficeTest {
protected:
    BookWindowsTest() { setConfig("N_FRA", 41); }

    // A stored invoice (or delivery note) header.
    static void document(qint64 number, const QDate& date, const QString& client, double total,
                         const std::vector<std::pair<QString, db::Value>>& more = {})
    {
        std::vector<std::pair<QString, db::Value>> fields
            = {{"FACTURA", true},
               {"NUMERO", number},
               {"FRAREAL", number + 1000},
               {"FECHA", runtime::Format(date, u"dd/mm/yyyy")},
               {"FECHAREAL", qint64(date.year()) * 10000 + date.month() * 100 + date.day()},
               {"CLIENTE", client},
               {"TOTAL", money(total)}};
        fields.insert(fields.end(), more.begin(), more.end());
        addRow(QStringLiteral("CABECERA"), fields);
    }

    static db::Value money(double amount)
    {
        return db::Value::fromCurrencyScaled(runtime::Currency::fromDouble(amount)->raw());
    }

    // Opens a window through its menu item, as the user does.
    template <class W>
    W* openFromMenu(const char* item, const char* name)
    {
        main->menuItem(QString::fromUtf8(item))->trigger();
        auto* w = qobject_cast<W*>(program().windows().find(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void trigger(const char* command)
    {
        main->menuItem(QStringLiteral("Opciones/") + QString::fromUtf8(command))->trigger();
    }

    // The texts of the pages of the last document printed.
    std::vector<QStringList> lastPrintout() const
    {
        std::vector<QStringList> pages;
        const auto docs = capture.recording().endedDocuments();
        if (!docs.empty())
            for (const auto& page : docs.back().pages)
                pages.push_back(page.textLines());
        return pages;
    }

    static QString today(const char16_t* pattern = u"dd/mm/yyyy")
    {
        return runtime::Format(QDate::currentDate(), pattern);
    }
};

} // namespace ledger_test
