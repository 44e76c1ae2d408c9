/*
 * Tests the value layer's conversions: Yes/No stored as -1 and 0 and read back from "True",
 * Currency held as an exact integer count of ten-thousandths with half-to-even rounding, and
 * numbers taken from text with either a point or a comma. Failed conversions raise TypeMismatch,
 * or Overflow for numbers out of a type's range. Dates have a single stored text form, which must
 * parse the same way from a QString and from a Latin-1 view.
 */
#include "platform/db/error.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Value, YesNoKeepsTheOldNumbers)
{
    // As an integer, Yes is -1 and No is 0, and coercion maps these numbers back and forth.
    EXPECT_EQ(Value(true).toInt(), -1);
    EXPECT_EQ(Value(false).toInt(), 0);
    EXPECT_EQ(coerce(Value(-1), FieldType::Boolean), Value(true));
    EXPECT_EQ(coerce(Value(0), FieldType::Boolean), Value(false));
    EXPECT_EQ(coerce(Value("True"), FieldType::Boolean), Value(true));
    EXPECT_EQ(coerce(Value(true), FieldType::Long), Value(-1));
    EXPECT_EQ(Value(true).toString(), "True");
}

TEST(Value, CurrencyIsExact)
{
    // 0.1 + 0.2 in ten-thousandths is exact.
    const Value a = coerce(Value("0.1"), FieldType::Currency);
    const Value b = coerce(Value("0,2"), FieldType::Currency); // the user's decimal comma
    // 0.1 scales to 1000 and 0.2 to 2000, so their sum of 3000 stands for 0.3 exactly, with none
    // of the drift a sum of doubles has.
    EXPECT_EQ(a.toCurrencyScaled() + b.toCurrencyScaled(), 3000);
    EXPECT_EQ(coerce(Value("1234567890.1234"), FieldType::Currency).toCurrencyScaled(), 12345678901234LL);
    EXPECT_EQ(coerce(Value(12.5), FieldType::Currency).toCurrencyScaled(), 125000);
    // 2.00005 is 20000.5 ten-thousandths, and half to even keeps 20000; 2.00015 is 20001.5, which
    // goes up to the even 20002.
    EXPECT_EQ(coerce(Value("2.00005"), FieldType::Currency).toCurrencyScaled(), 20000); // half to even
    EXPECT_EQ(coerce(Value("2.00015"), FieldType::Currency).toCurrencyScaled(), 20002);
    EXPECT_EQ(Value::fromCurrencyScaled(-125000).toString(), "-12.5");
    EXPECT_DOUBLE_EQ(Value::fromCurrencyScaled(125000).toDouble(), 12.5);
}

TEST(Value, NumbersConvertAsTheOldRuntimeDid)
{
    // Both ties round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(coerce(Value(2.5), FieldType::Integer), Value(2)); // banker's rounding
    EXPECT_EQ(coerce(Value(3.5), FieldType::Integer), Value(4));
    EXPECT_EQ(coerce(Value("2.5"), FieldType::Double), Value(2.5));
    EXPECT_EQ(coerce(Value("2,5"), FieldType::Double), Value(2.5));
    EXPECT_EQ(coerce(Value(42), FieldType::Text), Value("42"));
}

TEST(Value, BadConversionsAreErrors)
{
    struct Case {
        Value value;
        FieldType type;
        int error;
    };
    // 70000 is past the Integer range and 256 past the Byte range; 5000000000 is past the Long
    // range.
    const Case cases[] = {
        {Value("abc"), FieldType::Long, TypeMismatch},    {Value("abc"), FieldType::Currency, TypeMismatch},
        {Value("abc"), FieldType::Date, TypeMismatch},    {Value("maybe"), FieldType::Boolean, TypeMismatch},
        {Value(70000), FieldType::Integer, Overflow},     {Value(256), FieldType::Byte, Overflow},
        {Value(5000000000LL), FieldType::Long, Overflow},
    };
    for (const Case& c : cases) {
        try {
            coerce(c.value, c.type, QStringLiteral("F"));
            ADD_FAILURE() << c.value.toString().toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.value.toString().toStdString();
            // A mismatch's description names the field given, "F"; an overflow's description is
            // not checked for it.
            EXPECT_TRUE(e.description().contains("F") || c.error == Overflow) << e.description().toStdString();
        }
    }
}

TEST(Value, DatesHaveOneStoredForm)
{
    // A midnight time is left out of the stored form, a year below 1000 is zero-padded to four
    // digits, and a year past 9999 keeps all its digits.
    EXPECT_EQ(dateToStorage(QDate(1999, 2, 1), QTime(0, 0)), "1999-02-01");
    EXPECT_EQ(dateToStorage(QDate(1999, 2, 1), QTime(13, 5, 9)), "1999-02-01 13:05:09");
    EXPECT_EQ(dateToStorage(QDate(9, 12, 31), QTime(23, 59, 0)), "0009-12-31 23:59:00");
    EXPECT_EQ(dateToStorage(QDate(12345, 1, 2), QTime(0, 0)), "12345-01-02");
    QDate d;
    QTime t;
    ASSERT_TRUE(dateFromStorage(u"2024-12-31 23:59:58", &d, &t));
    EXPECT_EQ(d, QDate(2024, 12, 31));
    EXPECT_EQ(t, QTime(23, 59, 58));
    // February 30 is refused rather than rolled over into March.
    EXPECT_FALSE(dateFromStorage(u"2024-02-30", &d, &t));
    // Text in the user's short date form converts; the value prints in it too.
    const Value v = coerce(Value("01/02/1999"), FieldType::Date);
    EXPECT_EQ(v.toDate(), QDate(1999, 2, 1));
    EXPECT_EQ(v.toString(), "01/02/1999");
    EXPECT_EQ(coerce(Value("01-02-1999"), FieldType::Date).toDate(), QDate(1999, 2, 1));
    // 1899-12-31 is day 1, so day 0 falls on 1899-12-30.
    EXPECT_EQ(Value(QDate(1899, 12, 31)).toDouble(), 1.0); // the old day numbers
}

TEST(Value, StoredDatesReadTheSameFromTheFileAsFromText)
{
    struct Case {
        const char* text;
        QDate date; // invalid: not a stored date
        QTime time;
    };
    // Refused in turn: February 29 in a non-leap year, month 13, hour 24, slashes, a letter,
    // missing seconds, day-first order and empty text.
    const Case cases[] = {
        {"2024-12-31 23:59:58", QDate(2024, 12, 31), QTime(23, 59, 58)},
        {"2024-12-31T08:00:01", QDate(2024, 12, 31), QTime(8, 0, 1)},
        {"0001-01-01", QDate(1, 1, 1), QTime(0, 0)},
        {"2024-02-29", QDate(2024, 2, 29), QTime(0, 0)},
        {"2023-02-29", {}, {}},
        {"2024-13-01", {}, {}},
        {"2024-12-31 24:00:00", {}, {}},
        {"2024/12/31", {}, {}},
        {"2024-12-3a", {}, {}},
        {"2024-12-31 23:59", {}, {}},
        {"31/12/2024", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDate fromText, fromFile;
        QTime timeFromText, timeFromFile;
        const bool text = dateFromStorage(QString::fromLatin1(c.text), &fromText, &timeFromText);
        // The same characters are parsed once through a Latin-1 view and once through a QString,
        // and both paths must agree on success and on the date and time they give.
        const bool file = dateFromStorage(QLatin1StringView(c.text), &fromFile, &timeFromFile);
        EXPECT_EQ(text, c.date.isValid());
        EXPECT_EQ(file, text);
        if (c.date.isValid()) {
            EXPECT_EQ(fromText, c.date);
            EXPECT_EQ(timeFromText, c.time);
            EXPECT_EQ(fromFile, c.date);
            EXPECT_EQ(timeFromFile, c.time);
        }
    }
}
