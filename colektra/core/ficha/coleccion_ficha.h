#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace colektra {

// The controls of a card window that show a field of the card's record.
enum class Control {
    Referencia,
    Codigos,
    Valor,
    CODMonFra,
    SiNo,
    Emision,
    FechaEmision,
    FechaAdquisicion,
    ValorCompra,
    ValorMercado,
    Observaciones,
    Historia,
    Descripcion,
    Foto,
    Diametro,
    Peso,
    Localizacion,
    NumeroSerie,
    CodYvert,
    CodEdifil,
    TiradaPrevista,
    TiradaReal,
    Cantidad,
};

// How a field is copied between its control and the record.
enum class Copia {
    Texto,        // the text as typed
    Codigo,       // a lookup code
    Importe,      // a number shown "#0.00", read with "." as the decimal point
    Nominal,      // a banknote's face value: plain text with ".", 15 significant digits
    Cantidad,     // a stamp count: shown and read by the regional settings
    Fecha,        // a date shown "dd-mmm-yyyy"; text that is no date stores Null
    FechaEmision, // the same for the date a banknote or stamp came out
    TextoEmision, // when a coin was minted: free text, shown as a date when it reads as one
    SiNo,         // the "Si"/"No" option pair
    Moneda,       // the currency code chosen in CODMonFra
    Foto,         // a photo's file name in the photo folder
};

struct CampoFicha {
    QString campo; // the field of the table
    Control control;
    int indice = 0; // the element of a control array
    Copia copia;
};

// A field whose length is checked, with the caption the failure names it by.
struct LongitudValidada {
    QString campo;
    Control control;
    QString prefijo; // "El campo ... es más largo de"
};

// What tells one collection's card window from the others.
struct Coleccion {
    QChar letra;                        // "M", "B", "S"
    QString tabla;                      // Monedas, Billetes, Sellos
    QString titulo;                     // the window's caption
    int ayuda = 0;                      // help context
    QStringList etiquetasCodigos;       // the label beside each code box, by index
    QStringList nombresCodigos;         // the captions validation names each code box by
    QStringList tablasCodigos;          // the lookup table of each code box
    QList<CampoFicha> campos;           // in the order a card is shown
    QList<LongitudValidada> longitudes; // checked after the value, in this order
    QStringList camposFoto;             // by photo index
    QString preguntaFotos;              // asked before the photo files of a deleted card go
    QString nombreSiNo;                 // "Repetida", "Repetido", "Emitido"
    QString etiquetaSiNo;

    int numeroCodigos() const { return int(etiquetasCodigos.size()); }
    int numeroFotos() const { return int(camposFoto.size()); }
    const CampoFicha* campoDe(Control control, int indice = 0) const;
};

// The collection of a letter ("M", "B" or "S", either case); null for any other.
const Coleccion* coleccion(QChar letra);
const Coleccion* coleccion(const QString& letra);

} // namespace colektra
