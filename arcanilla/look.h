#pragma once
#include <QString>

class QCursor;
class QFont;
class QIcon;
class QImage;

namespace arcanilla {

// The fonts the windows were designed with, or the nearest face installed.
QFont designFont(const QString& family, double points, bool bold = false);

// Pictures, pointer and icon kept inside the program.
QImage storedPicture(const QString& name); // "box", "deck", "printer", "autor"
QCursor programCursor();
QIcon programIcon();

} // namespace arcanilla
