/*
 * Holds, for each collection, the SQL of its table view: a column list of "Tabla.Campo AS Alias"
 * items and a chain of LEFT JOINs to lookup tables. The letter M, B or S picks the view, the table
 * and the program's filter; any other letter gives null or empty results. leerColumnas parses the
 * same text that consultaVista puts into the query, so the columns shown and the columns read come
 * from one source. nombresConsultas then loads the COD to Nombre pairs of every lookup table the
 * columns use, keyed by claveCodigo.
 */
#include "colektra/tablas/vistas.h"

#include "colektra/core/programa.h"
#include "platform/db/condition.h"
#include "platform/db/database.h"

#include <QHash>
#include <QRegularExpression>

namespace colektra {

namespace {

// columnas is the SELECT list and uniones the FROM clause; both are UTF-8 text with accented
// aliases.
struct Vista {
    const char* columnas;
    const char* uniones;
};

// Items must stay as "Tabla.Campo AS Alias" separated by ", ", and joins as "LEFT JOIN T ON
// X.Campo = T.COD", because leerColumnas parses exactly those forms.
const Vista kMonedas{
    "Monedas.Referencia AS Referencia, Paises.Nombre AS País, Monedas.Valor AS Valor, MonedasNacionales.Nombre AS "
    "[Moneda], Monedas.Emision AS [Emisión], Monedas.FechaAdquisicion AS [Fecha de adquisición], "
    "EstadosConservacion.Nombre AS [Estado de conservación], Cecas.Nombre AS Ceca, Monedas.ValorCompra AS [Valor de "
    "compra], Monedas.ValorMercado AS [Valor de mercado], Proveedores.Nombre AS Proveedor, Monedas.TextoAnverso AS "
    "[Descripción del anverso], Monedas.TextoReverso AS [Descripción del reverso], Monedas.FotoAnverso AS [Foto del "
    "anverso], Monedas.FotoReverso AS [Foto del reverso], Cantos.Nombre AS Canto, Materiales.Nombre AS Material, "
    "Monedas.Diametro AS Diámetro, Monedas.Peso AS Peso, Monedas.Repetida AS [¿Repetida?], Monedas.Localizacion AS "
    "Localización, FamiliasM.Nombre AS Familia, SubFamiliasM.Nombre AS Subfamilia, Monedas.Historia AS Historia, "
    "Monedas.Observaciones AS Observaciones ",
    "((((((((Monedas LEFT JOIN MonedasNacionales ON Monedas.COD_MFraccion = MonedasNacionales.COD) LEFT JOIN Paises ON "
    "Monedas.COD_Pais = Paises.COD) LEFT JOIN EstadosConservacion ON Monedas.COD_EstadoCon = EstadosConservacion.COD) "
    "LEFT JOIN Cecas ON Monedas.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON Monedas.COD_Proveedor = "
    "Proveedores.COD) LEFT JOIN Cantos ON Monedas.COD_Canto = Cantos.COD) LEFT JOIN Materiales ON Monedas.COD_Material "
    "= Materiales.COD) LEFT JOIN FamiliasM ON Monedas.COD_Familia = FamiliasM.COD) LEFT JOIN SubFamiliasM ON "
    "Monedas.COD_SubFamilia = SubFamiliasM.COD "};

const Vista kBilletes{
    "Billetes.Referencia AS Referencia, Paises.Nombre AS País, Billetes.Valor AS Valor, MonedasNacionales.Nombre AS "
    "[Moneda], Billetes.NumeroSerie AS [Número de Serie], Billetes.FechaEmision AS [Fecha de emisión], "
    "Billetes.FechaAdquisicion AS [Fecha de adquisición], EstadosConservacion.Nombre AS [Estado de conservación], "
    "Cecas.Nombre AS Ceca, Billetes.ValorCompra AS [Valor de compra], Billetes.ValorMercado AS [Valor de mercado], "
    "Proveedores.Nombre AS Proveedor, Billetes.TextoAnverso AS [Descripción del anverso], Billetes.TextoReverso AS "
    "[Descripción del reverso], Billetes.FotoAnverso AS [Foto del anverso], Billetes.FotoReverso AS [Foto del "
    "reverso], Billetes.Repetido AS [¿Repetido?], Billetes.Localizacion AS Localización, FamiliasB.Nombre AS Familia, "
    "SubFamiliasB.Nombre AS Subfamilia, Billetes.Historia AS Historia, Billetes.Observaciones AS Observaciones ",
    "((((((Billetes LEFT JOIN Paises ON Billetes.COD_Pais = Paises.COD) LEFT JOIN MonedasNacionales ON "
    "Billetes.COD_MFraccion = MonedasNacionales.COD) LEFT JOIN EstadosConservacion ON Billetes.COD_EstadoCon = "
    "EstadosConservacion.COD) LEFT JOIN Cecas ON Billetes.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON "
    "Billetes.COD_Proveedor = Proveedores.COD) LEFT JOIN FamiliasB ON Billetes.COD_Familia = FamiliasB.COD) LEFT JOIN "
    "SubFamiliasB ON Billetes.COD_SubFamilia = SubFamiliasB.COD "};

const Vista kSellos{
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
    "Observaciones ",
    "((((((((((((Sellos LEFT JOIN Paises ON Sellos.COD_Pais = Paises.COD) LEFT JOIN MonedasNacionales ON "
    "Sellos.COD_Moneda = MonedasNacionales.COD) LEFT JOIN EstadosConservacion ON Sellos.COD_EstadoCon = "
    "EstadosConservacion.COD) LEFT JOIN Cecas ON Sellos.COD_Ceca = Cecas.COD) LEFT JOIN Proveedores ON "
    "Sellos.COD_Proveedor = Proveedores.COD) LEFT JOIN Papeles ON Sellos.COD_Papel = Papeles.COD) LEFT JOIN "
    "Cancelaciones ON Sellos.COD_Cancelacion = Cancelaciones.COD) LEFT JOIN PerforacionesDentados ON "
    "Sellos.COD_PerfDentado = PerforacionesDentados.COD) LEFT JOIN Colores ON Sellos.COD_Color = Colores.COD) LEFT "
    "JOIN Temas ON Sellos.COD_Tema = Temas.COD) LEFT JOIN Impresiones ON Sellos.COD_Impresion = Impresiones.COD) LEFT "
    "JOIN FamiliasS ON Sellos.COD_Familia = FamiliasS.COD) LEFT JOIN SubFamiliasS ON Sellos.COD_SubFamilia = "
    "SubFamiliasS.COD "};

const Vista* vista(QChar tipo)
{
    switch (tipo.unicode()) {
    case 'M': return &kMonedas;
    case 'B': return &kBilletes;
    case 'S': return &kSellos;
    default: return nullptr;
    }
}

// Removes one pair of enclosing brackets: "[Valor de compra]" gives "Valor de compra", while
// "Peso" is unchanged.
QString sinCorchetes(QString nombre)
{
    nombre = nombre.trimmed();
    if (nombre.startsWith(QLatin1Char('[')) && nombre.endsWith(QLatin1Char(']')))
        nombre = nombre.mid(1, nombre.size() - 2);
    return nombre;
}

// The columns read from the view's own text, so that the query and the columns shown
// cannot drift apart.
QList<ColumnaVista> leerColumnas(const Vista& v)
{
    QHash<QString, QString> codigoDe;
    // Each join gives the lookup table and the field of the collection that points to it, for
    // example "LEFT JOIN Paises ON Monedas.COD_Pais = Paises.COD" maps Paises to COD_Pais.
    static const QRegularExpression union_(QStringLiteral(R"(LEFT JOIN (\w+) ON \w+\.(\w+) = \w+\.COD)"));
    for (auto it = union_.globalMatch(QString::fromUtf8(v.uniones)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        codigoDe.insert(m.captured(1), m.captured(2));
    }
    QList<ColumnaVista> columnas;
    // trimmed drops the trailing space before the split on ", ", so no alias may contain a comma
    // followed by a space.
    for (const QString& parte : QString::fromUtf8(v.columnas).trimmed().split(QStringLiteral(", "))) {
        const qsizetype as = parte.indexOf(QStringLiteral(" AS "));
        const QString origen = parte.left(as);
        const qsizetype punto = origen.indexOf(QLatin1Char('.'));
        // Example: "Cecas.Nombre AS Ceca" gives title Ceca, table Cecas, field Nombre and code
        // field COD_Ceca; "Monedas.Peso AS Peso" has no join, so its code field stays empty.
        ColumnaVista c;
        c.titulo = sinCorchetes(parte.mid(as + 4));
        c.tabla = origen.left(punto);
        c.campo = origen.mid(punto + 1);
        c.campoCodigo = codigoDe.value(c.tabla);
        columnas << c;
    }
    return columnas;
}

} // namespace

QString tablaColeccion(QChar tipo)
{
    switch (tipo.unicode()) {
    case 'M': return QStringLiteral("Monedas");
    case 'B': return QStringLiteral("Billetes");
    case 'S': return QStringLiteral("Sellos");
    default: return QString();
    }
}

db::Selection* filtroColeccion(QChar tipo)
{
    Programa& p = programa();
    switch (tipo.unicode()) {
    // Pointers to the program's own filters, so a change made through one pointer is seen by every
    // later caller.
    case 'M': return &p.FiltroMonedas;
    case 'B': return &p.FiltroBilletes;
    case 'S': return &p.FiltroSellos;
    default: return nullptr;
    }
}

QList<ColumnaVista> columnasVista(QChar tipo)
{
    const Vista* v = vista(tipo);
    return v ? leerColumnas(*v) : QList<ColumnaVista>();
}

QString consultaVista(QChar tipo)
{
    const Vista* v = vista(tipo);
    if (!v)
        return QString();
    // The clause ends with a space so that callers can append a condition directly.
    return QStringLiteral("SELECT ") + QString::fromUtf8(v->columnas) + QStringLiteral(" FROM ")
        + QString::fromUtf8(v->uniones) + QLatin1Char(' ');
}

QString consultaFichas(QChar tipo)
{
    const QString tabla = tablaColeccion(tipo);
    return tabla.isEmpty() ? QString() : QStringLiteral("SELECT * FROM ") + tabla + QLatin1Char(' ');
}

NombresConsulta nombresConsultas(db::Database& base, const QList<ColumnaVista>& columnas)
{
    NombresConsulta consultas;
    for (const ColumnaVista& c : columnas) {
        // An empty code field marks a column of the collection table itself, which has no lookup;
        // the contains check reads each lookup table only once.
        if (c.campoCodigo.isEmpty() || consultas.contains(c.tabla))
            continue;
        // operator[] creates the entry before the read, so an empty lookup table is still recorded
        // and not queried again.
        QHash<QString, QString>& nombres = consultas[c.tabla];
        db::Recordset filas = base.openRecordset(QStringLiteral("SELECT COD, Nombre FROM ") + c.tabla);
        for (; !filas.eof(); filas.moveNext()) {
            const QString codigo = claveCodigo(filas.value(0));
            // When two rows normalise to the same code, the first Nombre read is the one kept.
            if (!nombres.contains(codigo))
                nombres.insert(codigo, filas.value(1).toString());
        }
    }
    return consultas;
}

// Trimmed and upper-cased so that codes differing only in case or outer spaces, such as " ab" and
// "AB", meet on the same key.
QString claveCodigo(const db::Value& codigo) { return codigo.toString().trimmed().toUpper(); }

} // namespace colektra
