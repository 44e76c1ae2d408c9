#pragma once
// The data-bound lists of the teacher's windows: drop-down boxes in a cool bar whose items
// are one field of a data control's rows, read from Teacher.mdb.
#include "platform/db/value.h"

#include <QString>

class QToolBar;

namespace forms {
class BoundCombo;
class DataControl;
} // namespace forms

namespace teachers {

// Points the control at the rows of a query on Teacher.mdb and reads them: now, and again
// at each refresh, through a connection it keeps for this query. When they cannot be read
// the control shows no rows and db::Error is thrown.
void showTeacherRows(forms::DataControl& control, const QString& sql, const db::ValueList& params = {});

// A drop-down box added to the bar that lists the field of the control's rows, in their
// order; nothing is chosen at first. The box is named as the window's control.
forms::BoundCombo* addRowList(QToolBar* bar, const QString& name, int minimumLength, forms::DataControl* rows,
                              const QString& field);

} // namespace teachers
