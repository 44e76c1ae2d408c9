/*
 * Test base that opens the class window of schedule "Week" over the main window set up by
 * EmploiTest, with helpers to drive the pupil wizard, seed seated pupils and read seats back from
 * the database. The constructor installs the class window before any test opens one, and the
 * destructor deletes whichever class window is current. openClass builds and shows the main window
 * only on its first call, so later calls reuse it and only open another class.
 */
#pragma once
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/class_window.h"
#include "teachers/classroom/frm_assist.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/timetable/tests/window_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace teachers_test {

// The main window on schedule "Week" and the class window opened from it.
class ClassroomTest : public EmploiTest {
protected:
    ClassroomTest() { teachers::classroom::installClassWindow(); }
    ~ClassroomTest() override
    {
        if (teachers::classroom::frmClasse* w = teachers::classroom::frmClasse::current())
            delete w;
    }

    // Opens the class window on a class; the wizard a class without pupils arms is not
    // opened unless the test lets the timer run.
    teachers::classroom::frmClasse* openClass(const QString& name)
    {
        if (!main) {
            start();
            main->show();
            choose(QStringLiteral("Week"));
        }
        // The opener makes a new class window, which current() then returns; hiding main
        // afterwards leaves only the class window on screen.
        teachers::Program::instance().classWindowOpener(name);
        main->hide();
        teachers::classroom::frmClasse* w = teachers::classroom::frmClasse::current();
        w->Timer1->stop();
        return w;
    }

    static void fillCard(teachers::classroom::frmAssist& wizard, const QString& last, const QString& first, bool male,
                         const QString& birth = {}, const QString& email = {})
    {
        // OptionSex[0] is the male choice and [1] the female one; the list later shows 1 for a
        // male pupil and 0 for a female one.
        wizard.OptionSex[male ? 0 : 1]->setChecked(true);
        wizard.TxtNom->setText(last);
        wizard.TxtPrenom->setText(first);
        wizard.TxtBirth->setText(birth);
        wizard.TxtEmail->setText(email);
    }

    static void addToList(teachers::classroom::frmAssist& wizard, const QString& last, const QString& first, bool male,
                          const QString& birth = {}, const QString& email = {})
    {
        fillCard(wizard, last, first, male, birth, email);
        // The card is filled first so the Add click sees the new values; a refused card keeps its
        // text.
        wizard.CmdAdd_Click();
    }

    static QStringList gridRow(const teachers::classroom::frmAssist& wizard, int row)
    {
        QStringList out;
        // The list has five columns: last name, first name, birth date, e-mail and sex code; a
        // cell with no item reads as an empty string, so every row yields five entries.
        for (int c = 0; c < 5; ++c)
            out << (wizard.MSFlexGrid1->item(row, c) ? wizard.MSFlexGrid1->item(row, c)->text() : QString());
        return out;
    }

    // Pupils stored for the class: TTT -> (Left, Top).
    std::map<QString, QPointF> seats(qint64 cls)
    {
        // Keyed by TTT, so two pupils with the same TTT would collapse into one entry.
        std::map<QString, QPointF> out;
        db::Database d = open();
        db::Recordset rows = d.openRecordset(QStringLiteral("SELECT TTT, Left, Top FROM Pupils WHERE IDClass = ?"),
                                             db::RecordsetType::Snapshot, {cls});
        for (; !rows.eof(); rows.moveNext())
            out[rows.value(0).toString()] = QPointF(rows.value(1).toDouble(), rows.value(2).toDouble());
        return out;
    }

    qint64 addSeatedPupil(qint64 sched, qint64 cls, const QString& last, const QString& first, int sex, double left,
                          double top, const QString& email = {})
    {
        db::Database d = open();
        // TTT is built as last name, a space, then first name, e.g. "Ames Ann", the form the
        // wizard's saved rows are read back by.
        d.execute(QStringLiteral(
                      "INSERT INTO Pupils (IDsched, IDClass, [Last name], [First name], TTT, Sex, Left, Top, Email) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {sched, cls, last, first, last + QLatin1Char(' ') + first, sex, left, top, email});
        // The new ID is taken as the largest IDPupil, which holds as long as IDs only grow.
        return d.scalar(QStringLiteral("SELECT max(IDPupil) FROM Pupils")).toInt64();
    }

    // Crosses are numbered from 1, nine per row: row 1 column 3 is 3, row 2 column 1 is 10, row 9
    // column 9 is 81.
    static int crossAt(int row, int column) { return (row - 1) * 9 + column; }

    // The desk shows whole over the crossing scroll bars, whose arrows stay in reach around it.
    static void expectDeskOverBars(QWidget* desk, QScrollBar* h, QScrollBar* v)
    {
        QWidget* frame = desk->parentWidget();
        const QRect d = desk->geometry();
        // Probes every fourth pixel strictly inside the desk, so no sibling may cover any part of
        // it.
        for (int x = d.left() + 1; x < d.right(); x += 4)
            for (int y = d.top() + 1; y < d.bottom(); y += 4)
                ASSERT_EQ(frame->childAt(x, y), desk) << x << "," << y;
        const QRect hb = h->geometry();
        const QRect vb = v->geometry();
        // Both ends of the horizontal bar and the top end of the vertical bar must still be hit,
        // three pixels in from each end.
        EXPECT_EQ(frame->childAt(hb.left() + 3, hb.center().y()), h);
        EXPECT_EQ(frame->childAt(hb.right() - 3, hb.center().y()), h);
        EXPECT_EQ(frame->childAt(vb.center().x(), vb.top() + 3), v);
    }
};

} // namespace teachers_test
