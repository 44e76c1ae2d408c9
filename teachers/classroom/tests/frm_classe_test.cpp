#include "teachers/classroom/class_window.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/timetable/tests/window_fixture.h"

#include <QApplication>

using teachers_test::chosen;
using teachers_test::EmploiTest;
using teachers_test::items;
using namespace teachers;
using teachers::classroom::frmClasse;

class ClassWindowTest : public EmploiTest {
protected:
    ClassWindowTest() { classroom::installClassWindow(); }
    ~ClassWindowTest() override
    {
        if (frmClasse* w = frmClasse::current())
            delete w;
    }
};

TEST_F(ClassWindowTest, AHighlightedBrickOpensItsClassInPlaceOfTheMainWindow)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addClass(s, QStringLiteral("4A"));
    const qint64 c3 = addClass(s, QStringLiteral("3B"));
    start();
    main->show();
    choose(QStringLiteral("Week"));

    main->Brique_MouseMove(1);
    main->BriqueCol_Click(1);
    ASSERT_TRUE(main->Timer2->isActive());
    main->Timer2_Timer();

    frmClasse* window = frmClasse::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Virtual Classroom "));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(window->geometry(), main->geometry());
    EXPECT_EQ(items(window->DBComboClasse), (QStringList{"3B", "4A"}));
    EXPECT_EQ(chosen(window->DBComboClasse), QStringLiteral("3B"));
    EXPECT_EQ(window->DBComboClasseTag, QString::number(c3));
    EXPECT_EQ(highlightCount(), 0);
    EXPECT_FALSE(main->Timer0->isActive());
    EXPECT_EQ(mousePointer(), 0);

    window->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Timer0->isActive());
    EXPECT_EQ(chosen(main->DBCombo2), QString());
}

TEST_F(ClassWindowTest, PickingAClassInTheListOpensItAfterTheEvent)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addClass(s, QStringLiteral("3B"));
    start();
    main->show();
    choose(QStringLiteral("Week"));
    main->DBCombo2->box()->setCurrentIndex(0);
    EXPECT_EQ(frmClasse::current(), nullptr);
    ASSERT_TRUE(waitFor([] { return frmClasse::current() != nullptr; }));
    EXPECT_EQ(chosen(frmClasse::current()->DBComboClasse), QStringLiteral("3B"));
}
