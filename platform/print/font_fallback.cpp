#include "platform/print/font_fallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace print {
namespace {

// A lowercase name and its kind; kindOfFontName compares only whole, trimmed, lowercased names
// against these.
struct NamedKind {
    const char* name;
    FontKind kind;
};

// Names of fonts the old programs and their users are likely to ask for.
const NamedKind kKnownNames[] = {
    {"courier new", FontKind::Monospace},
    {"courier", FontKind::Monospace},
    {"lucida console", FontKind::Monospace},
    {"consolas", FontKind::Monospace},
    {"fixedsys", FontKind::Monospace},
    {"terminal", FontKind::Monospace},
    {"ms linedraw", FontKind::Monospace},
    {"lucida sans typewriter", FontKind::Monospace},
    {"andale mono", FontKind::Monospace},
    {"letter gothic", FontKind::Monospace},
    {"prestige elite", FontKind::Monospace},
    {"ocr a extended", FontKind::Monospace},
    {"mistral", FontKind::Script},
    {"brush script mt", FontKind::Script},
    {"monotype corsiva", FontKind::Script},
    {"lucida handwriting", FontKind::Script},
    {"lucida calligraphy", FontKind::Script},
    {"vivaldi", FontKind::Script},
    {"freestyle script", FontKind::Script},
    {"kunstler script", FontKind::Script},
    {"edwardian script itc", FontKind::Script},
    {"french script mt", FontKind::Script},
    {"segoe script", FontKind::Script},
    {"rage italic", FontKind::Script},
    {"harlow solid italic", FontKind::Script},
    {"bradley hand itc", FontKind::Script},
    {"times new roman", FontKind::Serif},
    {"times", FontKind::Serif},
    {"ms serif", FontKind::Serif},
    {"georgia", FontKind::Serif},
    {"garamond", FontKind::Serif},
    {"book antiqua", FontKind::Serif},
    {"palatino linotype", FontKind::Serif},
    {"palatino", FontKind::Serif},
    {"bookman old style", FontKind::Serif},
    {"century schoolbook", FontKind::Serif},
    {"century", FontKind::Serif},
    {"cambria", FontKind::Serif},
    {"constantia", FontKind::Serif},
    {"arial", FontKind::Sans},
    {"ariel", FontKind::Sans},
    {"helvetica", FontKind::Sans},
    {"arial narrow", FontKind::Sans},
    {"arial black", FontKind::Sans},
    {"verdana", FontKind::Sans},
    {"tahoma", FontKind::Sans},
    {"ms sans serif", FontKind::Sans},
    {"microsoft sans serif", FontKind::Sans},
    {"segoe ui", FontKind::Sans},
    {"calibri", FontKind::Sans},
    {"trebuchet ms", FontKind::Sans},
    {"century gothic", FontKind::Sans},
    {"franklin gothic medium", FontKind::Sans},
    {"comic sans ms", FontKind::Sans},
    {"small fonts", FontKind::Sans},
    {"system", FontKind::Sans},
};

// Matched as substrings of a lowercased name, so "mono" also hits "DejaVu Sans Mono" and "Ubuntu
// Mono".
const char* const kMonoWords[] = {"mono", "courier", "console", "typewriter", "fixed", "terminal"};
const char* const kScriptWords[]
    = {"script", "chancery", "handwriting", "brush", "corsiva", "calligra", "cursive", "chorus"};
const char* const kSerifWords[] = {"times",    "roman",      "garamond", "antiqua",     "bodoni", "bookman",
                                   "palatino", "schoolbook", "georgia",  "baskerville", "caslon"};

// Installed families that stand in for particular names before the kind's general list.
QStringList specificCandidates(const QString& lower)
{
    // Looked up by exact lowercase name, so "palatino linotype" has an entry here but "palatino
    // linotype bold" falls through to the kind's general list.
    static const std::vector<std::pair<QString, QStringList>> table = {
        {"arial narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow", "Nimbus Sans L Condensed"}},
        {"book antiqua", {"P052", "TeX Gyre Pagella", "URW Palladio L"}},
        {"palatino linotype", {"P052", "TeX Gyre Pagella", "URW Palladio L"}},
        {"palatino", {"P052", "TeX Gyre Pagella", "URW Palladio L"}},
        {"century schoolbook", {"C059", "TeX Gyre Schola", "Century Schoolbook L"}},
        {"century", {"C059", "TeX Gyre Schola", "Century Schoolbook L"}},
        {"bookman old style", {"URW Bookman", "TeX Gyre Bonum", "URW Bookman L"}},
        {"century gothic", {"URW Gothic", "TeX Gyre Adventor", "URW Gothic L"}},
        {"georgia", {"Gelasio"}},
        {"calibri", {"Carlito"}},
        {"cambria", {"Caladea"}},
    };
    // Linear search; the first equal entry wins.
    for (const auto& [name, list] : table)
        if (name == lower)
            return list;
    return {};
}

// Each list is in order of preference, and firstInstalled takes the first one present. Sans and
// Unknown share the sans list.
QStringList generalCandidates(FontKind kind)
{
    switch (kind) {
    case FontKind::Monospace:
        return {"Liberation Mono",  "Cousine",   "Nimbus Mono PS", "Nimbus Mono L", "FreeMono",
                "DejaVu Sans Mono", "Noto Mono", "Noto Sans Mono", "Ubuntu Mono",   "Monospace"};
    case FontKind::Serif:
        return {"Liberation Serif", "Tinos",      "Nimbus Roman", "Nimbus Roman No9 L", "TeX Gyre Termes", "FreeSerif",
                "DejaVu Serif",     "Noto Serif", "Serif"};
    case FontKind::Script: return {"Z003", "URW Chancery L", "TeX Gyre Chorus", "Purisa"};
    case FontKind::Sans:
    case FontKind::Unknown: break;
    }
    return {"Liberation Sans", "Arimo",       "Nimbus Sans", "Nimbus Sans L", "TeX Gyre Heros",
            "FreeSans",        "DejaVu Sans", "Noto Sans",   "Sans Serif"};
}

// Returns true when any word occurs anywhere in the text. The test is case-sensitive and the lists
// are lowercase, so callers pass lowercased text.
template <std::size_t N>
bool hasWord(const QString& lower, const char* const (&words)[N])
{
    for (const char* w : words)
        if (lower.contains(QLatin1String(w)))
            return true;
    return false;
}

// Returns the catalog's own spelling of the first candidate found case-insensitively, or empty
// when none is installed.
QString firstInstalled(const QStringList& candidates, const FontCatalog& catalog)
{
    for (const QString& c : candidates) {
        const QString found = catalog.installedName(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Takes the first catalog family, in its sorted order, that is fixed pitch or has "mono" in its
// name.
QString anyFixedPitch(const FontCatalog& catalog)
{
    for (const QString& f : catalog.families)
        if (catalog.isFixedPitch(f) || f.contains(QLatin1String("mono"), Qt::CaseInsensitive))
            return f;
    return {};
}

QString anyScript(const FontCatalog& catalog)
{
    for (const QString& f : catalog.families)
        if (hasWord(f.toLower(), kScriptWords))
            return f;
    return {};
}

// Tries the serif list, then any family with a serif word or with "serif" but not "sans" ("Noto
// Serif" passes, "PT Sans Serif" does not), then the system's match for "serif". The result may
// still be empty.
QString serifFamily(const FontCatalog& catalog)
{
    QString f = firstInstalled(generalCandidates(FontKind::Serif), catalog);
    if (f.isEmpty()) {
        for (const QString& family : catalog.families)
            if (hasWord(family.toLower(), kSerifWords)
                || (family.contains(QLatin1String("serif"), Qt::CaseInsensitive)
                    && !family.contains(QLatin1String("sans"), Qt::CaseInsensitive)))
                return family;
    }
    if (f.isEmpty() && catalog.systemMatch)
        f = catalog.systemMatch(QStringLiteral("serif"));
    return f;
}

// Tries the sans list, then the system's sans-serif match, then the alphabetically first family.
// The result is empty only when all three come up empty.
QString lastResort(const FontCatalog& catalog)
{
    QString f = firstInstalled(generalCandidates(FontKind::Sans), catalog);
    if (f.isEmpty() && catalog.systemMatch)
        f = catalog.systemMatch(QStringLiteral("sans-serif"));
    if (f.isEmpty() && !catalog.families.isEmpty())
        f = catalog.families.first();
    return f;
}

} // namespace

// Strips a trailing bracketed part and the spaces around it, so "Courier [Adobe]" becomes
// "Courier". Brackets earlier in the name are kept.
QString withoutFoundry(const QString& family)
{
    static const QRegularExpression suffix(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QString name = family;
    name.remove(suffix);
    return name.trimmed();
}

// The order of tests decides mixed names. "DejaVu Sans Mono" is Monospace because "mono" is tested
// before "sans", and "Noto Sans" is Sans before any serif test runs. A name with no known word,
// such as "Goudy Old Style", is Unknown.
FontKind kindOfFontName(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    for (const auto& known : kKnownNames)
        if (lower == QLatin1String(known.name))
            return known.kind;
    if (hasWord(lower, kMonoWords))
        return FontKind::Monospace;
    if (hasWord(lower, kScriptWords))
        return FontKind::Script;
    if (lower.contains(QLatin1String("sans")))
        return FontKind::Sans;
    if (hasWord(lower, kSerifWords) || lower.contains(QLatin1String("serif")))
        return FontKind::Serif;
    return FontKind::Unknown;
}

bool FontCatalog::has(const QString& family) const { return !installedName(family).isEmpty(); }

// Case-insensitive linear search, so "ARIAL" gives "Arial" when Arial is installed.
QString FontCatalog::installedName(const QString& family) const
{
    for (const QString& f : families)
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

bool FontCatalog::isFixedPitch(const QString& family) const { return fixedPitch.contains(family, Qt::CaseInsensitive); }

// Built on the first call and kept for the life of the program.
const FontCatalog& FontCatalog::system()
{
    static const FontCatalog catalog = [] {
        FontCatalog c;
        QSet<QString> seen;
        const QStringList all = QFontDatabase::families();
        for (const QString& raw : all) {
            if (QFontDatabase::isPrivateFamily(raw))
                continue;
            const QString family = withoutFoundry(raw);
            // Raw names that differ only by foundry or case merge into one family. The first raw
            // name seen decides whether the family counts as fixed pitch.
            if (family.isEmpty() || seen.contains(family.toLower()))
                continue;
            seen.insert(family.toLower());
            c.families << family;
            if (QFontDatabase::isFixedPitch(raw))
                c.fixedPitch << family;
        }
        // The scans in anyFixedPitch, anyScript, serifFamily and lastResort all depend on this
        // case-insensitive alphabetical order.
        c.families.sort(Qt::CaseInsensitive);
        // For the three generic names, Qt's font resolution runs with the matching style hint; any
        // other name is resolved as given. The answer is returned without its foundry.
        c.systemMatch = [](const QString& name) {
            QFont font(name);
            if (name == QLatin1String("serif"))
                font.setStyleHint(QFont::Serif);
            else if (name == QLatin1String("sans-serif"))
                font.setStyleHint(QFont::SansSerif);
            else if (name == QLatin1String("monospace"))
                font.setStyleHint(QFont::TypeWriter);
            return withoutFoundry(QFontInfo(font).family());
        };
        return c;
    }();
    return catalog;
}

namespace {

FontChoice choose(const QString& name, const FontCatalog& catalog)
{
    const QString wanted = name.trimmed();
    const QString installed = catalog.installedName(wanted);
    // The exact family: not italic and not a substitute.
    if (!installed.isEmpty())
        return {installed, false, false};

    FontChoice choice;
    choice.substitute = true;
    const FontKind kind = kindOfFontName(wanted);
    choice.family = firstInstalled(specificCandidates(wanted.toLower()), catalog);
    if (!choice.family.isEmpty())
        return choice;

    switch (kind) {
    case FontKind::Monospace:
        choice.family = firstInstalled(generalCandidates(kind), catalog);
        if (choice.family.isEmpty())
            choice.family = anyFixedPitch(catalog);
        if (choice.family.isEmpty() && catalog.systemMatch)
            choice.family = catalog.systemMatch(QStringLiteral("monospace"));
        break;
    case FontKind::Script:
        choice.family = firstInstalled(generalCandidates(kind), catalog);
        if (choice.family.isEmpty())
            choice.family = anyScript(catalog);
        // No script family is installed, so a serif drawn italic stands in. This is the only path
        // that sets italic.
        if (choice.family.isEmpty()) {
            choice.family = serifFamily(catalog);
            choice.italic = true;
        }
        break;
    case FontKind::Serif: choice.family = serifFamily(catalog); break;
    case FontKind::Sans: choice.family = firstInstalled(generalCandidates(kind), catalog); break;
    // The system's answer is used only when the catalog has that family; otherwise the last resort
    // below applies.
    case FontKind::Unknown:
        if (catalog.systemMatch)
            choice.family = catalog.installedName(catalog.systemMatch(wanted));
        break;
    }
    // Every kind ends here when nothing was found.
    if (choice.family.isEmpty())
        choice.family = lastResort(catalog);
    return choice;
}

} // namespace

// The cache is keyed by the untrimmed name, so " Arial" and "Arial" are separate entries with the
// same choice. Any other catalog, such as one built by a test, is recomputed on every call.
FontChoice chooseFont(const QString& name, const FontCatalog& catalog)
{
    if (&catalog != &FontCatalog::system())
        return choose(name, catalog);
    // The installed fonts do not change while a program runs.
    static QHash<QString, FontChoice> cache;
    auto it = cache.constFind(name);
    if (it == cache.constEnd())
        it = cache.insert(name, choose(name, catalog));
    return *it;
}

} // namespace print
