/*
 * Tests WindowRegistry inside a main window with an MDI area, placed the way programs place their
 * windows. The tests check one instance per name regardless of case, a fresh instance after the
 * child window closes, nothing for an undefined name or a factory that returns null, the order of
 * openNames and the created signal, and closeAll. Frame counts the windows its factory makes in
 * made.
 */
#include "platform/forms/window_registry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using forms::WindowRegistry;

namespace {

// A frame with a child area, placing each window of the registry in it as the programs do.
struct Frame {
    QMainWindow main;
    // area is made with main as its parent, so main owns and deletes it. Because it is declared
    // after main, main already exists when area is built.
    QMdiArea* area = new QMdiArea(&main);
    WindowRegistry registry;
    int made = 0;

    Frame()
    {
        main.setCentralWidget(area);
        registry.setParentWidget(&main);
        // Each made window goes into its own MDI child window, which is shown at once.
        registry.setPlacer([this](QWidget* w) { area->addSubWindow(w)->show(); });
        registry.define("FCLIENTES", [this](QWidget*) {
            ++made;
            return new QWidget;
        });
    }
};

} // namespace

TEST(WindowRegistry, OneInstancePerNameMadeAgainAfterItClosed)
{
    Frame f;
    EXPECT_EQ(f.registry.find("FCLIENTES"), nullptr);

    QWidget* first = f.registry.window("FCLIENTES");
    ASSERT_NE(first, nullptr);
    // Any spelling of the name reaches the same instance, and made stays at 1.
    EXPECT_EQ(f.registry.window("fclientes"), first); // names without regard to case
    EXPECT_EQ(f.registry.find("FClientes"), first);
    EXPECT_EQ(f.made, 1);
    EXPECT_EQ(first->objectName(), "FCLIENTES");
    ASSERT_EQ(f.area->subWindowList().size(), 1);
    EXPECT_EQ(f.area->subWindowList().first()->widget(), first);

    // Closing the child window destroys it; the next request makes and places a fresh one.
    QPointer<QWidget> watch(first);
    f.area->subWindowList().first()->close();
    // Closing the child window only posts its deletion; flushing deferred deletes destroys it, so
    // the registry's pointer to it clears.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(f.registry.isOpen("FCLIENTES"));

    QWidget* second = f.registry.window("FCLIENTES");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(f.made, 2);
    EXPECT_TRUE(f.registry.isOpen("FCLIENTES"));
    EXPECT_EQ(f.area->subWindowList().size(), 1);
}

TEST(WindowRegistry, UndefinedNamesAndEmptyFactoriesGiveNothing)
{
    Frame f;
    // A defined name whose factory returns nullptr gives nullptr from window() and places nothing.
    f.registry.define("VACIA", [](QWidget*) -> QWidget* { return nullptr; });
    EXPECT_EQ(f.registry.window("AGENDA"), nullptr);
    EXPECT_EQ(f.registry.window("VACIA"), nullptr);
    EXPECT_FALSE(f.registry.isDefined("AGENDA"));
    // isDefined matches names regardless of case, like window() and find().
    EXPECT_TRUE(f.registry.isDefined("vacia"));
    EXPECT_TRUE(f.area->subWindowList().isEmpty());
}

TEST(WindowRegistry, OpenNamesInOrderAndCloseAll)
{
    Frame f;
    f.registry.define("configuracion", [](QWidget*) { return new QWidget; });
    QStringList seen;
    // created reports each name as it was defined, not as it was asked for.
    QObject::connect(&f.registry, &WindowRegistry::created, [&](const QString& name, QWidget*) { seen << name; });

    f.registry.window("configuracion");
    f.registry.window("FCLIENTES");
    // Names come back in the order the windows were made, spelled as defined.
    EXPECT_EQ(f.registry.openNames(), (QStringList{"configuracion", "FCLIENTES"}));
    EXPECT_EQ(seen, (QStringList{"configuracion", "FCLIENTES"}));

    f.registry.closeAll();
    // closeAll only closes the windows; their deletion runs when deferred deletes are flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.registry.openNames().isEmpty());
    EXPECT_TRUE(f.area->subWindowList().isEmpty());
}
