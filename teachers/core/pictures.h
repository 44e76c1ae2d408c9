#pragma once
#include <QIcon>
#include <QPixmap>

// The pictures the teacher's program ships.
namespace teachers::pictures {

QIcon appIcon();
QPixmap timetableBackground(); // the timetable panel's background
QPixmap birthdayIcon();        // the main window's birthday picture
QPixmap productLogo();         // the start-up window's logo
QPixmap birthdayCard();        // decoration of the birthday window
QPixmap reportPicture();       // decoration of the statistics window

} // namespace teachers::pictures
