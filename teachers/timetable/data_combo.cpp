/*
 * Reads one field of a query's rows into a list, and shows names in a combo box that keeps its own
 * copy of the chosen name and raises Change only when that copy really changes.
 */
#include "teachers/timetable/data_combo.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QSignalBlocker>

namespace teachers {

void DataControl::Refresh(const QString& listField)
{
    rows_.clear();
    // rows_ is emptied first, so a failing open or query leaves it empty.
    db::Database database = db::Database::open(DatabaseName);
    db::Recordset rs = database.openRecordset(RecordSource, db::RecordsetType::Snapshot, Parameters);
    const int field = rs.fieldIndex(listField);
    if (field < 0)
        db::raise(db::UnknownField, listField);
    for (; !rs.eof(); rs.moveNext())
        rows_ << rs.value(field).toString();
}

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::currentIndexChanged, this, &DataCombo::indexChanged);
}

void DataCombo::indexChanged(int index)
{
    const QString now = index >= 0 ? itemText(index) : QString();
    if (now == text_)
        return;
    text_ = now;
    emit Change();
}

void DataCombo::setText(const QString& name)
{
    int index = -1;
    if (!name.isEmpty()) {
        index = findText(name, Qt::MatchExactly);
        // Falls back to a case-insensitive match, so "math" finds "Math" when no exact entry
        // exists.
        if (index < 0)
            index = findText(name, Qt::MatchFixedString);
    }
    setCurrentIndex(index);
    indexChanged(index);
}

void DataCombo::setList(const QStringList& names)
{
    {
        // Signals are blocked while the list is rebuilt, so clear() raises nothing; the single
        // check after the block reports a lost name once.
        const QSignalBlocker block(this);
        clear();
        addItems(names);
        setCurrentIndex(text_.isEmpty() ? -1 : int(names.indexOf(text_)));
    }
    indexChanged(currentIndex());
}

QStringList DataCombo::list() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

} // namespace teachers
