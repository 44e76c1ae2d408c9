#pragma once
#include <QtGlobal>
#include <optional>

// The shared procedures that put a schedule on the main window.
namespace teachers {

// Puts the lessons of the schedule named in the main window's schedule list on the grid
// (after the bricks already there: callers unload those first), shows the week's teaching
// time and lists the schedule's classes. Nothing happens for an empty name. A failure is
// shown to the user and leaves the window usable.
void LoadSchedule();

class EmploiForm;

// Chooses in the main window the schedule shown when the program last closed.
void StartupLoad(EmploiForm& form);

// Shows the birthday icon while a pupil of the shown schedule has a birthday today.
void CheckBirthdays();

// The IDsched of the schedule shown in the main window.
std::optional<qint64> shownScheduleId();

} // namespace teachers
