/*
 * Describes the Monedas, Billetes and Sellos collections as static data. Each description holds
 * its letter, table, title, ayuda value, lookup codes, fields with their control and copy kind,
 * length messages and photo fields. coleccion() builds the three descriptions once and hands out
 * pointers to them, which stay valid for the program's life. Coleccion::campoDe() finds a field by
 * its control and index.
 */
#include "colektra/core/ficha/coleccion_ficha.h"

namespace colektra {

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

// The indice argument separates fields that share one control, such as TextoAnverso (0) and
// TextoReverso (1); campoDe() matches both control and index.
CampoFicha c(const char* campo, Control control, Copia copia, int indice = 0)
{
    return CampoFicha{u(campo), control, indice, copia};
}

// For code fields, the index is the position in etiquetasCodigos, nombresCodigos and
// tablasCodigos, which must stay parallel. In monedas(), COD_Ceca is 1, and entry 1 of
// tablasCodigos is Cecas.
CampoFicha codigo(const char* campo, int indice) { return c(campo, Control::Codigos, Copia::Codigo, indice); }

// Shared by the Localizacion entries of all three collections' longitudes.
const QString kLocalizacion = u("El campo LOCALIZACION es más largo de");

Coleccion monedas()
{
    Coleccion m;
    m.letra = QLatin1Char('M');
    m.tabla = u("Monedas");
    m.titulo = u("Acceso al fichero de MONEDAS. Pulse F1 en cualquier momento para obtener ayuda");
    m.ayuda = 90;
    // Eight codes here; the codigo() indices in campos run 0 to 7, each used once.
    m.etiquetasCodigos
        = {u("País"),    u("Ceca"),      u("Estado de conservación"), u("Proveedor"), u("Material"), u("Canto"),
           u("Familia"), u("Subfamilia")};
    m.nombresCodigos
        = {u("PAIS"),    u("CECA"),      u("ESTADO DE CONSERVACION"), u("PROVEEDOR"), u("MATERIAL"), u("CANTO"),
           u("FAMILIA"), u("SUBFAMILIA")};
    m.tablasCodigos = {u("Paises"),     u("Cecas"),  u("EstadosConservacion"), u("Proveedores"),
                       u("Materiales"), u("Cantos"), u("FamiliasM"),           u("SubFamiliasM")};
    // Each entry names a column of the Monedas table. Valor, ValorCompra, ValorMercado, Diametro
    // and Peso are all copied as Importe.
    m.campos = {
        c("Referencia", Control::Referencia, Copia::Texto),
        codigo("COD_Pais", 0),
        c("Valor", Control::Valor, Copia::Importe),
        c("COD_MFraccion", Control::CODMonFra, Copia::Moneda),
        c("Repetida", Control::SiNo, Copia::SiNo),
        c("Emision", Control::Emision, Copia::TextoEmision),
        c("FechaAdquisicion", Control::FechaAdquisicion, Copia::Fecha),
        codigo("COD_EstadoCon", 2),
        codigo("COD_Ceca", 1),
        c("ValorCompra", Control::ValorCompra, Copia::Importe),
        c("ValorMercado", Control::ValorMercado, Copia::Importe),
        codigo("COD_Proveedor", 3),
        c("Observaciones", Control::Observaciones, Copia::Texto),
        c("Historia", Control::Historia, Copia::Texto),
        c("TextoAnverso", Control::Descripcion, Copia::Texto, 0),
        c("TextoReverso", Control::Descripcion, Copia::Texto, 1),
        c("FotoAnverso", Control::Foto, Copia::Foto, 0),
        c("FotoReverso", Control::Foto, Copia::Foto, 1),
        codigo("COD_Canto", 5),
        codigo("COD_Material", 4),
        c("Diametro", Control::Diametro, Copia::Importe),
        c("Peso", Control::Peso, Copia::Importe),
        c("Localizacion", Control::Localizacion, Copia::Texto),
        codigo("COD_Familia", 6),
        codigo("COD_SubFamilia", 7),
    };
    // Each entry pairs a length-limited text field with its control and the opening of its
    // too-long message; Emision appears only in this collection.
    m.longitudes = {{u("Emision"), Control::Emision, u("El campo ACUÑACION es más largo de")},
                    {u("Localizacion"), Control::Localizacion, kLocalizacion}};
    // camposFoto names the fields holding photo file names. preguntaFotos is worded in the plural
    // here and for Billetes, and in the singular for the single Sellos photo.
    m.camposFoto = {u("FotoAnverso"), u("FotoReverso")};
    m.preguntaFotos = u("¿Desea eliminar las fotos asociadas a esta pieza?");
    // nombreSiNo matches the field given Control::SiNo in campos.
    m.nombreSiNo = u("Repetida");
    m.etiquetaSiNo = u("¿Repetida?");
    return m;
}

Coleccion billetes()
{
    Coleccion b;
    b.letra = QLatin1Char('B');
    b.tabla = u("Billetes");
    b.titulo = u("Acceso al fichero de BILLETES. Pulse F1 en cualquier momento para obtener ayuda");
    b.ayuda = 100;
    b.etiquetasCodigos
        = {u("País"), u("Ceca"), u("Estado de conservación"), u("Proveedor"), u("Familia"), u("Subfamilia")};
    b.nombresCodigos
        = {u("PAIS"), u("CECA"), u("ESTADO DE CONSERVACION"), u("PROVEEDOR"), u("FAMILIA"), u("SUBFAMILIA")};
    b.tablasCodigos
        = {u("Paises"), u("Cecas"), u("EstadosConservacion"), u("Proveedores"), u("FamiliasB"), u("SubFamiliasB")};
    b.campos = {
        c("Referencia", Control::Referencia, Copia::Texto),
        codigo("COD_Pais", 0),
        c("Valor", Control::Valor, Copia::Nominal),
        c("COD_MFraccion", Control::CODMonFra, Copia::Moneda),
        c("Repetido", Control::SiNo, Copia::SiNo),
        c("FechaEmision", Control::FechaEmision, Copia::FechaEmision),
        c("FechaAdquisicion", Control::FechaAdquisicion, Copia::Fecha),
        codigo("COD_EstadoCon", 2),
        codigo("COD_Ceca", 1),
        c("ValorCompra", Control::ValorCompra, Copia::Importe),
        c("ValorMercado", Control::ValorMercado, Copia::Importe),
        codigo("COD_Proveedor", 3),
        c("Observaciones", Control::Observaciones, Copia::Texto),
        c("Historia", Control::Historia, Copia::Texto),
        c("TextoAnverso", Control::Descripcion, Copia::Texto, 0),
        c("TextoReverso", Control::Descripcion, Copia::Texto, 1),
        c("FotoAnverso", Control::Foto, Copia::Foto, 0),
        c("FotoReverso", Control::Foto, Copia::Foto, 1),
        c("Localizacion", Control::Localizacion, Copia::Texto),
        c("NumeroSerie", Control::NumeroSerie, Copia::Texto),
        codigo("COD_Familia", 4),
        codigo("COD_SubFamilia", 5),
    };
    b.longitudes = {{u("Localizacion"), Control::Localizacion, kLocalizacion},
                    {u("NumeroSerie"), Control::NumeroSerie, u("El campo Nº DE SERIE es más largo de")}};
    b.camposFoto = {u("FotoAnverso"), u("FotoReverso")};
    b.preguntaFotos = u("¿Desea eliminar las fotos asociadas a esta pieza?");
    b.nombreSiNo = u("Repetido");
    b.etiquetaSiNo = u("¿Repetido?");
    return b;
}

Coleccion sellos()
{
    Coleccion s;
    s.letra = QLatin1Char('S');
    s.tabla = u("Sellos");
    s.titulo = u("Acceso al fichero de SELLOS. Pulse F1 en cualquier momento para obtener ayuda");
    s.ayuda = 120;
    // Twelve codes; the codigo() indices in campos run 0 to 11. COD_Papel is 8, and entry 8 of
    // tablasCodigos is Papeles.
    s.etiquetasCodigos = {u("País"),        u("Ceca"),          u("Estado de conservación"),
                          u("Proveedor"),   u("Color"),         u("Tema"),
                          u("Familia"),     u("Subfamilia"),    u("Papel"),
                          u("Cancelación"), u("Perf./Dentado"), u("Impresión")};
    s.nombresCodigos = {u("PAIS"),
                        u("CECA"),
                        u("ESTADO DE CONSERVACION"),
                        u("PROVEEDOR"),
                        u("COLOR"),
                        u("TEMA"),
                        u("FAMILIA"),
                        u("SUBFAMILIA"),
                        u("PEPEL"),
                        u("CANCELACION"),
                        u("PERFOTACION/DENTADO"),
                        u("IMPRESION")};
    s.tablasCodigos = {u("Paises"),
                       u("Cecas"),
                       u("EstadosConservacion"),
                       u("Proveedores"),
                       u("Colores"),
                       u("Temas"),
                       u("FamiliasS"),
                       u("SubFamiliasS"),
                       u("Papeles"),
                       u("Cancelaciones"),
                       u("PerforacionesDentados"),
                       u("Impresiones")};
    s.campos = {
        c("Referencia", Control::Referencia, Copia::Texto),
        codigo("COD_Pais", 0),
        c("Valor", Control::Valor, Copia::Importe),
        c("COD_Moneda", Control::CODMonFra, Copia::Moneda),
        c("Emitido", Control::SiNo, Copia::SiNo),
        c("FechaEmision", Control::FechaEmision, Copia::FechaEmision),
        c("FechaAdquisicion", Control::FechaAdquisicion, Copia::Fecha),
        codigo("COD_EstadoCon", 2),
        codigo("COD_Ceca", 1),
        c("ValorCompra", Control::ValorCompra, Copia::Importe),
        c("ValorMercado", Control::ValorMercado, Copia::Importe),
        codigo("COD_Proveedor", 3),
        codigo("COD_Color", 4),
        codigo("COD_Tema", 5),
        codigo("COD_Papel", 8),
        codigo("COD_Cancelacion", 9),
        codigo("COD_PerfDentado", 10),
        codigo("COD_Impresion", 11),
        c("Observaciones", Control::Observaciones, Copia::Texto),
        c("Historia", Control::Historia, Copia::Texto),
        c("Descripcion", Control::Descripcion, Copia::Texto),
        c("Foto", Control::Foto, Copia::Foto),
        c("Localizacion", Control::Localizacion, Copia::Texto),
        codigo("COD_Familia", 6),
        codigo("COD_SubFamilia", 7),
        c("CodYvert", Control::CodYvert, Copia::Texto),
        c("CodEdifil", Control::CodEdifil, Copia::Texto),
        c("TiradaPrevista", Control::TiradaPrevista, Copia::Cantidad),
        c("TiradaReal", Control::TiradaReal, Copia::Cantidad),
        c("Cantidad", Control::Cantidad, Copia::Cantidad),
    };
    s.longitudes = {{u("Localizacion"), Control::Localizacion, kLocalizacion},
                    {u("CodYvert"), Control::CodYvert, u("El campo CODIGO YVERT es más largo de")},
                    {u("CodEdifil"), Control::CodEdifil, u("El campo CODIGO EDIFIL es más largo de")}};
    s.camposFoto = {u("Foto")};
    s.preguntaFotos = u("¿Desea eliminar la foto asociada a esta pieza?");
    s.nombreSiNo = u("Emitido");
    s.etiquetaSiNo = u("¿Emitido?");
    return s;
}

} // namespace

// A linear search that returns the first match, or nullptr when no field has that control and
// index (Control::Emision in billetes(), for example). The pointer points into campos and lives as
// long as this Coleccion.
const CampoFicha* Coleccion::campoDe(Control control, int indice) const
{
    for (const CampoFicha& campo : campos)
        if (campo.control == control && campo.indice == indice)
            return &campo;
    return nullptr;
}

const Coleccion* coleccion(QChar letra)
{
    // Function-local statics are built on the first call, all three at once whatever the letter;
    // the language serialises concurrent first calls, and every later call returns the same
    // addresses.
    static const Coleccion m = monedas();
    static const Coleccion b = billetes();
    static const Coleccion s = sellos();
    // Lower case is accepted, so 'm' gives the same collection as 'M'; any other letter gives
    // nullptr.
    switch (letra.toUpper().unicode()) {
    case 'M': return &m;
    case 'B': return &b;
    case 'S': return &s;
    default: return nullptr;
    }
}

// Only a one-character string selects a collection; an empty string, or "MB", gives nullptr.
const Coleccion* coleccion(const QString& letra) { return letra.size() == 1 ? coleccion(letra.front()) : nullptr; }

} // namespace colektra
