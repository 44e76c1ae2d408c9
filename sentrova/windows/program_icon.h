#pragma once

class QIcon;

namespace sentrova {

// The program's icon: a camera's eye with its recording light, drawn at every size asked.
QIcon programIcon();

} // namespace sentrova
