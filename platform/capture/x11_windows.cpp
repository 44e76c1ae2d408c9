/*
 * Answers window questions about an X11 desktop with blocking xcb round trips. Atoms are interned
 * on each call, properties are read as 32-bit values, and every reply is freed by Reply.
 * activeWindow prefers _NET_ACTIVE_WINDOW and falls back on the input focus, which topLevelOf
 * climbs through WM_STATE and parent links. windowRects takes the client area from geometry
 * translated to the root, and the frame from _NET_FRAME_EXTENTS or the ancestor below the root.
 */
#include "platform/capture/x11_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace capture::x11 {
namespace {

// xcb replies are allocated with malloc, so their owner releases them with free.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr WindowId kNone = 0;
// The focus value X reports when the focus follows the pointer.
constexpr WindowId kPointerRoot = 1;
constexpr int kMaxDepth = 64;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // only_if_exists is 1: an atom nobody has created comes back as NONE instead of being made,
    // and the readers below then return nothing.
    const auto cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> values32(xcb_connection_t* c, WindowId window, xcb_atom_t property, xcb_atom_t type)
{
    if (property == XCB_ATOM_NONE)
        return {};
    // Reads at most 16 four-byte units, enough for a window id or four extents; a reply of another
    // format or type counts as absent.
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 16);
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr));
    if (!r || r->format != 32 || r->type != type)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    const int count = xcb_get_property_value_length(r.get()) / 4;
    return {v, v + count};
}

bool hasProperty(xcb_connection_t* c, WindowId window, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE)
        return false;
    // Length 0 with type ANY fetches no value: the reply's type alone tells whether the property
    // exists.
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr));
    return r && r->type != XCB_ATOM_NONE;
}

bool isViewable(xcb_connection_t* c, WindowId window)
{
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

WindowId parentOf(xcb_connection_t* c, WindowId window)
{
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return r ? r->parent : kNone;
}

// The ancestor right below the root (the window manager's frame when it reparents).
WindowId outermostOf(xcb_connection_t* c, WindowId root, WindowId window)
{
    WindowId w = window;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const WindowId parent = parentOf(c, w);
        if (parent == kNone)
            return kNone;
        if (parent == root)
            return w;
        w = parent;
    }
    return kNone;
}

} // namespace

WindowId topLevelOf(xcb_connection_t* c, WindowId root, WindowId window)
{
    if (window == kNone || window == root)
        return kNone;
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    WindowId w = window;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        // A window carrying WM_STATE is the managed client window, so the climb stops there, below
        // the window manager's frame.
        if (hasProperty(c, w, wmState))
            return w;
        const WindowId parent = parentOf(c, w);
        if (parent == kNone)
            return kNone;
        if (parent == root)
            return w;
        w = parent;
    }
    return kNone;
}

WindowId activeWindow(xcb_connection_t* c, WindowId root)
{
    const auto active = values32(c, root, atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // A _NET_ACTIVE_WINDOW naming a window that is not viewable is ignored in favour of the focus.
    if (!active.empty() && active.front() != kNone && isViewable(c, active.front()))
        return active.front();

    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == kNone || focus->focus == kPointerRoot || focus->focus == root)
        return kNone;
    const WindowId top = topLevelOf(c, root, focus->focus);
    return top != kNone && isViewable(c, top) ? top : kNone;
}

std::optional<WindowRects> windowRects(xcb_connection_t* c, WindowId root, WindowId window)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    Reply<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    // A window on another screen than the root would not have root coordinates.
    if (!g || !t || !t->same_screen)
        return std::nullopt;

    WindowRects rects;
    rects.client = QRect(t->dst_x, t->dst_y, g->width, g->height);

    const auto extents = values32(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() >= 4) {
        // Extents come as left, right, top, bottom: 1, 1, 20, 1 around a client at (100, 120) of
        // 160x120 give a frame at (99, 100) of 162x141.
        const int left = int(extents[0]), right = int(extents[1]), top = int(extents[2]), bottom = int(extents[3]);
        rects.frame = rects.client.adjusted(-left, -top, right, bottom);
        return rects;
    }

    const WindowId outer = outermostOf(c, root, window);
    Reply<xcb_get_geometry_reply_t> og(outer == kNone ? nullptr
                                                      : xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
    if (og) {
        const int border = og->border_width;
        // The outermost window's parent is the root, so its position is already in root
        // coordinates; its border counts on both sides.
        rects.frame = QRect(og->x, og->y, og->width + 2 * border, og->height + 2 * border);
    } else {
        // With no ancestor below the root, or no geometry for it, the frame is the client area.
        rects.frame = rects.client;
    }
    return rects;
}

QRect rootRect(xcb_connection_t* c, WindowId root)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    return g ? QRect(0, 0, g->width, g->height) : QRect();
}

} // namespace capture::x11
