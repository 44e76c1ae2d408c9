/*
 * Presents an open db::Recordset as a Qt table model for grid views, reading rows on demand
 * through a bounded cache and keeping each followed view's current row in step with the set's
 * position. The model is a listener of the set: the set's own moves, inserts, removals and changes
 * arrive through moved, rowInserted, rowRemoved and rowChanged. Changes found in the file, made by
 * another copy of the program, arrive through changedElsewhere as Shift records. Shifts recorded
 * while a row is read wait until the view is done; in between, setPosition translates view rows to
 * set positions. Edits go back through the set's edit and update, and errors are shown in a
 * message box.
 */
#include "platform/forms/recordset_model.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScopeGuard>

namespace forms {

namespace {
// At most this many rows stay read; the row read longest ago is dropped first.
constexpr int kCacheRows = 512;

// Number fields are right-aligned in the grid.
bool isNumber(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double: return true;
    default: return false;
    }
}
} // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Unregisters so that the set no longer calls back into a destroyed model.
RecordsetModel::~RecordsetModel() { recordset_.removeListener(this); }

void RecordsetModel::setRecordset(const db::Recordset& recordset)
{
    // Stops listening to the old set before replacing it; a closed set gets no listener.
    recordset_.removeListener(this);
    recordset_ = recordset;
    if (recordset_.isOpen())
        recordset_.addListener(this);
    // Columns are resolved again because the new set may have other fields; syncViews then moves
    // the views to the set's current row.
    resetRows(true);
    syncViews();
}

void RecordsetModel::resetRows(bool columnsToo)
{
    beginResetModel();
    // While resetting_ is set, changedElsewhere ignores what the set reports. The guard ends the
    // reset even when resolveColumns raises.
    resetting_ = true;
    const auto done = qScopeGuard([this] {
        resetting_ = false;
        endResetModel();
    });
    dropCache();
    // Pending shifts are dropped because the count taken next already includes them.
    shifts_.clear();
    count_ = recordset_.isOpen() ? recordset_.recordCount() : 0;
    if (columnsToo)
        resolveColumns();
}

void RecordsetModel::setDataControl(DataControl* control)
{
    setRecordset(control->recordset());
    connect(control, &DataControl::recordsetChanged, this, [this, control] { setRecordset(control->recordset()); });
}

void RecordsetModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    columns_ = columns;
    // An empty list means one column per field of the set, in the set's order, rebuilt with each
    // new set.
    defaultColumns_ = columns.isEmpty();
    resolveColumns();
    endResetModel();
}

void RecordsetModel::resolveColumns()
{
    if (defaultColumns_) {
        columns_.clear();
        if (recordset_.isOpen())
            for (const QString& name : recordset_.fieldNames())
                columns_.append(Column{name, QString(), {}});
    }
    // Each column's field index, -1 until found; a closed set leaves them all at -1.
    fieldIndex_.assign(size_t(columns_.size()), -1);
    if (!recordset_.isOpen())
        return;
    for (int c = 0; c < columns_.size(); ++c) {
        fieldIndex_[size_t(c)] = recordset_.fieldIndex(columns_[c].field);
        // A column naming a field the set lacks raises ItemNotFound with that field's name.
        if (fieldIndex_[size_t(c)] < 0)
            db::raise(db::ItemNotFound, columns_[c].field);
    }
}

void RecordsetModel::setEditable(bool editable) { editable_ = editable; }

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

void RecordsetModel::dropCache() const
{
    cache_.clear();
    cacheOrder_.clear();
    deleted_.clear();
}

// Replays the pending shifts in order. A row at or past a shift's position moves by its count, and
// a row inside a removed range gives -1. With {position 5, count -2}, rows 5 and 6 give -1 and row
// 9 gives 7; with {3, +1}, row 4 gives 5.
int RecordsetModel::setPosition(int row) const
{
    for (const Shift& s : shifts_) {
        if (row < s.position)
            continue;
        if (s.count < 0 && row < s.position - s.count)
            return -1;
        row += s.count;
    }
    return row;
}

void RecordsetModel::lookAtFile() const
{
    // Once each time the view draws: another copy of the program may have written the file.
    // What the set finds is told through changedElsewhere, once the view is done.
    if (looked_ || !recordset_.isOpen())
        return;
    // looked_ blocks further looks until the event loop runs the queued clear, so one paint pass
    // looks at the file once.
    looked_ = true;
    QMetaObject::invokeMethod(
        const_cast<RecordsetModel*>(this), [this] { looked_ = false; }, Qt::QueuedConnection);
    // Makes changedElsewhere, when the look finds changes, queue its shifts instead of moving rows
    // in the middle of painting.
    reading_ = true;
    const auto read = qScopeGuard([this] { reading_ = false; });
    try {
        db::Recordset set = recordset_;
        set.lookAtFile();
    } catch (const db::Error& e) {
        // The file could not be looked at now (locked while another copy writes it): the
        // rows stand as read, and the next draw looks again.
        qWarning("%s", qPrintable(e.message()));
    }
}

// Returns view row r's values from the cache, reading them from the set when absent. Returns null
// when the row cannot be read, and deleted_ then tells whether it was deleted. The pointer holds
// until the cache drops or evicts that row.
const db::ValueList* RecordsetModel::row(int r) const
{
    lookAtFile();
    auto it = cache_.constFind(r);
    if (it != cache_.constEnd())
        return &it.value();
    if (deleted_.contains(r))
        return nullptr;
    db::ValueList values;
    reading_ = true;
    const auto read = qScopeGuard([this] { reading_ = false; });
    try {
        // Reading on, the set may notice a change elsewhere and move its rows: the row is
        // read again where it then stands.
        for (int tries = 0; tries < 3; ++tries) {
            // When a read adds shifts, the position is computed again and the row read again, up
            // to three times; the last read is kept either way.
            const size_t told = shifts_.size();
            values = recordset_.rowAt(setPosition(r));
            if (shifts_.size() == told)
                break;
        }
        ++rowsRead_;
    } catch (const db::Error& e) {
        // A row deleted shows so where it stood; no other failure shows as a row.
        deleted_.insert(r, e.number() == db::RecordDeleted);
        return nullptr;
    }
    // With 512 rows held, reading one more evicts the oldest: after rows 0..511, reading row 600
    // drops row 0.
    if (int(cacheOrder_.size()) >= kCacheRows) {
        cache_.remove(cacheOrder_.front());
        cacheOrder_.pop_front();
    }
    cacheOrder_.push_back(r);
    return &cache_.insert(r, std::move(values)).value();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_ || index.column() >= columns_.size() || !recordset_.isOpen())
        return {};
    // The row's set position lies in a range the pending shifts remove.
    if (!shifts_.empty() && setPosition(index.row()) < 0)
        return {}; // counted away by the set: removed once the view is done
    const int field = fieldIndex_[size_t(index.column())];
    const db::FieldInfo& info = recordset_.fieldInfo(field);
    if (role == Qt::TextAlignmentRole)
        return isNumber(info.type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    const db::ValueList* values = row(index.row());
    if (!values)
        return role == Qt::DisplayRole && deleted_.value(index.row()) ? QVariant(QStringLiteral("#Eliminado"))
                                                                      : QVariant();
    const db::Value& v = (*values)[size_t(field)];
    const Column& column = columns_[index.column()];
    // A yes/no field without its own format shows as a check box with no text.
    if (info.type == db::FieldType::Boolean && !column.format.format) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::CheckStateRole)
        return {};
    return formatValue(column.format, v);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columns_.size())
        return {};
    const Column& c = columns_[section];
    return c.caption.isEmpty() ? c.field : c.caption;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !recordset_.isOpen())
        return f;
    const db::FieldInfo& info = recordset_.fieldInfo(fieldIndex_[size_t(index.column())]);
    const bool writable = editable_ && recordset_.isUpdatable() && info.updatable;
    // Unformatted yes/no cells are checked rather than edited. Writing needs the model editable,
    // the set updatable and the field updatable.
    if (info.type == db::FieldType::Boolean && !columns_[index.column()].format.format)
        f |= writable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    else if (writable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refuses cells that flags does not let the view change, so read-only sets and fields are not
    // written.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int field = fieldIndex_[size_t(index.column())];
    const db::FieldInfo& info = recordset_.fieldInfo(field);
    db::Value v;
    // A check box stores True or False. Typed text goes through the column's parse or parseText's
    // defaults: empty text in a number field becomes Null.
    if (role == Qt::CheckStateRole)
        v = db::Value(value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        v = parseText(columns_[index.column()].format, value.toString(), info.type);
    else
        return false;
    const int row = setPosition(index.row()); // the set's rows may have moved since the view read them
    if (row < 0)
        return false;
    try {
        // Leaving a row being added stores or drops it, as any move does.
        if (recordset_.absolutePosition() != row || recordset_.editMode() == db::EditMode::Adding)
            recordset_.setAbsolutePosition(row);
        if (recordset_.editMode() != db::EditMode::Editing)
            recordset_.edit();
        recordset_.setValue(field, v);
        recordset_.update();
    } catch (const db::Error& e) {
        // Cancels any pending edit so that a failure does not leave the set in edit mode.
        if (recordset_.isOpen() && recordset_.editMode() != db::EditMode::None)
            recordset_.cancelUpdate();
        MsgBox(e.message(), vbOKOnly + vbExclamation);
        return false;
    }
    return true;
}

void RecordsetModel::followCurrentRow(QAbstractItemView* view)
{
    // views_ holds QPointers, so syncViews skips a view that has since been destroyed.
    views_.append(view);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, view](const QModelIndex& current) {
                // syncing_ ignores the row changes syncViews itself makes, so they do not move the
                // set back.
                if (syncing_ || !current.isValid() || !recordset_.isOpen())
                    return;
                // Pending shifts go first, so the view's row and the set's position count the same
                // way.
                applyShifts();
                const int row = view->currentIndex().row();
                if (row < 0 || recordset_.absolutePosition() == row)
                    return;
                try {
                    // The last row is the set's last, also when the set counts its rows
                    // again as it reads there.
                    if (row == count_ - 1)
                        recordset_.moveLast();
                    else
                        recordset_.setAbsolutePosition(row);
                } catch (const db::Error& e) {
                    // The boxes could not store what was typed: stay on the row.
                    MsgBox(e.message(), vbOKOnly + vbExclamation);
                    // Puts the view back on the row the set still stands on.
                    syncViews();
                }
                // Rows the set took or counted again there may have moved it out of sight.
                view->scrollTo(view->currentIndex());
            });
    syncViews();
}

void RecordsetModel::syncViews()
{
    if (!recordset_.isOpen())
        return;
    // A position below 0, no current record, clears each view's current index; otherwise each view
    // keeps its current column on the new row.
    const int r = recordset_.absolutePosition();
    syncing_ = true;
    for (const QPointer<QAbstractItemView>& v : views_) {
        if (!v || !v->selectionModel())
            continue;
        if (r < 0) {
            v->selectionModel()->clearCurrentIndex();
        } else if (v->currentIndex().row() != r) {
            const int column = std::max(0, v->currentIndex().column());
            v->setCurrentIndex(index(r, column));
        }
    }
    syncing_ = false;
}

void RecordsetModel::moved(db::Recordset&)
{
    applyShifts();
    syncViews();
}

void RecordsetModel::rowInserted(db::Recordset&, int position)
{
    // Pending shifts are applied first, so that the position means the same row to the set and the
    // view.
    applyShifts();
    beginInsertRows({}, position, position);
    ++count_;
    endInsertRows();
}

void RecordsetModel::rowRemoved(db::Recordset&, int position)
{
    applyShifts();
    beginRemoveRows({}, position, position);
    --count_;
    // Cached rows are keyed by view row: after a removal every later key is off by one, so the
    // whole cache goes.
    dropCache();
    endRemoveRows();
}

void RecordsetModel::rowChanged(db::Recordset&, int position)
{
    applyShifts();
    // Only this row is read again the next time it is drawn.
    cache_.remove(position);
    deleted_.remove(position);
    emit dataChanged(index(position, 0), index(position, std::max(0, int(columns_.size()) - 1)));
}

// Keeps the columns as resolved; only the rows and the count are taken again.
void RecordsetModel::reset(db::Recordset&) { resetRows(false); }

void RecordsetModel::changedElsewhere(db::Recordset&, int position, int count)
{
    if (resetting_)
        return; // the count is taken afterwards
    // Outside a read the shift is applied at once; during one it waits.
    shifts_.push_back(Shift{position, count});
    if (!reading_) {
        applyShifts();
        return;
    }
    // A view reading a row may be painting: rows move once it is done.
    if (!shiftsQueued_) {
        // A single queued call applies however many shifts arrive during the read.
        shiftsQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                shiftsQueued_ = false;
                applyShifts();
            },
            Qt::QueuedConnection);
    }
}

// Turns each pending shift, in order, into insert or remove notices. With count_ 20, {10, 3}
// inserts view rows 10..12 and makes count_ 23, and {4, -2} removes rows 4 and 5. A shift that
// does not fit the count, such as a removal past the end, resets every row.
void RecordsetModel::applyShifts()
{
    if (shifts_.empty())
        return;
    while (!shifts_.empty()) {
        // The shifts after it stay to be applied, in the positions this one leaves.
        dropCache();
        const Shift s = shifts_.front();
        shifts_.erase(shifts_.begin());
        if (s.count > 0 && s.position <= count_) {
            beginInsertRows({}, s.position, s.position + s.count - 1);
            count_ += s.count;
            endInsertRows();
        } else if (s.count < 0 && s.position - s.count <= count_) {
            beginRemoveRows({}, s.position, s.position - s.count - 1);
            count_ += s.count;
            endRemoveRows();
        } else if (s.count != 0) {
            resetRows(false); // out of step with the set
            return;
        }
    }
    // The rows read before may show new values.
    dropCache();
    // Every cell is announced as changed, since another copy may have altered any row.
    if (count_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(count_ - 1, int(columns_.size()) - 1));
}

} // namespace forms
