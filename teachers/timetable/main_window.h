#pragma once

namespace teachers {

// Lets the start-up window open the main window on the schedule of the last session.
void installMainWindow();

} // namespace teachers
