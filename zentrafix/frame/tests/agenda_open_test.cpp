#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/agenda/agenda.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace zentrafix_test;

TEST_F(MainWindowTest, AgendaOpensOnceInsideTheFrameFromItsMenuItemAndItsButton)
{
    QMdiArea* area = main->mdiArea();
    main->menuItem(QStringLiteral("Miscelanea/Agenda"))->trigger();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* sub = area->subWindowList().first();
    auto* window = qobject_cast<zentrafix::agenda*>(sub->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(zentrafix::agenda::openWindow(), window);
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Agenda"));
    // A fixed tool window: no minimise or maximise button, no resizing.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());

    // Its day files live in the program's data folder: showing today creates today's.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(QFileInfo(window->folder()).canonicalFilePath(), QFileInfo(home.path()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo::exists(home.file(today.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(".ag"))));

    // The button brings the same window back, also from behind another one.
    auto* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    main->columnButton(QStringLiteral("Agenda"))->click();
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow(), sub);

    // Closed, it opens afresh from the button.
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(zentrafix::agenda::openWindow(), nullptr);
    main->columnButton(QStringLiteral("Agenda"))->click();
    ASSERT_NE(zentrafix::agenda::openWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), zentrafix::agenda::openWindow());
    EXPECT_TRUE(messages.shown().empty());
}

// The agenda opened partly out of sight and took every other window out of its maximised state.
TEST_F(MainWindowTest, AgendaOpensInSightAndLeavesTheOtherWindowsMaximised)
{
    QMdiArea* area = main->mdiArea();
    QWidget* clients = main->showChild(QStringLiteral("FCLIENTES"));
    ASSERT_NE(clients, nullptr);
    auto* clientsSub = qobject_cast<QMdiSubWindow*>(clients->parentWidget());
    ASSERT_TRUE(clientsSub && clientsSub->isMaximized());

    main->menuItem(QStringLiteral("Miscelanea/Agenda"))->trigger();
    auto* sub = qobject_cast<QMdiSubWindow*>(zentrafix::agenda::openWindow()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(clientsSub->isMaximized());
    const QRect visible = area->viewport()->rect();
    EXPECT_TRUE(visible.contains(sub->geometry()))
        << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height() << " in " << visible.width()
        << "x" << visible.height();

    // Back and forth: each stays as it is.
    area->setActiveSubWindow(clientsSub);
    EXPECT_TRUE(clientsSub->isMaximized());
    main->columnButton(QStringLiteral("Agenda"))->click();
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(clientsSub->isMaximized());
}
