/*
 * Describes and builds the tables, fields and indexes of the collection database and of the print
 * database. tablasColecciones() is the single list from which new data files are made and against
 * which tieneDisposicionActual() checks existing data. crearIndicesDeOrden() completes the first
 * three entries of that list, the card tables, with the indexes they lack. crearBaseDatos() writes
 * any such list to a new file under a temporary name, in one transaction, and then moves it into
 * place.
 */
#include "colektra/core/esquema.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"
#include "platform/db/upgrade_progress.h"
#include "platform/settings/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace colektra {

namespace {

using db::FieldDef;
using db::FieldType;

// Builders for field definitions by type; names are UTF-8 literals and only text fields take a
// size.
FieldDef texto(const char* nombre, int tamano) { return FieldDef(QString::fromUtf8(nombre), FieldType::Text, tamano); }
FieldDef memo(const char* nombre) { return FieldDef(QString::fromUtf8(nombre), FieldType::Memo); }
FieldDef doble(const char* nombre) { return FieldDef(QString::fromUtf8(nombre), FieldType::Double); }
FieldDef fecha(const char* nombre) { return FieldDef(QString::fromUtf8(nombre), FieldType::Date); }
// Yes/no fields carry false as their default value, so a row inserted without naming the field
// holds false.
FieldDef sino(const char* nombre)
{
    FieldDef f(QString::fromUtf8(nombre), FieldType::Boolean);
    f.defaultValue = db::Value(false);
    return f;
}
FieldDef imagen(const char* nombre) { return FieldDef(QString::fromUtf8(nombre), FieldType::LongBinary); }

// Shared by the COD_ fields of the card tables and the COD field of the lookup tables, so both
// ends of a code have the same length.
constexpr int kCodigo = 5; // every lookup code
constexpr int kReferencia = 20;
constexpr int kNombre = 50;
constexpr int kFoto = 255; // a photo's file name
constexpr int kLocalizacion = 100;
constexpr int kEmision = 30;
constexpr int kNumeroSerie = 30;
constexpr int kCodCatalogo = 20;

// The field list is taken by value and moved into the definition; no indexes are set here.
db::TableDef tabla(const char* nombre, QList<FieldDef> campos)
{
    db::TableDef t;
    t.name = QString::fromUtf8(nombre);
    t.fields = std::move(campos);
    return t;
}

// Appends a one-field index; it differs from indice() only in passing true as the last IndexDef
// member.
void indiceUnico(db::TableDef& t, const char* nombre, const char* campo)
{
    t.indexes << db::IndexDef{QString::fromUtf8(nombre), {QString::fromUtf8(campo)}, true};
}

void indice(db::TableDef& t, const char* nombre, const char* campo)
{
    t.indexes << db::IndexDef{QString::fromUtf8(nombre), {QString::fromUtf8(campo)}, false};
}

// An index on every field a table view may be ordered or narrowed by (all but memos and
// pictures), so that ordering a large collection reads no more than a screen of cards.
void indicesDeOrden(db::TableDef& t)
{
    // Each added index is named after its field. A field that already leads any index, compared
    // without case, gets none. Referencia and COD_Pais are indexed explicitly beforehand, so this
    // call must come after those.
    for (const FieldDef& f : t.fields) {
        if (f.type == FieldType::Memo || f.type == FieldType::LongBinary)
            continue;
        bool indexado = false;
        for (const db::IndexDef& i : t.indexes)
            indexado = indexado || i.fields.first().compare(f.name, Qt::CaseInsensitive) == 0;
        if (!indexado)
            t.indexes << db::IndexDef{f.name, {f.name}, false};
    }
}

// This field order is the physical order that tieneDisposicionActual() checks. Reordering or
// inserting a field makes existing data fail that check.
db::TableDef monedas()
{
    db::TableDef t = tabla("Monedas",
                           {texto("Referencia", kReferencia),
                            texto("COD_Pais", kCodigo),
                            doble("Valor"),
                            texto("COD_MFraccion", kCodigo),
                            sino("Repetida"),
                            texto("Emision", kEmision),
                            fecha("FechaAdquisicion"),
                            texto("COD_EstadoCon", kCodigo),
                            texto("COD_Ceca", kCodigo),
                            doble("ValorCompra"),
                            doble("ValorMercado"),
                            texto("COD_Proveedor", kCodigo),
                            memo("Observaciones"),
                            memo("Historia"),
                            memo("TextoAnverso"),
                            memo("TextoReverso"),
                            texto("FotoAnverso", kFoto),
                            texto("FotoReverso", kFoto),
                            texto("COD_Canto", kCodigo),
                            texto("COD_Material", kCodigo),
                            doble("Diametro"),
                            doble("Peso"),
                            texto("Localizacion", kLocalizacion),
                            texto("COD_Familia", kCodigo),
                            texto("COD_SubFamilia", kCodigo)});
    // Referencia is unique within each card table; COD_Pais gets a plain index under its own name,
    // and every other sortable field then gets one.
    indiceUnico(t, "Referencia", "Referencia");
    indice(t, "COD_Pais", "COD_Pais");
    indicesDeOrden(t);
    return t;
}

// Same pattern as monedas(), with NumeroSerie and FechaEmision in place of the coin-only fields;
// its own field order is checked as well.
db::TableDef billetes()
{
    db::TableDef t = tabla("Billetes",
                           {texto("Referencia", kReferencia),
                            texto("COD_Pais", kCodigo),
                            texto("NumeroSerie", kNumeroSerie),
                            doble("Valor"),
                            texto("COD_MFraccion", kCodigo),
                            sino("Repetido"),
                            fecha("FechaEmision"),
                            fecha("FechaAdquisicion"),
                            texto("COD_EstadoCon", kCodigo),
                            texto("COD_Ceca", kCodigo),
                            doble("ValorCompra"),
                            doble("ValorMercado"),
                            texto("COD_Proveedor", kCodigo),
                            memo("Observaciones"),
                            memo("Historia"),
                            memo("TextoAnverso"),
                            memo("TextoReverso"),
                            texto("FotoAnverso", kFoto),
                            texto("FotoReverso", kFoto),
                            texto("Localizacion", kLocalizacion),
                            texto("COD_Familia", kCodigo),
                            texto("COD_SubFamilia", kCodigo)});
    indiceUnico(t, "Referencia", "Referencia");
    indice(t, "COD_Pais", "COD_Pais");
    indicesDeOrden(t);
    return t;
}

// Stamps carry the most lookup codes, COD_Color through COD_Impresion, and three counts stored as
// doubles.
db::TableDef sellos()
{
    db::TableDef t = tabla("Sellos",
                           {texto("Referencia", kReferencia),
                            texto("COD_Pais", kCodigo),
                            doble("Valor"),
                            texto("COD_Moneda", kCodigo),
                            sino("Emitido"),
                            fecha("FechaEmision"),
                            fecha("FechaAdquisicion"),
                            texto("COD_EstadoCon", kCodigo),
                            texto("COD_Ceca", kCodigo),
                            doble("ValorCompra"),
                            doble("ValorMercado"),
                            texto("COD_Proveedor", kCodigo),
                            memo("Observaciones"),
                            memo("Historia"),
                            memo("Descripcion"),
                            texto("Foto", kFoto),
                            texto("Localizacion", kLocalizacion),
                            texto("COD_Familia", kCodigo),
                            texto("COD_SubFamilia", kCodigo),
                            texto("COD_Color", kCodigo),
                            texto("COD_Tema", kCodigo),
                            texto("COD_Papel", kCodigo),
                            texto("COD_Cancelacion", kCodigo),
                            texto("COD_PerfDentado", kCodigo),
                            texto("COD_Impresion", kCodigo),
                            texto("CodYvert", kCodCatalogo),
                            texto("CodEdifil", kCodCatalogo),
                            doble("TiradaPrevista"),
                            doble("TiradaReal"),
                            doble("Cantidad")});
    indiceUnico(t, "Referencia", "Referencia");
    indice(t, "COD_Pais", "COD_Pais");
    indicesDeOrden(t);
    return t;
}

// Every lookup table, and Paises, has this shape: COD of kCodigo characters with a unique index,
// and Nombre of kNombre characters.
db::TableDef deConsulta(const QString& nombre)
{
    db::TableDef t;
    t.name = nombre;
    t.fields = {FieldDef(QStringLiteral("COD"), FieldType::Text, kCodigo),
                FieldDef(QStringLiteral("Nombre"), FieldType::Text, kNombre)};
    indiceUnico(t, "COD", "COD");
    return t;
}

// A lookup table with two more fields: COD_PAIS, whose index is not unique so several rows may
// share a country, and the EsMonNac flag.
db::TableDef monedasNacionales()
{
    db::TableDef t
        = tabla("MonedasNacionales",
                {texto("COD", kCodigo), texto("Nombre", kNombre), texto("COD_PAIS", kCodigo), sino("EsMonNac")});
    indiceUnico(t, "COD", "COD");
    indice(t, "COD_PAIS", "COD_PAIS");
    return t;
}

// The grades that the import of the MS-DOS edition's data maps its own codes to.
struct Fila {
    const char* tabla;
    const char* codigo;
    const char* nombre;
};
// Inserted only when crearBaseDatos() is given conFilasFijas; each tabla value is used as the
// INSERT target, so it must name a table created in the same call.
const Fila kFilasFijas[] = {
    {"EstadosConservacion", "00001", "EBC (Excelentemente bien conservada)"},
    {"EstadosConservacion", "00002", "MBC (Muy bien conservada)"},
    {"EstadosConservacion", "00003", "SC (Sin circular)"},
};

} // namespace

// This order is the creation order after the first five tables, so it is part of the layout that
// tieneDisposicionActual() compares position by position.
QStringList tablasDeConsulta()
{
    return {QStringLiteral("FamiliasM"),
            QStringLiteral("SubFamiliasM"),
            QStringLiteral("Materiales"),
            QStringLiteral("Cantos"),
            QStringLiteral("FamiliasB"),
            QStringLiteral("SubFamiliasB"),
            QStringLiteral("FamiliasS"),
            QStringLiteral("SubFamiliasS"),
            QStringLiteral("Cancelaciones"),
            QStringLiteral("Colores"),
            QStringLiteral("Impresiones"),
            QStringLiteral("Papeles"),
            QStringLiteral("PerforacionesDentados"),
            QStringLiteral("Temas"),
            QStringLiteral("Cecas"),
            QStringLiteral("EstadosConservacion"),
            QStringLiteral("Proveedores")};
}

// crearIndicesDeOrden() takes entries 0 to 2 as the card tables, and tieneDisposicionActual()
// compares by position. Moving an entry breaks both. The list has 5 fixed tables plus 17 lookups,
// 22 in all.
QList<db::TableDef> tablasColecciones()
{
    QList<db::TableDef> tablas{monedas(), billetes(), sellos(), deConsulta(QStringLiteral("Paises")),
                               monedasNacionales()};
    for (const QString& nombre : tablasDeConsulta())
        tablas << deConsulta(nombre);
    return tablas;
}

// Only the first three tables are examined. An index is queued when no index of the same name,
// compared without case, exists on the table. An existing index with that name but other fields
// therefore counts as present.
void crearIndicesDeOrden(db::Database& base)
{
    const QList<db::TableDef> actuales = tablasColecciones();
    QList<std::pair<QString, db::IndexDef>> faltan;
    for (int i = 0; i < 3; ++i) {
        const db::TableDef& t = actuales[i];
        const QList<db::IndexDef> tiene = base.tableDef(t.name).indexes;
        for (const db::IndexDef& indice : t.indexes) {
            bool existe = false;
            for (const db::IndexDef& otro : tiene)
                existe = existe || otro.name.compare(indice.name, Qt::CaseInsensitive) == 0;
            if (!existe)
                faltan.append({t.name, indice});
        }
    }
    // The whole list goes in one call; it is empty when the data already has every index.
    db::createIndexesTellingProgress(base, faltan);
}

bool tieneDisposicionActual(const db::Database& base)
{
    const QList<db::TableDef> actuales = tablasColecciones();
    // Names are compared by position, so this relies on tableNames() listing the tables in
    // creation order, the order of tablasColecciones().
    QStringList tablas = base.tableNames();
    // Jet's system tables, and the program's own named as them, are not part of the layout.
    tablas.removeIf(
        [](const QString& nombre) { return nombre.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive); });
    // Data with one extra table of its own has 23 names left after the MSys filter, against 22
    // wanted, and fails here.
    if (tablas.size() != actuales.size())
        return false;
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        if (tablas[i].compare(actuales[i].name, Qt::CaseInsensitive) != 0)
            return false;
        // Only names, compared without case, and types are checked. Sizes, indexes and defaults
        // are not, so a text field resized in this file still passes.
        const QList<FieldDef> campos = base.tableDef(tablas[i]).fields;
        const QList<FieldDef>& esperados = actuales[i].fields;
        if (campos.size() != esperados.size())
            return false;
        for (qsizetype j = 0; j < campos.size(); ++j)
            if (campos[j].name.compare(esperados[j].name, Qt::CaseInsensitive) != 0
                || campos[j].type != esperados[j].type)
                return false;
    }
    return true;
}

// The print tables differ from the card tables. Their code fields are widened to kNombre, the size
// of a lookup name. Their field order is their own, and their LongBinary fields hold pictures.
// They get no indexes.
QList<db::TableDef> tablasImpresion()
{
    const int n = kNombre;
    return {
        tabla("Monedas",
              {texto("Referencia", kReferencia),
               texto("COD_Pais", n),
               doble("Valor"),
               texto("COD_MFraccion", n),
               texto("Emision", kEmision),
               fecha("FechaAdquisicion"),
               texto("COD_EstadoCon", n),
               texto("COD_Ceca", n),
               doble("ValorCompra"),
               doble("ValorMercado"),
               texto("COD_Proveedor", n),
               memo("Observaciones"),
               memo("Historia"),
               memo("TextoAnverso"),
               memo("TextoReverso"),
               texto("FotoAnverso", kFoto),
               texto("FotoReverso", kFoto),
               texto("COD_Canto", n),
               texto("COD_Material", n),
               doble("Diametro"),
               doble("Peso"),
               texto("Localizacion", kLocalizacion),
               texto("COD_Familia", n),
               texto("COD_SubFamilia", n),
               sino("Repetida"),
               imagen("ImagenAnverso"),
               imagen("ImagenReverso")}),
        tabla("Billetes",
              {texto("Referencia", kReferencia),
               texto("NumeroSerie", kNumeroSerie),
               texto("COD_Pais", n),
               doble("Valor"),
               texto("COD_MFraccion", n),
               fecha("FechaEmision"),
               fecha("FechaAdquisicion"),
               texto("COD_EstadoCon", n),
               texto("COD_Ceca", n),
               doble("ValorCompra"),
               doble("ValorMercado"),
               texto("COD_Proveedor", n),
               memo("Observaciones"),
               memo("Historia"),
               memo("TextoAnverso"),
               memo("TextoReverso"),
               texto("FotoAnverso", kFoto),
               texto("FotoReverso", kFoto),
               texto("Localizacion", kLocalizacion),
               texto("COD_Familia", n),
               texto("COD_SubFamilia", n),
               sino("Repetido"),
               imagen("ImagenAnverso"),
               imagen("ImagenReverso")}),
        tabla("Sellos",
              {texto("Referencia", kReferencia),
               texto("COD_Pais", n),
               doble("Valor"),
               texto("COD_Moneda", n),
               fecha("FechaEmision"),
               fecha("FechaAdquisicion"),
               texto("COD_EstadoCon", n),
               texto("COD_Ceca", n),
               doble("ValorCompra"),
               doble("ValorMercado"),
               texto("COD_Proveedor", n),
               memo("Observaciones"),
               memo("Historia"),
               memo("Descripcion"),
               texto("Foto", kFoto),
               texto("Localizacion", kLocalizacion),
               texto("COD_Familia", n),
               texto("COD_SubFamilia", n),
               sino("Emitido"),
               texto("COD_Papel", n),
               texto("COD_Impresion", n),
               texto("COD_PerfDentado", n),
               texto("COD_Cancelacion", n),
               texto("COD_Color", n),
               texto("COD_Tema", n),
               texto("CodEdifil", kCodCatalogo),
               texto("CodYvert", kCodCatalogo),
               doble("TiradaReal"),
               doble("TiradaPrevista"),
               doble("Cantidad"),
               imagen("Imgfoto")}),
    };
}

void crearBaseDatos(const QString& ruta, const QString& clave, const QList<db::TableDef>& tablas, bool conFilasFijas)
{
    // An existing file at `ruta` raises DatabaseExists before anything is written. This check sits
    // outside the try, so such a file is never touched.
    if (QFileInfo::exists(ruta))
        db::raise(db::DatabaseExists, ruta);
    // All work goes to ruta.nuevo; a leftover from an earlier attempt is removed first, so
    // create() starts on a free name.
    const QString temporal = ruta + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    try {
        db::Database base = db::Database::create(temporal, clave);
        // The tables and fixed rows are written in one transaction, committed before the file is
        // closed and moved.
        db::Transaction transaccion(base);
        for (const db::TableDef& t : tablas)
            base.createTable(t);
        if (conFilasFijas) {
            for (const Fila& fila : kFilasFijas)
                base.execute(
                    QStringLiteral("INSERT INTO %1 (COD, Nombre) VALUES (?, ?)").arg(QLatin1String(fila.tabla)),
                    {db::Value(fila.codigo), db::Value(QString::fromUtf8(fila.nombre))});
        }
        transaccion.commit();
        // Closed before the move, so the file is complete on disk and no longer held open by this
        // code.
        base.close();
        // The move uses create-only options and an owner-only file mode; its failure is raised
        // with the reason putInPlace gives.
        settings::WriteOptions modo = settings::WriteOptions::createOnly();
        modo.newFileMode = settings::kOwnerOnly;
        QString motivo;
        if (!settings::putInPlace(temporal, ruta, &motivo, modo))
            db::raiseFileFailure(ruta, motivo);
    } catch (...) {
        // On any exception inside the try, the temporary file and its -journal companion are
        // removed and the same exception is rethrown.
        QFile::remove(temporal);
        QFile::remove(temporal + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace colektra
