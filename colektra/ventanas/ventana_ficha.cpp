/*
 * Keeps one card window pointer per collection letter in a fixed three-slot table. M, B and S, in
 * either case, map to slots 0 to 2, and any other letter maps to -1. Looking up an unknown letter
 * gives null, and registering one does nothing. The slots start null and are never deleted here.
 */
#include "colektra/ventanas/ventana_ficha.h"

#include <array>

namespace colektra {

namespace {

std::array<VentanaFicha*, 3>& registradas()
{
    // A function-local static, set up on first use and zero-filled.
    static std::array<VentanaFicha*, 3> ventanas{};
    return ventanas;
}

int indice(QChar letra)
{
    switch (letra.toUpper().unicode()) {
    case 'M': return 0;
    case 'B': return 1;
    case 'S': return 2;
    default: return -1;
    }
}

} // namespace

VentanaFicha* ventanaFicha(QChar letra)
{
    const int i = indice(letra);
    return i < 0 ? nullptr : registradas()[i];
}

void registrarVentanaFicha(QChar letra, VentanaFicha* ventana)
{
    const int i = indice(letra);
    if (i >= 0)
        registradas()[i] = ventana;
}

} // namespace colektra
