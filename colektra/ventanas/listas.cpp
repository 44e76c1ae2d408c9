/*
 * Gives the program's report lists their shared look and behaviour. EstiloLista sets a tree view
 * up as a flat, read-only grid. OrdenarLista sorts on header clicks and keeps the last order as a
 * property of the list itself. SeleccionarElemento finds and selects a row by its first-column
 * text.
 */
#include "colektra/ventanas/listas.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace colektra {

namespace {

// The dynamic property under which each list remembers its last sort order.
const char* const kOrden = "colektraOrden";

// Draws the grid lines of a report list under each cell.
class DelegadoRejilla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The lines are drawn after the normal cell, at its bottom and right edges, so
        // neighbouring cells join into a grid.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

void EstiloLista(QTreeView* lista)
{
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setRootIsDecorated(false);
    lista->setItemsExpandable(false);
    lista->setUniformRowHeights(true);
    // The delegate is parented to the list, so it is deleted together with the list.
    lista->setItemDelegate(new DelegadoRejilla(lista));
    lista->header()->setSectionsMovable(true);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setAllColumnsShowFocus(true);
}

void OrdenarLista(QTreeWidget* lista, int columna)
{
    const QVariant antes = lista->property(kOrden);
    const Qt::SortOrder orden
        = (!antes.isValid() || antes.toInt() == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    lista->setProperty(kOrden, int(orden));
    lista->setSortingEnabled(true);
    lista->sortByColumn(columna, orden);
}

void SeleccionarElemento(QTreeWidget* lista, const QString& texto)
{
    lista->clearSelection();
    // Only column 0 is searched, for the whole text with case counted.
    const QList<QTreeWidgetItem*> encontrados = lista->findItems(texto, Qt::MatchExactly | Qt::MatchCaseSensitive, 0);
    if (encontrados.isEmpty()) {
        // NoUpdate drops the current row without touching the selection, which was already
        // cleared.
        lista->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        return;
    }
    QTreeWidgetItem* fila = encontrados.first();
    lista->scrollToItem(fila);
    lista->setCurrentItem(fila, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista->setFocus();
}

} // namespace colektra
