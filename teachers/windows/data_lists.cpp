/*
 * Connects data controls to the teacher database and adds toolbar drop-downs bound to a field of
 * their rows. One connection is kept per query and opened on demand.
 */
#include "teachers/windows/data_lists.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "teachers/core/program.h"

#include <QComboBox>
#include <QToolBar>
#include <memory>

namespace teachers {

void showTeacherRows(forms::DataControl& control, const QString& sql, const db::ValueList& params)
{
    // The shared connection is captured by the source, so it lives as long as the source does. It
    // is opened on the first read and again whenever it is found closed.
    auto database = std::make_shared<db::Database>();
    forms::DataControl* shown = &control;
    control.setSource([database, sql, params, shown] {
        try {
            if (!database->isOpen())
                *database = openTeacherDatabase();
            return database->openRecordset(sql, db::RecordsetType::Snapshot, params);
        } catch (const db::Error&) {
            // The control is emptied before the error is rethrown to the caller.
            shown->setRecordset(db::Recordset()); // what was listed may be gone
            throw;
        }
    });
}

forms::BoundCombo* addRowList(QToolBar* bar, const QString& name, int minimumLength, forms::DataControl* rows,
                              const QString& field)
{
    auto* box = new QComboBox(bar);
    box->setObjectName(name);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(minimumLength);
    bar->addWidget(box);
    auto* list = new forms::BoundCombo(box);
    list->setRowSource(rows, field);
    return list;
}

} // namespace teachers
