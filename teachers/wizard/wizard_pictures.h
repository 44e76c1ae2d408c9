#pragma once
#include <QPixmap>

// The pictures of the schedule wizard, drawn rather than shipped.
namespace teachers::wizard::pictures {

QPixmap bulb();          // the drag icon
QPixmap noEntry();       // the drag icon where the lesson would collide
QPixmap lightning();     // the all-days drop target
QPixmap pen();           // the pointer over a lesson while classes are given
QPixmap barEmpty();      // a time bar
QPixmap barFull();       // its picked part
QPixmap gauge();         // the duration gauge
QPixmap optionPanel();   // behind the morning and afternoon choice
QPixmap scheduleTitle(); // heading of the classes step
QPixmap backdrop();      // behind the name and class boxes
QPixmap help();          // the help button

} // namespace teachers::wizard::pictures
