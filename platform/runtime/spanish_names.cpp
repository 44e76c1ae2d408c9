/*
 * Fixed Spanish month and weekday tables serve both directions. pick gives a full or abbreviated
 * name, optionally capitalized; find matches a folded name against the folded full forms by
 * prefix. The locale-taking functions use these tables when the locale's language is Spanish.
 * Otherwise they ask QLocale and require exact equality with its long or short names after
 * folding. Numbers are 1-based, with weekday 1 the first entry, as QLocale::dayName counts.
 */
#include "platform/runtime/spanish_names.h"

#include <array>

namespace runtime {
namespace {

struct Names {
    const char16_t* full;
    const char16_t* abbreviated;
};

constexpr std::array<Names, 12> kMonths = {{
    {u"enero", u"ene"},
    {u"febrero", u"feb"},
    {u"marzo", u"mar"},
    {u"abril", u"abr"},
    {u"mayo", u"may"},
    {u"junio", u"jun"},
    {u"julio", u"jul"},
    {u"agosto", u"ago"},
    {u"septiembre", u"sep"},
    {u"octubre", u"oct"},
    {u"noviembre", u"nov"},
    {u"diciembre", u"dic"},
}};

// Monday comes first, so this table's index matches the dayOfWeek that the non-Spanish branch
// passes to QLocale::dayName.
constexpr std::array<Names, 7> kWeekdays = {{
    {u"lunes", u"lun"},
    {u"martes", u"mar"},
    {u"miércoles", u"mié"},
    {u"jueves", u"jue"},
    {u"viernes", u"vie"},
    {u"sábado", u"sáb"},
    {u"domingo", u"dom"},
}};

QString pick(const Names& n, NameLength length, NameCase letterCase)
{
    QString s = QString::fromUtf16(length == NameLength::Full ? n.full : n.abbreviated);
    // Only the first letter changes: "ene" becomes "Ene".
    if (letterCase == NameCase::Capitalized)
        s[0] = s[0].toUpper();
    return s;
}

// Lower case, accents and a trailing dot removed, blanks around trimmed.
QString folded(QStringView name)
{
    QString s = name.trimmed().toString().toLower();
    if (s.endsWith(u'.'))
        s.chop(1);
    // Form D splits "é" into "e" and a non-spacing accent, which the loop drops, so "Miércoles."
    // and "miercoles" fold alike.
    const QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}

// 1-based index of the name whose folded full form starts with `key` (three letters or more).
template <std::size_t N>
std::optional<int> find(const std::array<Names, N>& table, const QString& key)
{
    // Under three letters nothing matches. The first prefix match in table order wins: "mar" gives
    // marzo (3) before mayo, and "sep." folds to "sep" and gives 9.
    if (key.size() < 3)
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (folded(QString::fromUtf16(table[i].full)).startsWith(key))
            return int(i) + 1;
    return std::nullopt;
}

bool isSpanish(const QLocale& locale) { return locale.language() == QLocale::Spanish; }

} // namespace

QString spanishMonthName(int month, NameLength length, NameCase letterCase)
{
    if (month < 1 || month > 12)
        return {};
    return pick(kMonths[std::size_t(month - 1)], length, letterCase);
}

QString spanishWeekdayName(int dayOfWeek, NameLength length, NameCase letterCase)
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return pick(kWeekdays[std::size_t(dayOfWeek - 1)], length, letterCase);
}

std::optional<int> spanishMonthFromName(QStringView name)
{
    const QString key = folded(name);
    // "set" and "setiembre" are not prefixes of "septiembre", so they are matched here.
    if (key == u"set" || key == u"setiembre")
        return 9;
    return find(kMonths, key);
}

std::optional<int> spanishWeekdayFromName(QStringView name) { return find(kWeekdays, folded(name)); }

QString monthName(int month, NameLength length, const QLocale& locale)
{
    if (isSpanish(locale))
        return spanishMonthName(month, length);
    if (month < 1 || month > 12)
        return {};
    return locale.monthName(month, length == NameLength::Full ? QLocale::LongFormat : QLocale::ShortFormat);
}

QString weekdayName(int dayOfWeek, NameLength length, const QLocale& locale)
{
    if (isSpanish(locale))
        return spanishWeekdayName(dayOfWeek, length);
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return locale.dayName(dayOfWeek, length == NameLength::Full ? QLocale::LongFormat : QLocale::ShortFormat);
}

std::optional<int> monthFromName(QStringView name, const QLocale& locale)
{
    if (isSpanish(locale))
        return spanishMonthFromName(name);
    const QString key = folded(name);
    // Unlike the Spanish tables, a prefix is not enough: "janu" finds no English month.
    for (int m = 1; m <= 12; ++m)
        if (key == folded(locale.monthName(m, QLocale::LongFormat))
            || key == folded(locale.monthName(m, QLocale::ShortFormat)))
            return m;
    return std::nullopt;
}

std::optional<int> weekdayFromName(QStringView name, const QLocale& locale)
{
    if (isSpanish(locale))
        return spanishWeekdayFromName(name);
    const QString key = folded(name);
    for (int d = 1; d <= 7; ++d)
        if (key == folded(locale.dayName(d, QLocale::LongFormat))
            || key == folded(locale.dayName(d, QLocale::ShortFormat)))
            return d;
    return std::nullopt;
}

} // namespace runtime
