#pragma once
#include <QtGlobal>
#include <optional>

// The shared procedures that put a schedule on the main window.
namespace teachers {

class EmploiForm;

// Puts the lessons of the schedule named in the window's schedule list on its grid (after
// the lessons already there: callers clear those first), shows the week's teaching time and
// lists the schedule's classes. Nothing happens for an empty name. A failure is shown to the
// user and leaves the window usable.
void LoadSchedule(EmploiForm& form);

// Chooses in the main window the schedule shown when the program last closed.
void StartupLoad(EmploiForm& form);

// Shows the window's birthday icon while a pupil of its schedule has a birthday today.
void CheckBirthdays(EmploiForm& form);

// The IDsched of the schedule shown in the main window.
std::optional<qint64> shownScheduleId();

} // namespace teachers
