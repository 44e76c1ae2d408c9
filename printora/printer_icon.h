#pragma once

class QPixmap;

namespace printora {

// The printer picture of the status window, 32 pixels square.
QPixmap printerIcon();

} // namespace printora
