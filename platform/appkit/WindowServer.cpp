/*
 * Keeps the model of the windows (state, backing stores, stacking, key window and event queue)
 * that both back ends share. A typical call looks the window up by id, quietly does nothing when
 * it is unknown, changes the model and then calls a Display hook so the back end can follow.
 * Stacking lives in the order of one list kept back to front, which hit testing and the z-order
 * read from its end. Events from the display and from the model go through one queue, and taking
 * or peeking at one first lets the back end add what has arrived. The process-wide server is made
 * on first use at the end.
 */
#include "platform/appkit/WindowServer.h"

#include <atomic>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/appkit/Screen.h"

namespace platform::appkit {

namespace {

// Whole pixels of a size, at least 1 by 1 and at most 16384 a side (within
// the X protocol's limit, kept headless too so both back ends agree).
int Pixels(double v)
{
    // Written as a negated comparison so that NaN also gives 1, along with zero and negative
    // sizes.
    if (!(v >= 1)) return 1;
    // The limit is tested before rounding, so a huge or infinite value never reaches lround or the
    // cast to int.
    if (v > kMaxWindowSide) return kMaxWindowSide;
    return static_cast<int>(std::lround(v));
}

// Makes a surface of the rounded size and, when given an old one, copies it in at the top left.
// The old surface is only read; the caller still owns it and must destroy it.
cairo_surface_t* NewBacking(Size size, cairo_surface_t* old)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Pixels(size.width), Pixels(size.height));
    if (old) {
        cairo_t* cr = cairo_create(s);
        // SOURCE replaces pixels instead of blending, so alpha is copied as it is and whatever
        // lies beyond the old surface stays transparent.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, old, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return s;
}

// The right and bottom edges are outside: a rectangle from x 0 of width 100 holds 99.5 but not
// 100, so two windows side by side never both claim their shared edge.
bool Holds(const Rect& r, Point p) { return p.x >= r.MinX() && p.x < r.MaxX() && p.y >= r.MinY() && p.y < r.MaxY(); }

} // namespace

// No Display hook is called here: by this point the derived back end is already destroyed, so it
// must release its own display resources in its own destructor.
WindowServer::~WindowServer()
{
    for (auto& e : windows_)
        if (e->backing) cairo_surface_destroy(e->backing);
}

// A linear search. Each entry is held by its own unique_ptr, so the pointer stays good while the
// list is reordered or grows, and dies only with DestroyWindow or the server. Ids start at 1, so
// kNoServerWindow finds nothing.
WindowServer::Entry* WindowServer::Find(ServerWindowId window)
{
    for (auto& e : windows_)
        if (e->id == window) return e.get();
    return nullptr;
}

const WindowServer::Entry* WindowServer::Find(ServerWindowId window) const
{
    for (auto& e : windows_)
        if (e->id == window) return e.get();
    return nullptr;
}

ServerWindowId WindowServer::CreateWindow(const ServerWindowDescription& description)
{
    auto entry = std::make_unique<Entry>();
    // Numbers run on across the servers of the process, so a window of a
    // server that was replaced never names a window of the new one.
    static std::atomic<ServerWindowId> sNextId{1};
    entry->id = sNextId++;
    entry->state.description = description;
    Rect& f = entry->state.description.frame;
    // The stored size is the rounded one, so the frame and the backing store agree from the start:
    // 300.4 by 0 becomes 300 by 1.
    f.size = {double(Pixels(f.size.width)), double(Pixels(f.size.height))};
    entry->backing = NewBacking(f.size, nullptr);
    entry->state.iconWidth = appIconWidth_;
    entry->state.iconHeight = appIconHeight_;
    entry->state.icon = appIcon_;
    // Taken before the move below, which leaves the unique_ptr empty.
    Entry& e = *entry;
    windows_.insert(windows_.begin(), std::move(entry));  // ordered out: at the back
    DisplayCreate(e);
    if (!e.state.icon.empty()) DisplayIcon(e);
    return e.id;
}

void WindowServer::DestroyWindow(ServerWindowId window)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& e) { return e->id == window; });
    if (it == windows_.end()) return;
    // The hook runs while the entry, its backing store and its place in the list still exist, so
    // the back end can use them for its own cleanup.
    DisplayDestroy(**it);
    if ((*it)->backing) cairo_surface_destroy((*it)->backing);
    windows_.erase(it);
    // The key window is cleared without queueing a FocusOut, and no other window is made key in
    // its place.
    if (key_ == window) key_ = kNoServerWindow;
    // Events still queued for the window are dropped: nothing reaches it.
    queue_.erase(std::remove_if(queue_.begin() + long(queueHead_), queue_.end(),
                                [&](const ServerEvent& ev) { return ev.window == window; }),
                 queue_.end());
}

const ServerWindowState* WindowServer::State(ServerWindowId window) const
{
    const Entry* e = Find(window);
    return e ? &e->state : nullptr;
}

cairo_surface_t* WindowServer::Backing(ServerWindowId window) const
{
    const Entry* e = Find(window);
    return e ? e->backing : nullptr;
}

bool WindowServer::WritePNG(ServerWindowId window, const std::string& path) const
{
    const Entry* e = Find(window);
    if (!e) return false;
    cairo_surface_flush(e->backing);
    return cairo_surface_write_to_png(e->backing, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Updates the model alone, so a back end can record a move the display reported without sending it
// back as a request. The size is rounded but the origin is kept as given, fractions included.
void WindowServer::NoteFrame(ServerWindowId window, Rect frame)
{
    Entry* e = Find(window);
    if (!e) return;
    frame.size = {double(Pixels(frame.size.width)), double(Pixels(frame.size.height))};
    Rect& f = e->state.description.frame;
    // Both sizes are whole numbers here, so exact comparison works. A plain move keeps the surface
    // and any pointer from Backing; a real size change replaces it.
    if (frame.size.width != f.size.width || frame.size.height != f.size.height) {
        cairo_surface_t* old = e->backing;
        e->backing = NewBacking(frame.size, old);
        cairo_surface_destroy(old);
    }
    f = frame;
}

void WindowServer::SetFrame(ServerWindowId window, Rect frame)
{
    NoteFrame(window, frame);
    if (Entry* e = Find(window)) DisplayFrame(*e);
}

void WindowServer::SetTitle(ServerWindowId window, const std::string& title)
{
    if (Entry* e = Find(window)) {
        e->state.description.title = title;
        DisplayTitle(*e);
    }
}

void WindowServer::SetIconName(ServerWindowId window, const std::string& name)
{
    if (Entry* e = Find(window)) {
        e->state.iconName = name;
        DisplayTitle(*e);
    }
}

void WindowServer::SetIcon(ServerWindowId window, int width, int height, std::vector<uint32_t> argb)
{
    Entry* e = Find(window);
    if (!e) return;
    // The range checks come before the product, so a negative side is never converted to a huge
    // size_t. A 16 by 16 icon needs exactly 256 pixels; anything else falls back to the
    // application's icon.
    const bool own = width > 0 && height > 0 && width <= 512 && height <= 512 && argb.size() == size_t(width) * size_t(height);
    e->state.ownIcon = own;
    e->state.iconWidth = own ? width : appIconWidth_;
    e->state.iconHeight = own ? height : appIconHeight_;
    e->state.icon = own ? std::move(argb) : appIcon_;
    DisplayIcon(*e);
}

// Malformed input clears the application's icon. The result is kept for windows created later and
// copied into each existing window that has no icon of its own.
void WindowServer::SetApplicationIcon(int width, int height, std::vector<uint32_t> argb)
{
    const bool any = width > 0 && height > 0 && width <= 512 && height <= 512 &&
                     argb.size() == size_t(width) * size_t(height);
    appIconWidth_ = any ? width : 0;
    appIconHeight_ = any ? height : 0;
    appIcon_ = any ? std::move(argb) : std::vector<uint32_t>{};
    for (auto& e : windows_) {
        if (e->state.ownIcon) continue;
        e->state.iconWidth = appIconWidth_;
        e->state.iconHeight = appIconHeight_;
        e->state.icon = appIcon_;
        DisplayIcon(*e);
    }
}

void WindowServer::SetCursor(ServerWindowId window, const std::string& freedesktopName)
{
    if (Entry* e = Find(window)) {
        if (e->state.cursorName == freedesktopName) return;
        e->state.cursorName = freedesktopName;
        DisplayCursor(*e);
    }
}

void WindowServer::SetLevel(ServerWindowId window, int level)
{
    Entry* e = Find(window);
    if (!e || e->state.description.level == level) return;
    e->state.description.level = level;
    // The window goes to the front of its new level. Setting the level it already has returned
    // above, so that does not raise it.
    Restack(*e, true);
    if (e->state.visible) DisplayOrder(*e);
}

void WindowServer::SetTransientFor(ServerWindowId window, ServerWindowId parent)
{
    Entry* e = Find(window);
    if (!e || e->state.description.transientFor == parent) return;
    e->state.description.transientFor = parent;
    DisplayTransient(*e);
}

FrameExtents WindowServer::Extents(ServerWindowId) const { return {}; }

uint32_t WindowServer::ScreenPixel(Point global) const
{
    // WindowAt counts the decoration as part of the window, so the point may fall outside the
    // content and has to be checked against the surface below.
    const Entry* e = Find(WindowAt(global));
    if (!e) return 0xFFFFFF;
    const Rect& f = e->state.description.frame;
    // Floor, not truncation: half a pixel left of the content gives -1 and is rejected, where a
    // plain cast would give 0 and read the first column.
    const int x = int(std::floor(global.x - f.origin.x)), y = int(std::floor(global.y - f.origin.y));
    // The decoration around the content: the title bar's colour is the
    // frame drawing's; the desktop colour stands for it here.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(e->backing) || y >= cairo_image_surface_get_height(e->backing))
        return 0xFFFFFF;
    cairo_surface_flush(e->backing);
    const unsigned char* row = cairo_image_surface_get_data(e->backing) + y * cairo_image_surface_get_stride(e->backing);
    uint32_t p;
    // An ARGB32 pixel is one native-endian 32-bit word, so copying it whole gives the channels in
    // the right places on any byte order; the mask then drops alpha.
    std::memcpy(&p, row + 4 * x, 4);
    return p & 0xFFFFFF;
}

// Takes the entry out of the list and puts it back at a place chosen by level. The entry must be
// in the list, since the search result is used unchecked. With levels 0, 3, 3, 101 remaining, a
// window of level 3 goes just before 101 for front, and just before the first 3 for back.
void WindowServer::Restack(Entry& entry, bool front)
{
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& e) { return e.get() == &entry; });
    // Ownership is taken out before the erase; otherwise erasing would free the entry that the
    // caller still refers to.
    std::unique_ptr<Entry> held = std::move(*it);
    windows_.erase(it);
    const int level = held->state.description.level;
    // Front: after every window of the same or a lower level; back: before
    // every window of the same or a higher level.
    auto pos = front ? std::find_if(windows_.begin(), windows_.end(),
                                    [&](auto& e) { return e->state.description.level > level; })
                     : std::find_if(windows_.begin(), windows_.end(),
                                    [&](auto& e) { return e->state.description.level >= level; });
    windows_.insert(pos, std::move(held));
}

void WindowServer::OrderFront(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e) return;
    e->state.visible = true;
    Restack(*e, true);
    DisplayOrder(*e);
}

void WindowServer::OrderBack(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e) return;
    e->state.visible = true;
    Restack(*e, false);
    DisplayOrder(*e);
}

// Hides the window in the model and drops its key status, with no FocusOut queued and no display
// call. Its place in the list is kept.
void WindowServer::NoteOrderedOut(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e) return;
    e->state.visible = false;
    if (key_ == window) key_ = kNoServerWindow;
}

void WindowServer::OrderOut(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e) return;
    NoteOrderedOut(window);
    DisplayOrder(*e);
}

// Walks the list from its end, because the last entry is the front window. Hidden and minimized
// windows keep their places but are skipped.
std::vector<ServerWindowId> WindowServer::ZOrder() const
{
    std::vector<ServerWindowId> out;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->state.visible && !(*it)->state.minimized) out.push_back((*it)->id);
    return out;
}

ServerWindowId WindowServer::WindowAt(Point global) const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        const Entry& e = **it;
        if (!e.state.visible || e.state.minimized) continue;
        const Rect& f = e.state.description.frame;
        // Extents is virtual, so the area tested includes whatever decoration the back end
        // reports.
        const FrameExtents x = Extents(e.id);
        const Rect outer = quartz::MakeRect(f.MinX() - x.left, f.MinY() - x.top, f.size.width + x.left + x.right,
                                            f.size.height + x.top + x.bottom);
        if (Holds(outer, global)) return e.id;
    }
    return kNoServerWindow;
}

// Making the key window key again does nothing, so focus events are not repeated. Otherwise the
// old window's FocusOut is queued before the new one's FocusIn, and the display is told last.
void WindowServer::MakeKey(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e || key_ == window) return;
    const ServerWindowId old = key_;
    key_ = window;
    if (old != kNoServerWindow) Post({.kind = ServerEventKind::FocusOut, .window = old});
    Post({.kind = ServerEventKind::FocusIn, .window = window});
    DisplayKey(*e);
}

void WindowServer::Minimize(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e || e->state.minimized) return;
    e->state.minimized = true;
    // A minimized window cannot stay key, and Deminimize does not give the status back.
    if (key_ == window) key_ = kNoServerWindow;
    DisplayState(*e);
}

void WindowServer::Deminimize(ServerWindowId window)
{
    Entry* e = Find(window);
    if (!e || !e->state.minimized) return;
    e->state.minimized = false;
    DisplayState(*e);
}

void WindowServer::SetZoomed(ServerWindowId window, bool zoomed)
{
    Entry* e = Find(window);
    if (!e || e->state.zoomed == zoomed) return;
    e->state.zoomed = zoomed;
    DisplayState(*e);
}

void WindowServer::Present(ServerWindowId window, Rect damaged)
{
    Entry* e = Find(window);
    if (!e) return;
    const Rect& f = e->state.description.frame;
    // Damage is cut to the content: for a 200 by 100 window, damage at (150, 50) of 100 by 100
    // becomes 50 by 50.
    const Rect clipped = quartz::IntersectRect(damaged, quartz::MakeRect(0, 0, f.size.width, f.size.height));
    // Counted before the empty test, so a present whose damage misses the content still counts,
    // while one for an unknown window does not.
    ++presents_;
    if (clipped.IsEmpty()) return;
    cairo_surface_flush(e->backing);
    DisplayPresent(*e, clipped);
}

std::vector<ServerScreen> WindowServer::DisplayScreens() const
{
    const Rect main = MainScreenFrame();
    return {{main, main}};
}

std::vector<ServerScreen> WindowServer::Screens() const
{
    std::vector<ServerScreen> s = DisplayScreens();
    // The qualified call skips the override and gives the default screen, so the result is never
    // empty. ScreenFor relies on that when it takes the first element.
    if (s.empty()) s = WindowServer::DisplayScreens();
    // Our own docks reserve their band whether or not a window manager does.
    for (const auto& entry : windows_) {
        const ServerWindowDescription& d = entry->state.description;
        if (d.kind != ServerWindowKind::Dock || d.strutTop <= 0 || !entry->state.visible) continue;
        for (ServerScreen& screen : s) {
            // A dock only affects a screen whose top edge it sits on exactly and which it overlaps
            // horizontally; merely touching sides do not count.
            if (d.frame.origin.y != screen.frame.origin.y || d.frame.origin.x >= screen.frame.origin.x + screen.frame.size.width ||
                d.frame.origin.x + d.frame.size.width <= screen.frame.origin.x)
                continue;
            const double bottom = screen.frame.origin.y + d.strutTop;
            Rect& v = screen.visibleFrame;
            // Only the part of the band not already left out is cut. On a screen at y 0 and 900
            // high, a strut of 30 leaves y 30 and height 870; a second dock with a strut of 24
            // then changes nothing. The minimum keeps the height from going negative.
            if (v.origin.y < bottom) {
                const double cut = std::min(bottom - v.origin.y, v.size.height);
                v.origin.y += cut;
                v.size.height -= cut;
            }
        }
    }
    return s;
}

ServerScreen WindowServer::ScreenFor(Rect global) const
{
    const std::vector<ServerScreen> screens = Screens();
    const ServerScreen* best = &screens.front();
    double bestArea = 0;
    for (const ServerScreen& s : screens) {
        const Rect i = quartz::IntersectRect(s.frame, global);
        const double area = i.IsEmpty() ? 0 : i.size.width * i.size.height;
        // Strictly greater, so on equal overlap the earlier screen wins, and a rectangle off every
        // screen keeps the first.
        if (area > bestArea) bestArea = area, best = &s;
    }
    return *best;
}

void WindowServer::Post(ServerEvent event) { queue_.push_back(std::move(event)); }

bool WindowServer::HasEvents()
{
    DisplayRead();
    return queueHead_ < queue_.size();
}

bool WindowServer::PeekEvent(ServerEvent& event)
{
    DisplayRead();
    if (queueHead_ >= queue_.size()) return false;
    event = queue_[queueHead_];
    return true;
}

// Advances a head index instead of shifting the vector. Taken slots stay until the last event is
// taken, when the queue is cleared and the head returns to 0; code that walks the queue must
// therefore start at the head.
bool WindowServer::NextEvent(ServerEvent& event)
{
    DisplayRead();
    if (queueHead_ >= queue_.size()) return false;
    event = std::move(queue_[queueHead_++]);
    if (queueHead_ == queue_.size()) queue_.clear(), queueHead_ = 0;
    return true;
}

// ---- The process's server

namespace {
std::unique_ptr<WindowServer> gServer;
} // namespace

std::unique_ptr<WindowServer> MakeWindowServerFromEnvironment()
{
    const char* choice = std::getenv("OMBRIX_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY means headless whatever OMBRIX_DISPLAY says, and a value of that
    // other than "headless" has no effect.
    if ((choice && std::strcmp(choice, "headless") == 0) || !display || !*display)
        return std::make_unique<HeadlessWindowServer>();
    std::string error;
    if (auto x11 = MakeX11WindowServer(display, error)) return x11;
    std::fprintf(stderr, "ombrix: cannot open display %s (%s); windows are headless\n", display, error.c_str());
    return std::make_unique<HeadlessWindowServer>();
}

// The server is made when none is set, so after SetWindowServer with nullptr the next call chooses
// from the environment again.
WindowServer& TheWindowServer()
{
    if (!gServer) gServer = MakeWindowServerFromEnvironment();
    return *gServer;
}

// Ownership of the previous server passes to the caller, and it is null if none existed. Dropping
// the result destroys that server, and references obtained earlier from TheWindowServer go with
// it.
std::unique_ptr<WindowServer> SetWindowServer(std::unique_ptr<WindowServer> server)
{
    std::unique_ptr<WindowServer> old = std::move(gServer);
    gServer = std::move(server);
    return old;
}

} // namespace platform::appkit
