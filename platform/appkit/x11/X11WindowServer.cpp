// The X11 back end: each server window is an X window of the root's
// visual; presenting paints the damaged area of the backing store onto it
// through cairo-xcb. Titles, close, types, transient-for and state follow
// ICCCM and EWMH; screens come from RandR monitors, else Xinerama, else the
// root, each visible frame cut to the work area (_NET_WORKAREA).
#include <algorithm>
#include <cairo-xcb.h>
#include <xcb/randr.h>
#include <xcb/xinerama.h>
#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/appkit/x11/XKeys.h"
#include "platform/appkit/x11/XPropertyDecoders.h"

namespace platform::appkit {

namespace {

// Each value is a position in kAtomNames and in atoms_, not an X atom. X code needs
// atoms_[WM_STATE], while WM_STATE alone is just 2. kAtomCount must stay last, since it sizes both
// arrays.
enum Atom {
    WM_PROTOCOLS, WM_DELETE_WINDOW, WM_STATE, WM_CHANGE_STATE, UTF8_STRING,
    NET_WM_NAME, NET_WM_ICON_NAME, NET_WM_WINDOW_TYPE, NET_WM_WINDOW_TYPE_NORMAL, NET_WM_WINDOW_TYPE_DIALOG,
    NET_WM_WINDOW_TYPE_UTILITY, NET_WM_WINDOW_TYPE_POPUP_MENU, NET_WM_WINDOW_TYPE_SPLASH, NET_WM_STATE,
    NET_WM_STATE_MAXIMIZED_VERT, NET_WM_STATE_MAXIMIZED_HORZ, NET_WM_STATE_HIDDEN, NET_FRAME_EXTENTS,
    NET_ACTIVE_WINDOW, NET_WORKAREA, NET_WM_ICON, NET_WM_WINDOW_TYPE_DOCK, NET_WM_STRUT, NET_WM_STRUT_PARTIAL,
    kAtomCount
};

// The order must match the enum entry by entry, because the constructor stores the atom of name i
// in atoms_[i]. Two swapped names would make a property go out under the wrong atom with no error,
// and a missing one would leave a null pointer for strlen to read.
constexpr const char* kAtomNames[kAtomCount] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "UTF8_STRING",
    "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_SPLASH", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_HIDDEN", "_NET_FRAME_EXTENTS", "_NET_ACTIVE_WINDOW",
    "_NET_WORKAREA", "_NET_WM_ICON", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_STRUT", "_NET_WM_STRUT_PARTIAL",
};

// A plain record without a destructor, so copying it is harmless and erasing it frees nothing.
// DisplayDestroy and the server's destructor release the surface and the window themselves.
struct XWin {
    xcb_window_t window = 0;
    // Owned by this record. Cairo does not follow the X window's size, so each size change must
    // also reach cairo_xcb_surface_set_size.
    cairo_surface_t* surface = nullptr;
    // All default until the window manager sets _NET_FRAME_EXTENTS and ReadExtents picks it up, so
    // Extents gives the default value for a window that has had no such notice.
    FrameExtents extents;
    // The sequence number of our last request for a new frame: the display's
    // configure notices from before it echo older requests of ours.
    uint32_t frameRequest = 0;
    // Tells "no request yet" apart from any sequence number, as zero is a possible one once the
    // counter wraps.
    bool frameRequested = false;
};

// Joins the base class's model of windows to X. The Display methods push an Entry's state out as
// requests and end in a flush, as xcb otherwise keeps them in its buffer. DisplayRead brings
// events in, and Handle turns them into Note calls, which bring the model up to date, and Post
// calls, which report the change. xwins_ links the two sides: a window absent from it is ignored
// both ways.
class X11WindowServer final : public WindowServer {
public:
    // Takes over the connection, which the destructor closes. The screen and the visual point into
    // the connection's setup data, so they live just as long as it does.
    X11WindowServer(xcb_connection_t* c, xcb_screen_t* screen, xcb_visualtype_t* visual)
        : c_(c), screen_(screen), visual_(visual)
    {
        xcb_intern_atom_cookie_t cookies[kAtomCount];
        // All requests go out before the first reply is awaited, so the whole table costs about
        // one round trip instead of one for each name. The 0 asks the server to create a name that
        // does not exist yet.
        for (int i = 0; i < kAtomCount; ++i)
            cookies[i] = xcb_intern_atom(c_, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < kAtomCount; ++i) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, cookies[i], nullptr);
            // A failed request leaves XCB_ATOM_NONE in its slot, and the loop goes on with the
            // other names.
            atoms_[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(r);
        }
        // Without a cursor context DisplayCursor does nothing and windows keep the cursor they
        // have.
        if (xcb_cursor_context_new(c_, screen_, &cursors_) < 0) cursors_ = nullptr;
        SetUpKeyboard();
    }

    ~X11WindowServer() override
    {
        // The order counts: surfaces go before the windows they draw on, the cairo device goes
        // after the last surface, and the connection closes last because each earlier step may
        // still use it.
        for (auto& [id, w] : xwins_) {
            cairo_surface_destroy(w.surface);
            xcb_destroy_window(c_, w.window);
        }
        if (cursors_) xcb_cursor_context_free(cursors_);
        if (keyState_) xkb_state_unref(keyState_);
        if (keymap_) xkb_keymap_unref(keymap_);
        if (xkb_) xkb_context_unref(xkb_);
        // Cairo keeps what it learnt of the connection until its device is
        // finished; a later connection at the same address must not meet it.
        if (device_) {
            cairo_device_finish(device_);
            cairo_device_destroy(device_);
        }
        xcb_disconnect(c_);
    }

    const char* Name() const override { return "x11"; }
    // Events that xcb reads while it waits for a reply go to its own queue, and the descriptor
    // does not become readable for those. A caller that waits on it should have let DisplayRead
    // run until the queue is empty.
    int EventDescriptor() const override { return xcb_get_file_descriptor(c_); }
    // The server handles a connection's requests in order, so once this reply is here every
    // earlier request has been processed. The answer itself is of no interest.
    void Sync() override { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
    void GrabPointer(ServerWindowId window) override
    {
        const xcb_window_t x = XWindow(window);
        if (!x) return;
        // Our own windows keep their events; a click anywhere else comes to the grab window.
        const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
        // The second argument, owner_events, is what lets our other windows receive their events
        // as usual during the grab. Waiting for the reply also pushes the request out, so no flush
        // is needed here.
        free(xcb_grab_pointer_reply(c_, xcb_grab_pointer(c_, 1, x, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                          XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                    nullptr));
        // Keys are grabbed too, because an override-redirect popup is not given the focus by the
        // window manager. The grab makes the display send focus events, which Handle drops by
        // their mode.
        free(xcb_grab_keyboard_reply(c_, xcb_grab_keyboard(c_, 1, x, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                            XCB_GRAB_MODE_ASYNC),
                                     nullptr));
    }
    void UngrabPointer() override
    {
        xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
        xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
        // Neither request has a reply to wait for, so without the flush the grab could last until
        // something else is sent.
        xcb_flush(c_);
    }
    FrameExtents Extents(ServerWindowId window) const override
    {
        auto it = xwins_.find(window);
        return it == xwins_.end() ? FrameExtents{} : it->second.extents;
    }

    xcb_window_t XWindow(ServerWindowId window) const
    {
        auto it = xwins_.find(window);
        return it == xwins_.end() ? 0 : it->second.window;
    }

protected:
    void DisplayCreate(Entry& e) override
    {
        const Rect& f = e.state.description.frame;
        XWin w;
        w.window = xcb_generate_id(c_);
        // Popups (menus, tooltips) are placed by us alone: override-redirect.
        const bool popup = e.state.description.kind == ServerWindowKind::Popup;
        // The protocol wants the values in the order of the mask bits from lowest to highest,
        // whatever order the mask is written in: back pixel, override-redirect, event mask. A new
        // attribute must be put in at its bit's place.
        const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
        const uint32_t values[] = {
            screen_->white_pixel, popup ? 1u : 0u,
            XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS |
                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
                XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_PROPERTY_CHANGE};
        // The window is created unmapped and DisplayOrder maps it later. Type, struts and
        // transient-for are therefore in place when the window manager first looks at it.
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w.window, screen_->root, int16_t(f.origin.x),
                          int16_t(f.origin.y), uint16_t(f.size.width), uint16_t(f.size.height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, mask, values);
        // Only a closable window announces WM_DELETE_WINDOW, the protocol by which the window
        // manager asks for a close instead of forcing one. Handle turns that message into a
        // CloseRequest.
        const xcb_atom_t protocols[] = {atoms_[WM_DELETE_WINDOW]};
        if (e.state.description.closable)
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.window, atoms_[WM_PROTOCOLS], XCB_ATOM_ATOM, 32, 1,
                                protocols);
        const xcb_atom_t type = atoms_[TypeAtom(e.state.description.kind)];
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.window, atoms_[NET_WM_WINDOW_TYPE], XCB_ATOM_ATOM, 32, 1,
                            &type);
        if (const double strut = e.state.description.strutTop; strut > 0) {
            // left, right, top, bottom; then the top band's x range (strut partial).
            const uint32_t top = uint32_t(f.origin.y + strut);
            // The x range includes both ends, hence the minus one: a bar at x 0 and 1920 wide
            // covers 0 to 1919.
            const uint32_t partial[12] = {0, 0, top, 0, 0, 0, 0, 0, uint32_t(f.origin.x),
                                          uint32_t(f.origin.x + f.size.width - 1), 0, 0};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.window, atoms_[NET_WM_STRUT_PARTIAL], XCB_ATOM_CARDINAL,
                                32, 12, partial);
            // The older property is just the first four numbers of the partial one, so the same
            // array serves. It is there for window managers that do not read the partial form.
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.window, atoms_[NET_WM_STRUT], XCB_ATOM_CARDINAL, 32, 4,
                                partial);
        }
        if (e.state.description.transientFor != kNoServerWindow) {
            // The parent must already have its X window. If it has none the property is left out
            // here, and DisplayTransient can set it later.
            const xcb_window_t parent = XWindow(e.state.description.transientFor);
            if (parent)
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.window, XCB_ATOM_WM_TRANSIENT_FOR,
                                    XCB_ATOM_WINDOW, 32, 1, &parent);
        }
        w.surface = cairo_xcb_surface_create(c_, w.window, visual_, int(f.size.width), int(f.size.height));
        // The connection's surfaces share one cairo device. The reference taken with the first
        // surface keeps it alive after the last window is gone, so that the destructor can still
        // finish it.
        if (!device_) device_ = cairo_device_reference(cairo_surface_get_device(w.surface));
        // Must come before DisplayTitle, which looks the window up in xwins_ and returns without
        // setting anything when it is not there.
        xwins_[e.id] = w;
        DisplayTitle(e);
        xcb_flush(c_);
    }

    void DisplayDestroy(Entry& e) override
    {
        auto it = xwins_.find(e.id);
        if (it == xwins_.end()) return;
        // Cairo may still hold server resources tied to the window, so the surface goes first.
        // Once the entry is erased, events still under way for this window find no id and are
        // dropped.
        cairo_surface_destroy(it->second.surface);
        xcb_destroy_window(c_, it->second.window);
        xwins_.erase(it);
        xcb_flush(c_);
    }

    void DisplayFrame(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        const Rect& f = e.state.description.frame;
        // Each coordinate goes through int32_t because converting a negative double straight to
        // unsigned is undefined. An x of -10 becomes 4294967286, which the server reads back as
        // -10.
        const uint32_t values[] = {uint32_t(int32_t(f.origin.x)), uint32_t(int32_t(f.origin.y)),
                                   uint32_t(f.size.width), uint32_t(f.size.height)};
        // Handle compares this number with an event's by the sign of their 32-bit difference,
        // which holds across a wrap. After request 100 an event stamped 98 gives -2 and is old.
        // After request 5 an event stamped 0xFFFFFFFE gives -7 and is old too.
        w->frameRequest = xcb_configure_window(c_, w->window,
                                               XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                                   XCB_CONFIG_WINDOW_HEIGHT,
                                               values)
                              .sequence;
        w->frameRequested = true;
        // Done at once, not on the notice: when the notice brings the size the model already has,
        // Handle sees no resize and leaves the surface alone.
        cairo_xcb_surface_set_size(w->surface, int(f.size.width), int(f.size.height));
        xcb_flush(c_);
    }

    void DisplayTitle(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        const std::string& t = e.state.description.title;
        // The limit counts bytes, not characters, and keeps a very long title from making an
        // oversized request.
        const uint32_t n = uint32_t(std::min<size_t>(t.size(), 4096));
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w->window, atoms_[NET_WM_NAME], atoms_[UTF8_STRING], 8, n,
                            t.data());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, n, t.data());
        // With no icon name of its own the window shows its title when iconified. Changing the
        // title thus has to write this property again, which is why both are set here.
        const std::string& icon = e.state.iconName.empty() ? t : e.state.iconName;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w->window, atoms_[NET_WM_ICON_NAME], atoms_[UTF8_STRING], 8,
                            uint32_t(std::min<size_t>(icon.size(), 4096)), icon.data());
        xcb_flush(c_);
    }

    // _NET_WM_ICON: width, height, then the ARGB pixels, format 32.
    void DisplayIcon(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        const ServerWindowState& st = e.state;
        if (st.icon.empty()) {
            // An empty icon removes the property, so the window manager falls back to its own
            // choice.
            xcb_delete_property(c_, w->window, atoms_[NET_WM_ICON]);
        } else {
            std::vector<uint32_t> data;
            data.reserve(st.icon.size() + 2);
            // Width and height lead the pixels: a 16 by 16 icon makes 2 + 256 = 258 numbers. The
            // length passed below counts these 32-bit items, not bytes.
            data.push_back(uint32_t(st.iconWidth));
            data.push_back(uint32_t(st.iconHeight));
            data.insert(data.end(), st.icon.begin(), st.icon.end());
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w->window, atoms_[NET_WM_ICON], XCB_ATOM_CARDINAL, 32,
                                uint32_t(data.size()), data.data());
        }
        xcb_flush(c_);
    }

    void DisplayCursor(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w || !cursors_) return;
        const xcb_cursor_t cursor = xcb_cursor_load_cursor(cursors_, e.state.cursorName.c_str());
        // A name the theme does not have gives XCB_CURSOR_NONE, which makes the window show its
        // parent's cursor.
        xcb_change_window_attributes(c_, w->window, XCB_CW_CURSOR, &cursor);
        // The server keeps a cursor alive while a window uses it, so our id can be given up right
        // after it is set. Keeping it would leak one cursor with each change.
        if (cursor != XCB_CURSOR_NONE) xcb_free_cursor(c_, cursor);
        xcb_flush(c_);
    }

    void DisplayOrder(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        if (!e.state.visible) {
            xcb_unmap_window(c_, w->window);
        } else {
            xcb_map_window(c_, w->window);
            // Restack against the window now just in front of this one, or
            // on top when it is the front window.
            std::vector<ServerWindowId> order = ZOrder();
            xcb_window_t sibling = 0;
            // ZOrder lists the front window first. With the order 7, 4, 9 and window 4 to place,
            // the sibling is 7 and window 4 goes just below it. For window 7 there is none in
            // front, so it is raised to the top, as also happens when the one in front has no X
            // window.
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == e.id && i > 0) sibling = XWindow(order[i - 1]);
            if (sibling) {
                const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
                xcb_configure_window(c_, w->window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                                     values);
            } else {
                const uint32_t values[] = {XCB_STACK_MODE_ABOVE};
                xcb_configure_window(c_, w->window, XCB_CONFIG_WINDOW_STACK_MODE, values);
            }
        }
        xcb_flush(c_);
    }

    void DisplayKey(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        // The leading 1 tells the window manager that a normal application is asking. The request
        // is a message because under EWMH the window manager decides which window is active.
        SendToRoot(w->window, atoms_[NET_ACTIVE_WINDOW], {1, XCB_CURRENT_TIME, 0, 0, 0});
        // Asks for the focus directly as well, which also works where no window manager answers
        // the message. X refuses the focus to a window that is not viewable, hence the test.
        if (e.state.visible) xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w->window, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    void DisplayState(Entry& e) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        if (e.state.minimized)
            SendToRoot(w->window, atoms_[WM_CHANGE_STATE], {3, 0, 0, 0, 0});  // IconicState
        else if (e.state.visible)
            xcb_map_window(c_, w->window);
        // The first number is the action, 1 to add and 0 to remove, so sending the same state
        // twice changes nothing. Both directions travel in one message so that they change
        // together. The 1 after them again names an application as the source.
        SendToRoot(w->window, atoms_[NET_WM_STATE],
                   {e.state.zoomed ? 1u : 0u, atoms_[NET_WM_STATE_MAXIMIZED_VERT], atoms_[NET_WM_STATE_MAXIMIZED_HORZ],
                    1, 0});
        xcb_flush(c_);
    }

    void DisplayPresent(Entry& e, Rect area) override
    {
        XWin* w = Win(e.id);
        if (!w) return;
        cairo_t* cr = cairo_create(w->surface);
        cairo_rectangle(cr, area.origin.x, area.origin.y, area.size.width, area.size.height);
        cairo_clip(cr);
        // SOURCE copies the backing store's pixels as they are instead of blending them over what
        // the window shows, so nothing of the old content comes through. The clip keeps the copy
        // within the damaged area.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, e.backing, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may hold drawing back. This hands it to xcb, and the flush after it sends it to
        // the server; in the other order the frame could stay in a buffer.
        cairo_surface_flush(w->surface);
        xcb_flush(c_);
    }

    std::vector<ServerScreen> DisplayScreens() const override
    {
        std::vector<ServerScreen> out;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_randr_id);
        if (ext && ext->present) {
            xcb_randr_get_monitors_reply_t* r =
                xcb_randr_get_monitors_reply(c_, xcb_randr_get_monitors(c_, screen_->root, 1), nullptr);
            if (r) {
                // A reply is 32 bytes plus its length field in units of four bytes, so a length of
                // 12 means 80 bytes in all. The decoder gets the size along with the data to know
                // where it ends.
                out = x11::DecodeMonitors(r, 32 + size_t(r->length) * 4);
                free(r);
            }
        }
        // Screens joined by Xinerama are not all RandR monitors (RandR then
        // knows only the first): the longer list describes the desktop.
        if (std::vector<ServerScreen> joined = XineramaScreens(); joined.size() > out.size()) out = std::move(joined);
        if (out.empty()) {
            const Rect root = quartz::MakeRect(0, 0, screen_->width_in_pixels, screen_->height_in_pixels);
            out.push_back({root, root, double(screen_->height_in_millimeters)});
        }
        // The work area of the current desktop bounds every visible frame.
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, screen_->root, atoms_[NET_WORKAREA], XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r) {
            const auto areas = x11::DecodeWorkArea(xcb_get_property_value(r), size_t(xcb_get_property_value_length(r)),
                                                   r->format);
            free(r);
            if (!areas.empty())
                for (ServerScreen& s : out) {
                    // Given a work area of 1920 by 1056 at (0, 24), a 1920 by 1080 screen at the
                    // origin gets exactly that as its visible frame. A second screen at x 1920
                    // does not meet the area and keeps the visible frame it had, rather than an
                    // empty one.
                    const Rect cut = quartz::IntersectRect(s.frame, areas.front());
                    if (!cut.IsEmpty()) s.visibleFrame = cut;
                }
        }
        return out;
    }

    // What the X server shows at the point, read back from the root.
    uint32_t ScreenPixel(Point global) const override
    {
        const int16_t x = int16_t(std::clamp(global.x, 0.0, 32767.0)), y = int16_t(std::clamp(global.y, 0.0, 32767.0));
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, x, y, 1, 1, ~0u), nullptr);
        // White is the answer when the read fails, for instance for a point outside the root.
        uint32_t p = 0xFFFFFF;
        if (r && xcb_get_image_data_length(r) >= 4) std::memcpy(&p, xcb_get_image_data(r), 4);
        free(r);
        // The top byte of a 24-bit pixel carries no colour and may hold anything, so it is cleared
        // to make results comparable.
        return p & 0xFFFFFF;
    }

    std::vector<ServerScreen> XineramaScreens() const
    {
        std::vector<ServerScreen> out;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_xinerama_id);
        if (!ext || !ext->present) return out;
        xcb_xinerama_is_active_reply_t* active = xcb_xinerama_is_active_reply(c_, xcb_xinerama_is_active(c_), nullptr);
        // The extension can be present but switched off, so its presence alone does not mean that
        // there are joined screens.
        const bool on = active && active->state;
        free(active);
        if (!on) return out;
        xcb_xinerama_query_screens_reply_t* r =
            xcb_xinerama_query_screens_reply(c_, xcb_xinerama_query_screens(c_), nullptr);
        if (!r) return out;
        const xcb_xinerama_screen_info_t* info = xcb_xinerama_query_screens_screen_info(r);
        const int n = xcb_xinerama_query_screens_screen_info_length(r);
        for (int i = 0; i < n; ++i) {
            // An entry without width or height would add an empty screen and could make this list
            // win by length in DisplayScreens.
            if (!info[i].width || !info[i].height) continue;
            const Rect f = quartz::MakeRect(info[i].x_org, info[i].y_org, info[i].width, info[i].height);
            out.push_back({f, f});
        }
        // info points into the reply, so this has to wait until the loop is done.
        free(r);
        return out;
    }

    void DisplayTransient(Entry& e) override
    {
        const xcb_window_t self = XWindow(e.id);
        if (!self) return;
        const xcb_window_t parent = XWindow(e.state.description.transientFor);
        // A window id that is not in xwins_ yields 0, so a cleared parent and an unknown one both
        // end in removing the property.
        if (parent)
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                &parent);
        else
            xcb_delete_property(c_, self, XCB_ATOM_WM_TRANSIENT_FOR);
        xcb_flush(c_);
    }

    void DisplayRead() override
    {
        // Does not block: it takes events until none is left, including those xcb queued while
        // some method waited for a reply. Each event belongs to us and is freed here, so Handle
        // must not keep a pointer into it.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
            Handle(ev);
            free(ev);
        }
    }

private:
    // The pointer stays good while other windows come and go, because unordered_map does not move
    // its elements. It dies when this window's entry is erased.
    XWin* Win(ServerWindowId id)
    {
        auto it = xwins_.find(id);
        return it == xwins_.end() ? nullptr : &it->second;
    }

    ServerWindowId IdOf(xcb_window_t window) const
    {
        // Walks the whole map, which is cheap for the few windows a program has. Callers test the
        // result with !id and so rely on kNoServerWindow being zero.
        for (auto& [id, w] : xwins_)
            if (w.window == window) return id;
        return kNoServerWindow;
    }

    // The result is an index for atoms_, not an atom. The switch has no default, so a compiler can
    // warn when a new kind is not handled.
    static Atom TypeAtom(ServerWindowKind kind)
    {
        switch (kind) {
        case ServerWindowKind::Dialog:
        case ServerWindowKind::Sheet: return NET_WM_WINDOW_TYPE_DIALOG;
        case ServerWindowKind::Utility:
        case ServerWindowKind::Drawer: return NET_WM_WINDOW_TYPE_UTILITY;
        case ServerWindowKind::Popup: return NET_WM_WINDOW_TYPE_POPUP_MENU;
        case ServerWindowKind::Splash: return NET_WM_WINDOW_TYPE_SPLASH;
        case ServerWindowKind::Dock: return NET_WM_WINDOW_TYPE_DOCK;
        case ServerWindowKind::Document: break;
        }
        return NET_WM_WINDOW_TYPE_NORMAL;
    }

    void SendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
    {
        // Zeroed first, so a list of fewer than five numbers leaves the rest at 0. Numbers past
        // the fifth are dropped, since the message has room for no more.
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = type;
        int i = 0;
        for (uint32_t v : data)
            if (i < 5) m.data.data32[i++] = v;
        // The message goes to the root although it names the window, and the two masks bring it to
        // the window manager, which listens there for them. Nothing is flushed here; the callers
        // do that.
        xcb_send_event(c_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
    }

    // X gives the modifiers as they were just before the event, so the press of Shift itself does
    // not carry the Shift flag. Shift and Control held together, state 5, become kServerShift and
    // kServerCommand.
    static unsigned long Modifiers(uint16_t state)
    {
        unsigned long m = 0;
        if (state & XCB_MOD_MASK_SHIFT) m |= kServerShift;
        if (state & XCB_MOD_MASK_LOCK) m |= kServerCapsLock;
        if (state & XCB_MOD_MASK_CONTROL) m |= kServerCommand;  // Control is the command key
        if (state & XCB_MOD_MASK_1) m |= kServerOption;          // Alt
        if (state & XCB_MOD_MASK_4) m |= kServerControl;         // Super
        return m;
    }

    void ReadExtents(ServerWindowId id, xcb_window_t window)
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atoms_[NET_FRAME_EXTENTS], XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (!r) return;
        // When nothing can be decoded the extents known so far stay.
        if (auto x = x11::DecodeFrameExtents(xcb_get_property_value(r), size_t(xcb_get_property_value_length(r)),
                                             r->format))
            if (XWin* w = Win(id)) w->extents = *x;
        free(r);
    }

    void ReadWMState(ServerWindowId id, xcb_window_t window)
    {
        // The type asked for is WM_STATE again, because ICCCM gives this property a type of its
        // own name. Asking for another type would bring back no data.
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atoms_[WM_STATE], atoms_[WM_STATE], 0, 2), nullptr);
        if (!r) return;
        const auto state =
            x11::DecodeWMState(xcb_get_property_value(r), size_t(xcb_get_property_value_length(r)), r->format);
        free(r);
        const ServerWindowState* s = State(id);
        if (!state || !s) return;
        // In ICCCM 3 is iconic and 1 is normal; other values are ignored. Comparing with the model
        // keeps a repeated notice from posting twice, and a state the model already holds posts
        // nothing. The model changes before the event goes out, so whoever handles it finds the
        // new state.
        if (*state == 3 && !s->minimized) {
            NoteMinimized(id, true);
            Post({.kind = ServerEventKind::Minimized, .window = id});
        } else if (*state == 1 && s->minimized) {
            NoteMinimized(id, false);
            Post({.kind = ServerEventKind::Deminimized, .window = id});
        }
    }

    void NoteMinimized(ServerWindowId id, bool minimized);

    // Each step needs the one before it. If one fails, keyState_ stays null and KeyText returns
    // empty text, while key codes still work because they do not depend on it.
    void SetUpKeyboard()
    {
        if (!xkb_x11_setup_xkb_extension(c_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
            return;
        xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const int32_t device = xkb_x11_get_core_keyboard_device_id(c_);
        if (xkb_ && device >= 0) keymap_ = xkb_x11_keymap_new_from_device(xkb_, c_, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap_) keyState_ = xkb_state_new(keymap_);
    }

    // The text of a key with the core modifier bits given, as the layout
    // gives it.
    std::string KeyText(uint32_t keycode, uint16_t mods)
    {
        if (!keyState_) return {};
        // The state is set afresh for each key from the event's own bits, so no history of presses
        // is needed. The low eight bits are the modifiers, and bits 13 and 14 the layout group:
        // 0x2001 means Shift in group 1.
        xkb_state_update_mask(keyState_, mods & 0xff, 0, 0, 0, 0, (mods >> 13) & 3);
        char buf[64];
        const int n = xkb_state_key_get_utf8(keyState_, keycode, buf, sizeof buf);
        // xkb returns the length the full text needs, even if that is more than the buffer holds.
        // The limit of 63 leaves out the closing zero byte.
        return n > 0 ? std::string(buf, size_t(std::min<int>(n, sizeof buf - 1))) : std::string();
    }

    void HandleKey(xcb_key_press_event_t* e, bool press)
    {
        const ServerWindowId id = IdOf(e->event);
        if (!id) return;
        ServerEvent out{.kind = press ? ServerEventKind::KeyDown : ServerEventKind::KeyUp,
                        .window = id,
                        .location = {double(e->event_x), double(e->event_y)},
                        .global = {double(e->root_x), double(e->root_y)},
                        .modifiers = Modifiers(e->state)};
        out.keyCode = x11::AppKitKeyCode(e->detail);
        // Control is the command key: the characters are those of the key
        // without it, as a command-key press gives them.
        const uint16_t withoutCommand = e->state & ~uint16_t(XCB_MOD_MASK_CONTROL);
        // With Control left in, xkb would turn the C key into control character 3. Without it,
        // Control-C yields "c" and Control-Shift-C yields "C".
        out.characters = x11::AppKitCharacters(e->detail, KeyText(e->detail, withoutCommand));
        out.charactersIgnoringModifiers =
            x11::AppKitCharacters(e->detail, KeyText(e->detail, e->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK)));
        Post(out);
    }

    void Handle(xcb_generic_event_t* ev)
    {
        // The top bit marks an event sent by another client, such as the window manager, and would
        // keep it from matching any case. The configure branch needs that bit and tests it
        // separately.
        switch (ev->response_type & 0x7f) {
        case XCB_EXPOSE: {
            auto* e = reinterpret_cast<xcb_expose_event_t*>(ev);
            const ServerWindowId id = IdOf(e->window);
            if (!id) return;
            const Rect area = quartz::MakeRect(e->x, e->y, e->width, e->height);
            // The backing store still has the content, so the uncovered part is painted again at
            // once, before the event tells the application about it.
            if (Entry* entry = Find(id)) DisplayPresent(*entry, area);
            Post({.kind = ServerEventKind::Expose, .window = id, .frame = area});
            return;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
            const ServerWindowId id = IdOf(e->window);
            const ServerWindowState* s = State(id);
            if (!s) return;
            // Sent before the display took our latest frame: it shows an
            // older one of ours, and taking it would move the window back.
            if (const XWin* w = Win(id); w && w->frameRequested && int32_t(ev->full_sequence - w->frameRequest) < 0) return;
            // Positions against the root, whoever the parent is.
            int x = e->x, y = e->y;
            // A real notice counts from the parent, which may be the window manager's frame; one
            // the window manager sends already counts from the root. For a window at (0, 24)
            // inside a frame at (100, 100), the translation turns 24 into 124.
            if (!(ev->response_type & 0x80)) {
                xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
                    c_, xcb_translate_coordinates(c_, e->window, screen_->root, 0, 0), nullptr);
                if (t) x = t->dst_x, y = t->dst_y;
                free(t);
            }
            // Copied before NoteFrame, so that the comparison uses the frame from before the
            // notice.
            const Rect old = s->description.frame;
            const Rect now = quartz::MakeRect(x, y, e->width, e->height);
            const bool resized = old.size.width != now.size.width || old.size.height != now.size.height;
            const bool moved = old.origin.x != now.origin.x || old.origin.y != now.origin.y;
            NoteFrame(id, now);
            if (resized) {
                // Comes before Post, so that anything painted in answer to the event meets a
                // surface of the new size.
                cairo_xcb_surface_set_size(Win(id)->surface, e->width, e->height);
                Post({.kind = ServerEventKind::Resized, .window = id, .frame = now});
            }
            if (moved) Post({.kind = ServerEventKind::Moved, .window = id, .frame = now});
            return;
        }
        case XCB_CLIENT_MESSAGE: {
            auto* e = reinterpret_cast<xcb_client_message_event_t*>(ev);
            const ServerWindowId id = IdOf(e->window);
            // The first number says which protocol is meant, as several share the WM_PROTOCOLS
            // message type. The window stays open: closing it is up to the receiver of the event.
            if (id && e->type == atoms_[WM_PROTOCOLS] && e->format == 32 &&
                e->data.data32[0] == atoms_[WM_DELETE_WINDOW])
                Post({.kind = ServerEventKind::CloseRequest, .window = id});
            return;
        }
        case XCB_PROPERTY_NOTIFY: {
            auto* e = reinterpret_cast<xcb_property_notify_event_t*>(ev);
            const ServerWindowId id = IdOf(e->window);
            if (!id) return;
            if (e->atom == atoms_[NET_FRAME_EXTENTS]) ReadExtents(id, e->window);
            if (e->atom == atoms_[WM_STATE]) ReadWMState(id, e->window);
            return;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            auto* e = reinterpret_cast<xcb_button_press_event_t*>(ev);
            const ServerWindowId id = IdOf(e->event);
            if (!id) return;
            const bool press = (ev->response_type & 0x7f) == XCB_BUTTON_PRESS;
            ServerEvent out{.window = id,
                            .location = {double(e->event_x), double(e->event_y)},
                            .global = {double(e->root_x), double(e->root_y)},
                            .modifiers = Modifiers(e->state)};
            if (e->detail >= 4 && e->detail <= 7) {  // the wheel: presses only
                // X reports a wheel step as a press and a release, so counting both would scroll
                // twice.
                if (!press) return;
                out.kind = ServerEventKind::Wheel;
                // Buttons 4 and 5 are up and down, giving +1 and -1; 6 and 7 are the sideways pair
                // and leave deltaY at 0.
                out.deltaY = e->detail == 4 ? 1 : e->detail == 5 ? -1 : 0;
                out.deltaX = e->detail == 6 ? 1 : e->detail == 7 ? -1 : 0;
            } else {
                out.kind = press ? ServerEventKind::MouseDown : ServerEventKind::MouseUp;
                // X counts left, middle, right as 1, 2, 3, while the event uses 0 for left, 1 for
                // right and 2 for middle.
                out.button = e->detail == 3 ? 1 : e->detail == 2 ? 2 : 0;
                out.clickCount = 1;
            }
            Post(out);
            return;
        }
        case XCB_MOTION_NOTIFY: {
            auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(ev);
            const ServerWindowId id = IdOf(e->event);
            if (!id) return;
            Post({.kind = ServerEventKind::MouseMoved,
                  .window = id,
                  .location = {double(e->event_x), double(e->event_y)},
                  .global = {double(e->root_x), double(e->root_y)},
                  .modifiers = Modifiers(e->state)});
            return;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            HandleKey(reinterpret_cast<xcb_key_press_event_t*>(ev), (ev->response_type & 0x7f) == XCB_KEY_PRESS);
            return;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            auto* e = reinterpret_cast<xcb_focus_in_event_t*>(ev);
            const ServerWindowId id = IdOf(e->event);
            // The keyboard grab in GrabPointer causes such events as well. Taking them as real
            // would make a window seem to lose the focus whenever a menu opens.
            if (!id || e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB) return;
            // The display decides the focus: the model follows it.
            if ((ev->response_type & 0x7f) == XCB_FOCUS_IN) NoteKey(id);
            Post({.kind = (ev->response_type & 0x7f) == XCB_FOCUS_IN ? ServerEventKind::FocusIn
                                                                      : ServerEventKind::FocusOut,
                  .window = id});
            return;
        }
        default: return;
        }
    }

    xcb_connection_t* c_;
    xcb_screen_t* screen_;
    xcb_visualtype_t* visual_;
    xcb_cursor_context_t* cursors_ = nullptr;
    cairo_device_t* device_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* keyState_ = nullptr;
    // Indexed by Atom. Filled once in the constructor.
    xcb_atom_t atoms_[kAtomCount] = {};
    std::unordered_map<ServerWindowId, XWin> xwins_;
};

// Changes the model alone and sends nothing to X, because the change came from the display in the
// first place.
void X11WindowServer::NoteMinimized(ServerWindowId id, bool minimized)
{
    if (Entry* e = Find(id)) e->state.minimized = minimized;
}

// The screen names its visual only by id, while cairo needs the full record, so the visuals of all
// depths are searched. The result points into the connection's setup data and must not be freed.
xcb_visualtype_t* RootVisual(xcb_screen_t* screen)
{
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) return v.data;
    return nullptr;
}

} // namespace

std::unique_ptr<WindowServer> MakeX11WindowServer(const char* display, std::string& error)
{
    int screenNumber = 0;
    // A null display makes xcb use the DISPLAY variable. screenNumber receives the screen named
    // there, such as 1 for ":0.1".
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        error = "no connection";
        // A connection that failed is still an object that has to be released.
        if (c) xcb_disconnect(c);
        return nullptr;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stops early when the list is shorter than the number asked for. rem is then 0 and the screen
    // stays null, which ends in the error below.
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    xcb_screen_t* screen = it.rem ? it.data : nullptr;
    xcb_visualtype_t* visual = screen ? RootVisual(screen) : nullptr;
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || screen->root_depth < 24) {
        error = "the root visual is not 24-bit true colour";
        xcb_disconnect(c);
        return nullptr;
    }
    // From here on the server owns the connection; on the failures above it had to be closed by
    // hand.
    return std::make_unique<X11WindowServer>(c, screen, visual);
}

xcb_window_t X11WindowOf(const WindowServer& server, ServerWindowId window)
{
    // The name serves as the type check for the cast below, so no other kind of WindowServer may
    // call itself "x11".
    if (std::strcmp(server.Name(), "x11") != 0) return 0;
    return static_cast<const X11WindowServer&>(server).XWindow(window);
}

} // namespace platform::appkit
