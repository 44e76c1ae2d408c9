#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace print {

// What a font name looks like, judged by well-known names and words in the name.
enum class FontKind { Unknown, Sans, Serif, Monospace, Script };

FontKind kindOfFontName(const QString& name);

// The fonts a choice is made from. The system catalog reads the installed families;
// tests build their own.
struct FontCatalog {
    QStringList families;   // installed families, without foundry suffixes
    QStringList fixedPitch; // those families that are fixed pitch
    // The system's own substitute for a family it lacks (fontconfig's match); may be empty.
    std::function<QString(const QString&)> systemMatch;

    bool has(const QString& family) const;
    QString installedName(const QString& family) const; // the catalog's spelling, or empty
    bool isFixedPitch(const QString& family) const;

    static const FontCatalog& system();
};

struct FontChoice {
    QString family;      // an installed family to draw with
    bool italic = false; // drawn italic although not asked (a script font replaced by a serif italic)
    bool substitute = false;
};

// The installed family that stands in for a font name: the family itself when installed,
// else a close one: a fixed-pitch family for fixed-pitch names (Courier New, Lucida Console,
// ...), an installed script family for script names (Mistral, ...) or else a serif italic,
// a metric-compatible or like family for the common Windows names, the system's own match
// for names it does not know.
FontChoice chooseFont(const QString& name, const FontCatalog& catalog = FontCatalog::system());

// A family name as the font database lists it, without its "[foundry]" suffix.
QString withoutFoundry(const QString& family);

} // namespace print
