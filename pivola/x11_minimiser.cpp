/*
 * Minimises the window of a started process on X11 through its own xcb connection. The constructor
 * connects, finds the root of the default screen and interns the EWMH and ICCCM atoms once.
 * minimiseWindowOf lists the managed windows, from _NET_CLIENT_LIST or, when that is empty, by
 * walking the window tree for WM_STATE. It picks a window whose _NET_WM_PID is the process or one
 * of its descendants according to /proc, and asks the window manager to iconify it. Each call is a
 * single step: it reports no matching window yet, a window already iconic, or a request sent, so
 * it can be called again until the window appears.
 */
#include "pivola/x11_minimiser.h"

#include <QFile>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace pivola {
namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr std::uint32_t kIconicState = 3;       // ICCCM WM_STATE / WM_CHANGE_STATE
constexpr std::uint32_t kNetWmStateAdd = 1;     // EWMH _NET_WM_STATE action
constexpr std::uint32_t kSourceApplication = 1; // EWMH source indication
constexpr int kTreeDepth = 3;                   // frames of reparenting window managers

// The parent process of a process, from /proc; 0 when it cannot be read.
qint64 parentOf(qint64 pid)
{
    // Worked: for "1234 (my (app)) S 1 ..." the last ')' ends the name. The text two bytes later
    // is "S 1 ...", and field 1 after splitting on blanks is the parent, 1.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

} // namespace

bool isProcessOrDescendant(qint64 pid, qint64 ancestor)
{
    // Walks up the parent chain for at most 64 steps and stops at pid 1 or at 0, which an
    // unreadable /proc entry returns. So an ancestor of 1 never matches, and a parent loop cannot
    // run forever.
    for (int step = 0; pid > 1 && step < 64; ++step) {
        if (pid == ancestor)
            return true;
        pid = parentOf(pid);
    }
    return false;
}

X11Minimiser::X11Minimiser()
{
    int screen = 0;
    c_ = xcb_connect(nullptr, &screen);
    // On a failed connection the constructor returns early, leaving the root and every atom unset.
    if (xcb_connection_has_error(c_))
        return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
        if (i == screen)
            screenRoot_ = it.data->root;
    clientList_ = atom("_NET_CLIENT_LIST");
    wmPid_ = atom("_NET_WM_PID");
    wmState_ = atom("WM_STATE");
    changeState_ = atom("WM_CHANGE_STATE");
    netWmState_ = atom("_NET_WM_STATE");
    hidden_ = atom("_NET_WM_STATE_HIDDEN");
    supported_ = atom("_NET_SUPPORTED");
}

X11Minimiser::~X11Minimiser() { xcb_disconnect(c_); }

std::uint32_t X11Minimiser::atom(const char* name) const
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    // A failed intern yields XCB_ATOM_NONE instead of a real atom.
    return r ? r->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> X11Minimiser::property32(std::uint32_t window, std::uint32_t property, std::uint32_t type,
                                                    std::uint32_t length) const
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, length), nullptr));
    // The request length counts four-byte units, and the reply length is in bytes, divided by 4 to
    // count items. Any format other than 32 gives an empty list.
    if (!r || r->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(r.get()) / 4);
}

std::vector<std::uint32_t> X11Minimiser::managedWindows() const
{
    std::vector<std::uint32_t> list = property32(screenRoot_, clientList_, XCB_ATOM_WINDOW, 4096);
    if (list.empty())
        collectManaged(screenRoot_, 0, list); // a manager without EWMH: the windows with WM_STATE
    return list;
}

void X11Minimiser::collectManaged(std::uint32_t window, int depth, std::vector<std::uint32_t>& out) const
{
    // A child that carries WM_STATE is taken as managed and not searched further. Otherwise the
    // search goes down into it; children are examined at most three levels below the root.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (!property32(children[i], wmState_, wmState_, 2).empty())
            out.push_back(children[i]);
        else if (depth + 1 < kTreeDepth)
            collectManaged(children[i], depth + 1, out);
    }
}

bool X11Minimiser::supportsHidden() const
{
    for (std::uint32_t a : property32(screenRoot_, supported_, XCB_ATOM_ATOM, 4096))
        if (a == hidden_)
            return true;
    return false;
}

void X11Minimiser::sendToRoot(std::uint32_t window, std::uint32_t type, const std::uint32_t (&data)[5]) const
{
    // Builds a 32-bit client message about the given window and sends it to the root with
    // substructure redirect and notify masks, as ICCCM and EWMH state requests to the window
    // manager require. All five data items are copied.
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    xcb_send_event(c_, 0, screenRoot_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

MinimiseStep X11Minimiser::minimiseWindowOf(qint64 pid)
{
    if (!ok())
        return MinimiseStep::NoWindowYet;
    for (std::uint32_t window : managedWindows()) {
        const std::vector<std::uint32_t> owner = property32(window, wmPid_, XCB_ATOM_CARDINAL, 1);
        // Takes the first managed window whose owner descends from pid; windows without
        // _NET_WM_PID are skipped.
        if (owner.empty() || !isProcessOrDescendant(qint64(owner[0]), pid))
            continue;
        const std::vector<std::uint32_t> state = property32(window, wmState_, wmState_, 2);
        // An already iconic window ends the step as Iconified without sending anything.
        if (!state.empty() && state[0] == kIconicState)
            return MinimiseStep::Iconified;
        // Sends the ICCCM iconify request, and also adds _NET_WM_STATE_HIDDEN when the manager
        // lists it as supported. The flush pushes both requests out before Asked is returned,
        // since no reply is awaited.
        sendToRoot(window, changeState_, {kIconicState, 0, 0, 0, 0});
        if (supportsHidden())
            sendToRoot(window, netWmState_, {kNetWmStateAdd, hidden_, 0, kSourceApplication, 0});
        xcb_flush(c_);
        return MinimiseStep::Asked;
    }
    return MinimiseStep::NoWindowYet;
}

} // namespace pivola
