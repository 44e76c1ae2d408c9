/*
 * Checks that coerce reads date text into a Date value whatever language wrote it. The first test
 * formats a date in each month of 1999 with runtime::Format, using five patterns in Spanish and
 * English, and expects each text to read back as the same date. The second test gives typed
 * spellings and impossible dates, and each invalid one must be refused with TypeMismatch. The
 * third writes text into a Recordset's Date field and checks what the table then holds.
 */
#include "db_fixture.h"

#include "platform/runtime/format_date.h"

using namespace db;

// A Date field takes a date in the forms the windows show it, whatever the language of the
// program that wrote the text.
TEST(DisplayDates, EveryMonthAsTheProgramsShowItIsReadBack)
{
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Shown {
        const char16_t* pattern;
        const QLocale& language;
    };
    const Shown forms[] = {
        {u"dd-mmm-yyyy", spanish}, // Colektra's lists and cards
        {u"dd-mmm-yyyy", english},         {u"dddd, dd-mmmm-yyyy", spanish}, {u"mmmm dd, yyyy", english}, // teachers
        {u"dddd, mmmm dd, yyyy", english},
    };
    for (const Shown& shown : forms) {
        for (int month = 1; month <= 12; ++month) {
            // The day is month + 12, so it runs from 13 to 24. A day above 12 cannot be read as a
            // month number, and every month has that day; month 2, for example, gives 14 Feb 1999.
            const QDate date(1999, month, month + 12);
            const QString text = runtime::Format(date, shown.pattern, shown.language);
            // Catching Error records one unreadable text as a failure and lets the loops go on
            // through the other months and patterns instead of ending the test.
            try {
                EXPECT_EQ(coerce(Value(text), FieldType::Date).toDate(), date) << text.toStdString();
            } catch (const Error& e) {
                ADD_FAILURE() << text.toStdString() << ": " << e.description().toStdString();
            }
        }
    }
}

TEST(DisplayDates, TypedVariantsAndImpossibleDates)
{
    struct Case {
        const char* text;
        // A default QDate is invalid, and isValid on it picks which branch checks the case.
        QDate date; // invalid: refused with TypeMismatch
    };
    const Case cases[] = {
        {"01-FEB-1999", QDate(1999, 2, 1)},
        {"1-ago-99", QDate(1999, 8, 1)},
        {"01-Aug-1999", QDate(1999, 8, 1)},
        {"13-dic-24", QDate(2024, 12, 13)},
        {"13 Dec 2024", QDate(2024, 12, 13)},
        {"lunes, 1 de febrero de 1999", QDate(1999, 2, 1)},
        {"05/03/2000", QDate(2000, 3, 5)}, // as before: day, month, year
        {"2000-03-05", QDate(2000, 3, 5)},
        {"31-feb-1999", QDate()},
        {"29-Feb-1999", QDate()},
        {"February 30, 2000", QDate()},
        {"31-abr-2000", QDate()},
        {"01-xyz-1999", QDate()},
        {"01-feb-1999 extra", QDate()},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.date.isValid()) {
            EXPECT_EQ(coerce(Value(text), FieldType::Date, QStringLiteral("ALTA")).toDate(), c.date) << c.text;
        } else {
            // The same field name goes to both branches, so a refused case and an accepted one
            // differ only in their text.
            EXPECT_DB_ERROR(coerce(Value(text), FieldType::Date, QStringLiteral("ALTA")), TypeMismatch);
        }
    }
}

// The card windows write the box text as it stands.
TEST_F(DbTest, ACardWritesTheShownDateIntoADateField)
{
    Database db = createClients();
    Recordset rs = db.openRecordset("CLIENTES");
    rs.addNew();
    rs["CLIENTE"] = "Pérez";
    rs["ALTA"] = "01-feb-1999";
    rs.update();
    rs.addNew();
    rs["CLIENTE"] = "O'Neil";
    rs["ALTA"] = "Monday, February 01, 1999";
    rs.update();
    rs.addNew();
    // The refusal comes from the assignment itself, before any update, and cancelUpdate then drops
    // the third added row.
    EXPECT_DB_ERROR(rs["ALTA"] = "31-feb-1999", TypeMismatch);
    rs.cancelUpdate();

    // The raw SQL compares against the text '1999-02-01'. A count of 2 shows that the short
    // Spanish text and the long English text were stored alike, and that the refused row never
    // reached the table.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES WHERE ALTA = '1999-02-01'").toInt(), 2);
    // The criterion spells the month another way and still matches both rows, so text given in a
    // condition is read the same way.
    EXPECT_EQ(column(db.openRecordset("CLIENTES", ge("ALTA", "01-Feb-1999")), "CLIENTE").size(), 2);
}
