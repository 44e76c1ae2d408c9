#pragma once

class QIcon;

namespace programador {

// The program's icon: a clock face with the power sign.
QIcon iconoPrograma();

} // namespace programador
