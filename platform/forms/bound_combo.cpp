/*
 * Fills a combo box from a record set: one item per row, whose text is the list field formatted,
 * and a parallel values_ vector holding each row's bound column at the same index. boundValue and
 * setBoundValue translate between the current index and values_. refill rebuilds both with signals
 * blocked and refilling_ set, so no chosenChanged is emitted, and it chooses the earlier value
 * again. refill runs when a row source is set, when a data control switches sets and when the set
 * is reset.
 */
#include "platform/forms/bound_combo.h"
#include "platform/db/collation.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace forms {

// Without a parent, the box owns this object, so it is deleted with the box.
BoundCombo::BoundCombo(QComboBox* box, QObject* parent) : QObject(parent ? parent : box), box_(box)
{
    // Every index change, by the user or by code, emits chosenChanged except during refill.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (!refilling_)
            emit chosenChanged();
    });
}

QComboBox* BoundCombo::box() const { return box_; }

BoundCombo::~BoundCombo() { rows_.removeListener(this); }

void BoundCombo::attach(const db::Recordset& rows)
{
    rows_.removeListener(this);
    rows_ = rows;
    if (rows_.isOpen())
        rows_.addListener(this);
}

void BoundCombo::setRowSource(const db::Recordset& rows, const QString& listField, const QString& boundColumn,
                              FieldFormat format)
{
    listField_ = listField;
    // An empty bound column means the list field itself.
    boundColumn_ = boundColumn.isEmpty() ? listField : boundColumn;
    format_ = std::move(format);
    attach(rows);
    refill();
}

void BoundCombo::setRowSource(DataControl* control, const QString& listField, const QString& boundColumn,
                              FieldFormat format)
{
    setRowSource(control->recordset(), listField, boundColumn, std::move(format));
    connect(control, &DataControl::recordsetChanged, this, [this, control] {
        // When the control replaces its set, the combo listens to the new one and lists its rows.
        attach(control->recordset());
        refill();
    });
}

void BoundCombo::refill()
{
    if (!box_)
        return;
    // Read before clear(), which drops the current index.
    const db::Value chosen = boundValue();
    const bool hadChoice = box_->currentIndex() >= 0;
    // The rollback resets refilling_ on every exit, including a throw.
    const QScopedValueRollback<bool> refilling(refilling_, true);
    {
        // Unblocked again when the rows cannot be read.
        const QSignalBlocker blocker(box_.data());
        box_->clear();
        values_.clear();
        if (rows_.isOpen()) {
            const int listIndex = rows_.fieldIndex(listField_);
            const int boundIndex = rows_.fieldIndex(boundColumn_);
            // A missing field throws ItemNotFound and leaves the box empty.
            if (listIndex < 0)
                db::raise(db::ItemNotFound, listField_);
            if (boundIndex < 0)
                db::raise(db::ItemNotFound, boundColumn_);
            const int n = rows_.recordCount();
            for (int i = 0; i < n; ++i) {
                db::ValueList row;
                try {
                    row = rows_.rowAt(i);
                } catch (const db::Error&) {
                    // A skipped row adds neither an item nor a value, so both lists keep the same
                    // length.
                    continue; // a row deleted meanwhile
                }
                box_->addItem(formatValue(format_, row[size_t(listIndex)]));
                values_.push_back(row[size_t(boundIndex)]);
            }
        }
        // Nothing is chosen at first; the old choice is put back below with signals on, and
        // refilling_ still suppresses chosenChanged.
        box_->setCurrentIndex(-1);
    }
    // For example, with a chosen value of 7 still listed, its item is chosen again; if 7 is gone,
    // setBoundValue chooses nothing.
    if (hadChoice)
        setBoundValue(chosen);
}

db::Value BoundCombo::boundValue() const
{
    if (!box_)
        return db::Value();
    const int i = box_->currentIndex();
    if (i < 0 || size_t(i) >= values_.size())
        return db::Value();
    // An editable box whose text was changed by hand no longer names the item.
    if (box_->isEditable() && box_->currentText() != box_->itemText(i))
        return db::Value();
    return values_[size_t(i)];
}

void BoundCombo::setBoundValue(const db::Value& value)
{
    if (!box_)
        return;
    int found = -1;
    for (size_t i = 0; i < values_.size() && found < 0; ++i) {
        const db::Value& v = values_[i];
        if (v == value)
            found = int(i);
        else if (v.kind() == db::Value::Text && value.kind() == db::Value::Text
                 && db::compareText(v.toString(), value.toString()) == 0)
            found = int(i);
        else if (v.isNumeric() && value.isNumeric() && v.toDouble() == value.toDouble())
            found = int(i);
    }
    // found stays -1 without a match, which clears the choice.
    box_->setCurrentIndex(found);
}

int BoundCombo::count() const { return int(values_.size()); }

void BoundCombo::reset(db::Recordset&) { refill(); }

} // namespace forms
