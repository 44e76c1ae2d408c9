/*
 * Starts a private X11 desktop for test programs and offers helpers that read it back through a
 * connection of their own. runTestsUnderXvfb takes a machine-wide lock and starts Xvfb on a free
 * display. It points DISPLAY and Qt at that display, starts openbox and waits until openbox frames
 * windows. It then releases the lock, runs every Google test inside a QApplication, and stops both
 * programs. Each helper opens a fresh OwnConnection per call, so it sees what the server holds
 * rather than Qt's own view; showActive combines them.
 */
#include "platform/capture/testing/x11_session.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace capture::testing {
namespace {

// xcb allocates its replies and errors with malloc, so they must be released with free; Reply
// frees its pointer when it goes out of scope.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// An X connection of the test's own, to read what the server really shows.
class OwnConnection {
public:
    // Connects to the display that DISPLAY names and keeps the screen that xcb reports as the
    // default; on a connection error screen_ stays null and ok() is false.
    OwnConnection()
    {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_))
            return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        // Walks the screens of the setup until it reaches the default screen's index.
        for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
            if (i == screen)
                screen_ = it.data;
    }
    ~OwnConnection() { xcb_disconnect(c_); }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // root() and screen() dereference screen_, so callers check ok() first.
    bool ok() const { return screen_ != nullptr; }
    xcb_connection_t* get() const { return c_; }
    xcb_window_t root() const { return screen_->root; }
    const xcb_screen_t* screen() const { return screen_; }

    // The atom is interned with only_if_exists 0, so it is created when the server lacks it;
    // XCB_ATOM_NONE is returned when no reply comes back.
    xcb_atom_t atom(const char* name) const
    {
        Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};

// Runs in the child before exec: the kernel sends it SIGTERM when the parent dies, so Xvfb and
// openbox do not outlive a crashed test program.
void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

// Asks politely first with SIGTERM, and kills only after three seconds without an exit.
void stop(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// True once the window manager manages new windows: a probe window gets reparented into
// a frame. (Its check property appears earlier than that in its start-up.)
bool windowManagerManages()
{
    OwnConnection c;
    if (!c.ok())
        return false;
    const xcb_atom_t check = c.atom("_NET_SUPPORTING_WM_CHECK");
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c.get(), xcb_get_property(c.get(), 0, c.root(), check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // The check property must hold exactly one window id (4 bytes); otherwise no manager is
    // running yet.
    if (!r || xcb_get_property_value_length(r.get()) != 4)
        return false;

    // A 10x10 probe window is mapped; a managing window manager reparents it into a frame, so its
    // parent stops being the root.
    const xcb_window_t probe = xcb_generate_id(c.get());
    xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, probe, c.root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      c.screen()->root_visual, 0, nullptr);
    xcb_map_window(c.get(), probe);
    xcb_flush(c.get());
    bool managed = false;
    // Polls every 20 ms for up to 300 ms.
    const QDeadlineTimer deadline(300);
    while (!managed && !deadline.hasExpired()) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), probe), nullptr));
        managed = tree && tree->parent != c.root();
        if (!managed)
            QThread::msleep(20);
    }
    // The probe is destroyed whether or not it was managed.
    xcb_destroy_window(c.get(), probe);
    xcb_flush(c.get());
    return managed;
}

// A lock shared by the test programs of this machine; the system drops it if one dies.
class StartLock {
public:
    // The file lives in the temporary folder with mode 0666 so every test program can open it.
    // O_CLOEXEC keeps the descriptor out of Xvfb and openbox; a child holding it would keep the
    // flock alive for as long as the child lives.
    StartLock()
        : fd_(::open(
            QDir(QDir::tempPath()).filePath(QStringLiteral("suite-x11-tests-start.lock")).toLocal8Bit().constData(),
            O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {}
    ~StartLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    // Retries a non-blocking flock every 20 ms for up to a minute. When the file could not be
    // opened, it returns true at once.
    bool acquire()
    {
        const QDeadlineTimer deadline(60000);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // Unlocks but keeps the descriptor; the destructor closes it.
    void release()
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_UN);
    }

private:
    int fd_;
};

} // namespace

int runTestsUnderXvfb(int argc, char** argv)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        std::fprintf(stderr,
                     "Xvfb is not installed: skipping the tests that need an X11 desktop "
                     "(scripts/setup installs it).\n");
        // A missing Xvfb counts as a skip, while a missing openbox below is a failure.
        return kSkipExitCode;
    }
    const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (wm.isEmpty()) {
        std::fprintf(stderr, "openbox is not installed: run scripts/setup.\n");
        return 1;
    }

    // What the two programs say goes to files: a pipe nobody reads would fill up and stop them.
    QTemporaryDir logs;
    const QString serverLog = logs.filePath(QStringLiteral("xvfb.log"));
    const QString managerLog = logs.filePath(QStringLiteral("openbox.log"));
    // Keeps the last 4000 bytes of a log for an error message, or nothing when the log cannot be
    // read.
    auto readLog = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(4000) : QByteArray();
    };

    // X servers that look for a free display at the same moment can take each other's
    // sockets: test programs running side by side start theirs one after the other.
    StartLock startLock;
    if (!startLock.acquire()) {
        std::fprintf(stderr, "another test program kept the X server start lock for a minute\n");
        return 1;
    }

    QProcess server;
    server.setChildProcessModifier(dieWithParent);
    server.setStandardErrorFile(serverLog);
    // -noreset: the server must not reset each time its last client leaves, or a client
    // that connects meanwhile (the window manager) is turned away.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-noreset")});
    // With -displayfd 1, Xvfb picks a free display and writes its number and a newline to its
    // standard output. The loop reads until the newline, until Xvfb exits, or until 15 s have
    // passed.
    QByteArray displayNumber;
    const QDeadlineTimer serverDeadline(15000);
    while (!serverDeadline.hasExpired() && !displayNumber.contains('\n') && server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(200);
        displayNumber += server.readAllStandardOutput();
    }
    displayNumber = displayNumber.trimmed();
    if (displayNumber.isEmpty()) {
        std::fprintf(stderr, "Xvfb did not start: %s\n", readLog(serverLog).constData());
        stop(server);
        return 1;
    }
    // For example, "3\n" trims to "3" and gives ":3".
    const QByteArray display = ':' + displayNumber;
    // Set in this process, so the QApplication built below and the window manager connect to the
    // new server; the Wayland and session-type values make currentCaptureRefusal find an X11
    // session.
    qputenv("DISPLAY", display);
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("XDG_SESSION_TYPE", "x11");
    qputenv("QT_QPA_PLATFORM", "xcb");

    // A runtime folder is supplied when the environment has none, and the log folder serves.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", logs.path().toLocal8Bit());
    QProcess manager;
    manager.setChildProcessModifier(dieWithParent);
    auto env = QProcessEnvironment::systemEnvironment();
    // An empty configuration folder keeps openbox away from the user's own configuration.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), logs.path());
    manager.setProcessEnvironment(env);
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.setStandardOutputFile(managerLog, QIODevice::Append);
    const QDeadlineTimer wmDeadline(15000);
    manager.start(wm, {QStringLiteral("--sm-disable")});
    bool managing = false;
    // Stops when windows get framed, after 15 s, or when openbox exits; waitForFinished(50) also
    // spaces the checks.
    while (!(managing = windowManagerManages()) && !wmDeadline.hasExpired() && !manager.waitForFinished(50)) {
    }
    if (!managing) {
        std::fprintf(stderr, "openbox did not start on display %s: %s\nXvfb: %s\n", display.constData(),
                     readLog(managerLog).constData(), readLog(serverLog).constData());
        stop(manager);
        stop(server);
        return 1;
    }

    // Released only once both programs run, so the next test program looks for a free display
    // after this one has taken its own.
    startLock.release();

    int result = 1;
    {
        // Every test runs with Spanish as the default locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    stop(manager);
    stop(server);
    return result;
}

// The geometry's x and y are relative to the parent, which is the frame after reparenting, so the
// position comes from translating the window's origin to root coordinates. For example, a frame at
// (100,50) with the client 20 pixels below its top gives (100,70).
QRect clientRectOf(std::uint32_t window)
{
    OwnConnection c;
    if (!c.ok())
        return {};
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), window), nullptr));
    Reply<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(c.get(), xcb_translate_coordinates(c.get(), window, c.root(), 0, 0), nullptr));
    if (!g || !t)
        return {};
    return QRect(t->dst_x, t->dst_y, g->width, g->height);
}

bool setInputFocus(std::uint32_t window)
{
    OwnConnection c;
    if (!c.ok())
        return false;
    // A checked request, so an error from the server, such as an unknown window, makes this return
    // false.
    const auto cookie = xcb_set_input_focus_checked(c.get(), XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
    Reply<xcb_generic_error_t> error(xcb_request_check(c.get(), cookie));
    return !error;
}

bool activateAsUser(std::uint32_t window)
{
    OwnConnection c;
    if (!c.ok())
        return false;
    // A _NET_ACTIVE_WINDOW client message sent to the root with the substructure masks, which is
    // where a window manager listens for such requests.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = c.atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2; // a pager's request, which the window manager obeys as a user's
    event.data.data32[1] = XCB_CURRENT_TIME;
    const auto cookie = xcb_send_event_checked(
        c.get(), 0, c.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    Reply<xcb_generic_error_t> error(xcb_request_check(c.get(), cookie));
    return !error;
}

// Checks the condition before each wait and processes Qt events in between, so the program's own
// windows paint and answer while the caller waits; it returns false once the deadline has passed.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

QImage rootPixels(const QRect& rect)
{
    OwnConnection c;
    // Only a 24-bit root with LSB-first byte order is read, so each Z-pixmap pixel is four bytes
    // that read as 0xXXRRGGBB, the layout of Format_RGB32.
    if (!c.ok() || rect.isEmpty() || c.screen()->root_depth != 24)
        return {};
    // A rectangle that reaches outside the screen gives a null image rather than a partial grab.
    if (!QRect(0, 0, c.screen()->width_in_pixels, c.screen()->height_in_pixels).contains(rect))
        return {};
    const xcb_setup_t* setup = xcb_get_setup(c.get());
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return {};
    Reply<xcb_get_image_reply_t> r(
        xcb_get_image_reply(c.get(),
                            xcb_get_image(c.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, c.root(), int16_t(rect.x()),
                                          int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
                            nullptr));
    // Expects 4 bytes per pixel and no row padding: a 20x10 area must give 800 bytes.
    if (!r || xcb_get_image_data_length(r.get()) != rect.width() * rect.height() * 4)
        return {};
    const QImage view(xcb_get_image_data(r.get()), rect.width(), rect.height(), rect.width() * 4, QImage::Format_RGB32);
    // The view borrows the reply's buffer, which is freed on return, so the pixels are copied.
    QImage pixels = view.copy();
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return pixels;
}

// The root's _NET_ACTIVE_WINDOW as one window id, or 0 when it is absent or of another size.
std::uint32_t activeWindowProperty()
{
    OwnConnection c;
    if (!c.ok())
        return 0;
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c.get(), xcb_get_property(c.get(), 0, c.root(), c.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) != 4)
        return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
}

// Deletes a property of the root window by name, and returns false when the server reports an
// error.
bool deleteRootProperty(const char* name)
{
    OwnConnection c;
    if (!c.ok())
        return false;
    const auto cookie = xcb_delete_property_checked(c.get(), c.root(), c.atom(name));
    Reply<xcb_generic_error_t> error(xcb_request_check(c.get(), cookie));
    return !error;
}

// _NET_FRAME_EXTENTS holds left, right, top and bottom, while QMargins takes left, top, right and
// bottom: the values 1,1,20,4 become QMargins(1,20,1,4).
QMargins frameExtents(std::uint32_t window)
{
    OwnConnection c;
    if (!c.ok())
        return {};
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c.get(), xcb_get_property(c.get(), 0, window, c.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) != 16)
        return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Succeeds only when the window manager reports the widget as active and the server really shows
// the expected pixels in its client area; on failure it prints what it saw instead.
bool showActive(QWidget& widget, const QImage& expectedContent)
{
    widget.show();
    widget.raise();
    widget.activateWindow();
    const auto id = static_cast<std::uint32_t>(widget.winId());
    const bool ok = waitUntil([&] {
        if (activeWindowProperty() != id)
            return false;
        const QRect client = clientRectOf(id);
        return client.size() == expectedContent.size() && rootPixels(client) == expectedContent;
    });
    if (!ok) {
        const QRect client = clientRectOf(id);
        std::fprintf(stderr, "window %x did not become active with its content shown: active %x, client %d,%d %dx%d\n",
                     id, activeWindowProperty(), client.x(), client.y(), client.width(), client.height());
    }
    return ok;
}

} // namespace capture::testing
