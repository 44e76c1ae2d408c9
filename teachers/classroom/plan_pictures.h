#pragma once
#include <QPixmap>

// The pictures of the class window and the classroom wizard, drawn rather than shipped.
namespace teachers::classroom::pictures {

QPixmap woodTexture();   // the seating plan's floor
QPixmap magnifier();     // the overview's marker
QPixmap handheldFrame(); // the frame the marks windows paint their grid into
QPixmap tableCross();    // a free table on the wizard's plan

} // namespace teachers::classroom::pictures
