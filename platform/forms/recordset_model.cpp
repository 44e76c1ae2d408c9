#include "platform/forms/recordset_model.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace forms {

namespace {
constexpr int kCacheRows = 512;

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

RecordsetModel::~RecordsetModel() { recordset_.removeListener(this); }

void RecordsetModel::setRecordset(const db::Recordset& recordset)
{
    beginResetModel();
    recordset_.removeListener(this);
    recordset_ = recordset;
    if (recordset_.isOpen())
        recordset_.addListener(this);
    cache_.clear();
    cacheOrder_.clear();
    deleted_.clear();
    count_ = recordset_.isOpen() ? recordset_.recordCount() : 0;
    resolveColumns();
    endResetModel();
    syncViews();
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
    fieldIndex_.assign(size_t(columns_.size()), -1);
    if (!recordset_.isOpen())
        return;
    for (int c = 0; c < columns_.size(); ++c) {
        fieldIndex_[size_t(c)] = recordset_.fieldIndex(columns_[c].field);
        if (fieldIndex_[size_t(c)] < 0)
            db::raise(db::ItemNotFound, columns_[c].field);
    }
}

void RecordsetModel::setEditable(bool editable) { editable_ = editable; }

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

const db::ValueList* RecordsetModel::row(int r) const
{
    auto it = cache_.constFind(r);
    if (it != cache_.constEnd())
        return &it.value();
    if (deleted_.contains(r))
        return nullptr;
    db::ValueList values;
    try {
        values = recordset_.rowAt(r);
        ++rowsRead_;
    } catch (const db::Error&) {
        deleted_.insert(r, true);
        return nullptr;
    }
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
    const int field = fieldIndex_[size_t(index.column())];
    const db::FieldInfo& info = recordset_.fieldInfo(field);
    if (role == Qt::TextAlignmentRole)
        return isNumber(info.type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    const db::ValueList* values = row(index.row());
    if (!values)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("#Eliminado")) : QVariant();
    const db::Value& v = (*values)[size_t(field)];
    const Column& column = columns_[index.column()];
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
    if (info.type == db::FieldType::Boolean && !columns_[index.column()].format.format)
        f |= writable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    else if (writable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int field = fieldIndex_[size_t(index.column())];
    const db::FieldInfo& info = recordset_.fieldInfo(field);
    db::Value v;
    if (role == Qt::CheckStateRole)
        v = db::Value(value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        v = parseText(columns_[index.column()].format, value.toString(), info.type);
    else
        return false;
    try {
        // Leaving a row being added stores or drops it, as any move does.
        if (recordset_.absolutePosition() != index.row() || recordset_.editMode() == db::EditMode::Adding)
            recordset_.setAbsolutePosition(index.row());
        if (recordset_.editMode() != db::EditMode::Editing)
            recordset_.edit();
        recordset_.setValue(field, v);
        recordset_.update();
    } catch (const db::Error& e) {
        if (recordset_.isOpen() && recordset_.editMode() != db::EditMode::None)
            recordset_.cancelUpdate();
        MsgBox(e.message(), vbOKOnly + vbExclamation);
        return false;
    }
    return true;
}

void RecordsetModel::followCurrentRow(QAbstractItemView* view)
{
    views_.append(view);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, view](const QModelIndex& current) {
                if (syncing_ || !current.isValid() || !recordset_.isOpen())
                    return;
                if (recordset_.absolutePosition() == current.row())
                    return;
                try {
                    recordset_.setAbsolutePosition(current.row());
                } catch (const db::Error& e) {
                    // The boxes could not store what was typed: stay on the row.
                    MsgBox(e.message(), vbOKOnly + vbExclamation);
                    syncViews();
                }
                Q_UNUSED(view);
            });
    syncViews();
}

void RecordsetModel::syncViews()
{
    if (!recordset_.isOpen())
        return;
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

void RecordsetModel::moved(db::Recordset&) { syncViews(); }

void RecordsetModel::rowInserted(db::Recordset&, int position)
{
    beginInsertRows({}, position, position);
    ++count_;
    endInsertRows();
}

void RecordsetModel::rowRemoved(db::Recordset&, int position)
{
    beginRemoveRows({}, position, position);
    --count_;
    cache_.clear();
    cacheOrder_.clear();
    deleted_.clear();
    endRemoveRows();
}

void RecordsetModel::rowChanged(db::Recordset&, int position)
{
    cache_.remove(position);
    deleted_.remove(position);
    emit dataChanged(index(position, 0), index(position, std::max(0, int(columns_.size()) - 1)));
}

void RecordsetModel::reset(db::Recordset& rs)
{
    beginResetModel();
    cache_.clear();
    cacheOrder_.clear();
    deleted_.clear();
    count_ = rs.isOpen() ? rs.recordCount() : 0;
    endResetModel();
}

} // namespace forms
