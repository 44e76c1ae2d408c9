#pragma once

namespace teachers::classroom {

// Lets the main window open the class window on the class it chose.
void installClassWindow();

} // namespace teachers::classroom
