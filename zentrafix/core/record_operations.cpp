/*
 * Filters, sorts, re-reads and edit-cancelling for the windows' record sets, each failure shown to
 * the user as a message box. The Recordset forms do the work and the DataControl forms wrap them:
 * they take a copy of the control's set, run the Recordset form on it, and hand the result back
 * with setRecordset only on success. Filter and sort both refuse table-type sets through
 * refuseTable and keep the wait cursor up for the whole operation, so the caller's set is replaced
 * only once the new one exists.
 */
#include "zentrafix/core/record_operations.h"

#include "zentrafix/core/program.h"

#include "platform/db/condition.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace zentrafix {

namespace {

// The hourglass for the life of the object.
class Hourglass {
public:
    // Qt keeps the override cursors on a stack, so each constructor push is matched by exactly one
    // pop in the destructor, whether the scope ends by return or by exception.
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

bool refuseTable(const db::Recordset& rs, const QString& message, QWidget* parent)
{
    // Only an open set of table type is refused; a closed set passes and is left for the caller's
    // operation to handle.
    if (!rs.isOpen() || rs.type() != db::RecordsetType::Table)
        return false;
    QApplication::beep();
    Aviso(message, forms::vbExclamation, parent);
    return true;
}

// A failure shown while the hourglass is up, with the normal pointer over the message.
void showUnderHourglass(const db::Error& e, int style, QWidget* parent)
{
    // Pops the wait cursor so the box shows the normal pointer, then pushes it again so the
    // Hourglass destructor still has its own entry to pop.
    QGuiApplication::restoreOverrideCursor();
    Aviso(e.message(), style, parent);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

bool FILTRO(db::Recordset& rs, const db::Condition& filter, TableRefusal refusal, QWidget* parent)
{
    // The move to the first row comes before the table check, so even a refused set ends up on its
    // first row; an empty or closed set is not moved.
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveFirst();
    if (refuseTable(rs,
                    refusal == TableRefusal::Plus ? QStringLiteral("Imposible filtrar un recordset de tipo+ Table")
                                                  : QStringLiteral("Imposible filtrar un recordset de tipo Table"),
                    parent))
        return false;
    Hourglass hourglass;
    try {
        // The new set is built first and assigned only afterwards, so a throw from filtered()
        // leaves `rs` untouched.
        db::Recordset narrowed = rs.filtered(filter);
        rs = narrowed;
        return true;
    } catch (const db::Error& e) {
        showUnderHourglass(e, forms::vbExclamation, parent);
        return false;
    }
}

void cancelPendingEdit(db::Recordset& rs)
{
    if (rs.isOpen() && rs.editMode() != db::EditMode::None)
        rs.cancelUpdate();
}

bool ORDENA(db::Recordset& rs, const QString& field, QWidget* searchBox, QWidget* parent)
{
    if (refuseTable(rs, QStringLiteral("Imposible ordenar un recordset de tipo Table"), parent))
        return false;
    // The inner block ends the Hourglass before the focus moves, so the normal cursor is back when
    // the search box takes the focus.
    bool sorted = false;
    {
        Hourglass hourglass;
        try {
            db::Recordset ordered = rs.sorted(field);
            rs = ordered;
            sorted = true;
        } catch (const db::Error& e) {
            showUnderHourglass(e, forms::vbOKOnly, parent);
        }
    }
    if (sorted && searchBox && searchBox->isEnabled())
        searchBox->setFocus();
    return sorted;
}

bool readAgain(forms::DataControl& control, QWidget* parent)
{
    try {
        // The recordset() call sits inside the try as well, so a db::Error it throws after the
        // refresh is shown like a failed refresh.
        control.refresh();
        control.recordset();
        return true;
    } catch (const db::Error& e) {
        showFailure(e, parent);
        return false;
    }
}

bool FILTRO(forms::DataControl& control, const db::Condition& filter, TableRefusal refusal, QWidget* parent)
{
    db::Recordset rs = control.recordset();
    if (!FILTRO(rs, filter, refusal, parent))
        return false;
    control.setRecordset(rs);
    return true;
}

bool ORDENA(forms::DataControl& control, const QString& field, QWidget* searchBox, QWidget* parent)
{
    db::Recordset rs = control.recordset();
    // No search box is passed down: the focus is set only after the control shows the sorted set,
    // further below.
    if (!ORDENA(rs, field, nullptr, parent))
        return false;
    control.setRecordset(rs);
    if (searchBox && searchBox->isEnabled())
        searchBox->setFocus();
    return true;
}

} // namespace zentrafix
