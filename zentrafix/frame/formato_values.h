#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What the template designer shows in its lists and boxes, and how it reads them back.
namespace zentrafix::formato {

// The size list of a font: the size the printer takes for each request from 1 to 30
// points, as text, in text order ("10" before "8"), repeated where the printer rounds
// several requests to one size.
QStringList sizeList(const QString& fontName);

// A font size as the designer shows it ("9", "9,75" with Spanish settings).
QString sizeText(double points);

// A size typed or chosen in the size list, or stored in PUNTOS; nullopt unless it is a
// number above 0 and no larger than the printer takes.
std::optional<double> sizeFromText(const QString& text);

// The message for a size that sizeFromText refuses.
QString badSizeMessage(const QString& typed);

// Template text between the row (lines ended by CR LF) and the edit box (LF).
QString boxText(const QString& templateText);
QString templateText(const QString& boxText);

} // namespace zentrafix::formato
