/*
 * OfficeTest helpers on top of the data fixture. The constructor sets the trade name in
 * CONFIGURACION, then activates the main window and waits for it. The row helpers fill ARTICULOS,
 * CLIENTES and ENTRADAS with fixed fields followed by the caller's extra pairs, all through
 * addRow. expectEachSaysItsTableFailed hides each case's table under another name, runs the
 * window's action and restores the table, then expects one prompt naming that table. pickNext
 * scripts the next modal picker. printedLines and printedPages read only the documents that ended.
 */
#include "zentrafix/testing/office_fixture.h"

namespace zentrafix_test {

OfficeTest::OfficeTest()
{
    setConfig("NOMBRE_COMERCIAL", "TALLER PRUEBA");
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

void OfficeTest::expectEachSaysItsTableFailed(const std::vector<FailingWindow>& cases)
{
    for (const FailingWindow& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = main->showChild(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        // Clears messages so that only the prompts from this case's run are counted.
        messages.clear();
        datos().execute(QStringLiteral("ALTER TABLE %1 RENAME TO APARTE").arg(QString::fromLatin1(c.table)));
        c.run(w);
        // The table is renamed back before any ASSERT can return, so a failing case leaves later
        // cases their table.
        datos().execute(QStringLiteral("ALTER TABLE APARTE RENAME TO %1").arg(QString::fromLatin1(c.table)));
        ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
        EXPECT_TRUE(prompts()[0].contains(QString::fromLatin1(c.table))) << prompts()[0].toStdString();
    }
}

// Edits whichever CONFIGURACION row the recordset opens on, and commits with update.
void OfficeTest::setConfig(const QString& field, const db::Value& value)
{
    db::Recordset rs = datos().openRecordset(QStringLiteral("CONFIGURACION"));
    rs.edit();
    rs.setValue(field, value);
    rs.update();
}

void OfficeTest::article(const QString& code, const db::Value& description,
                         const std::vector<std::pair<QString, db::Value>>& more)
{
    // The extra pairs come after the fixed ones, and addRow writes them in order. A repeated field
    // therefore ends up with the value from more.
    std::vector<std::pair<QString, db::Value>> fields = {{"CODIGO", code}, {"DESCRIPCION", description}};
    fields.insert(fields.end(), more.begin(), more.end());
    addRow("ARTICULOS", fields);
}

void OfficeTest::client(const QString& name, const std::vector<std::pair<QString, db::Value>>& more)
{
    std::vector<std::pair<QString, db::Value>> fields = {{"CLIENTE", name}};
    fields.insert(fields.end(), more.begin(), more.end());
    addRow("CLIENTES", fields);
}

void OfficeTest::ticket(const QString& client, int number, int key, QDate date, bool out,
                        const std::vector<std::pair<QString, db::Value>>& more)
{
    // FECHAREAL is the date as a yyyyMMdd integer, so its order follows the date's. APARATO and
    // NUMEROSERIE derive from number: 7 gives "TELEVISOR 7" and "S7".
    std::vector<std::pair<QString, db::Value>> fields = {{"CLIENTE", client},
                                                         {"NUMERO", number},
                                                         {"NUMEROREAL", key},
                                                         {"FECHA", date},
                                                         {"FECHAREAL", date.toString("yyyyMMdd").toInt()},
                                                         {"SALIDA", out},
                                                         {"APARATO", QString("TELEVISOR %1").arg(number)},
                                                         {"NUMEROSERIE", QString("S%1").arg(number)},
                                                         {"TELEFONOS", "555 01 02"}};
    fields.insert(fields.end(), more.begin(), more.end());
    addRow("ENTRADAS", fields);
}

void OfficeTest::pickNext(const QString& text)
{
    whenModal([text](QWidget* w) {
        auto* picker = qobject_cast<zentrafix::Picker*>(w);
        ASSERT_NE(picker, nullptr);
        // A null text cancels the picker. An empty but non-null text still goes on to be typed and
        // accepted.
        if (text.isNull()) {
            picker->Cancelar->click();
            return;
        }
        picker->Text1->setText(text);
        QTest::keyClick(picker->Text1, Qt::Key_Return);
        picker->Aceptar->click();
    });
}

QStringList OfficeTest::printedLines() const
{
    QStringList out;
    // A document that has not ended adds no lines.
    for (const auto& d : capture.recording().endedDocuments())
        out << d.textLines();
    return out;
}

int OfficeTest::printedPages() const
{
    int n = 0;
    // Sums the pages over every ended document.
    for (const auto& d : capture.recording().endedDocuments())
        n += int(d.pages.size());
    return n;
}

} // namespace zentrafix_test
