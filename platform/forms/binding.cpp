/*
 * Keeps a list of bound boxes in step with a record set this object listens to. show() copies the
 * current row, or the edit buffer, into every box, and the boxes' change signals mark their
 * entries dirty. store(), or the set's own aboutToUpdate, writes the dirty entries back through
 * setValue. The showing_ flag stops show()'s own writes into the boxes from counting as typing.
 * The storing_ flag keeps store() from running again inside itself and keeps editModeChanged from
 * showing the row again in the middle of a store. Moving the set stores first and shows
 * afterwards, and a watched window that fails to store stays open.
 */
#include "platform/forms/binding.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

// One entry per bound box. box is a guarded pointer, so a destroyed widget reads as null; combo is
// set only for DataCombo; dirty means the box changed since it was last shown.
struct Binding::Bound {
    enum Kind { Line, Lines, Check, Combo, DataCombo, Label } kind;
    QPointer<QObject> box;
    BoundCombo* combo = nullptr;
    QString field;
    FieldFormat format;
    bool dirty = false;
};

Binding::Binding(QObject* parent) : QObject(parent) {}

Binding::~Binding() { recordset_.removeListener(this); }

void Binding::setRecordset(const db::Recordset& recordset)
{
    // Passing the set already attached does nothing, so it neither stores nor shows again.
    if (recordset_.sameAs(recordset))
        return;
    // Typing goes into the old set before it is replaced. If store throws, the old set stays
    // attached.
    store();
    recordset_.removeListener(this);
    recordset_ = recordset;
    if (recordset_.isOpen())
        recordset_.addListener(this);
    // lastMode_ lets editModeChanged tell a return from Adding or Editing apart from a set that
    // was idle already.
    lastMode_ = recordset_.isOpen() ? recordset_.editMode() : db::EditMode::None;
    show();
}

void Binding::add(Bound bound)
{
    // Binding a box again replaces its earlier entry instead of adding a second one, and entries
    // whose widgets are gone are dropped too.
    unbind(bound.box);
    QObject* box = bound.box;
    bound_.push_back(std::move(bound));
    // unbind also removes entries whose guarded pointer is already null, so the entry goes however
    // the pointer reads when destroyed fires.
    connect(box, &QObject::destroyed, this, [this, box] { unbind(box); });
    show();
}

void Binding::bind(QLineEdit* box, const QString& field, FieldFormat format)
{
    add(Bound{Bound::Line, box, nullptr, field, std::move(format)});
    connect(box, &QLineEdit::textChanged, this, [this, box] { markDirty(box); });
}

void Binding::bind(QPlainTextEdit* box, const QString& field)
{
    add(Bound{Bound::Lines, box, nullptr, field, {}});
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { markDirty(box); });
}

void Binding::bind(QCheckBox* box, const QString& field)
{
    add(Bound{Bound::Check, box, nullptr, field, {}});
    connect(box, &QCheckBox::stateChanged, this, [this, box] { markDirty(box); });
}

void Binding::bind(QComboBox* box, const QString& field)
{
    add(Bound{Bound::Combo, box, nullptr, field, {}});
    connect(box, &QComboBox::currentTextChanged, this, [this, box] { markDirty(box); });
}

void Binding::bind(BoundCombo* combo, const QString& field)
{
    QComboBox* box = combo->box();
    add(Bound{Bound::DataCombo, box, combo, field, {}});
    connect(combo, &BoundCombo::chosenChanged, this, [this, box] { markDirty(box); });
}

void Binding::bind(QLabel* label, const QString& field, FieldFormat format)
{
    add(Bound{Bound::Label, label, nullptr, field, std::move(format)});
}

void Binding::unbind(QObject* box)
{
    for (auto it = bound_.begin(); it != bound_.end();) {
        if (it->box == box || it->box.isNull()) {
            // Disconnects every signal from this box to the binding. The change signal and
            // destroyed are among them.
            if (it->box)
                it->box->disconnect(this);
            it = bound_.erase(it);
        } else {
            ++it;
        }
    }
}

// When known is false there is no row, so text boxes empty, the check box clears and combos choose
// nothing. The entry then counts as clean because it matches the row.
void Binding::showBox(Bound& b, const db::Value& v, bool known)
{
    if (!b.box)
        return;
    switch (b.kind) {
    case Bound::Line:
        static_cast<QLineEdit*>(b.box.data())->setText(known ? formatValue(b.format, v) : QString());
        break;
    case Bound::Lines:
        static_cast<QPlainTextEdit*>(b.box.data())->setPlainText(known ? formatValue(b.format, v) : QString());
        break;
    case Bound::Label: static_cast<QLabel*>(b.box.data())->setText(known ? formatValue(b.format, v) : QString()); break;
    case Bound::Check: static_cast<QCheckBox*>(b.box.data())->setChecked(known && v.toBool()); break;
    case Bound::Combo: {
        auto* combo = static_cast<QComboBox*>(b.box.data());
        const QString text = known ? v.toString() : QString();
        // An editable combo takes any text. A fixed list chooses by exact text, and findText gives
        // -1 (nothing chosen) when the text is not listed.
        if (combo->isEditable())
            combo->setCurrentText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
        break;
    }
    case Bound::DataCombo:
        if (known)
            b.combo->setBoundValue(v);
        else
            b.combo->box()->setCurrentIndex(-1);
        break;
    }
    b.dirty = false;
}

void Binding::show()
{
    // The box signals fired by setText and the like reach markDirty while this is set, and they
    // are ignored there.
    showing_ = true;
    const bool open = recordset_.isOpen();
    for (Bound& b : bound_) {
        db::Value v;
        bool known = false;
        if (open) {
            try {
                // While adding or editing, the value is read even with no current row, for example
                // after AddNew on an empty set.
                const bool buffer = recordset_.editMode() != db::EditMode::None;
                if (buffer || (!recordset_.eof() && !recordset_.bof())) {
                    v = recordset_.value(b.field);
                    known = true;
                }
            } catch (const db::Error&) {
                // No current row (or it was deleted): the box shows nothing.
            }
        }
        showBox(b, v, known);
    }
    showing_ = false;
}

bool Binding::isDirty() const
{
    for (const Bound& b : bound_)
        if (b.dirty && b.kind != Bound::Label)
            return true;
    return false;
}

void Binding::markDirty(QObject* box)
{
    // Changes made by show() itself are not typing.
    if (showing_)
        return;
    for (Bound& b : bound_)
        if (b.box == box)
            b.dirty = true;
}

void Binding::clearDirty()
{
    for (Bound& b : bound_)
        b.dirty = false;
}

db::Value Binding::boxValue(const Bound& b) const
{
    // A field the set does not have is parsed as Text.
    const int index = recordset_.fieldIndex(b.field);
    const db::FieldType type = index >= 0 ? recordset_.fieldInfo(index).type : db::FieldType::Text;
    switch (b.kind) {
    case Bound::Line: {
        auto* edit = static_cast<QLineEdit*>(b.box.data());
        return parseText(b.format, edit->text(), type, !edit->inputMask().isEmpty());
    }
    case Bound::Lines: return parseText({}, static_cast<QPlainTextEdit*>(b.box.data())->toPlainText(), type);
    case Bound::Check: return db::Value(static_cast<QCheckBox*>(b.box.data())->isChecked());
    case Bound::Combo: return parseText({}, static_cast<QComboBox*>(b.box.data())->currentText(), type);
    case Bound::DataCombo: return b.combo->boundValue();
    case Bound::Label: break;
    }
    return db::Value();
}

void Binding::writeBoxes()
{
    for (Bound& b : bound_) {
        // Only changed boxes are written, so a field changed elsewhere is not overwritten by a box
        // that merely shows its old value; labels only display.
        if (!b.dirty || !b.box || b.kind == Bound::Label)
            continue;
        recordset_.setValue(b.field, boxValue(b));
    }
}

void Binding::store()
{
    // update() calls back into aboutToUpdate and editModeChanged on this object, and storing_
    // keeps those calls from starting a second store.
    if (storing_ || !recordset_.isOpen() || !isDirty())
        return;
    storing_ = true;
    try {
        if (recordset_.editMode() == db::EditMode::None) {
            // At EOF or BOF there is no row to edit, so the entries stay dirty and nothing typed
            // is dropped.
            if (recordset_.eof() || recordset_.bof()) {
                storing_ = false;
                return; // no row to store into
            }
            // Edit is needed only when idle; while adding or editing, the values go into the
            // buffer already open.
            recordset_.edit();
        }
        writeBoxes();
        recordset_.update(); // aboutToUpdate finds nothing more to write
        clearDirty();
    } catch (...) {
        // The flag is reset before rethrowing so a later store can run. The dirty flags stay set,
        // so the typing can still be stored.
        storing_ = false;
        throw;
    }
    storing_ = false;
}

void Binding::discard()
{
    clearDirty();
    show();
}

void Binding::aboutToMove(db::Recordset&) { store(); }

void Binding::moved(db::Recordset&) { show(); }

void Binding::aboutToUpdate(db::Recordset&)
{
    // When the window calls Update itself, the changed boxes are written into the buffer first and
    // then count as clean.
    writeBoxes();
    clearDirty();
}

void Binding::editModeChanged(db::Recordset& rs)
{
    const db::EditMode mode = rs.editMode();
    const db::EditMode before = lastMode_;
    // The storing_ test skips the Update made by store(), because the boxes already show what was
    // stored.
    lastMode_ = mode;
    // AddNew shows the new row's defaults; CancelUpdate and Update show the row again.
    // Edit keeps what the boxes hold.
    if (mode == db::EditMode::Adding || (mode == db::EditMode::None && before != db::EditMode::None && !storing_))
        show();
}

void Binding::rowChanged(db::Recordset& rs, int position)
{
    // The row is shown again only if it is the one on screen, nothing typed would be overwritten
    // and no edit is open.
    if (!isDirty() && rs.editMode() == db::EditMode::None && position == rs.absolutePosition())
        show();
}

void Binding::reset(db::Recordset&) { show(); }

void Binding::watchClose(QWidget* window)
{
    window->installEventFilter(this);
    windows_.push_back(window);
}

void Binding::setErrorHandler(std::function<void(const db::Error&)> handler) { errorHandler_ = std::move(handler); }

bool Binding::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        for (const QPointer<QWidget>& w : windows_) {
            // Close events of windows that are not watched pass through untouched.
            if (w != watched)
                continue;
            try {
                store();
            } catch (const db::Error& e) {
                if (errorHandler_)
                    errorHandler_(e);
                else
                    MsgBox(e.message(), vbOKOnly + vbExclamation, QString(), qobject_cast<QWidget*>(watched));
                // Ignoring the event and returning true keeps the window open with its boxes still
                // dirty.
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
