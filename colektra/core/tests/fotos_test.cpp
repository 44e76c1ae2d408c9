/*
 * Checks rutaFoto against pairs of folder and name. A folder ending in one or more slashes, in a
 * backslash or in nothing joins the name with exactly one slash. A name holding a separator, a dot
 * entry, an empty name or an empty folder gives an empty path.
 */
#include "colektra/core/fotos.h"

#include <gtest/gtest.h>

using namespace colektra;

TEST(RutaFoto, JoinsWithOneSeparatorAndRefusesNamesThatLeaveTheFolder)
{
    struct Caso {
        const char* carpeta;
        const char* nombre;
        const char* ruta; // "" refused
    } casos[] = {
        {"/datos/Fotos/", "a.png", "/datos/Fotos/a.png"},
        {"/datos/Fotos", "a.png", "/datos/Fotos/a.png"},
        {"/datos/Fotos\\", "a.png", "/datos/Fotos/a.png"},
        {"/datos/Fotos//", "a.png", "/datos/Fotos/a.png"},
        {"/", "a.png", "/a.png"},
        {"/datos/Fotos/", "O'Neil 1.png", "/datos/Fotos/O'Neil 1.png"},
        {"/datos/Fotos/", "../a.png", ""},
        {"/datos/Fotos/", "sub/a.png", ""},
        {"/datos/Fotos/", "sub\\a.png", ""},
        {"/datos/Fotos/", "..", ""},
        {"/datos/Fotos/", ".", ""},
        {"/datos/Fotos/", "", ""},
        {"", "a.png", ""},
    };
    // Each failure prints the folder and name it came from.
    for (const Caso& caso : casos)
        EXPECT_EQ(rutaFoto(QString::fromUtf8(caso.carpeta), QString::fromUtf8(caso.nombre)),
                  QString::fromUtf8(caso.ruta))
            << caso.carpeta << " + " << caso.nombre;
}
