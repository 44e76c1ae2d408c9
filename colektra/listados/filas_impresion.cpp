/*
 * Fills a collection's print table from its filtered view on demand and reads the rows back in
 * blocks. Inside one transaction, opened by the constructor, it copies cards ahead of the row
 * asked for through EscritorImpresion. It records the row id of the first copied card in primera_,
 * and from then on finds row n at id primera_ + n, since the copies are inserted one after
 * another. fila() first copies far enough ahead, then reloads its block of read rows when the
 * index falls outside it. terminar() drops everything and rolls the transaction back.
 */
#include "colektra/listados/filas_impresion.h"

#include "colektra/listados/fichas_vista.h"
#include "colektra/listados/tabla_impresion.h"
#include "colektra/tablas/vistas.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"

namespace colektra {

namespace {

// Asking for row 0 copies cards 0 to 255; asking for row 300 after that copies up to card 555.
constexpr int kCopia = 256;   // cards copied at a time
// One read fetches up to 512 rows, though never past the rows copied so far.
constexpr int kLectura = 512; // rows read back at a time

} // namespace

FilasImpresion::FilasImpresion(db::Database impresion, QChar letra, bool conFotos, db::Database& base,
                               const db::Selection& filtro, const QStringList& leer)
    : impresion_(std::move(impresion)), tabla_(tablaColeccion(letra)), columnasLeidas_(QStringLiteral("*"))
{
    // A letter with no collection table gives an empty name, which is rejected here with
    // TableNotFound.
    if (tabla_.isEmpty())
        db::raise(db::TableNotFound, QString(letra));
    if (!leer.isEmpty()) {
        // only what the listing prints: the memo texts it does not show are not decoded
        const db::TableDef definicion = impresion_.tableDef(tabla_);
        QStringList columnas;
        // Each name must be a column of the print table. It is written with the definition's
        // spelling and in double quotes; an unknown name raises ItemNotFound.
        for (const QString& c : leer) {
            const db::FieldDef* f = definicion.field(c);
            if (!f)
                db::raise(db::ItemNotFound, c);
            columnas << QLatin1Char('"') + f->name + QLatin1Char('"');
        }
        columnasLeidas_ = columnas.join(QStringLiteral(", "));
    }
    // The transaction starts before the table is emptied and before the writer exists, so the
    // emptying and every copied row belong to it.
    transaccion_ = std::make_unique<db::Transaction>(impresion_);
    VaciarTablaImpresion(impresion_, letra);
    escritor_ = std::make_unique<EscritorImpresion>(impresion_, letra, conFotos, leer);
    vista_ = std::make_unique<FichasVista>(base, letra, filtro);
    // This is the count at construction; copiarHasta lowers it when fewer cards turn up.
    total_ = vista_->total();
}

FilasImpresion::~FilasImpresion() = default;

void FilasImpresion::copiarHasta(int fichas)
{
    // After terminar() the view is gone, so further copying raises ObjectClosed.
    if (!vista_)
        db::raise(db::ObjectClosed, tabla_);
    fichas = std::min(fichas, total_);
    for (; copiadas_ < fichas && !vista_->fin(); ++copiadas_) {
        escritor_->agregar(*vista_);
        if (copiadas_ == 0)
            primera_ = impresion_.scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + tabla_).toInt64();
        vista_->siguiente();
    }
    if (copiadas_ < fichas)
        total_ = copiadas_; // cards deleted meanwhile by another copy of the program
}

FilaListado FilasImpresion::fila(int indice)
{
    if (indice < 0 || indice >= total_)
        db::raise(db::InvalidArgument, QString::number(indice));
    if (indice >= copiadas_)
        copiarHasta(indice + kCopia);
    // Reading starts at the row asked for, so a block holds that row and those that follow it.
    if (indice < desde_ || indice >= desde_ + int(leidas_.size()))
        leerDesde(indice);
    // This happens only when the reload found no row at that id.
    if (indice >= desde_ + int(leidas_.size()))
        db::raise(db::InvalidArgument, QString::number(indice));
    return leidas_[size_t(indice - desde_)];
}

void FilasImpresion::leerDesde(int indice)
{
    leidas_.clear();
    desde_ = indice;
    // The rowid comes first so that each row's id can be checked; the other columns follow it.
    db::Recordset filas = impresion_.openRecordset(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT ?").arg(columnasLeidas_, tabla_),
        db::RecordsetType::Snapshot, {db::Value(primera_ + indice), db::Value(kLectura)});
    const int n = filas.fieldCount();
    // The column map is built once, from the first read. Names are lower-cased, and positions are
    // shifted down by one to skip the rowid. Every row shares the map.
    if (!columnas_) {
        auto columnas = std::make_shared<ColumnasFila>();
        const QStringList nombres = filas.fieldNames();
        for (int i = 1; i < n; ++i)
            columnas->insert(nombres[i].toLower(), i - 1);
        columnas_ = std::move(columnas);
    }
    for (qint64 esperada = primera_ + indice; !filas.eof(); filas.moveNext(), ++esperada) {
        // the rows of the run are written one after another: their ids follow each other
        if (filas.value(0).toInt64() != esperada)
            db::raise(db::RecordDeleted, tabla_);
        std::vector<db::Value> valores;
        valores.reserve(size_t(n - 1));
        for (int i = 1; i < n; ++i)
            valores.push_back(filas.value(i));
        leidas_.emplace_back(columnas_, std::move(valores));
    }
}

db::Database FilasImpresion::terminar()
{
    // The rows and the view are released before the rollback, and the database is moved out last.
    // The object is left with no database.
    leidas_.clear();
    vista_.reset();
    if (transaccion_ && transaccion_->isActive())
        transaccion_->rollback();
    transaccion_.reset();
    return std::move(impresion_);
}

} // namespace colektra
