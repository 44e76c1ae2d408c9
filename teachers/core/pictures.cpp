/*
 * Loads the pictures shipped in the program's Qt resources. Each load first calls shippedHelpBook,
 * which registers those resources once, so the pictures are found whichever part of the program
 * asks first.
 */
#include "teachers/core/pictures.h"

#include "teachers/core/program.h"

namespace teachers::pictures {
namespace {

QPixmap load(const char* name)
{
    Program::shippedHelpBook(); // registers the program's resources
    return QPixmap(QStringLiteral(":/teachers/pictures/") + QString::fromLatin1(name));
}

} // namespace

// The application icon and the product logo come from the same picture.
QIcon appIcon() { return QIcon(load("lumendo.png")); }
QPixmap timetableBackground() { return load("background.png"); }
QPixmap birthdayIcon() { return load("birthday.png"); }
QPixmap productLogo() { return load("lumendo.png"); }
QPixmap birthdayCard() { return load("card.png"); }
QPixmap reportPicture() { return load("report.png"); }

} // namespace teachers::pictures
