/*
 * Maps a collection letter, 'M' coins, 'B' banknotes or 'S' stamps, to its SQL, its table and its
 * filter. consultaVista joins a column list and a join clause into one SELECT whose captions are
 * meant for people and whose lookup codes appear as names. tablaColeccion gives the card table's
 * name, and filtroColeccion points at the matching filter held in the Programa object. Any other
 * letter yields an empty string or a null pointer, which callers must check before use.
 */
#include "colektra/listados/vistas.h"

#include "colektra/base/programa.h"

namespace colektra {

namespace {

// Each entry is Table.Field AS caption; captions with spaces, accents or punctuation are
// bracketed, and lookup tables supply names in place of codes. The trailing space matters because
// vista appends FROM right after it.
const char* const kColumnasMonedas =
    "Monedas.Referencia AS Referencia, Paises.Nombre AS País, Monedas.Valor AS Valor, MonedasNacionales.Nombre AS "
    "[Moneda], Monedas.Emision AS [Emisión], Monedas.FechaAdquisicion AS [Fecha de adquisición], "
    "EstadosConservacion.Nombre AS [Estado de conservación], Cecas.Nombre AS Ceca, Monedas.ValorCompra AS [Valor de "
    "compra], Monedas.ValorMercado AS [Valor de mercado], Proveedores.Nombre AS Proveedor, Monedas.TextoAnverso AS "
    "[Descripción del anverso], Monedas.TextoReverso AS [Descripción del reverso], Monedas.FotoAnverso AS [Foto del "
    "anverso], Monedas.FotoReverso AS [Foto del reverso], Cantos.Nombre AS Canto, Materiales.Nombre AS Material, "
    "Monedas.Diametro AS Diámetro, Monedas.Peso AS Peso, Monedas.Repetida AS [¿Repetida?], Monedas.Localizacion AS "
    "Localización, FamiliasM.Nombre AS Familia, SubFamiliasM.Nombre AS Subfamilia, Monedas.Historia AS Historia, "
    "Monedas.Observaciones AS Observaciones ";
// Each join is wrapped in its own parentheses, one leading parenthesis per join after the first (9
// joins, 8 parentheses), so adding a join needs one more. LEFT JOIN keeps cards whose code matches
// no lookup row, with a null name.
const char* const kUnionesMonedas =
    "((((((((Monedas LEFT JOIN MonedasNacionales ON Monedas.COD_MFraccion = MonedasNacionales.COD) LEFT JOIN Paises "
    "ON Monedas.COD_Pais = Paises.COD) LEFT JOIN EstadosConservacion ON Monedas.COD_EstadoCon = "
    "EstadosConservacion.COD) LEFT JOIN Cecas ON Monedas.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON "
    "Monedas.COD_Proveedor = Proveedores.COD) LEFT JOIN Cantos ON Monedas.COD_Canto = Cantos.COD) LEFT JOIN "
    "Materiales ON Monedas.COD_Material = Materiales.COD) LEFT JOIN FamiliasM ON Monedas.COD_Familia = FamiliasM.COD) "
    "LEFT JOIN SubFamiliasM ON Monedas.COD_SubFamilia = SubFamiliasM.COD ";

// Banknotes have serial number and issue date columns and no edge, material, diameter or weight;
// the trailing space again separates it from FROM.
const char* const kColumnasBilletes =
    "Billetes.Referencia AS Referencia, Paises.Nombre AS País, Billetes.Valor AS Valor, MonedasNacionales.Nombre AS "
    "[Moneda], Billetes.NumeroSerie AS [Número de Serie], Billetes.FechaEmision AS [Fecha de emisión], "
    "Billetes.FechaAdquisicion AS [Fecha de adquisición], EstadosConservacion.Nombre AS [Estado de conservación], "
    "Cecas.Nombre AS Ceca, Billetes.ValorCompra AS [Valor de compra], Billetes.ValorMercado AS [Valor de mercado], "
    "Proveedores.Nombre AS Proveedor, Billetes.TextoAnverso AS [Descripción del anverso], Billetes.TextoReverso AS "
    "[Descripción del reverso], Billetes.FotoAnverso AS [Foto del anverso], Billetes.FotoReverso AS [Foto del "
    "reverso], Billetes.Repetido AS [¿Repetido?], Billetes.Localizacion AS Localización, FamiliasB.Nombre AS Familia, "
    "SubFamiliasB.Nombre AS Subfamilia, Billetes.Historia AS Historia, Billetes.Observaciones AS Observaciones ";
// Seven joins under six leading parentheses; banknotes reach MonedasNacionales through
// COD_MFraccion, as coins do.
const char* const kUnionesBilletes =
    "((((((Billetes LEFT JOIN Paises ON Billetes.COD_Pais = Paises.COD) LEFT JOIN MonedasNacionales ON "
    "Billetes.COD_MFraccion = MonedasNacionales.COD) LEFT JOIN EstadosConservacion ON Billetes.COD_EstadoCon = "
    "EstadosConservacion.COD) LEFT JOIN Cecas ON Billetes.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON "
    "Billetes.COD_Proveedor = Proveedores.COD) LEFT JOIN FamiliasB ON Billetes.COD_Familia = FamiliasB.COD) LEFT "
    "JOIN SubFamiliasB ON Billetes.COD_SubFamilia = SubFamiliasB.COD ";

// Stamps add print runs, quantity, catalogue codes and the paper, cancellation, perforation,
// colour, theme and printing lookups.
const char* const kColumnasSellos =
    "Sellos.Referencia AS Referencia, Paises.Nombre AS País, Sellos.Valor AS Valor, MonedasNacionales.Nombre AS "
    "[Moneda], Sellos.Emitido AS [¿Emitido?], Sellos.FechaEmision AS [Fecha de emisión], Sellos.FechaAdquisicion AS "
    "[Fecha de adquisición], EstadosConservacion.Nombre AS [Estado de conservación], Cecas.Nombre AS Ceca, "
    "Sellos.TiradaPrevista AS [Tirada prevista], Sellos.TiradaReal AS [Tirada real], Sellos.Cantidad AS Cantidad, "
    "Sellos.ValorCompra AS [Valor de compra], Sellos.ValorMercado AS [Valor de mercado], Proveedores.Nombre AS "
    "Proveedor, Sellos.Localizacion AS Localización, Sellos.CodYvert AS [Código Yvert], Sellos.CodEdifil AS [Código "
    "Edifil], Papeles.Nombre AS [Tipo de papel], Cancelaciones.Nombre AS [Tipo de cancelación], "
    "PerforacionesDentados.Nombre AS [Perforación/Dentado], Colores.Nombre AS Color, Temas.Nombre AS Tema, "
    "Impresiones.Nombre AS [Tipo de impresión], FamiliasS.Nombre AS Familia, SubFamiliasS.Nombre AS Subfamilia, "
    "Sellos.Foto AS Foto, Sellos.Descripcion AS Descripción, Sellos.Historia AS Historia, Sellos.Observaciones AS "
    "Observaciones ";
// Thirteen joins under twelve leading parentheses; stamps reach MonedasNacionales through
// COD_Moneda rather than COD_MFraccion.
const char* const kUnionesSellos =
    "((((((((((((Sellos LEFT JOIN Paises ON Sellos.COD_Pais = Paises.COD) LEFT JOIN MonedasNacionales ON "
    "Sellos.COD_Moneda = MonedasNacionales.COD) LEFT JOIN EstadosConservacion ON Sellos.COD_EstadoCon = "
    "EstadosConservacion.COD) LEFT JOIN Cecas ON Sellos.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON "
    "Sellos.COD_Proveedor = Proveedores.COD) LEFT JOIN Papeles ON Sellos.COD_Papel = Papeles.COD) LEFT JOIN "
    "Cancelaciones ON Sellos.COD_Cancelacion = Cancelaciones.COD) LEFT JOIN PerforacionesDentados ON "
    "Sellos.COD_PerfDentado = PerforacionesDentados.COD) LEFT JOIN Colores ON Sellos.COD_Color = Colores.COD) LEFT "
    "JOIN Temas ON Sellos.COD_Tema = Temas.COD) LEFT JOIN Impresiones ON Sellos.COD_Impresion = Impresiones.COD) "
    "LEFT JOIN FamiliasS ON Sellos.COD_Familia = FamiliasS.COD) LEFT JOIN SubFamiliasS ON Sellos.COD_SubFamilia = "
    "SubFamiliasS.COD ";

// No spaces are inserted between the pieces, so the result relies on the trailing space of each
// constant; UTF-8 decoding keeps the accented captions. The query has no WHERE or ORDER BY.
QString vista(const char* columnas, const char* uniones)
{
    return QStringLiteral("SELECT ") + QString::fromUtf8(columnas) + QStringLiteral("FROM ") + QString::fromUtf8(uniones);
}

} // namespace

QString consultaVista(QChar letra)
{
    // Matches the exact code unit, so lowercase letters fall to the default.
    switch (letra.unicode()) {
    case 'M':
        return vista(kColumnasMonedas, kUnionesMonedas);
    case 'B':
        return vista(kColumnasBilletes, kUnionesBilletes);
    case 'S':
        return vista(kColumnasSellos, kUnionesSellos);
    default:
        return QString();
    }
}

QString tablaColeccion(QChar letra)
{
    switch (letra.unicode()) {
    case 'M':
        return QStringLiteral("Monedas");
    case 'B':
        return QStringLiteral("Billetes");
    case 'S':
        return QStringLiteral("Sellos");
    default:
        return QString();
    }
}

db::Selection* filtroColeccion(QChar letra)
{
    // The returned pointer addresses a member of the object programa() returns, so it stays valid
    // only as long as that object does.
    Programa& p = programa();
    switch (letra.unicode()) {
    case 'M':
        return &p.FiltroMonedas;
    case 'B':
        return &p.FiltroBilletes;
    case 'S':
        return &p.FiltroSellos;
    default:
        return nullptr;
    }
}

} // namespace colektra
