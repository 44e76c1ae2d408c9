#pragma once
#include <QIcon>

// The pictures of the agenda's buttons, drawn so that they need no image files.
namespace zentrafix::agenda_icons {

QIcon insertNote();
QIcon deleteNote();
QIcon printDay();
QIcon listInterval();
QIcon start();
QIcon cancel();

} // namespace zentrafix::agenda_icons
