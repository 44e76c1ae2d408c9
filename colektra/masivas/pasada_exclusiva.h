#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace colektra {

enum class Pasada { SinExclusiva, Fallida, Hecha };

// Runs a bulk change with BaseDatos reopened for exclusive use and the window disabled,
// and reopens the database shared at the end. When the exclusive open fails it shows
// message 16 and runs nothing. A db::Error of the pass gives Fallida, with its number and
// description in *fallo. When the shared reopen fails, at the start or at the end, the
// user is told with the error's number and the program ends, as it cannot go on without
// its database.
Pasada pasadaExclusiva(QWidget* ventana, const std::function<void()>& pasada, QString* fallo);

} // namespace colektra
