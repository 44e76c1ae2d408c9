#pragma once

namespace zentrafix {

// Makes sure the pictures, templates and manual pages built into the program are reachable
// under ":/zentrafix".
void registerResources();

} // namespace zentrafix
