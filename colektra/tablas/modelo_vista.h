#pragma once
#include "colektra/tablas/vistas.h"
#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

namespace colektra {

// The rows of a collection's view for the table view: the collection's cards under its
// filter, each shown with the names of its lookup codes. Only the rows a view asks for are
// read from the database, a block at a time (the lookup tables, which are small, are read
// whole), so a collection of a hundred thousand cards shows its first screen at once.
// Without a filter the rows come from the table page by page; with one, its cards are
// picked and ordered in one pass and their rows read by key as they are shown.
class ModeloVista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloVista(QObject* parent = nullptr);

    // Reads the collection `tipo` under `filtro`. Throws db::Error; the model is then empty.
    void cargar(db::Database& base, QChar tipo, const db::Selection& filtro);
    void vaciar();

    // The card of a row: its key in the collection's table (the row id).
    db::Bookmark marca(int fila);
    // The row of a card of the collection's table; -1 when the rows do not hold it.
    int fila(const db::Bookmark& marca);
    QString texto(int fila, int columna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList& textos(int fila) const;
    void leerBloque(int fila) const;
    QStringList formatear(const db::ValueList& valores, int desplazamiento) const;

    QList<ColumnaVista> columnas_;
    std::vector<int> campo_;                          // per column: the card field read
    std::vector<const QHash<QString, QString>*> nombres_; // per column: lookup names, or null
    QHash<QString, QHash<QString, QString>> consultas_;    // lookup table -> code -> name
    db::Database* base_ = nullptr;
    QString tabla_;
    // The cards in their order: the table itself (directo_), or the filter's keys.
    mutable db::Recordset fichas_;
    bool directo_ = true;
    int filas_ = 0;
    mutable QHash<int, QStringList> cache_;
};

} // namespace colektra
