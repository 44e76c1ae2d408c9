#pragma once
#include "platform/db/recordset.h"
#include "platform/forms/field_text.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class Error;
}

namespace forms {

class BoundCombo;

// Binds boxes to fields of a record set, as the old bound controls were:
// - moving the set shows the current row in the boxes (empty boxes without one);
// - AddNew empties them (fields show their defaults), CancelUpdate shows the row again;
// - Update stores what the boxes hold into the row being added or edited;
// - text typed into the boxes (or put there by the window) is stored into the row when the
//   set moves to another row or the watched window closes, unless the window stored the
//   row itself (Update) or dropped the typing (discard()).
// Line edits with an input mask serve as masked edits.
class Binding : public QObject, private db::RecordsetListener {
    Q_OBJECT
public:
    explicit Binding(QObject* parent = nullptr);
    ~Binding() override;

    void setRecordset(const db::Recordset& recordset); // stores pending typing into the old set first
    db::Recordset recordset() const { return recordset_; }

    void bind(QLineEdit* box, const QString& field, FieldFormat format = {});
    void bind(QPlainTextEdit* box, const QString& field); // a text of several lines
    void bind(QCheckBox* box, const QString& field);
    void bind(QComboBox* box, const QString& field);    // stores the box's text
    void bind(BoundCombo* combo, const QString& field); // stores the chosen item's bound value
    void bind(QLabel* label, const QString& field, FieldFormat format = {});
    void unbind(QObject* box);

    void show();          // shows the current row (the edit buffer while adding or editing)
    bool isDirty() const; // some box changed since it was last shown
    void store();         // stores changed boxes into the row: Edit (when needed) and Update
    void discard();       // drops what was typed and shows the row again

    // Stores pending typing when the window closes. When that fails the error is passed to
    // the handler (default: a message box with "Error:", number and description) and the
    // window stays open, so nothing typed is lost.
    void watchClose(QWidget* window);
    void setErrorHandler(std::function<void(const db::Error&)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound;
    void aboutToMove(db::Recordset&) override;
    void moved(db::Recordset&) override;
    void aboutToUpdate(db::Recordset&) override;
    void editModeChanged(db::Recordset&) override;
    void rowChanged(db::Recordset&, int position) override;
    void reset(db::Recordset&) override;

    void add(Bound bound);
    void showBox(Bound& b, const db::Value& value, bool known);
    db::Value boxValue(const Bound& b) const;
    void writeBoxes();
    void markDirty(QObject* box);
    void clearDirty();

    db::Recordset recordset_;
    std::vector<Bound> bound_;
    bool showing_ = false;
    bool storing_ = false;
    db::EditMode lastMode_ = db::EditMode::None;
    std::vector<QPointer<QWidget>> windows_;
    std::function<void(const db::Error&)> errorHandler_;
};

} // namespace forms
