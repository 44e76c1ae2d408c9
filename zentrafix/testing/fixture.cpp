/*
 * Gives each test a clean Program singleton. The constructor resets it, points its settings at a
 * file in the temporary home and opens the data there. The destructor resets it again, so no state
 * carries into the next test. The members (home and the others) are built before the constructor
 * body runs, so the home path already exists when it is used.
 */
#include "zentrafix/testing/fixture.h"

namespace zentrafix_test {

ZentrafixTest::ZentrafixTest()
{
    program().reset();
    program().setSettingsFile(home.file(QStringLiteral("settings.ini")));
    program().openData(home.path());
}

ZentrafixTest::~ZentrafixTest() { program().reset(); }

QStringList ZentrafixTest::prompts() const { return messages.prompts(); }

void ZentrafixTest::addRow(const QString& table, const std::vector<std::pair<QString, db::Value>>& fields)
{
    // Adds a single row: addNew, then every pair is written in order, then update commits it.
    db::Recordset rs = datos().openRecordset(table);
    rs.addNew();
    for (const auto& [name, value] : fields)
        rs.setValue(name, value);
    rs.update();
}

QStringList ZentrafixTest::column(const db::Recordset& rs, const QString& field)
{
    QStringList out;
    // A closed record set yields an empty list.
    if (!rs.isOpen())
        return out;
    const int f = rs.fieldIndex(field);
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.rowAt(r).at(size_t(f)).toString();
    return out;
}

db::Value ZentrafixTest::configField(const QString& field)
{
    db::Recordset rs = datos().openRecordset(QStringLiteral("CONFIGURACION"));
    return rs.value(field);
}

} // namespace zentrafix_test
