/*
 * Imports card tables from an older file format in four steps. prepararFicheros rewrites the
 * header bytes of each old file and gives it a .dbf name. leerFicheroAntiguo reads that file into
 * a TablaDbase. fichaImportada maps one old record to the new card's fields, collecting the values
 * it cannot carry. importarFichas writes every card inside one transaction, sorting refusals into
 * skipped duplicates, failed cards and per-field warnings, and textoInforme turns that result into
 * the closing message. The table order from tablasImportadas is the index shared by the list of
 * old tables and the duplicates list of the report.
 */
#include "colektra/importacion/importacion.h"

#include "colektra/core/version.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/val.h"
#include "platform/settings/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace colektra {

namespace {

// Larger than any collection the MS-DOS edition could hold.
constexpr qint64 kMayorFichero = 256LL * 1024 * 1024;

// False for directories as well as for missing paths.
bool hayFichero(const QString& ruta) { return QFileInfo(ruta).isFile(); }

QString errorImportando(const QString& motivo)
{
    return QStringLiteral("Se produjo un error realizando la importación de datos.\r\n\r\n") + motivo;
}

// Old numeric fields are printed as text through their double value, trimmed of any padding.
QString comoTexto(const db::Value& numero) { return runtime::Str(numero.toDouble()).trimmed(); }

// An unknown status gives an empty code, which fichaImportada treats as "leave the field alone".
QString codigoEstado(const QString& estado)
{
    if (estado == QLatin1String("EBC"))
        return QStringLiteral("00001");
    if (estado == QLatin1String("MBC"))
        return QStringLiteral("00002");
    if (estado == QLatin1String("SC"))
        return QStringLiteral("00003");
    return {};
}

// The neutral start value of a new card's field: an empty string for text and memo, 0 for every
// other type.
db::Value neutro(db::FieldType tipo)
{
    if (tipo == db::FieldType::Text || tipo == db::FieldType::Memo)
        return db::Value(QString());
    return db::Value(0);
}

// The years a date of the database can hold.
bool esAnoDeFecha(double ano) { return ano >= 1 && ano <= 9999 && ano == std::floor(ano); }

// The card field that receives an old numeric or date field.
QString destinoDe(const QString& viejo, bool billete)
{
    // Matching ignores case. A name not listed is returned unchanged, so a warning still names
    // some field.
    const QString v = viejo.toUpper();
    if (v == QLatin1String("FECHA"))
        return QStringLiteral("FechaAdquisicion");
    if (v == QLatin1String("ANO"))
        return billete ? QStringLiteral("FechaEmision") : QStringLiteral("Emision");
    if (v == QLatin1String("MERCADO"))
        return QStringLiteral("ValorMercado");
    // All three location fields report under Localizacion because fichaImportada merges them into
    // that one field.
    if (v == QLatin1String("ALBUM") || v == QLatin1String("PAGINA") || v == QLatin1String("POSICION"))
        return QStringLiteral("Localizacion");
    if (v == QLatin1String("VALOR"))
        return QStringLiteral("Valor");
    return viejo;
}

// A card the database refused for what it holds: the import lists it and goes on with the
// next. Any other failure (a full disk, an I/O error, no memory) may have ended the whole
// transaction, and stops the import.
bool rechazadaPorSusValores(const db::Error& e)
{
    switch (e.number()) {
    case db::TypeMismatch:
    case db::Overflow:
    case db::FieldTooSmall:
    case db::DuplicateValue:
    case db::RequiredFieldNull:
    case db::ValidationRule:
    case db::RelatedRecordRequired: return true;
    default: return false;
    }
}

} // namespace

// The position in this list is the table index n used by importarFichas, by
// InformeImportacion::repetidas and by textoInforme.
QStringList tablasImportadas() { return {QStringLiteral("Monedas"), QStringLiteral("Billetes")}; }

QString prepararFicheros(const QString& carpeta)
{
    for (const QString& t : tablasImportadas()) {
        const QString dat = carpeta + t + QStringLiteral(".dat");
        const QString dbf = carpeta + t + QStringLiteral(".dbf");
        // Turning an existing .dbf back into .dat lets preparation run again on a folder already
        // prepared. If both names exist, the rename fails and the message suggests that cause.
        if (hayFichero(dbf) && !QFile::rename(dbf, dat))
            return errorImportando(QStringLiteral("No se ha podido cambiar el nombre de ") + dbf
                                   + QStringLiteral(" (¿existe ya ") + dat + QStringLiteral("?)."));
        // A missing file gets a plain message without the import-error preamble. Tables earlier in
        // the loop stay as already prepared.
        if (!hayFichero(dat))
            return QStringLiteral("No existe el fichero de ") + t
                + QStringLiteral(" en el camino seleccionado. Seleccione otro camino.");
        // The size is checked before the whole file is loaded into memory.
        if (QFileInfo(dat).size() > kMayorFichero)
            return errorImportando(QStringLiteral("El fichero ") + dat + QStringLiteral(" es demasiado grande."));
        QString motivo;
        std::optional<QByteArray> bytes = settings::readWholeFile(dat, &motivo);
        if (!bytes)
            return errorImportando(motivo);
        // At least two bytes are needed before the first two can be overwritten. The following
        // lines replace those two bytes in memory and write the whole buffer back.
        if (bytes->size() < 2)
            return errorImportando(QStringLiteral("El fichero ") + dat + QStringLiteral(" no es una tabla dBASE."));
        (*bytes)[0] = char(0x03);
        (*bytes)[1] = char(0x5F);
        if (!settings::writeWholeFile(dat, *bytes, &motivo))
            return errorImportando(motivo);
        // Only after the header is rewritten does the file get its .dbf name, the name
        // leerFicheroAntiguo looks for.
        if (!QFile::rename(dat, dbf))
            return errorImportando(QStringLiteral("No se ha podido cambiar el nombre de ") + dat + QStringLiteral("."));
    }
    return {};
}

// error must point at a string: it is written on every failure path.
std::optional<TablaDbase> leerFicheroAntiguo(const QString& carpeta, const QString& tabla, QString* error)
{
    const QString ruta = carpeta + tabla + QStringLiteral(".dbf");
    if (!hayFichero(ruta)) {
        *error = QStringLiteral("No existe el fichero de ") + tabla + QStringLiteral(" de Colektra v3.0");
        return std::nullopt;
    }
    if (QFileInfo(ruta).size() > kMayorFichero) {
        *error = errorImportando(QStringLiteral("El fichero ") + ruta + QStringLiteral(" es demasiado grande."));
        return std::nullopt;
    }
    QString motivo;
    const std::optional<QByteArray> bytes = settings::readWholeFile(ruta, &motivo);
    std::optional<TablaDbase> t;
    // If the read fails, t stays empty and motivo already holds the reason, so both failures
    // produce the same "no se puede leer" message.
    if (bytes)
        t = leerTablaDbase(*bytes, &motivo);
    if (!t)
        *error = errorImportando(QStringLiteral("El fichero ") + ruta + QStringLiteral(" no se puede leer: ") + motivo);
    return t;
}

// rechazos must not be null. Unreadable cells of this record are reported first, under the name of
// the new field that would have received them.
QList<std::pair<QString, db::Value>> fichaImportada(const QString& tabla, const TablaDbase& antigua, int registro,
                                                    QStringList* rechazos)
{
    const auto v = [&](const char* campo) { return antigua.valor(registro, QString::fromLatin1(campo)); };
    const bool billete = tabla == QLatin1String("Billetes");
    for (const CeldaIlegible& celda : antigua.ilegibles) {
        if (celda.registro != registro)
            continue;
        // A date column ('D') quotes the unreadable text. Any other column held asterisks, meaning
        // its number did not fit the old field width.
        const CampoDbase& viejo = antigua.campos[celda.columna];
        *rechazos << destinoDe(viejo.nombre, billete) + QStringLiteral(": el campo ") + viejo.nombre
                + QStringLiteral(" del fichero de Colektra v3.0 contiene ")
                + (viejo.tipo == 'D' ? celda.texto + QStringLiteral(", que no es una fecha")
                                     : QStringLiteral("asteriscos (un número que no cabía en él)"));
    }
    QList<std::pair<QString, db::Value>> f;
    const auto poner = [&f](const char* campo, const db::Value& valor) {
        f.append({QString::fromLatin1(campo), valor});
    };
    // NumeroSerie exists only for Billetes.
    if (billete && !v("Numero_s").isNull())
        poner("NumeroSerie", v("Numero_s"));
    if (!v("Clave").isNull())
        poner("Referencia", v("Clave"));
    if (!v("Valor").isNull())
        poner("Valor", v("Valor"));
    // For coins, the year is stored as text in Emision. For banknotes, 0 writes an empty value, a
    // whole year from 1 to 9999 becomes 1 January of that year (1998 → 1998-01-01), and anything
    // else (1998.5, 12000) is only reported.
    if (const db::Value ano = v("Ano"); !ano.isNull()) {
        if (!billete)
            poner("Emision", comoTexto(ano));
        else if (ano.toDouble() == 0)
            poner("FechaEmision", db::Value());
        else if (esAnoDeFecha(ano.toDouble())) // the column holds dates: the year's first day
            poner("FechaEmision", QDate(ano.toInt(), 1, 1));
        else
            *rechazos << QStringLiteral("FechaEmision: el año ") + comoTexto(ano)
                    + QStringLiteral(" no se puede guardar como fecha (se admiten de 1 a 9999)");
    }
    if (!v("Fecha").isNull())
        poner("FechaAdquisicion", v("Fecha"));
    if (!v("Mercado").isNull())
        poner("ValorMercado", v("Mercado"));
    QString lugar;
    bool hayLugar = false;
    const struct {
        const char* campo;
        const char* prefijo;
    } lugares[] = {{"Album", "Album: "}, {"Pagina", ". Pág: "}, {"Posicion", ". Pos: "}};
    // Present parts are joined in order, for example Album 3, Pagina 12 and Posicion 5 give
    // "Album: 3. Pág: 12. Pos: 5". Without an album the text starts with ". Pág: ".
    for (const auto& l : lugares) {
        if (v(l.campo).isNull())
            continue;
        lugar = (l.prefijo[0] == 'A' ? QString() : lugar) + QString::fromUtf8(l.prefijo) + comoTexto(v(l.campo));
        hayLugar = true;
    }
    if (hayLugar)
        poner("Localizacion", lugar);
    // Coins call the field Repetida and banknotes Repetido. Only the exact text "S" gives true.
    if (!v("Repetido").isNull())
        poner(billete ? "Repetido" : "Repetida", db::Value(v("Repetido").toString() == QLatin1String("S")));
    if (!v("Estado").isNull()) {
        const QString codigo = codigoEstado(v("Estado").toString());
        if (!codigo.isEmpty())
            poner("COD_EstadoCon", codigo);
    }
    // The two note lines are joined with CRLF. If only Observa2 is set, the notes start with that
    // CRLF.
    QString notas;
    bool hayNotas = false;
    if (!v("Observa1").isNull()) {
        notas = v("Observa1").toString();
        hayNotas = true;
    }
    if (!v("Observa2").isNull()) {
        notas += QStringLiteral("\r\n") + v("Observa2").toString();
        hayNotas = true;
    }
    if (hayNotas)
        poner("Observaciones", notas);
    return f;
}

InformeImportacion importarFichas(db::Database& base, const QList<std::optional<TablaDbase>>& antiguas,
                                  const std::function<void(int, int, int)>& progreso)
{
    InformeImportacion informe;
    const QStringList tablas = tablasImportadas();
    // Everything is written in this one transaction, and commit is reached only when no exception
    // has left the loop.
    db::Transaction transaccion(base);
    // An entry is added to repetidas before a table that was not read is skipped, so repetidas[n]
    // always lines up with tablas[n].
    for (int n = 0; n < tablas.size() && n < antiguas.size(); ++n) {
        informe.repetidas.append(QStringList());
        if (!antiguas[n])
            continue;
        const QString& tabla = tablas[n];
        const TablaDbase& antigua = *antiguas[n];
        db::Recordset nuevas = base.openRecordset(tabla, db::RecordsetType::Dynaset);
        const int total = int(antigua.registros.size());
        const QString buscar
            = QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE Referencia = ?");
        // progreso is called before each record and once more with r equal to total, so a bar
        // always reaches its end.
        for (int r = 0; r < total; ++r) {
            if (progreso)
                progreso(n, r, total);
            const db::Value clave = antigua.valor(r, QStringLiteral("Clave"));
            const QString referencia = clave.toString();
            // Records with a Null or blank key are skipped without any report.
            if (clave.isNull() || referencia.trimmed().isEmpty())
                continue;
            // Each key is looked up with a parameterized COUNT in the target table. A match is
            // listed and the old record is not added.
            if (base.scalar(buscar, {referencia}).toInt() > 0) {
                informe.repetidas[n] << referencia;
                continue;
            }
            // Every updatable, non-autoincrement field starts at its neutral value, so a field the
            // old record leaves out, or one that refuses its value, ends up as "" or 0.
            nuevas.addNew();
            try {
                for (int i = 0; i < nuevas.fieldCount(); ++i)
                    if (nuevas.fieldInfo(i).updatable && !nuevas.fieldInfo(i).autoIncrement)
                        nuevas.setValue(i, neutro(nuevas.fieldInfo(i).type));
                QStringList rechazos;
                const QList<std::pair<QString, db::Value>> ficha = fichaImportada(tabla, antigua, r, &rechazos);
                // Each "field: reason" line is rewritten to put the reference first, for example
                // "FechaEmision: el año 12000 …" becomes "A12 (FechaEmision): el año 12000 …".
                for (const QString& rechazo : rechazos) {
                    const qsizetype dos = rechazo.indexOf(QLatin1Char(':'));
                    informe.avisos << referencia + QStringLiteral(" (") + rechazo.left(dos) + QLatin1Char(')')
                            + rechazo.mid(dos);
                }
                // A value refused by any field other than Referencia is only recorded as a
                // warning, and the field keeps its neutral value. A refused reference, or any
                // error that is not about values, goes to the outer handler.
                for (const auto& [campo, valor] : ficha) {
                    try {
                        nuevas.setValue(campo, valor);
                    } catch (const db::Error& e) {
                        if (campo == QLatin1String("Referencia") || !rechazadaPorSusValores(e))
                            throw;
                        informe.avisos << referencia + QStringLiteral(" (") + campo + QStringLiteral("): ")
                                + e.description();
                    }
                }
                // update can still refuse the card, for example for a duplicate or a required
                // field. That lands in the handler below like a refused reference.
                nuevas.update();
                ++informe.importadas;
            } catch (const db::Error& e) {
                // Errors that are not about values leave the function before commit. A refused
                // card is cancelled and listed in fallidas, and the loop goes on.
                if (!rechazadaPorSusValores(e))
                    throw;
                nuevas.cancelUpdate();
                informe.fallidas << referencia + QStringLiteral(": ") + e.description();
            }
        }
        if (progreso)
            progreso(n, total, total);
        nuevas.close();
    }
    transaccion.commit();
    return informe;
}

// Each section is added only when it has entries. Duplicate references are grouped under the name
// of their own table.
QString textoInforme(const InformeImportacion& informe)
{
    QString texto = QStringLiteral("Importación de datos realizada con éxito!");
    const QStringList tablas = tablasImportadas();
    texto += QStringLiteral("\r\n\r\nFichas importadas: ") + QString::number(informe.importadas) + QLatin1Char('.');
    for (int n = 0; n < informe.repetidas.size() && n < tablas.size(); ++n)
        if (!informe.repetidas[n].isEmpty())
            texto += QStringLiteral(
                         "\r\n\r\nLas siguientes referencias del fichero de Colektra v3.0 ya existen en el fichero de ")
                + tablas[n] + QStringLiteral(" de Colektra v") + QString::fromLatin1(kVersion)
                + QStringLiteral(", por lo que no se han incluído dichas fichas: ")
                + informe.repetidas[n].join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!informe.fallidas.isEmpty())
        texto += QStringLiteral("\r\n\r\nNo se han podido guardar estas fichas:\r\n")
            + informe.fallidas.join(QStringLiteral("\r\n"));
    if (!informe.avisos.isEmpty())
        texto += QStringLiteral("\r\n\r\nDatos que no se han podido guardar (el campo se queda con 0, o en blanco si "
                                "es de texto):\r\n")
            + informe.avisos.join(QStringLiteral("\r\n"));
    return texto;
}

} // namespace colektra
