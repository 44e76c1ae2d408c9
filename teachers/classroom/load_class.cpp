/*
 * Fills the class window for the class named in its combo. It reads that class within the schedule
 * shown, stores its id as the session's class tag, sets the notation code, and binds the exam and
 * pupil lists to the class's rows ordered by date and by TTT. It then adds a pupil button on the
 * plan for each stored pupil. A database error, or a class no longer stored, ends the load with a
 * message before any button is added.
 */
#include "teachers/classroom/frm_classe.h"

#include "teachers/classroom/class_records.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/pupil_card.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "teachers/core/program.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"

#include <QComboBox>

namespace teachers::classroom {

void LoadClass(frmClasse& w)
{
    const QString name = w.DBComboClasse->box()->currentText();
    const std::optional<qint64> schedule = shownScheduleId();
    // Without a class name or a shown schedule there is nothing to read, and nothing is changed.
    if (name.isEmpty() || !schedule)
        return;
    std::optional<ClassRecord> record;
    int exams = 0;
    try {
        db::Database database = openTeacherDatabase();
        record = readClass(database, *schedule, name);
        if (record) {
            w.session()->setDBComboClasseTag(QString::number(record->id));
            // The notation is written only for a non-empty grading code. Otherwise the label keeps
            // its current value.
            const QString code = gradingCode(record->gradSys);
            if (!code.isEmpty())
                w.session()->setLblNotation(code);
            showTeacherRows(*w.DataExamen, QStringLiteral("SELECT * FROM Exams WHERE IDClass = ? ORDER BY Date"),
                            {record->id});
            // The exam count is read right after binding. Both combos, including the pupil list,
            // are enabled only when the class has at least one exam.
            exams = w.DataExamen->recordset().recordCount();
            showTeacherRows(*w.DataEliste, QStringLiteral("SELECT * FROM Pupils WHERE IDClass = ? ORDER BY TTT"),
                            {record->id});
            w.DataEliste->recordset();
        }
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The class \"%1\" could not be read.").arg(name), e, &w);
        return;
    }
    if (!record) {
        w.session()->setDBComboClasseTag(QString());
        forms::MsgBox(QStringLiteral("The class \"%1\" is not in Teacher.mdb any more.").arg(name),
                      forms::vbExclamation, QString::fromLatin1(kProductName), &w);
        return;
    }
    w.DBComboExam->box()->setEnabled(exams != 0);
    w.DBComboEliste->box()->setEnabled(exams != 0);

    for (const StoredPupil& p : record->pupils) {
        PlanButton* b = w.addPupilButton();
        // Stored places are moved 10 twips right and 30 twips up before placing. For example, a
        // stored (1020, 3565) is placed at (1030, 3535).
        b->place(p.left + 10, p.top - 30);
        b->setText(p.lastName);
        b->setToolTip(displayName(p.lastName, p.firstName));
        b->setBackColor(colorOfSex(p.sex));
        b->Tag = QString::number(p.id);
        b->show();
    }
    if (!record->pupils.empty()) {
        // The template at index 0 is part of BtnEleve, so it is subtracted. A map holding the
        // template and 25 pupils gives "25 pupils".
        w.CmdPupils->setText(QString::number(w.BtnEleve.size() - 1) + QStringLiteral(" pupils"));
    } else {
        // A class with no stored pupils gets no count caption. Instead, Timer1 is armed with the
        // tag "Load".
        w.Timer1->Tag = QStringLiteral("Load");
        w.Timer1->setEnabled(true);
    }
}

} // namespace teachers::classroom
