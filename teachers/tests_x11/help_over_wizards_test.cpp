// Help asked for from the wizards, which are modal, under a real window manager: the help
// window shows above the wizard, and stays in sight above the maximised window that takes
// the screen back when the wizard is cancelled.
#include "platform/capture/testing/x11_session.h"
#include "teachers/classroom/tests/classroom_fixture.h"
#include "teachers/wizard/frm_wizard.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace teachers_test {
namespace {

using capture::testing::waitUntil;

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The managed windows from bottom to top, as the window manager stacks them.
std::vector<std::uint32_t> stacking()
{
    std::vector<std::uint32_t> out;
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return out;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    const char* name = "_NET_CLIENT_LIST_STACKING";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    if (atom) {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, it.data->root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr));
        if (r && r->format == 32) {
            const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
            out.assign(ids, ids + xcb_get_property_value_length(r.get()) / 4);
        }
    }
    xcb_disconnect(c);
    return out;
}

std::uint32_t idOf(QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

QWidget* helpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpViewer") && w->isVisible())
            return w;
    return nullptr;
}

// The help window is stacked above the other window and its pages are what the screen
// shows where it stands.
bool helpInSightAbove(QWidget* other)
{
    QWidget* help = helpWindow();
    if (!help || !other)
        return false;
    const std::vector<std::uint32_t> order = stacking();
    const auto helpAt = std::find(order.begin(), order.end(), idOf(help));
    const auto otherAt = std::find(order.begin(), order.end(), idOf(other));
    if (helpAt == order.end() || otherAt == order.end() || helpAt < otherAt)
        return false;
    const QRect client = capture::testing::clientRectOf(idOf(help)).intersected(help->screen()->geometry());
    if (client.width() < 50 || client.height() < 50)
        return false;
    const QImage onScreen = capture::testing::rootPixels(client).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = help->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(QRect(client.topLeft() - help->geometry().topLeft(), client.size()));
    if (onScreen.size() != drawn.size())
        return false;
    qint64 same = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            same += onScreen.pixel(x, y) == drawn.pixel(x, y);
    return same * 10 >= qint64(drawn.width()) * drawn.height() * 9;
}

class HelpOverWizardsTest : public ClassroomTest {
protected:
    HelpOverWizardsTest()
    {
        teachers::wizard::installScheduleWizard();
        teachers::Program::instance().setHelpFile(teachers::Program::shippedHelpBook());
        const qint64 sched = addSchedule(QStringLiteral("Week"));
        addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
        addClass(sched, QStringLiteral("3B"));
    }
    ~HelpOverWizardsTest() override
    {
        if (QWidget* help = helpWindow())
            help->close();
    }

    // The main window as the program shows it: maximised, on schedule "Week".
    void startMaximised()
    {
        start();
        main->showMaximized();
        choose(QStringLiteral("Week"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_TRUE(waitUntil([this] { return main->isMaximized(); }));
    }

    // Runs the modal window that `open` shows: asks it for help with `ask`, goes back to it
    // as a click on it does (it comes to the front and takes the focus), then cancels it
    // with `cancel`. Says whether the help window was in sight above it.
    bool helpAboveModal(const std::function<void()>& open, const std::function<void(QWidget*)>& ask,
                        const std::function<void(QWidget*)>& cancel)
    {
        bool above = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = nullptr;
            waitUntil([&] {
                modal = QApplication::activeModalWidget();
                return modal && QTest::qWaitForWindowExposed(modal, 100);
            });
            if (!modal)
                return;
            ask(modal);
            above = waitUntil([&] { return helpInSightAbove(modal); }, 3000);
            EXPECT_TRUE(capture::testing::activateAsUser(idOf(modal)));
            EXPECT_TRUE(waitUntil([&] { return capture::testing::activeWindowProperty() == idOf(modal); }, 3000));
            cancel(modal);
        });
        open();
        return above;
    }

    // The window that takes the screen back is the active one, and the help window stays
    // in sight above it.
    static bool helpStaysAbove(QWidget* back)
    {
        const auto helpAboveActive
            = [back] { return capture::testing::activeWindowProperty() == idOf(back) && helpInSightAbove(back); };
        if (!waitUntil(helpAboveActive, 3000))
            return false;
        waitUntil([] { return false; }, 300);
        return helpAboveActive();
    }
};

TEST_F(HelpOverWizardsTest, HelpFromTheScheduleWizardShowsAboveItAndStaysAfterCancel)
{
    startMaximised();

    // F1 in New, then the "?" button in Modify.
    EXPECT_TRUE(
        helpAboveModal([this] { main->MenuNew_Click(); }, [](QWidget* wizard) { QTest::keyClick(wizard, Qt::Key_F1); },
                       [](QWidget* wizard) { static_cast<teachers::wizard::frmWizard*>(wizard)->cmdCancel->click(); }));
    EXPECT_TRUE(helpStaysAbove(main.get()));

    EXPECT_TRUE(
        helpAboveModal([this] { main->MenuModifier_Click(); },
                       [](QWidget* wizard) { static_cast<teachers::wizard::frmWizard*>(wizard)->CmdHelp->click(); },
                       [](QWidget* wizard) { static_cast<teachers::wizard::frmWizard*>(wizard)->cmdCancel->click(); }));
    EXPECT_TRUE(helpStaysAbove(main.get()));
}

TEST_F(HelpOverWizardsTest, HelpFromTheClassroomWizardShowsAboveItAndStaysAfterCancel)
{
    startMaximised();
    teachers::classroom::frmClasse* w = openClass(QStringLiteral("3B"));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(w->isMaximized());

    EXPECT_TRUE(helpAboveModal(
        [w] { w->MenuModifier_Click(); },
        [](QWidget* wizard) { static_cast<teachers::classroom::frmAssist*>(wizard)->CmdHelp->click(); },
        [](QWidget* wizard) { static_cast<teachers::classroom::frmAssist*>(wizard)->CmdCancel->click(); }));
    EXPECT_TRUE(helpStaysAbove(w));
}

} // namespace
} // namespace teachers_test
