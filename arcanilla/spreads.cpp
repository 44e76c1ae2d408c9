/*
 * Maps each spread to its option index, card count, range of card boxes and file-name prefix, and
 * maps each box to its place in twips and its caption. Boxes are numbered consecutively: Herradura
 * uses 0..6, Cruz 7..11 and Deseo 12..15. firstBox plus the 0-based card gives the box, and
 * spreadOfBox reverses the mapping using the same bounds.
 */
#include "arcanilla/spreads.h"

namespace arcanilla {
namespace {

// One place per card box, indexed by box number; placeOfBox reads it with at(), which throws for a
// box outside 0..15.
constexpr std::array<TwipsPoint, kCardBoxes> kPlaces{{
    {120, 240},
    {1440, 480},
    {2880, 720},
    {4200, 1080},
    {5520, 720},
    {6840, 480},
    {8160, 240},
    {1680, 120},
    {6720, 120},
    {3360, 480},
    {5040, 1920},
    {4200, 1080},
    {2040, 480},
    {3600, 480},
    {5040, 480},
    {6600, 480},
}};

} // namespace

Spread spreadOfOption(int option)
{
    // Any option other than 1 or 2, including 0, gives Herradura.
    switch (option) {
    case 1: return Spread::Cruz;
    case 2: return Spread::Deseo;
    default: return Spread::Herradura;
    }
}

int cardCount(Spread spread)
{
    switch (spread) {
    case Spread::Herradura: return 7;
    case Spread::Cruz: return 5;
    case Spread::Deseo: return 4;
    }
    return 0;
}

int firstBox(Spread spread)
{
    switch (spread) {
    case Spread::Herradura: return 0;
    case Spread::Cruz: return 7;
    case Spread::Deseo: return 12;
    }
    return 0;
}

int boxOfCard(Spread spread, int card) { return firstBox(spread) + card; }

Spread spreadOfBox(int box)
{
    if (box < 7)
        return Spread::Herradura;
    return box < 12 ? Spread::Cruz : Spread::Deseo;
}

QString captionOfBox(int box)
{
    static const std::array<QString, kCaptions> captions{
        QStringLiteral("El pasado"),
        QStringLiteral("Emociones íntimas. Actitud personal"),
        QStringLiteral("Fuerzas positivas o negativas"),
        QStringLiteral("Representa a la persona"),
        QStringLiteral("El Futuro"),
        QStringLiteral("Soluciones prácticas"),
        QStringLiteral("Entorno. Influencia ambiental"),
        QStringLiteral("1 - Lo que es favorable"),
        QStringLiteral("2 - Lo que esta en contra"),
        QStringLiteral("3 - Discusión"),
        QStringLiteral("4 - Solución"),
        QStringLiteral(" 5 - Síntesis"),
    };
    // Boxes 12 and above, which are Deseo's, and negative boxes get an empty caption.
    return box >= 0 && box < kCaptions ? captions[static_cast<std::size_t>(box)] : QString();
}

TwipsPoint placeOfBox(int box) { return kPlaces.at(static_cast<std::size_t>(box)); }

QString prefixOf(Spread spread)
{
    switch (spread) {
    case Spread::Herradura: return QStringLiteral("h");
    case Spread::Cruz: return QStringLiteral("c");
    case Spread::Deseo: return QStringLiteral("d");
    }
    return {};
}

// Card 0 gives 'a' and card 6 gives 'g'.
QChar positionLetter(int card) { return QChar(u'a' + card); }

} // namespace arcanilla
