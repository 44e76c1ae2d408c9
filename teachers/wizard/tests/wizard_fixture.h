#pragma once
#include "teachers/timetable/tests/window_fixture.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/wizard/frm_wizard.h"

#include <QTest>
#include <memory>

namespace teachers_test {

// The main window on the test's data folder with the schedule wizard open over it, shown so
// that the pointer can be moved over it.
class WizardTest : public EmploiTest {
protected:
    ~WizardTest() override { wizard.reset(); }

    // Opens the wizard as Schedule > New, or as Schedule > Modify on the schedule shown.
    teachers::wizard::frmWizard* openWizard(bool newSchedule)
    {
        if (!main)
            start();
        main->grid().setNewSchedule(newSchedule);
        wizard = std::make_unique<teachers::wizard::frmWizard>(*main);
        wizard->Form_Load();
        wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return wizard.get();
    }

    // A point of a day's column at a height of the grid in twips (by default above every
    // lesson).
    QPoint onDay(int weekday, int y = 200) const
    {
        const QWidget* label = wizard->jourlabel.at(weekday);
        return label->mapFrom(wizard->Picture1, QPoint(label->x() + 10, y / 15));
    }

    // Moves the pointer over a widget, to that point (by way of its neighbour, so that the
    // move is one even when the pointer was there already).
    void hover(QWidget* widget, QPoint at)
    {
        QTest::mouseMove(widget, at + QPoint(1, 0));
        QTest::mouseMove(widget, at);
    }
    void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        hover(widget, at);
        QTest::mouseClick(widget, button, {}, at);
    }
    // Places the picked lesson on a day (kAllDays: the lightning icon) as the teacher does.
    void drop(int weekday)
    {
        if (weekday == teachers::wizard::kAllDays)
            click(wizard->Image1, QPoint(16, 16));
        else
            click(wizard->jourlabel.at(weekday), onDay(weekday));
    }
    // Picks a start on a bar with the pointer, at an X in twips.
    void pickAt(int bar, double x)
    {
        QWidget* target = wizard->ImgBelow.at(bar);
        const QPointF at(x / 15.0, 5);
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    // Paints a class name onto a lesson in the classes step.
    void paint(int index, const QString& name)
    {
        wizard->ComboClasse->setEditText(name);
        QWidget* brick = wizard->Brique.at(index);
        click(brick, QPoint(5, 5));
    }

    std::unique_ptr<teachers::wizard::frmWizard> wizard;
};

} // namespace teachers_test
