#pragma once
#include "arcanilla/card_draw.h"
#include "arcanilla/spreads.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QDate;
class QLocale;

namespace arcanilla {

inline constexpr auto kWorkFile = "fenix.txt";

// "27.bmp": the face of a card value.
QString cardPictureName(ValorCarta value);

// "h27a.txt": the meaning of a card value at a position (card, 0-based) of a spread.
QString meaningFileName(Spread spread, int card, ValorCarta value);

// The meaning files of a draw for a spread, in position order.
QStringList meaningFilesOf(Spread spread, const std::array<ValorCarta, kCardsDrawn>& cartas);

// "Consulta realizada el miércoles, 09-febrero-2000." followed by CR LF.
QString readingHeading(const QDate& date, const QLocale& locale);

// The user's language for the date names; Spanish, the program's own, when none is set.
QLocale userLocale();

// Every line (settings::splitLines) followed by CR LF: an empty input gives nothing, a last line without a line
// end gets one.
QByteArray withCrLf(const QByteArray& bytes);

// Joins the meaning files of the draw, in position order, into fenix.txt in the folder and
// returns what fenix.txt then holds (decoded from the 8-bit code page). Every meaning file is
// opened before any is copied; on failure *error holds the description and nothing is
// returned.
std::optional<QString> assembleReading(const QString& folder, Spread spread,
                                       const std::array<ValorCarta, kCardsDrawn>& cartas, QString* error);

// Empties (or creates) fenix.txt in the folder.
bool truncateWorkFile(const QString& folder, QString* error);

// Writes the text (line ends as the text box gives them) into fenix.txt followed by CR LF,
// every line ended by CR LF in the 8-bit code page, and returns the lines of the file as the
// printer reads them back.
std::optional<QStringList> writeWorkFileForPrint(const QString& folder, const QString& text, QString* error);

// Text box and file line ends: the box shows LF, files hold CR LF.
QString toBoxText(const QString& fileText);

// "No se encontró el archivo: <name>" and friends.
QString fileNotFound(const QString& path);

} // namespace arcanilla
