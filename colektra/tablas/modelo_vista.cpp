#include "colektra/tablas/modelo_vista.h"

#include "colektra/ventanas/cargar_lista.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace colektra {

namespace {

// Rows kept formatted; beyond this the cache starts again (a few screens' worth).
constexpr int kFilasEnCache = 2000;
// Rows of a filtered set read when it opens: a screen and more.
constexpr int kPrimeraLectura = 64;
// Rows more each time the list is scrolled to its end: as many as it shows, up to this.
// (The tree asks for more as soon as it lays out, before anything is scrolled.)
constexpr int kFilasPorLectura = 512;

// The rows of `fichas` once read to `filas` rows, or to its end when it has fewer; then
// `completa` is set.
int leidas(db::Recordset& fichas, int filas, bool& completa)
{
    if (filas <= 0)
        return 0;
    try {
        fichas.setAbsolutePosition(filas - 1);
        return filas;
    } catch (const db::Error& e) {
        if (e.number() != db::InvalidArgument)
            throw;
    }
    // Read to its end: counted without reading again.
    completa = true;
    return fichas.recordCount();
}

} // namespace

ModeloVista::ModeloVista(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloVista::vaciar()
{
    beginResetModel();
    fichas_.close();
    fichas_ = db::Recordset();
    columnas_.clear();
    campo_.clear();
    nombres_.clear();
    consultas_.clear();
    filas_ = 0;
    completa_ = true;
    cache_.clear();
    endResetModel();
}

void ModeloVista::cargar(db::Database& base, QChar tipo, const db::Selection& filtro)
{
    vaciar();
    const QString tabla = tablaColeccion(tipo);
    QList<ColumnaVista> columnas = columnasVista(tipo);

    NombresConsulta consultas = nombresConsultas(base, columnas);

    db::Recordset fichas = base.openRecordset(tabla, filtro.where, filtro.order);
    std::vector<int> campo;
    for (const ColumnaVista& c : columnas) {
        const QString& nombre = c.campoCodigo.isEmpty() ? c.campo : c.campoCodigo;
        const int i = fichas.fieldIndex(nombre);
        if (i < 0)
            db::raise(db::ItemNotFound, tabla + QLatin1Char('.') + nombre);
        campo.push_back(i);
    }
    // The whole table is counted at once without visiting its rows; a filtered or sorted
    // set would have to be read through to be counted, so it shows its first screens only.
    const bool todas = filtro.where.isEmpty() && filtro.order.isEmpty();
    bool completa = todas;
    const int filas = todas ? fichas.recordCount() : leidas(fichas, kPrimeraLectura, completa);

    beginResetModel();
    columnas_ = std::move(columnas);
    campo_ = std::move(campo);
    consultas_ = std::move(consultas);
    for (const ColumnaVista& c : columnas_)
        nombres_.push_back(c.campoCodigo.isEmpty() ? nullptr : &consultas_[c.tabla]);
    fichas_ = fichas;
    filas_ = filas;
    endResetModel();
    // Not while the reset is told: a view reading on then would insert rows amid it.
    completa_ = completa;
}

bool ModeloVista::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !completa_ && !insertando_;
}

void ModeloVista::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    int filas = 0;
    try {
        filas = leidas(fichas_, filas_ + std::clamp(filas_, kPrimeraLectura, kFilasPorLectura), completa_);
    } catch (const db::Error& e) {
        // Not tried again for every scroll: the list keeps what it has.
        completa_ = true;
        emit lecturaFallida(e.number(), e.description());
        return;
    }
    mostrarHasta(filas);
}

void ModeloVista::mostrarHasta(int filas)
{
    if (filas <= filas_)
        return;
    // Whoever hears of the new rows may ask for more: not until these are in.
    const QScopedValueRollback<bool> insertando(insertando_, true);
    beginInsertRows(QModelIndex(), filas_, filas - 1);
    filas_ = filas;
    endInsertRows();
}

db::Bookmark ModeloVista::marca(int fila)
{
    if (fila < 0 || fila >= filas_)
        return {};
    fichas_.setAbsolutePosition(fila);
    return fichas_.bookmark();
}

int ModeloVista::fila(const db::Bookmark& marca)
{
    if (!marca || !fichas_.isOpen())
        return -1;
    int posicion = -1;
    try {
        fichas_.setBookmark(marca);
        posicion = fichas_.absolutePosition();
    } catch (const db::Error&) {
        // A card the rows do not hold (outside the filter, or gone) has no row.
        return -1;
    }
    // The set read on to the card: the list shows the rows up to it.
    mostrarHasta(posicion + 1);
    return posicion;
}

QStringList ModeloVista::formatear(const db::ValueList& valores) const
{
    QStringList textos;
    for (size_t k = 0; k < campo_.size(); ++k) {
        const db::Value& valor = valores[size_t(campo_[k])];
        if (const QHash<QString, QString>* nombres = nombres_[k])
            textos << (valor.isNull() ? QString() : nombres->value(claveCodigo(valor)));
        else if (k == 0)
            textos << textoValor(valor);
        else
            textos << textoColumna(columnas_[qsizetype(k)].titulo, valor);
    }
    return textos;
}

const QStringList& ModeloVista::textos(int fila) const
{
    auto it = cache_.constFind(fila);
    if (it != cache_.constEnd())
        return it.value();
    if (cache_.size() >= kFilasEnCache)
        cache_.clear();
    return cache_.insert(fila, formatear(fichas_.rowAt(fila))).value();
}

QString ModeloVista::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_.size())
        return QString();
    return textos(fila).value(columna);
}

int ModeloVista::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_; }

int ModeloVista::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columnas_.size()); }

QVariant ModeloVista::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    try {
        return texto(index.row(), index.column());
    } catch (const db::Error&) {
        // A row deleted elsewhere since the list was read shows empty.
        return QString();
    }
}

QVariant ModeloVista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnas_.size())
        return {};
    return columnas_[section].titulo;
}

} // namespace colektra
