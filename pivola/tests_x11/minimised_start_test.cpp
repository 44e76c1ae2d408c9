/*
 * Checks on a real X11 session that LaunchShell iconifies the window of a program asked to start
 * minimised and leaves the other one normal. It also checks that LaunchShell gives up quietly on a
 * program that never shows a window. Desktop opens its own xcb connection and reads the title,
 * WM_STATE and _NET_WM_PID of each window in the root's _NET_CLIENT_LIST. The fixture copies the
 * window probe under chosen names, so each window's title is its file name. Its destructor
 * uninstalls the shell and sends SIGTERM to the probes it started, found by title and pid.
 */
#include "pivola/group_launch.h"
#include "pivola/launch_shell.h"
#include "pivola/tests/fixture.h"
#include "platform/capture/testing/x11_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

using namespace pivola;
using capture::testing::waitUntil;

// ICCCM WM_STATE values: 1 means a normal window and 3 an iconified one.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// xcb replies are allocated with malloc and must be released with free, so Reply holds them in a
// unique_ptr with this deleter.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// What the window manager says of a program's window, read with a connection of the test.
struct Shown {
    std::uint32_t state = 0; // WM_STATE
    qint64 pid = 0;          // _NET_WM_PID
};

class Desktop {
public:
    // Connects to the display named by the environment and keeps the root window of the screen
    // number that xcb_connect reports.
    Desktop()
    {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
            if (i == screen)
                root_ = it.data->root;
    }
    ~Desktop() { xcb_disconnect(c_); }

    // The managed windows by title.
    std::map<QString, Shown> windows() const
    {
        std::map<QString, Shown> out;
        // Only windows listed in _NET_CLIENT_LIST are seen. Two windows with the same title leave
        // only the later one in the map.
        for (std::uint32_t w : values(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
            // Asks for up to 256 four-byte units of WM_NAME; a window whose name cannot be read is
            // skipped.
            Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
            if (!name)
                continue;
            const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                                    xcb_get_property_value_length(name.get()));
            const auto state = values(w, atom("WM_STATE"), atom("WM_STATE"));
            const auto pid = values(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            // A missing WM_STATE or pid reads as 0, which matches neither state constant.
            out[title] = Shown{state.empty() ? 0 : state[0], pid.empty() ? 0 : qint64(pid[0])};
        }
        return out;
    }

private:
    std::uint32_t atom(const char* name) const
    {
        Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return r ? r->atom : 0;
    }
    std::vector<std::uint32_t> values(std::uint32_t window, std::uint32_t property, std::uint32_t type) const
    {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 1024), nullptr));
        // Only 32-bit properties are used. The value length is in bytes, so dividing by 4 gives
        // the number of items.
        if (!r || r->format != 32)
            return {};
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        return std::vector<std::uint32_t>(v, v + xcb_get_property_value_length(r.get()) / 4);
    }

    xcb_connection_t* c_ = nullptr;
    std::uint32_t root_ = 0;
};

class MinimisedStartTest : public pivola_test::PivolaTest {
protected:
    ~MinimisedStartTest() override
    {
        // The LaunchShell installed in each test body is gone by now, so the installed pointer is
        // cleared before anything else.
        shell::install(nullptr);
        // The window programs this test started, by their process ids.
        for (const auto& [title, shown] : desktop.windows())
            if (started.contains(title) && shown.pid > 0)
                ::kill(pid_t(shown.pid), SIGTERM);
    }

    // A copy of the window program, whose window takes the copy's name as its title.
    QString windowProgram(const QString& name)
    {
        const QString path = home.file(name);
        EXPECT_TRUE(QFile::copy(WINDOW_PROBE, path));
        // The copy is made executable for its owner so it can be launched, and its name is
        // recorded so teardown kills only these windows.
        QFile(path).setPermissions(QFile::permissions(path) | QFileDevice::ExeOwner);
        started << name;
        return path;
    }

    Desktop desktop;
    QStringList started;
};

TEST_F(MinimisedStartTest, AProgramAskedToStartMinimisedIsIconifiedAndOneNotAskedStaysNormal)
{
    LaunchShell launchShell;
    shell::install(&launchShell);
    GroupLauncher launcher(home.path());
    const auto group = pivola_test::makeGroup(
        "G", {{1, "Minimizada", windowProgram("minimizada"), 1}, {2, "Normal", windowProgram("normal"), 0}});
    EXPECT_TRUE(launcher.launch(group, {}).isEmpty());
    // An empty result means both entries were started; watching() being true shows LaunchShell is
    // still following the minimised one.
    EXPECT_TRUE(launchShell.watching());

    const auto stateOf = [&](const char* title) {
        const auto all = desktop.windows();
        const auto it = all.find(QString::fromLatin1(title));
        return it == all.end() ? 0u : it->second.state;
    };
    // Mapping and iconifying happen in the window manager's own time, so both states are polled
    // for up to 15 seconds. On failure the message prints the states at that moment.
    EXPECT_TRUE(
        waitUntil([&] { return stateOf("minimizada") == kIconicState && stateOf("normal") == kNormalState; }, 15000))
        << "minimizada " << stateOf("minimizada") << ", normal " << stateOf("normal");
    EXPECT_TRUE(waitUntil([&] { return !launchShell.watching(); }, 2000));

    // A moment later, each is still as it was asked.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(stateOf("minimizada"), kIconicState);
    EXPECT_EQ(stateOf("normal"), kNormalState);
}

TEST_F(MinimisedStartTest, AProgramThatShowsNoWindowIsGivenUpQuietly)
{
    LaunchShell launchShell(400);
    shell::install(&launchShell);
    GroupLauncher launcher(home.path());
    QStringList reports;
    launcher.report = [&](const QString& text) { reports << text; };
    // /bin/true ends without ever showing a window, so the watch can only end by giving up.
    // finishWatching must return within 3 seconds, with nothing reported or shown.
    EXPECT_TRUE(launcher.launch(pivola_test::makeGroup("G", {{1, "Nada", "/bin/true", 1}}), {}).isEmpty());
    EXPECT_TRUE(launchShell.watching());
    QElapsedTimer clock;
    clock.start();
    launchShell.finishWatching();
    EXPECT_FALSE(launchShell.watching());
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
