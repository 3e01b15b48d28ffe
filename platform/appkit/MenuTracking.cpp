/*
 * Opens menus as popup windows and follows a choice through their submenus. TrackMenu opens the
 * root and hands a stack of open menus, innermost last, to the installed driver or, on a display,
 * to a loop over server events. Both push a submenu's window when its row is followed, and
 * TrackMenu closes whatever is left at the end. The result is the chosen item or nullptr;
 * performing its action is left to the caller.
 */
#include "platform/appkit/MenuTracking.h"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuDrawing.h"

namespace platform::appkit {

namespace {

// Not owned: a driver must stay alive until another one, or nullptr, is set.
MenuDriver* sDriver = nullptr;

// Key codes of the keys tracking answers.
constexpr unsigned short kReturnKey = 36, kEscapeKey = 53, kLeftKey = 123, kRightKey = 124, kDownKey = 125,
                         kUpKey = 126;

// One open menu of a tracking.
struct OpenMenu {
    // Retained, so a menu outlives its window even if its parent item drops it meanwhile.
    objc::Ref<Menu> menu;
    MenuLayout layout;
    ServerWindowId window = kNoServerWindow;
    // Global top left after fitting to the screen; pointer positions are made local by subtracting
    // it.
    Point origin;
    long highlighted = -1;
};

Point KeptOnScreen(Point topLeft, Size size)
{
    const ServerScreen screen = TheWindowServer().ScreenFor(Rect{topLeft, size});
    // Falls back to the whole screen when no visible area is reported.
    const Rect& area = screen.visibleFrame.IsEmpty() ? screen.frame : screen.visibleFrame;
    Point p = topLeft;
    if (p.x + size.width > area.origin.x + area.size.width) p.x = area.origin.x + area.size.width - size.width;
    if (p.y + size.height > area.origin.y + area.size.height) p.y = area.origin.y + area.size.height - size.height;
    // Left and top are applied last, so a menu larger than the area keeps its first rows in view.
    p.x = std::max(p.x, area.origin.x);
    p.y = std::max(p.y, area.origin.y);
    return p;
}

void Redraw(OpenMenu& open)
{
    WindowServer& server = TheWindowServer();
    cairo_surface_t* backing = server.Backing(open.window);
    if (!backing) return;
    cairo_t* cr = cairo_create(backing);
    DrawMenu(cr, open.menu.get(), open.layout, open.highlighted);
    cairo_destroy(cr);
    cairo_surface_flush(backing);
    server.Present(open.window, Rect{{0, 0}, open.layout.size});
}

OpenMenu Open(Menu* menu, Point topLeft)
{
    OpenMenu open;
    open.menu = objc::Ref<Menu>::Retain(menu);
    // Comes before the layout because the delegate may change the items when it hears that the
    // menu opens.
    menu->WillOpen();
    open.layout = LayoutMenu(menu);
    open.origin = KeptOnScreen(topLeft, open.layout.size);
    open.window = OpenMenuWindow(menu, open.origin, -1);
    return open;
}

void CloseAll(std::vector<OpenMenu>& opened)
{
    WindowServer& server = TheWindowServer();
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) server.DestroyWindow(it->window);
    opened.clear();
}

Point SubmenuOrigin(const OpenMenu& parent, long row)
{
    const Rect& r = parent.layout.rows[size_t(row)];
    // Overlaps the parent by 2 and cancels the submenu's top padding of 4: with the parent at y
    // 100 and its row at 44, the submenu starts at 140 and its first row at 144, level with the
    // parent's.
    return Point{parent.origin.x + parent.layout.size.width - 2, parent.origin.y + r.origin.y - 4};
}

// The driver's tracking: asks it at each level.
MenuItem* DriveTracking(MenuDriver& driver, std::vector<OpenMenu>& opened)
{
    // Bounds the depth, so a driver that keeps answering with submenu items cannot loop forever.
    for (int guard = 0; guard < 64; ++guard) {
        OpenMenu& top = opened.back();
        MenuItem* answer = driver.Choose(top.menu.get(), top.window);
        if (!answer) return nullptr;
        const long row = top.menu->indexOfItem(answer);
        // An answer that is not in the asked menu, is disabled or is a separator ends the tracking
        // without a choice.
        if (row < 0 || !answer->isEnabled() || answer->isSeparatorItem()) return nullptr;
        top.highlighted = row;
        Redraw(top);
        if (!answer->hasSubmenu()) return answer;
        // The new origin is computed from top before the vector grows; after the push that
        // reference may dangle.
        opened.push_back(Open(answer->submenu(), SubmenuOrigin(top, row)));
    }
    return nullptr;
}

long NextEnabledRow(const OpenMenu& open, long from, int step)
{
    const long count = open.menu->numberOfItems();
    for (long i = 1; i <= count; ++i) {
        // Wraps at both ends. Of 4 rows, down from 3 gives 4 % 4 = 0, and up from 0 gives -1,
        // raised to 3 below. With no highlight (-1), down starts at row 0 and up at the last row.
        // An empty menu skips the loop, so nothing is divided by zero.
        long row = ((from < 0 && step < 0 ? count : from) + step * i) % count;
        if (row < 0) row += count;
        MenuItem* item = open.menu->itemAtIndex(row);
        if (item && !item->isSeparatorItem() && item->isEnabled()) return row;
    }
    return -1;
}

// A person's tracking on a display: clicks and keys until a choice or a dismissal.
MenuItem* InteractiveTracking(std::vector<OpenMenu>& opened)
{
    WindowServer& server = TheWindowServer();
    // The grab brings clicks outside the menus here too, which is how they can dismiss the
    // tracking.
    server.GrabPointer(opened.front().window);
    MenuItem* chosen = nullptr;
    bool done = false;
    // Opens the submenu of the highlighted row of the innermost menu, or closes deeper ones.
    auto follow = [&](size_t level) {
        // Closes what lies deeper than the level first, so at most one chain of submenus is open.
        while (opened.size() > level + 1) {
            server.DestroyWindow(opened.back().window);
            opened.pop_back();
        }
        OpenMenu& open = opened[level];
        MenuItem* item = open.menu->itemAtIndex(open.highlighted);
        if (item && item->hasSubmenu() && item->isEnabled())
            opened.push_back(Open(item->submenu(), SubmenuOrigin(open, open.highlighted)));
    };
    auto choose = [&](size_t level) {
        OpenMenu& open = opened[level];
        MenuItem* item = open.menu->itemAtIndex(open.highlighted);
        if (item && item->isEnabled() && !item->hasSubmenu()) chosen = item;
        // A submenu item keeps the tracking going and opens its submenu; no item, or a disabled
        // plain one, ends it with chosen still nullptr.
        done = !item || !item->hasSubmenu();
        if (!done) follow(level);
    };
    while (!done) {
        ServerEvent event;
        // With no event queued, waits up to a second on the server's descriptor and asks again.
        if (!server.NextEvent(event)) {
            const int fd = server.EventDescriptor();
            if (fd < 0) break;  // nothing can arrive: dismissed
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        if (event.kind == ServerEventKind::Expose) {
            for (OpenMenu& open : opened)
                if (open.window == event.window) Redraw(open);
            continue;
        }
        if (event.kind == ServerEventKind::KeyDown) {
            OpenMenu& open = opened.back();
            switch (event.keyCode) {
            case kEscapeKey: done = true; break;
            case kDownKey: open.highlighted = NextEnabledRow(open, open.highlighted, 1); Redraw(open); break;
            case kUpKey: open.highlighted = NextEnabledRow(open, open.highlighted, -1); Redraw(open); break;
            case kRightKey: follow(opened.size() - 1); break;
            case kLeftKey:
                // The root menu stays open on the left key; Escape is what dismisses it.
                if (opened.size() > 1) {
                    server.DestroyWindow(opened.back().window);
                    opened.pop_back();
                }
                break;
            case kReturnKey: choose(opened.size() - 1); break;
            default: break;
            }
            continue;
        }
        if (event.kind != ServerEventKind::MouseDown && event.kind != ServerEventKind::MouseUp &&
            event.kind != ServerEventKind::MouseMoved)
            continue;
        // Which open menu the pointer is over, innermost first.
        long level = -1, row = -1;
        // Going innermost first gives the strip where a submenu overlaps its parent to the
        // submenu.
        for (long i = long(opened.size()) - 1; i >= 0 && level < 0; --i) {
            const OpenMenu& open = opened[size_t(i)];
            const Point local{event.global.x - open.origin.x, event.global.y - open.origin.y};
            if (local.x >= 0 && local.y >= 0 && local.x < open.layout.size.width && local.y < open.layout.size.height) {
                level = i;
                row = MenuRowAt(open.menu.get(), open.layout, local);
            }
        }
        if (level < 0) {
            if (event.kind == ServerEventKind::MouseDown) done = true;  // a click outside dismisses
            continue;
        }
        OpenMenu& open = opened[size_t(level)];
        // Returning from a submenu to the row that opened it changes nothing, so the submenu stays
        // open. Moving to another row, or to a separator (-1), closes it.
        if (row != open.highlighted) {
            open.highlighted = row;
            Redraw(open);
            follow(size_t(level));
        }
        // A release on padding or a separator leaves the menus open.
        if (event.kind == ServerEventKind::MouseUp && row >= 0) choose(size_t(level));
    }
    server.UngrabPointer();
    return chosen;
}

} // namespace

MenuDriver::~MenuDriver() = default;

// Returns the former driver, so a caller can put it back afterwards.
MenuDriver* SetMenuDriver(MenuDriver* driver) { return std::exchange(sDriver, driver); }
MenuDriver* CurrentMenuDriver() { return sDriver; }

// Answers one level per call and counts levels in depth_. For the path "File", "Open", the first
// call takes the path from the queue and returns "File"; if that has a submenu, the next call
// returns "Open" and resets the depth, so the call after it begins a new tracking. An empty queue
// gives an empty path, which dismisses at once.
MenuItem* ScriptedMenuDriver::Choose(Menu* menu, ServerWindowId window)
{
    if (depth_ == 0) {
        ++trackings;
        current_.clear();
        if (!paths_.empty()) {
            current_ = std::move(paths_.front());
            paths_.pop_front();
        }
    }
    if (seen) seen(menu, window);
    // The path ended at an item with a submenu: dismiss, and start afresh next time.
    if (depth_ >= current_.size()) {
        depth_ = 0;
        return nullptr;
    }
    MenuItem* item = menu->itemWithTitle(current_[depth_].c_str());
    ++depth_;
    if (!item || !item->hasSubmenu()) depth_ = 0;
    return item;
}

// Lays the menu out itself and does not call WillOpen, so the items must be up to date beforehand.
// The caller destroys the window.
ServerWindowId OpenMenuWindow(Menu* menu, Point topLeft, long highlighted)
{
    WindowServer& server = TheWindowServer();
    const MenuLayout layout = LayoutMenu(menu);
    ServerWindowDescription description;
    description.frame = Rect{topLeft, layout.size};
    description.title = menu->title();
    description.kind = ServerWindowKind::Popup;
    description.level = kPopupLevel;
    description.titled = false;
    description.closable = false;
    const ServerWindowId window = server.CreateWindow(description);
    if (cairo_surface_t* backing = server.Backing(window)) {
        cairo_t* cr = cairo_create(backing);
        DrawMenu(cr, menu, layout, highlighted);
        cairo_destroy(cr);
        cairo_surface_flush(backing);
    }
    // Ordered front only after the drawing, so the window has its contents when it appears.
    server.OrderFront(window);
    server.Present(window, Rect{{0, 0}, layout.size});
    return window;
}

MenuItem* TrackMenu(Menu* menu, Point topLeft)
{
    if (!menu) return nullptr;
    objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(menu);
    std::vector<OpenMenu> opened;
    opened.push_back(Open(menu, topLeft));
    MenuItem* chosen = nullptr;
    // An installed driver takes precedence even on a display. Headless without one, the menu opens
    // and closes with no choice.
    if (sDriver)
        chosen = DriveTracking(*sDriver, opened);
    else if (std::strcmp(TheWindowServer().Name(), "headless") != 0)
        chosen = InteractiveTracking(opened);
    // The chosen item stays alive in its menu, which the caller holds.
    CloseAll(opened);
    return chosen;
}

} // namespace platform::appkit
