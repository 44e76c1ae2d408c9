#pragma once
#include "teachers/classroom/tests/classroom_fixture.h"
#include "teachers/exams/exam_windows.h"
#include "teachers/exams/frm_marks.h"
#include "teachers/exams/frm_note_eleves.h"
#include "teachers/windows/controls.h"

#include <QLocale>
#include <QTableWidget>

namespace teachers_test {

// The texts of a grid column, from the first row down.
inline QStringList column(const QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Numbers written as an English-speaking user writes them ("15.5") while it lives.
class EnglishNumbers {
public:
    EnglishNumbers() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishNumbers() { QLocale::setDefault(saved_); }
    EnglishNumbers(const EnglishNumbers&) = delete;
    EnglishNumbers& operator=(const EnglishNumbers&) = delete;

private:
    QLocale saved_;
};

// A schedule "Week" with a class ("3B" unless the test names another) under a grading system, its pupils and exams.
class ExamsTest : public ClassroomTest {
protected:
    ExamsTest() { teachers::exams::installExamWindows(); }
    ~ExamsTest() override
    {
        delete teachers::exams::FrmMarks::current();
        delete teachers::exams::frmNoteEleves::current();
        teachers::classroom::frmClasse::FrmMarksOpener = nullptr;
        teachers::classroom::frmClasse::frmNoteElevesOpener = nullptr;
        teachers::classroom::frmClasse::NewExamStarter = nullptr;
    }

    // The class window on the class and, from its exam list, the exam results window.
    teachers::exams::FrmMarks* openMarks(const QString& exam)
    {
        teachers::classroom::frmClasse* w = openClass(className);
        w->DBComboExam->setBoundValue(exam);
        w->Timer1_Timer();
        return teachers::exams::FrmMarks::current();
    }

    // The class window on the class and, from its pupil list, the pupil grades window.
    teachers::exams::frmNoteEleves* openPupil(const QString& pupil)
    {
        teachers::classroom::frmClasse* w = openClass(className);
        w->DBComboEliste->setBoundValue(pupil);
        w->Timer1_Timer();
        return teachers::exams::frmNoteEleves::current();
    }

    // Runs `act` once a modal window of that name is the active modal window.
    static void whenModalNamed(const QString& name, std::function<void(QWidget*)> act)
    {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, name, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name)
                return;
            poll->stop();
            poll->deleteLater();
            act(modal);
        });
        poll->start();
    }

    void makeClass(int gradSys, const QStringList& pupils)
    {
        sched = addSchedule(QStringLiteral("Week"));
        addLesson(sched, className, 1, QTime(8, 0), QTime(9, 0));
        cls = addClass(sched, className);
        open().execute(QStringLiteral("UPDATE Classes SET GradSys = ? WHERE IDClass = ?"), {gradSys, cls});
        double left = 200;
        pupilIds.clear();
        for (const QString& p : pupils) {
            const QStringList parts = p.split(QLatin1Char(' '));
            pupilIds.push_back(addSeatedPupil(sched, cls, parts.value(0), parts.value(1), 1, left, 600));
            left += 1500;
        }
    }

    // An exam of the class with one grade per pupil in the order given to makeClass.
    qint64 addGradedExam(const QString& name, const QString& date, double coeff, const QStringList& grades)
    {
        db::Database d = open();
        d.execute(QStringLiteral(
                      "INSERT INTO Exams (IDClass, ExamName, MiscEx, Path, Coeff, Date) VALUES (?, ?, '', '', ?, ?)"),
                  {cls, name, coeff, date});
        const qint64 exam = d.scalar(QStringLiteral("SELECT max(IDExam) FROM Exams")).toInt64();
        for (int i = 0; i < grades.size() && i < int(pupilIds.size()); ++i)
            if (!grades[i].isNull())
                addGrade(exam, pupilIds[std::size_t(i)], grades[i]);
        return exam;
    }

    QString storedGrade(qint64 exam, qint64 pupil)
    {
        return open()
            .scalar(QStringLiteral("SELECT Grade FROM Grades WHERE IDExam = ? AND IDPupil = ?"), {exam, pupil})
            .toString();
    }

    // A name wider than its label ends in "…" and the tool tip shows it whole; the label
    // keeps the whole name, which the printed sheet copies.
    static void expectNameShortened(const teachers::Label* label, const QString& whole)
    {
        EXPECT_EQ(label->text(), whole);
        EXPECT_TRUE(label->textCut());
        EXPECT_TRUE(label->shownText().startsWith(whole.left(8))) << label->shownText().toStdString();
        EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->contentsRect().width());
        EXPECT_EQ(label->shownToolTip(), whole);
    }

    EnglishNumbers numbers;
    QString className = QStringLiteral("3B"); // the class makeClass makes
    qint64 sched = 0;
    qint64 cls = 0;
    std::vector<qint64> pupilIds;
};

} // namespace teachers_test
