/*
 * Turns a listing definition, given as JSON text or read from a file, into a DefinicionListado.
 * Text that is not a JSON object, an unknown disposition, a column without positive width, a
 * missing table name, or nothing to print in the chosen disposition gives std::nullopt, with the
 * reason written to *error. camposUsados collects, once each, the fields named by the definition's
 * templates.
 */
#include "colektra/listados/definicion_listado.h"

#include "colektra/listados/plantilla_listado.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace colektra {

namespace {

// Gives the strings of a JSON array. A missing or non-array value gives an empty list, and a
// non-string element gives an empty string.
QStringList textos(const QJsonValue& valor)
{
    QStringList salida;
    for (const QJsonValue& v : valor.toArray())
        salida << v.toString();
    return salida;
}

} // namespace

QStringList DefinicionListado::camposUsados() const
{
    QStringList campos;
    // Adds the fields of one template, skipping any already present whatever its letter case.
    // "Nombre" then "nombre" yields one entry, spelt as first met.
    const auto de = [&](const QString& plantilla) {
        for (const QString& c : camposDePlantilla(plantilla))
            if (!campos.contains(c, Qt::CaseInsensitive))
                campos << c;
    };
    de(titulo);
    de(subtitulo);
    de(cabecera);
    for (const ColumnaListado& c : columnas) {
        de(c.valor);
        if (!c.total.isEmpty())
            de(QLatin1Char('{') + c.total + QLatin1Char('}'));
    }
    for (const QString& f : fotos)
        de(QLatin1Char('{') + f + QLatin1Char('}'));
    for (const DatoFicha& d : datos)
        de(d.valor);
    for (const QString& r : resumen)
        de(r);
    for (const QString& p : pie)
        de(p);
    return campos;
}

std::optional<DefinicionListado> leerDefinicionListado(const QByteArray& texto, QString* error)
{
    QJsonParseError fallo;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &fallo);
    // Every failure path writes *error, so error must not be null.
    if (fallo.error != QJsonParseError::NoError || !documento.isObject()) {
        *error = fallo.error != QJsonParseError::NoError
            ? QStringLiteral("%1 (posición %2)").arg(fallo.errorString()).arg(fallo.offset)
            : QStringLiteral("no es un objeto JSON");
        return std::nullopt;
    }
    const QJsonObject o = documento.object();
    DefinicionListado d;
    d.tabla = o.value(QStringLiteral("tabla")).toString();
    d.titulo = o.value(QStringLiteral("titulo")).toString();
    d.subtitulo = o.value(QStringLiteral("subtitulo")).toString();
    d.horizontal = o.value(QStringLiteral("orientacion")).toString() == QStringLiteral("horizontal");
    // An absent or non-string disposition means "tabla". Only "tabla" and "fichas" are accepted,
    // matched exactly with case.
    const QString disposicion = o.value(QStringLiteral("disposicion")).toString(QStringLiteral("tabla"));
    if (disposicion == QStringLiteral("fichas"))
        d.disposicion = DefinicionListado::Disposicion::Fichas;
    else if (disposicion != QStringLiteral("tabla")) {
        *error = QStringLiteral("disposición desconocida «%1»").arg(disposicion);
        return std::nullopt;
    }
    for (const QJsonValue& v : o.value(QStringLiteral("columnas")).toArray()) {
        const QJsonObject c = v.toObject();
        ColumnaListado columna;
        columna.titulo = c.value(QStringLiteral("titulo")).toString();
        columna.valor = c.value(QStringLiteral("valor")).toString();
        // A missing or non-numeric width defaults to 1. Zero or a negative width is rejected
        // below, naming the column by its title. Any alignment other than "derecha" or "centro",
        // including none, gives Izquierda.
        columna.ancho = c.value(QStringLiteral("ancho")).toDouble(1);
        const QString alinear = c.value(QStringLiteral("alinear")).toString();
        columna.alinear = alinear == QStringLiteral("derecha") ? Alineacion::Derecha
            : alinear == QStringLiteral("centro")              ? Alineacion::Centro
                                                               : Alineacion::Izquierda;
        columna.total = c.value(QStringLiteral("total")).toString();
        if (columna.ancho <= 0) {
            *error = QStringLiteral("la columna «%1» no tiene anchura").arg(columna.titulo);
            return std::nullopt;
        }
        d.columnas << columna;
    }
    d.cabecera = o.value(QStringLiteral("cabecera")).toString();
    d.fotos = textos(o.value(QStringLiteral("fotos")));
    for (const QJsonValue& v : o.value(QStringLiteral("datos")).toArray()) {
        const QJsonObject c = v.toObject();
        d.datos << DatoFicha{c.value(QStringLiteral("etiqueta")).toString(),
                             c.value(QStringLiteral("valor")).toString(), c.value(QStringLiteral("largo")).toBool()};
    }
    d.resumen = textos(o.value(QStringLiteral("resumen")));
    d.pie = textos(o.value(QStringLiteral("pie")));
    // The table name is checked only after everything is read, so disposition and column errors
    // are reported first.
    if (d.tabla.isEmpty()) {
        *error = QStringLiteral("no dice de qué tabla lee sus datos");
        return std::nullopt;
    }
    // Tabla needs at least one column and Fichas at least one dato; the list of the other
    // disposition may be empty.
    if (d.disposicion == DefinicionListado::Disposicion::Tabla ? d.columnas.isEmpty() : d.datos.isEmpty()) {
        *error = QStringLiteral("no tiene columnas ni datos que imprimir");
        return std::nullopt;
    }
    return d;
}

std::optional<DefinicionListado> cargarDefinicionListado(const QString& ruta, QString* error)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        *error = fichero.errorString();
        return std::nullopt;
    }
    // A file that cannot be opened reports its own error string; its whole content is otherwise
    // parsed as above.
    return leerDefinicionListado(fichero.readAll(), error);
}

} // namespace colektra
