#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QByteArray;

namespace colektra {

// A listing as its definition file in the folder Informes describes it. The file is JSON:
//
//   {
//     "tabla": "Monedas",                 the table of colektra.prn it reads
//     "titulo": "Listado de monedas",      heading of every page
//     "subtitulo": "{@Notas}",             line under the heading (optional)
//     "orientacion": "horizontal",         or "vertical" (the default)
//     "disposicion": "tabla",              one line a card; "fichas": one block a card
//     "columnas": [                        "tabla": the columns, left to right
//       {"titulo": "Valor", "valor": "{Valor}", "ancho": 8, "alinear": "derecha", "total": "ValorCompra"}
//     ],
//     "cabecera": "{Referencia}",          "fichas": the bar over each block
//     "fotos": ["ImagenAnverso"],          "fichas": picture columns shown left of the data
//     "datos": [{"etiqueta": "País", "valor": "{COD_Pais}", "largo": false}],
//     "resumen": ["Fichas: {@NFichas}"],   lines after the last card
//     "pie": ["{@InfoSoft}"]               lines at the foot of every page
//   }
//
// Texts are templates: {Campo} is a column of the row ("{Valor:#,##0.00}" with a number or
// date pattern), {@Nombre} the value of a named formula of the run, and a part between [[
// and ]] is left out when the columns it names are all empty. "ancho" is a share of
// the page's width; "total" names the column summed under the column; "largo" data run
// under the pictures over the whole width, wrapped, each line of their texts on lines of
// its own. A datum whose columns are all empty in a card is left out of that card's block.
enum class Alineacion { Izquierda, Centro, Derecha };

struct ColumnaListado {
    QString titulo;
    QString valor;
    double ancho = 1;
    Alineacion alinear = Alineacion::Izquierda;
    QString total;
};

struct DatoFicha {
    QString etiqueta;
    QString valor;
    bool largo = false;
};

struct DefinicionListado {
    enum class Disposicion { Tabla, Fichas };

    QString tabla;
    QString titulo;
    QString subtitulo;
    bool horizontal = false;
    Disposicion disposicion = Disposicion::Tabla;
    QList<ColumnaListado> columnas;
    QString cabecera;
    QStringList fotos;
    QList<DatoFicha> datos;
    QStringList resumen;
    QStringList pie;

    // The row columns its templates, totals and pictures name.
    QStringList camposUsados() const;
};

// Reads a definition; nullopt with the reason in *error when the text is no definition.
std::optional<DefinicionListado> leerDefinicionListado(const QByteArray& texto, QString* error);
std::optional<DefinicionListado> cargarDefinicionListado(const QString& ruta, QString* error);

} // namespace colektra
