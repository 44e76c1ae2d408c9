/*
 * Sets the class window's hooks that open the exam results window, open the pupil grades window
 * and start a new exam.
 */
#include "teachers/exams/exam_windows.h"

#include "teachers/exams/frm_marks.h"
#include "teachers/exams/frm_note_eleves.h"
#include "teachers/exams/new_exam.h"

#include "teachers/classroom/frm_classe.h"

#include <QTableWidget>

namespace teachers::exams {

void installExamWindows()
{
    using classroom::frmClasse;
    frmClasse::FrmMarksOpener = [](frmClasse& classe) {
        // Each window is loaded before it is shown. The class window is hidden until the exam
        // window closes.
        auto* marks = new FrmMarks(classe);
        marks->Form_Load();
        marks->show();
        classe.hide();
        marks->MSFlexGrid1->setFocus();
    };
    frmClasse::frmNoteElevesOpener = [](frmClasse& classe) {
        auto* grades = new frmNoteEleves(classe);
        grades->Form_Load();
        grades->show();
        classe.hide();
        grades->MSFlexGrid1->setFocus();
    };
    frmClasse::NewExamStarter = [](frmClasse& classe) { NewExam(classe); };
}

} // namespace teachers::exams
