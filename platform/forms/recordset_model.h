#pragma once
#include "platform/db/recordset.h"
#include "platform/forms/field_text.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <deque>

class QAbstractItemView;

namespace forms {

class DataControl;

// A table model over a record set for data-bound grids. Rows are read only when a view
// asks for them (a small cache keeps the last few hundred), so a set of 100,000 rows shows
// its first screen at once. Editing, where allowed, writes the cell into the row at once
// (Edit, the value, Update); a failure is shown with "Error:", number and description.
// The rows follow the set's count as it reads on after a change elsewhere: rows inserted
// or removed where the set tells, after the view's read of a row when it told during one.
class RecordsetModel : public QAbstractTableModel, private db::RecordsetListener {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption; // empty: the field's name
        FieldFormat format;
    };

    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    void setRecordset(const db::Recordset& recordset);
    void setDataControl(DataControl* control); // follows the set the control shows
    db::Recordset recordset() const { return recordset_; }

    void setColumns(const QList<Column>& columns); // default: every field, captioned by its name
    QList<Column> columns() const { return columns_; }
    void setEditable(bool editable);

    // Keeps a view's current row and the record set's current row together.
    void followCurrentRow(QAbstractItemView* view);

    int rowsRead() const { return rowsRead_; } // rows fetched from the set so far

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void moved(db::Recordset&) override;
    void rowInserted(db::Recordset&, int position) override;
    void rowRemoved(db::Recordset&, int position) override;
    void rowChanged(db::Recordset&, int position) override;
    void reset(db::Recordset&) override;
    void changedElsewhere(db::Recordset&, int position, int count) override;

    const db::ValueList* row(int r) const; // nullptr when the row was deleted
    void lookAtFile() const;
    void resolveColumns();
    void syncViews();
    void dropCache() const;
    // Takes the set's count again (and the columns' fields), dropping the rows read and the
    // counts told.
    void resetRows(bool columnsToo);
    // The set's counts told and not yet shown as rows inserted or removed: each `count`
    // rows more (fewer) at `position`, in the set's positions after those before it.
    struct Shift {
        int position;
        int count;
    };
    void applyShifts();
    int setPosition(int row) const; // the set's position of a row as the views know it; -1: gone

    db::Recordset recordset_;
    QList<Column> columns_;
    bool defaultColumns_ = true;
    std::vector<int> fieldIndex_; // per column
    int count_ = 0;
    bool editable_ = false;
    mutable QHash<int, db::ValueList> cache_;
    mutable std::deque<int> cacheOrder_;
    mutable QHash<int, bool> deleted_; // rows the set could not give: true when deleted
    mutable int rowsRead_ = 0;
    QList<QPointer<QAbstractItemView>> views_;
    bool syncing_ = false;
    std::vector<Shift> shifts_;
    mutable bool reading_ = false; // a row is being read from the set for a view
    mutable bool looked_ = false;  // the set looked at the file in this turn of the event loop
    bool shiftsQueued_ = false;
    bool resetting_ = false;
};

} // namespace forms
