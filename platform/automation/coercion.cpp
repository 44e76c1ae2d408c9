/*
 * Converts automation values between QVariant types by the rules declared for coerce, with
 * objects, whole numbers, floating numbers, booleans, text and everything else each taking its own
 * path. coerce picks the path from the target type. The numeric and boolean paths share numberOf,
 * which reduces booleans, numbers and numeric text to a double, so text and True read the same way
 * whatever the target. Every failure throws Error: DISP_E_TYPEMISMATCH through mismatch or
 * DISP_E_OVERFLOW through overflow. objectOf and normalizeObject let any QObject-derived pointer
 * travel as a plain QObject*.
 */
#include "platform/automation/coercion.h"

#include "platform/automation/errors.h"

#include <QLocale>
#include <QObject>
#include <cmath>
#include <limits>
#include <optional>

namespace automation {
namespace {

// Pointers to any QObject-derived class carry this flag, so a variant holding a QWidget* counts as
// an object just as one holding QObject* does.
bool holdsObject(const QVariant& v) { return v.metaType().flags().testFlag(QMetaType::PointerToQObject); }

// Each id listed here has its own case in rangeOf. An id added here without a range there would
// fall to {0, 0}, and every conversion to it except 0 would overflow.
bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    }
    return false;
}

bool isFloatType(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

// The message names both types. An empty variant has no type name, so it is shown as Empty.
[[noreturn]] void mismatch(const QVariant& value, QMetaType target)
{
    throw Error(DISP_E_TYPEMISMATCH,
                QStringLiteral("No coinciden los tipos: no se puede convertir %1 en %2.")
                    .arg(QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "Empty"),
                         QString::fromLatin1(target.name())));
}

[[noreturn]] void overflow() { throw Error(DISP_E_OVERFLOW); }

// Blank text is no number. Otherwise the current locale's format is tried first and the plain C
// format second.
std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double d = QLocale().toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// The value as a number, or nullopt when it is no number at all.
std::optional<double> numberOf(const QVariant& v)
{
    const int id = v.metaType().id();
    // An empty variant counts as 0 and a true Bool as -1. For example, coercing True to Int gives
    // -1.
    if (!v.isValid())
        return 0.0;
    if (id == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isIntegerType(id) || isFloatType(id))
        return v.toDouble();
    // Text that does not parse gives nullopt, which every caller turns into a type mismatch.
    if (id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar)
        return parseNumber(v.toString());
    // Any other type, objects included, is no number.
    return std::nullopt;
}

// Inclusive bounds of a whole-number type, compared with the value after rounding and before it is
// converted.
struct Range {
    long double min, max;
};

// Unsigned types start at 0, so -1 going to UInt throws overflow instead of wrapping.
Range rangeOf(int id)
{
    switch (id) {
    case QMetaType::Int: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case QMetaType::UInt: return {0, std::numeric_limits<quint32>::max()};
    case QMetaType::Short: return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case QMetaType::UShort: return {0, std::numeric_limits<quint16>::max()};
    case QMetaType::Long:
        return {static_cast<long double>(std::numeric_limits<long>::min()),
                static_cast<long double>(std::numeric_limits<long>::max())};
    case QMetaType::ULong: return {0, static_cast<long double>(std::numeric_limits<unsigned long>::max())};
    case QMetaType::LongLong:
        return {static_cast<long double>(std::numeric_limits<qint64>::min()),
                static_cast<long double>(std::numeric_limits<qint64>::max())};
    case QMetaType::ULongLong: return {0, static_cast<long double>(std::numeric_limits<quint64>::max())};
    case QMetaType::Char: return {std::numeric_limits<char>::min(), std::numeric_limits<char>::max()};
    case QMetaType::SChar: return {std::numeric_limits<signed char>::min(), std::numeric_limits<signed char>::max()};
    case QMetaType::UChar: return {0, std::numeric_limits<unsigned char>::max()};
    }
    return {0, 0};
}

// Long and LongLong sources, and their unsigned forms, are read with toLongLong or toULongLong
// rather than through numberOf's double. Every other source goes through numberOf and is rounded.
QVariant toInteger(const QVariant& value, QMetaType target)
{
    long double n = 0;
    const int source = value.metaType().id();
    if (source == QMetaType::LongLong || source == QMetaType::Long)
        n = value.toLongLong();
    else if (source == QMetaType::ULongLong || source == QMetaType::ULong)
        n = value.toULongLong();
    else if (const auto d = numberOf(value)) {
        // Infinity and NaN count as overflow, not as a type mismatch.
        if (!std::isfinite(*d))
            overflow();
        n = std::nearbyint(*d); // the default rounding mode takes halves to the even neighbour
    } else
        mismatch(value, target);
    // The range check runs after rounding. For a Short target, 32767.4 rounds to 32767 and passes,
    // while 32767.5 rounds to the even 32768 and overflows.
    const Range r = rangeOf(target.id());
    if (n < r.min || n > r.max)
        overflow();
    // A negative value is stored through qint64 and any other through quint64, so values above
    // qint64's maximum still fit before convert narrows them to the target type.
    QVariant result = n < 0 ? QVariant(static_cast<qint64>(n)) : QVariant(static_cast<quint64>(n));
    result.convert(target);
    return result;
}

// An empty variant gives empty text and a Bool gives True or False. Floats use the regional
// decimal sign without group separators and keep 7 significant digits for Float and 15 for Double,
// so the Double 1.0/3 prints as 0.333333333333333.
QString toText(const QVariant& value)
{
    const int id = value.metaType().id();
    if (!value.isValid())
        return QString();
    if (id == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isFloatType(id)) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', id == QMetaType::Float ? 7 : 15);
    }
    if (isIntegerType(id) || id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar)
        return value.toString();
    // Any other type relies on QVariant's own conversion to QString and is a mismatch when that
    // conversion fails.
    QVariant copy = value;
    if (!copy.convert(QMetaType::fromType<QString>()))
        mismatch(value, QMetaType::fromType<QString>());
    return copy.toString();
}

// Text is first matched, ignoring case and surrounding spaces, against true/verdadero and
// false/falso. Other text must parse as a number, and any nonzero number is True, so "0" gives
// False and " 2 " gives True.
bool toBool(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        for (const char* yes : {"true", "verdadero"})
            if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                return true;
        for (const char* no : {"false", "falso"})
            if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return false;
    }
    const auto d = numberOf(value);
    if (!d)
        mismatch(value, QMetaType::fromType<bool>());
    return *d != 0;
}

} // namespace

// holdsObject has established that the variant stores a QObject-derived pointer, so its data is
// read as that pointer itself. A stored null pointer comes back as nullptr.
QObject* objectOf(const QVariant& value)
{
    if (!holdsObject(value))
        return nullptr;
    return *static_cast<QObject* const*>(value.constData());
}

// Rewraps a derived pointer such as QWidget* as QObject*, so later code sees one object type.
// Values that are not objects, or are already QObject*, pass unchanged.
QVariant normalizeObject(const QVariant& value)
{
    if (holdsObject(value) && value.metaType() != QMetaType::fromType<QObject*>())
        return QVariant::fromValue(objectOf(value));
    return value;
}

// A QVariant target takes the value as it is, and a value already of the target type is returned
// unchanged.
QVariant coerce(const QVariant& value, QMetaType target)
{
    if (target == QMetaType::fromType<QVariant>())
        return value;
    if (value.metaType() == target)
        return value;
    const int id = target.id();
    // Object targets accept objects, empty values and null values. The object must inherit the
    // target's class when that class has a meta-object, and a value that holds no object becomes a
    // null pointer of the target type (Nothing).
    if (target.flags().testFlag(QMetaType::PointerToQObject)) {
        if (value.isValid() && !holdsObject(value) && !value.isNull())
            mismatch(value, target);
        QObject* object = objectOf(value);
        if (object && target.metaObject() && !object->metaObject()->inherits(target.metaObject()))
            mismatch(value, target);
        return QVariant(target, &object);
    }
    // An object never converts to a type that is not an object pointer.
    if (holdsObject(value))
        mismatch(value, target);
    if (isIntegerType(id))
        return toInteger(value, target);
    if (isFloatType(id)) {
        const auto d = numberOf(value);
        if (!d)
            mismatch(value, target);
        // A finite double beyond float's maximum throws overflow here; convert would not report
        // it.
        if (id == QMetaType::Float && std::isfinite(*d) && std::fabs(*d) > std::numeric_limits<float>::max())
            overflow();
        QVariant result(*d);
        result.convert(target);
        return result;
    }
    if (id == QMetaType::Bool)
        return QVariant(toBool(value));
    if (id == QMetaType::QString)
        return QVariant(toText(value));
    // An empty value becomes the target type's default value.
    if (!value.isValid())
        return QVariant(target);
    QVariant copy = value;
    if (!copy.convert(target))
        mismatch(value, target);
    return copy;
}

} // namespace automation
