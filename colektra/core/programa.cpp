/*
 * Holds the single Programa instance, made on the first call of programa(), with its exit and
 * reset steps.
 */
#include "colektra/core/programa.h"

#include <QCoreApplication>
#include <QThread>

namespace colektra {

Programa& programa()
{
    static Programa p;
    return p;
}

void Programa::terminar()
{
    terminado_ = true;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void Programa::reiniciar()
{
    // The database is closed before the whole object is replaced with a fresh one.
    BaseDatos.close();
    *this = Programa();
}

} // namespace colektra
