#include "colektra/tablas/modelo_vista.h"

#include "colektra/base/cargar_lista.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table_def.h"

#include <algorithm>

namespace colektra {

namespace {

// Rows kept formatted; beyond this the cache starts again (a few screens' worth).
constexpr int kFilasEnCache = 2000;
// Rows read together by key.
constexpr int kFilasPorBloque = 64;

QString claveCodigo(const db::Value& codigo) { return codigo.toString().trimmed().toUpper(); }

} // namespace

ModeloVista::ModeloVista(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloVista::vaciar()
{
    beginResetModel();
    fichas_.close();
    fichas_ = db::Recordset();
    base_ = nullptr;
    tabla_.clear();
    columnas_.clear();
    campo_.clear();
    nombres_.clear();
    consultas_.clear();
    filas_ = 0;
    cache_.clear();
    endResetModel();
}

void ModeloVista::cargar(db::Database& base, QChar tipo, const db::Selection& filtro)
{
    vaciar();
    const QString tabla = tablaColeccion(tipo);
    QList<ColumnaVista> columnas = columnasVista(tipo);

    QHash<QString, QHash<QString, QString>> consultas;
    for (const ColumnaVista& c : columnas) {
        if (c.campoCodigo.isEmpty() || consultas.contains(c.tabla))
            continue;
        QHash<QString, QString>& nombres = consultas[c.tabla];
        db::Recordset filas = base.openRecordset(QStringLiteral("SELECT COD, Nombre FROM ") + c.tabla);
        for (; !filas.eof(); filas.moveNext()) {
            const QString codigo = claveCodigo(filas.value(0));
            // As a join would, the first row of a repeated code names it.
            if (!nombres.contains(codigo))
                nombres.insert(codigo, filas.value(1).toString());
        }
    }

    // Without a filter, the table itself read a page at a time as rows are shown; with one,
    // the keys of its cards in its order, all found in one pass.
    const bool directo = filtro.where.isEmpty() && filtro.order.isEmpty();
    db::Recordset fichas = directo ? base.openRecordset(tabla, db::Condition(), {})
                                   : base.openRecordset(QStringLiteral("SELECT Referencia FROM ") + tabla, {},
                                                        filtro.where, filtro.order);
    const QList<db::FieldDef> definicion = base.tableDef(tabla).fields;
    std::vector<int> campo;
    for (const ColumnaVista& c : columnas) {
        const QString nombre = c.campoCodigo.isEmpty() ? c.campo : c.campoCodigo;
        int i = -1;
        for (int k = 0; k < definicion.size() && i < 0; ++k)
            if (definicion[k].name.compare(nombre, Qt::CaseInsensitive) == 0)
                i = k;
        if (i < 0)
            db::raise(db::ItemNotFound, tabla + QLatin1Char('.') + nombre);
        campo.push_back(i);
    }

    beginResetModel();
    columnas_ = std::move(columnas);
    campo_ = std::move(campo);
    consultas_ = std::move(consultas);
    for (const ColumnaVista& c : columnas_)
        nombres_.push_back(c.campoCodigo.isEmpty() ? nullptr : &consultas_[c.tabla]);
    base_ = &base;
    tabla_ = tabla;
    fichas_ = fichas;
    directo_ = directo;
    filas_ = fichas_.recordCount();
    endResetModel();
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
    try {
        fichas_.setBookmark(marca);
        return fichas_.absolutePosition();
    } catch (const db::Error&) {
        // A card the rows do not hold (outside the filter, or gone) has no row.
        return -1;
    }
}

QStringList ModeloVista::formatear(const db::ValueList& valores, int desplazamiento) const
{
    QStringList textos;
    for (size_t k = 0; k < campo_.size(); ++k) {
        const db::Value& valor = valores[size_t(campo_[k] + desplazamiento)];
        if (const QHash<QString, QString>* nombres = nombres_[k])
            textos << (valor.isNull() ? QString() : nombres->value(claveCodigo(valor)));
        else if (k == 0)
            textos << textoValor(valor);
        else
            textos << textoColumna(columnas_[qsizetype(k)].titulo, valor);
    }
    return textos;
}

void ModeloVista::leerBloque(int fila) const
{
    const int primera = fila - fila % kFilasPorBloque;
    const int ultima = std::min(filas_, primera + kFilasPorBloque);
    std::vector<qint64> claves;
    db::ValueList parametros;
    QStringList marcas;
    for (int f = primera; f < ultima; ++f) {
        fichas_.setAbsolutePosition(f);
        claves.push_back(fichas_.bookmark().key);
        parametros.push_back(db::Value(claves.back()));
        marcas << QStringLiteral("?");
    }
    db::Recordset filas = base_->openRecordset(QStringLiteral("SELECT rowid AS Clave, * FROM ") + tabla_
                                                   + QStringLiteral(" WHERE rowid IN (") + marcas.join(QLatin1Char(','))
                                                   + QLatin1Char(')'),
                                               db::RecordsetType::Snapshot, parametros);
    QHash<qint64, QStringList> leidas;
    for (; !filas.eof(); filas.moveNext()) {
        const db::ValueList valores = filas.rowAt(filas.absolutePosition());
        leidas.insert(valores[0].toInt64(), formatear(valores, 1));
    }
    if (cache_.size() + kFilasPorBloque > kFilasEnCache)
        cache_.clear();
    for (int f = primera; f < ultima; ++f)
        // A card deleted since the keys were read shows empty.
        cache_.insert(f, leidas.value(claves[size_t(f - primera)], QStringList()));
}

const QStringList& ModeloVista::textos(int fila) const
{
    auto it = cache_.constFind(fila);
    if (it != cache_.constEnd())
        return it.value();
    if (!directo_) {
        leerBloque(fila);
        return cache_.find(fila).value();
    }
    if (cache_.size() >= kFilasEnCache)
        cache_.clear();
    return cache_.insert(fila, formatear(fichas_.rowAt(fila), 0)).value();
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
