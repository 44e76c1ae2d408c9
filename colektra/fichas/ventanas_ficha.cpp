/*
 * Creates one hidden Ficha window for each of the letters M, B and S and registers it, skipping
 * letters already registered, and later unregisters each window before deleting it.
 */
#include "colektra/fichas/ventanas_ficha.h"

#include "colektra/core/programa.h"
#include "colektra/fichas/ficha.h"

namespace colektra {

namespace {

const char kLetras[] = {'M', 'B', 'S'};

} // namespace

void cargarVentanasFicha()
{
    for (char l : kLetras) {
        const QChar letra = QLatin1Char(l);
        if (ventanaFicha(letra))
            continue;
        registrarVentanaFicha(letra, new Ficha(*coleccion(letra), programa().principal));
    }
}

void descargarVentanasFicha()
{
    for (char l : kLetras) {
        const QChar letra = QLatin1Char(l);
        VentanaFicha* ventana = ventanaFicha(letra);
        registrarVentanaFicha(letra, nullptr);
        delete ventana;
    }
}

} // namespace colektra
