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
// filter, each shown with the names of its lookup codes. Rows are read from the database
// a page at a time in the view's order (the lookup tables, which are small, are read whole),
// so the first screen costs only the rows read up to it. Without a filter the number of
// rows is known at once; with one, the rows grow as the list is scrolled to its end
// (canFetchMore / fetchMore), and a card selected further on brings the rows up to it.
class ModeloVista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloVista(QObject* parent = nullptr);

    // Reads the collection `tipo` under `filtro`. Throws db::Error; the model is then empty.
    void cargar(db::Database& base, QChar tipo, const db::Selection& filtro);
    void vaciar();

    // The card of a row: its key in the collection's table (the row id).
    db::Bookmark marca(int fila);
    // The row of a card under the filter, reading on to it; -1 when the filter leaves it out.
    int fila(const db::Bookmark& marca);
    QString texto(int fila, int columna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Reading more rows failed; the list stays as it was read so far.
    void lecturaFallida(int numero, const QString& descripcion);

private:
    const QStringList& textos(int fila) const;
    QStringList formatear(const db::ValueList& valores) const;
    void mostrarHasta(int filas);

    QList<ColumnaVista> columnas_;
    std::vector<int> campo_;                              // per column: the card field read
    std::vector<const QHash<QString, QString>*> nombres_; // per column: lookup names, or null
    QHash<QString, QHash<QString, QString>> consultas_;   // lookup table -> code -> name
    // The cards in the view's order, read in pages as positions are reached.
    mutable db::Recordset fichas_;
    int filas_ = 0;        // rows shown
    bool completa_ = true; // the rows shown are all the filter keeps
    bool insertando_ = false;
    mutable QHash<int, QStringList> cache_;
};

} // namespace colektra
