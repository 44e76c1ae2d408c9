/*
 * Shows and edits a document's LINEAS2 rows in a table. LineGridModel keeps an open recordset of
 * the key's rows beside a vector holding the same rows in the same order, and it writes each typed
 * cell to its record before updating the vector and notifying the view. setData reads the text by
 * column kind and checks with lineOverflow that the line and document totals still fit, then calls
 * storeLine; every refusal goes out through refused. LineGridDelegate paints a "..." button in the
 * current CODIGO cell and turns a left click on it into buttonClicked, and LineGrid turns Enter
 * and Delete outside editing into signals.
 */
#include "zentrafix/billing/line_grid.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/billing/line_entry.h"
#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/core/typed_number.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace zentrafix {

using runtime::Currency;
using Type = LineColumn::Type;

namespace {

// These three helpers map a column's field name to the member it edits. nullptr for any other name
// lets callers try the next kind; a field in none of them shows empty and is never stored.
std::optional<double>* numberField(EditedLine& line, const QString& field)
{
    if (field == QLatin1String("IVA"))
        return &line.IVA;
    if (field == QLatin1String("CANTIDAD"))
        return &line.CANTIDAD;
    if (field == QLatin1String("DESCEUNTO"))
        return &line.DESCEUNTO;
    return nullptr;
}

std::optional<Currency>* moneyField(EditedLine& line, const QString& field)
{
    if (field == QLatin1String("NETO"))
        return &line.NETO;
    if (field == QLatin1String("PU"))
        return &line.PU;
    if (field == QLatin1String("PT"))
        return &line.PT;
    return nullptr;
}

QString* textField(EditedLine& line, const QString& field)
{
    if (field == QLatin1String("CODIGO"))
        return &line.CODIGO;
    if (field == QLatin1String("DESCRIPCION"))
        return &line.DESCRIPCION;
    return nullptr;
}

} // namespace

// ---- model ------------------------------------------------------------------------------

LineGridModel::LineGridModel(const EditorProfile& profile, QObject* parent)
    : QAbstractTableModel(parent), profile_(profile)
{}

void LineGridModel::open(qint64 key)
{
    beginResetModel();
    key_ = key;
    lines_.clear();
    rows_ = db::Recordset();
    try {
        if (key_ > 0) {
            // Rows are read into lines_ by absolute position, so model row i is record i of rows_;
            // storeLine and removeLine rely on that alignment.
            rows_ = Program::instance().datos().openRecordset(QStringLiteral("LINEAS2"),
                                                              db::eq(QStringLiteral("NUMEROREAL"), key_));
            const int n = rows_.recordCount();
            lines_.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                rows_.setAbsolutePosition(i);
                lines_.push_back(lineFromRecord(rows_));
            }
        }
    } catch (const db::Error& e) {
        // After a read failure the grid shows no lines and rows_ is a fresh recordset, so
        // storeLine and removeLine return false until an open succeeds.
        lines_.clear();
        rows_ = db::Recordset();
        emit refused(e.message());
    }
    endResetModel();
}

void LineGridModel::setAddingRows(bool on)
{
    if (on == adding_)
        return;
    // The blank row always sits at index lineCount(), after every stored line.
    const int row = lineCount();
    if (on) {
        beginInsertRows({}, row, row);
        adding_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        adding_ = false;
        endRemoveRows();
    }
}

EditedLine LineGridModel::line(int row) const
{
    if (row >= 0 && row < lineCount())
        return lines_[size_t(row)];
    return {};
}

bool LineGridModel::storeLine(int row, const EditedLine& line)
{
    // row may equal lineCount(), which appends a new record. The key must have been reserved
    // (positive) and the recordset must be open.
    if (key_ <= 0 || row < 0 || row > lineCount() || !rows_.isOpen())
        return false;
    try {
        if (row == lineCount()) {
            rows_.addNew();
            rows_.setValue(QStringLiteral("NUMEROREAL"), key_);
            writeLineFields(rows_, line);
            rows_.update();
            // While the blank row is shown, the new line takes its index and a fresh blank row is
            // inserted after it. For example, with 3 lines and adding on, row 3 is stored, row 4
            // is inserted and row 3 is repainted; without adding, row 3 is simply inserted.
            const int inserted = adding_ ? row + 1 : row;
            beginInsertRows({}, inserted, inserted);
            lines_.push_back(line);
            endInsertRows();
            if (adding_)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        } else {
            rows_.setAbsolutePosition(row);
            rows_.edit();
            writeLineFields(rows_, line);
            rows_.update();
            lines_[size_t(row)] = line;
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    } catch (const db::Error& e) {
        // lines_ is changed only after update succeeds, so on failure the model still shows the
        // cell's previous value.
        cancelPendingEdit(rows_);
        emit refused(e.message());
        return false;
    }
    return true;
}

bool LineGridModel::removeLine(int row)
{
    if (key_ <= 0 || row < 0 || row >= lineCount() || !rows_.isOpen())
        return false;
    try {
        rows_.setAbsolutePosition(row);
        rows_.remove();
    } catch (const db::Error& e) {
        emit refused(e.message());
        return false;
    }
    // The model row goes only after the record is deleted, which keeps lines_ aligned with rows_.
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
    return true;
}

int LineGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lineCount() + (adding_ ? 1 : 0);
}

int LineGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(profile_.columns.size());
}

QString LineGridModel::displayText(const EditedLine& constLine, const LineColumn& column, bool forEditing) const
{
    // The line is copied because the field helpers take a non-const line.
    EditedLine line = constLine;
    if (const QString* text = textField(line, column.field))
        return *text;
    if (const std::optional<double>* number = numberField(line, column.field)) {
        if (!*number)
            return {};
        // The edit role gets plain text without the display pattern, so the editor opens on text
        // that readNumber or readAmount can read back.
        return column.pattern.isEmpty() || forEditing ? plainText(**number) : amountText(**number, column.pattern);
    }
    if (const std::optional<Currency>* money = moneyField(line, column.field)) {
        if (!*money)
            return {};
        return column.pattern.isEmpty() || forEditing ? plainText(**money) : amountText(**money, column.pattern);
    }
    return {};
}

bool LineGridModel::readCell(EditedLine& line, const LineColumn& column, const QString& typed) const
{
    if (QString* text = textField(line, column.field)) {
        *text = column.maxLength > 0 ? typed.left(column.maxLength) : typed;
        return true;
    }
    if (std::optional<double>* number = numberField(line, column.field)) {
        // An empty cell clears the value instead of being refused.
        if (typed.trimmed().isEmpty()) {
            number->reset();
            return true;
        }
        const std::optional<double> v = readNumber(typed, 0.0);
        if (!v) {
            emit refused(QStringLiteral("«%1» no es un número válido en %2").arg(typed, column.caption));
            return false;
        }
        *number = v;
        return true;
    }
    if (std::optional<Currency>* money = moneyField(line, column.field)) {
        if (typed.trimmed().isEmpty()) {
            money->reset();
            return true;
        }
        const std::optional<Currency> v = readAmount(typed, Currency());
        if (!v) {
            emit refused(unreadableAmountMessage(typed, QStringLiteral("en ") + column.caption));
            return false;
        }
        *money = v;
        return true;
    }
    return false;
}

QVariant LineGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const LineColumn& column = profile_.columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The blank row shows empty in every column.
        if (index.row() >= lineCount())
            return QString();
        return displayText(lines_[size_t(index.row())], column, role == Qt::EditRole);
    case Qt::TextAlignmentRole:
        return column.type == Type::Text ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                         : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return profile_.columns[section].caption;
    // The vertical header is blank for stored lines and shows "*" on the blank row.
    if (orientation == Qt::Vertical)
        return section < lineCount() ? QVariant(QString()) : QVariant(QStringLiteral("*"));
    return {};
}

Qt::ItemFlags LineGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool LineGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= columnCount())
        return false;
    const int row = index.row();
    if (row > lineCount() || (row == lineCount() && !adding_))
        return false;
    const QString typed = value.toString();
    // Leaving the new row blank stores nothing, so no empty LINEAS2 record is added.
    if (row == lineCount() && typed.trimmed().isEmpty())
        return false; // nothing typed into the blank row
    const LineColumn& column = profile_.columns[index.column()];
    EditedLine line = this->line(row);
    if (!readCell(line, column, typed))
        return false;
    // Columns of type Text skip the range check.
    if (column.type != Type::Text) {
        TotalsInput terms;
        // Without terms_, the check uses a default TotalsInput with only the profile's kind set.
        if (terms_)
            terms = terms_();
        else
            terms.kind = profile_.kind;
        // lineOverflow recomputes its own copy, so the line stored below holds the typed value
        // without PU and PT recomputed.
        const LineOverflow overflow = lineOverflow(lines_, size_t(row), line, recomputesLine(column.field), terms);
        if (overflow != LineOverflow::None) {
            emit refused(QStringLiteral("Con «%1» en %2, %3").arg(typed, column.caption, lineOverflowReason(overflow)));
            return false;
        }
    }
    return storeLine(row, line);
}

// ---- delegate -----------------------------------------------------------------------------

LineGridDelegate::LineGridDelegate(const EditorProfile& profile, QTableView* view)
    : QStyledItemDelegate(view), profile_(profile), view_(view)
{}

QRect LineGridDelegate::buttonRect(const QRect& cell)
{
    // The button is a square whose side is the cell height minus 2, with a minimum of 12, placed
    // at the right edge and centred vertically. For example, a 22-pixel-high cell gives a 20-pixel
    // square ending at the cell's right edge.
    const int side = qMax(12, cell.height() - 2);
    return QRect(cell.right() - side, cell.top() + (cell.height() - side) / 2, side, side);
}

bool LineGridDelegate::hasButton(const QModelIndex& index) const
{
    // Only the current cell of the CODIGO column in an enabled view has a button, and paint and
    // editorEvent both use this test so they agree.
    return view_->isEnabled() && index.isValid() && index == view_->currentIndex()
        && index.column() == profile_.columnOf(QStringLiteral("CODIGO"));
}

void LineGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!hasButton(index))
        return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    view_->style()->drawControl(QStyle::CE_PushButton, &button, painter, view_);
}

QWidget* LineGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // An index outside the profile's columns gets the plain editor with no length limit.
        if (index.column() >= 0 && index.column() < profile_.columns.size()) {
            const LineColumn& column = profile_.columns[index.column()];
            if (column.maxLength > 0)
                box->setMaxLength(column.maxLength);
        }
    }
    return editor;
}

bool LineGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
         || event->type() == QEvent::MouseButtonDblClick)
        && hasButton(index)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Press and double-click on the button are consumed so they do not start editing; only the
        // release emits buttonClicked.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonRelease)
                emit buttonClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- view ---------------------------------------------------------------------------------

LineGrid::LineGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void LineGrid::keyPressEvent(QKeyEvent* e)
{
    // While a cell is being edited, Enter goes to the editor instead; closeEditor reports it once
    // the cell is committed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
        e->accept();
        emit enterPressed();
        return;
    }
    // The keypad modifier is ignored so the keypad's Del key also counts; any other modifier lets
    // the key reach the table.
    if (e->key() == Qt::Key_Delete && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && state() != QAbstractItemView::EditingState) {
        e->accept();
        emit deletePressed();
        return;
    }
    QTableView::keyPressEvent(e);
}

void LineGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // The base class closes the editor first, and Qt's delegate commits the data before closing
    // with SubmitModelCache on Enter, so setData has run before enterPressed.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit enterPressed();
}

} // namespace zentrafix
