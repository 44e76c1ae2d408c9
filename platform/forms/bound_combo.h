#pragma once
#include "platform/db/recordset.h"
#include "platform/forms/field_text.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QComboBox;

namespace forms {

class DataControl;

// A data-bound combo box: its list holds one field of a record set's rows (the list field),
// and each item carries the value of another field (the bound column, by default the list
// field itself). Bind it to a field of another set with Binding::bind(BoundCombo*, field).
// Reading the rows again is no choice: the chosen item stays chosen when it is still listed,
// else none is, and chosenChanged() is not emitted either way.
class BoundCombo : public QObject, private db::RecordsetListener {
    Q_OBJECT
public:
    explicit BoundCombo(QComboBox* box, QObject* parent = nullptr);
    ~BoundCombo() override;

    QComboBox* box() const;

    // Fills the list from the rows, in the set's order. The list follows the set when it is
    // read again (Requery); rows changed through other sets show after refill().
    void setRowSource(const db::Recordset& rows, const QString& listField, const QString& boundColumn = {},
                      FieldFormat format = {});
    // The same from a data control, following the set it shows.
    void setRowSource(DataControl* control, const QString& listField, const QString& boundColumn = {},
                      FieldFormat format = {});
    void refill();

    db::Value boundValue() const;               // of the chosen item; Null without one
    void setBoundValue(const db::Value& value); // chooses the first item with that value
    int count() const;

signals:
    // Another item (or none) was chosen, by the user or by the program.
    void chosenChanged();

private:
    void reset(db::Recordset&) override;
    void attach(const db::Recordset& rows);

    QPointer<QComboBox> box_;
    db::Recordset rows_;
    QString listField_;
    QString boundColumn_;
    FieldFormat format_;
    std::vector<db::Value> values_;
    bool refilling_ = false;
};

} // namespace forms
