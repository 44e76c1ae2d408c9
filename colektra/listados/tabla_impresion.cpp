/*
 * Copies the cards of one collection into its table in the print work database. Fixed tables pair
 * each print column with the view column that feeds it, for coins, notes and stamps, plus photo
 * columns added only when photos are wanted. EscritorImpresion reads the table definition once and
 * builds one INSERT with a placeholder per column it writes. agregar then turns each card's view
 * values into the column types, loads photo files as bytes and runs that INSERT once per card.
 * VaciarTablaImpresion deletes every row of a collection's print table.
 */
#include "colektra/listados/tabla_impresion.h"

#include "colektra/core/fotos.h"
#include "colektra/core/programa.h"
#include "colektra/listados/fichas_vista.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/cargar_lista.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"

#include <QFile>
#include <QFileInfo>
#include <span>

namespace colektra {

namespace {

// A column of a print table and the view column it takes its value from.
struct Columna {
    // Name of the column in the print table.
    const char* impresion;
    // Header of the view column the value is read from.
    const char* vista;
};

// The order matters: agregar walks this table in the same order the constructor filled campos_ and
// vistas_, so position i refers to the same column in both.
const Columna kMonedas[] = {
    {"Referencia", "Referencia"},
    {"COD_Pais", "País"},
    {"Valor", "Valor"},
    {"COD_MFraccion", "Moneda"},
    {"Emision", "Emisión"},
    {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"},
    {"COD_Ceca", "Ceca"},
    {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"},
    {"COD_Proveedor", "Proveedor"},
    {"Observaciones", "Observaciones"},
    {"Historia", "Historia"},
    {"TextoAnverso", "Descripción del anverso"},
    {"TextoReverso", "Descripción del reverso"},
    {"FotoAnverso", "Foto del anverso"},
    {"FotoReverso", "Foto del reverso"},
    {"COD_Canto", "Canto"},
    {"COD_Material", "Material"},
    {"Diametro", "Diámetro"},
    {"Peso", "Peso"},
    {"Localizacion", "Localización"},
    {"COD_Familia", "Familia"},
    {"COD_SubFamilia", "Subfamilia"},
    {"Repetida", "¿Repetida?"},
};
const Columna kBilletes[] = {
    {"Referencia", "Referencia"},
    {"NumeroSerie", "Número de Serie"},
    {"COD_Pais", "País"},
    {"Valor", "Valor"},
    {"COD_MFraccion", "Moneda"},
    {"FechaEmision", "Fecha de emisión"},
    {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"},
    {"COD_Ceca", "Ceca"},
    {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"},
    {"COD_Proveedor", "Proveedor"},
    {"Observaciones", "Observaciones"},
    {"Historia", "Historia"},
    {"TextoAnverso", "Descripción del anverso"},
    {"TextoReverso", "Descripción del reverso"},
    {"FotoAnverso", "Foto del anverso"},
    {"FotoReverso", "Foto del reverso"},
    {"Localizacion", "Localización"},
    {"COD_Familia", "Familia"},
    {"COD_SubFamilia", "Subfamilia"},
    {"Repetido", "¿Repetido?"},
};
const Columna kSellos[] = {
    {"Referencia", "Referencia"},
    {"COD_Pais", "País"},
    {"Valor", "Valor"},
    {"COD_Moneda", "Moneda"},
    {"FechaEmision", "Fecha de emisión"},
    {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"},
    {"COD_Ceca", "Ceca"},
    {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"},
    {"COD_Proveedor", "Proveedor"},
    {"Observaciones", "Observaciones"},
    {"Historia", "Historia"},
    {"Descripcion", "Descripción"},
    {"Foto", "Foto"},
    {"Localizacion", "Localización"},
    {"COD_Familia", "Familia"},
    {"COD_SubFamilia", "Subfamilia"},
    {"Emitido", "¿Emitido?"},
    {"COD_Papel", "Tipo de papel"},
    {"COD_Impresion", "Tipo de impresión"},
    {"COD_PerfDentado", "Perforación/Dentado"},
    {"COD_Cancelacion", "Tipo de cancelación"},
    {"COD_Color", "Color"},
    {"COD_Tema", "Tema"},
    {"CodEdifil", "Código Edifil"},
    {"CodYvert", "Código Yvert"},
    {"TiradaReal", "Tirada real"},
    {"TiradaPrevista", "Tirada prevista"},
    {"Cantidad", "Cantidad"},
};

// Coins and notes share these photo columns, stamps have one. They come after the collection's own
// columns, so agregar's photo loop goes on from where the main loop left i.
const Columna kFotosMonedas[] = {{"ImagenAnverso", "Foto del anverso"}, {"ImagenReverso", "Foto del reverso"}};
const Columna kFotosSellos[] = {{"Imgfoto", "Foto"}};

std::span<const Columna> columnas(QChar letra)
{
    switch (letra.unicode()) {
    case 'M': return kMonedas;
    case 'B': return kBilletes;
    case 'S': return kSellos;
    // An unknown letter gives no columns.
    default: return {};
    }
}

std::span<const Columna> fotos(QChar letra)
{
    switch (letra.unicode()) {
    case 'M':
    case 'B': return kFotosMonedas;
    case 'S': return kFotosSellos;
    default: return {};
    }
}

// The view names carry accented letters, hence UTF-8.
QString texto(const char* s) { return QString::fromUtf8(s); }

} // namespace

void VaciarTablaImpresion(db::Database& impresion, QChar letra)
{
    const QString tabla = tablaColeccion(letra);
    // For a letter with no table, nothing is deleted.
    if (!tabla.isEmpty())
        impresion.execute(QStringLiteral("DELETE FROM ") + tabla);
}

EscritorImpresion::EscritorImpresion(db::Database& impresion, QChar letra, bool conFotos, const QStringList& escribir)
    : impresion_(impresion), letra_(letra), conFotos_(conFotos)
{
    const QString tabla = tablaColeccion(letra);
    if (tabla.isEmpty())
        db::raise(db::TableNotFound, QString(letra));
    const db::TableDef definicion = impresion.tableDef(tabla);
    QStringList nombres;
    // Each column in the lists must exist in the print table, or ItemNotFound is raised with its
    // name, so a mismatched table fails before any card is copied. An empty escribir means every
    // column is written; otherwise names match case-insensitively.
    const auto tomar = [&](std::span<const Columna> lista) {
        for (const Columna& c : lista) {
            const db::FieldDef* f = definicion.field(texto(c.impresion));
            if (!f)
                db::raise(db::ItemNotFound, texto(c.impresion));
            campos_.push_back(*f);
            vistas_ << texto(c.vista);
            const bool escrito = escribir.isEmpty() || escribir.contains(f->name, Qt::CaseInsensitive);
            escritos_.push_back(escrito);
            if (escrito)
                nombres << QLatin1Char('"') + f->name + QLatin1Char('"');
        }
    };
    tomar(columnas(letra));
    if (conFotos)
        tomar(fotos(letra));
    const QString nombreTabla = QLatin1Char('"') + definicion.name + QLatin1Char('"');
    // With no column written, DEFAULT VALUES still inserts one row per card, so the row count
    // matches the card count. With three written columns the statement ends in "VALUES (?, ?, ?)".
    sql_ = nombres.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreTabla)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(nombreTabla, nombres.join(QStringLiteral(", ")),
                                        QStringList(nombres.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

EscritorImpresion::~EscritorImpresion() = default;

// Reading a text as a date is slow, and coins share few issues.
QString EscritorImpresion::emision(const QString& columnaVista, const db::Value& valor)
{
    // Only texts are cached, keyed by the exact text; at 4096 entries the cache is emptied whole.
    if (valor.kind() != db::Value::Text)
        return textoColumna(columnaVista, valor);
    const QString clave = valor.toString();
    const auto sabida = emisiones_.constFind(clave);
    if (sabida != emisiones_.cend())
        return *sabida;
    if (emisiones_.size() >= 4096)
        emisiones_.clear();
    return *emisiones_.insert(clave, textoColumna(columnaVista, valor));
}

void EscritorImpresion::agregar(const FichasVista& vista)
{
    db::ValueList valores;
    valores.reserve(campos_.size());
    const auto poner = [&](size_t i, const db::Value& valor) {
        const db::FieldDef& campo = campos_[i];
        // Every main column is converted and size-checked, even one the listing does not write. A
        // text longer than its column therefore fails the card anyway. Only written values are
        // kept, in the same order as the names in sql_.
        db::Value c = db::coerce(valor, campo.type, campo.name);
        if (campo.type == db::FieldType::Text && campo.size > 0 && c.toString().size() > campo.size)
            db::raise(db::FieldTooSmall, campo.name);
        if (escritos_[i])
            valores.push_back(std::move(c));
    };
    size_t i = 0;
    for (const Columna& c : columnas(letra_)) {
        const QString& columnaVista = vistas_[qsizetype(i)];
        db::Value valor = vista.valor(columnaVista);
        // Only coins write their issue as a date where it reads as one.
        if (letra_ == QLatin1Char('M') && !valor.isNull() && qstrcmp(c.impresion, "Emision") == 0)
            valor = db::Value(emision(columnaVista, valor));
        try {
            // i advances once per main column, whether or not the column is written.
            poner(i++, valor);
        } catch (const db::Error& e) {
            // Rethrown with the same error number, naming the card's reference, the view column
            // and the value. Errors from the photo columns are not reworded.
            throw db::Error(e.number(),
                            QStringLiteral("La ficha %1 tiene en el campo «%2» un valor que el listado "
                                           "no puede mostrar (%3): %4")
                                .arg(vista.valor(QStringLiteral("Referencia")).toString(), columnaVista,
                                     valor.toString(), e.description()));
        }
    }
    if (conFotos_) {
        const QString carpeta = programa().DatosConfiguracion.CarpetaFotos;
        for (; i < campos_.size(); ++i) {
            // Photo columns that are not written are skipped before any file is read or any
            // conversion is done.
            if (!escritos_[i])
                continue;
            const QString ruta = rutaFoto(carpeta, vista.valor(vistas_[qsizetype(i)]).toString());
            db::Value bytes;
            // A missing file or empty path leaves the value null; a file that opens but reads
            // shorter than its size raises DiskOrNetworkError.
            if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
                QFile fichero(ruta);
                if (!fichero.open(QIODevice::ReadOnly))
                    db::raise(db::DiskOrNetworkError, ruta);
                const QByteArray datos = fichero.readAll();
                if (datos.size() != fichero.size())
                    db::raise(db::DiskOrNetworkError, ruta);
                // An empty file also stays null rather than becoming empty bytes.
                if (!datos.isEmpty())
                    bytes = db::Value(datos);
            }
            poner(i, bytes);
        }
    }
    // valores holds exactly one value per placeholder in sql_, since only written columns were
    // pushed.
    impresion_.execute(sql_, valores);
}

} // namespace colektra
