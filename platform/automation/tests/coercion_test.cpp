/*
 * Tests coerce(), the conversion that gives a value a required type. A table checks the resulting
 * type and value, then separate cases check error codes for overflow and unparsable input and how
 * object pointers convert. The fixture's codeOf turns a thrown Error into its code.
 */
#include "component_fixture.h"

#include "platform/automation/coercion.h"

#include <QObject>
#include <QTimer>

using namespace automation;

TEST(Coercion, WholeNumbersRoundHalfToEvenAndCheckTheirRange)
{
    struct Case {
        QVariant in;
        QMetaType to;
        QVariant out;
    };
    // Halves go to the even neighbour (12.5 to 12, 13.5 to 14, -2.5 to -2) and true becomes -1. An
    // empty value becomes zero or an empty string. Text accepts both a decimal comma and a point,
    // so "1,5" (1.5) and "2.5" both round to 2.
    const Case cases[] = {
        {12.5, QMetaType::fromType<qint32>(), 12},
        {13.5, QMetaType::fromType<qint32>(), 14},
        {-2.5, QMetaType::fromType<qint32>(), -2},
        {2147483647.4, QMetaType::fromType<qint32>(), 2147483647},
        {true, QMetaType::fromType<qint32>(), -1},
        {QVariant(), QMetaType::fromType<qint32>(), 0},
        {QStringLiteral(" 42 "), QMetaType::fromType<qint32>(), 42},
        {QStringLiteral("1,5"), QMetaType::fromType<qint16>(),
         QVariant::fromValue<qint16>(2)}, // regional decimal comma
        {QStringLiteral("2.5"), QMetaType::fromType<qint16>(), QVariant::fromValue<qint16>(2)}, // plain decimal point
        {qint64(255), QMetaType::fromType<uchar>(), QVariant::fromValue<uchar>(255)},
        {7, QMetaType::fromType<double>(), 7.0},
        {QStringLiteral("3,25"), QMetaType::fromType<double>(), 3.25},
        {0, QMetaType::fromType<bool>(), false},
        {-1, QMetaType::fromType<bool>(), true},
        {QStringLiteral("True"), QMetaType::fromType<bool>(), true},
        {12, QMetaType::fromType<QString>(), QStringLiteral("12")},
        {2.5, QMetaType::fromType<QString>(), QStringLiteral("2,5")},
        {true, QMetaType::fromType<QString>(), QStringLiteral("True")},
        {QVariant(), QMetaType::fromType<QString>(), QString()},
    };
    for (const Case& c : cases) {
        const QVariant got = coerce(c.in, c.to);
        // The type is checked on its own, so a result with the right value but the wrong type
        // still fails.
        EXPECT_EQ(got.metaType(), c.to) << c.in.toString().toStdString();
        EXPECT_EQ(got, c.out) << c.in.toString().toStdString() << " -> " << got.toString().toStdString();
    }
}

TEST(Coercion, OverflowAndMismatchAreErrors)
{
    // 2147483647.5 rounds half to even to 2147483648, one past the qint32 maximum, so it overflows
    // while 2147483647.4 in the table converts.
    EXPECT_EQ(codeOf([] { coerce(2147483647.5, QMetaType::fromType<qint32>()); }), DISP_E_OVERFLOW);
    EXPECT_EQ(codeOf([] { coerce(qint64(2147483648LL), QMetaType::fromType<qint32>()); }), DISP_E_OVERFLOW);
    EXPECT_EQ(codeOf([] { coerce(32768, QMetaType::fromType<qint16>()); }), DISP_E_OVERFLOW);
    EXPECT_EQ(codeOf([] { coerce(-1, QMetaType::fromType<uchar>()); }), DISP_E_OVERFLOW);
    EXPECT_EQ(codeOf([] { coerce(qInf(), QMetaType::fromType<qint32>()); }), DISP_E_OVERFLOW);
    EXPECT_EQ(codeOf([] { coerce(QStringLiteral("doce"), QMetaType::fromType<qint32>()); }), DISP_E_TYPEMISMATCH);
    // An empty string is a type mismatch for a number, unlike an empty QVariant, which gives 0.
    EXPECT_EQ(codeOf([] { coerce(QString(), QMetaType::fromType<qint32>()); }), DISP_E_TYPEMISMATCH);
    // Text becomes a bool only when it is a recognised word such as "True"; any other text is a
    // mismatch.
    EXPECT_EQ(codeOf([] { coerce(QStringLiteral("quizá"), QMetaType::fromType<bool>()); }), DISP_E_TYPEMISMATCH);
}

TEST(Coercion, ObjectsTravelAsQObjectPointersAndNothingIsEmpty)
{
    QObject plain;
    QTimer timer;
    const QVariant asTimer = QVariant::fromValue(&timer);
    // A pointer to a QObject subclass is widened to QObject*, and objectOf returns the same
    // object.
    EXPECT_EQ(normalizeObject(asTimer).metaType(), QMetaType::fromType<QObject*>());
    EXPECT_EQ(objectOf(asTimer), &timer);

    const QVariant toTimer = coerce(QVariant::fromValue<QObject*>(&timer), QMetaType::fromType<QTimer*>());
    EXPECT_EQ(toTimer.value<QTimer*>(), &timer);
    // An empty value becomes a null pointer of the target type, the object counterpart of zero.
    EXPECT_EQ(coerce(QVariant(), QMetaType::fromType<QTimer*>()).value<QTimer*>(), nullptr);
    // Narrowing checks the object's actual class, so a plain QObject cannot become a QTimer*.
    EXPECT_EQ(codeOf([&] { coerce(QVariant::fromValue(&plain), QMetaType::fromType<QTimer*>()); }),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(codeOf([] { coerce(5, QMetaType::fromType<QObject*>()); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(codeOf([&] { coerce(QVariant::fromValue(&plain), QMetaType::fromType<qint32>()); }), DISP_E_TYPEMISMATCH);
}
