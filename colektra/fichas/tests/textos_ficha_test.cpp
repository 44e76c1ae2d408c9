/*
 * Unit checks of the helpers the card uses to write and read numbers, dates and references, with
 * no database or window. Input tables run in loops, and each failure is tagged with its input
 * text.
 */
#include "colektra/fichas/referencias.h"
#include "colektra/core/ficha/textos_ficha.h"

#include <gtest/gtest.h>

using namespace colektra;

TEST(TextosFicha, NumbersAndDatesShowAsTheCardShowsThem)
{
    // textoImporte rounds to two decimals with a comma and no grouping, so 2.345 gives "2,35".
    // textoNominal drops a leading zero (-0.25 gives "-.25") and shows no decimals for a whole
    // number.
    EXPECT_EQ(textoImporte(2.345), "2,35");
    EXPECT_EQ(textoImporte(0), "0,00");
    EXPECT_EQ(textoImporte(-3), "-3,00");
    EXPECT_EQ(textoImporte(1234567.5), "1234567,50");
    EXPECT_EQ(textoNominal(0.5), ".5");
    EXPECT_EQ(textoNominal(1000), "1000");
    EXPECT_EQ(textoNominal(-0.25), "-.25");
    EXPECT_EQ(textoCantidad(1500.5), "1500,5");
    EXPECT_EQ(textoFecha(QDate(2000, 3, 5)), "05-mar-2000");
    EXPECT_EQ(textoFecha(QDate()), "");
}

TEST(TextosFicha, WhatReadsAsADateAndAsAWholeNumber)
{
    struct Fecha {
        const char* texto;
        QDate fecha;
    } fechas[] = {
        {"05-mar-2000", QDate(2000, 3, 5)},
        {"5/3/2000", QDate(2000, 3, 5)},
        {"5/3/00", QDate(2000, 3, 5)},
        {"1868-1870", QDate()},
        {"Alfonso XII", QDate()},
        {"", QDate()},
        {"31/02/2000", QDate()},
    };
    // Accepted forms are dd-mmm-yyyy, d/m/yyyy and d/m/yy, with "00" read as 2000. Year ranges,
    // names, empty text and impossible days such as 31/02 give no date.
    for (const Fecha& f : fechas)
        EXPECT_EQ(leerFecha(QString::fromUtf8(f.texto)).value_or(QDate()), f.fecha) << f.texto;

    struct Numero {
        const char* texto;
        bool conPunto;
        bool regional;
    } numeros[] = {
        {"", true, true},       {"12", true, true},     {"1.5", true, true},   {"1,5", false, true},
        {"1 000", true, false}, {"-.5", true, false},   {"1E3", true, true},   {"12abc", false, false},
        {"1.000", true, true},  {"1.2.3", false, true}, {"abc", false, false}, {"+", false, false},
    };
    // Point numbers allow spaces ("1 000") and a bare leading point ("-.5") but no comma. Regional
    // numbers take a comma as the decimal mark and read "1.000" as 1000. Both accept "1E3" and
    // empty text, and "1.2.3" passes only as regional.
    for (const Numero& n : numeros) {
        EXPECT_EQ(esNumeroConPunto(QString::fromUtf8(n.texto)), n.conPunto) << n.texto;
        EXPECT_EQ(esNumeroRegional(QString::fromUtf8(n.texto)), n.regional) << n.texto;
    }
    EXPECT_DOUBLE_EQ(leerNumeroRegional(u"1.000"), 1000);
    EXPECT_DOUBLE_EQ(leerNumeroConPunto(u"1 000"), 1000);
}

TEST(TextosFicha, AReferenceBeginsWithItsLeadingNumber)
{
    struct Caso {
        const char* referencia;
        double numero;
    } casos[] = {{"12", 12}, {"12A", 12}, {"1.5", 1.5}, {"007", 7}, {"A12", 0}, {"", 0}, {"-3x", -3}, {"12E3", 12}};
    // numeroInicial reads the leading number: "12A" gives 12 and "-3x" gives -3. A reference
    // starting with a letter gives 0, and an exponent is not taken, so "12E3" gives 12.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(numeroInicial(QString::fromUtf8(c.referencia)), c.numero) << c.referencia;
}
