/*
 * Keeps one window for the menu bar and draws the shared application's main menu into it. The
 * window id, application name, shown flag and highlighted title are state of the whole process,
 * shared by the functions below. Drawing, hit testing and title frames compute the layout afresh
 * from the same menu, name and width, so they agree without storing it. A mouse-down goes from
 * HandleMenuBarEvent to ClickMenuBar, which tracks the title's menu and then performs the choice.
 */
#include "platform/appkit/MenuBar.h"

#include <cstring>

#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuDrawing.h"
#include "platform/appkit/MenuTracking.h"

namespace platform::appkit {

namespace {

bool sShown = true;
std::string sApplicationName;
ServerWindowId sWindow = kNoServerWindow;
// Index of the title whose menu is being tracked, -1 outside a tracking.
long sHighlighted = -1;

Menu* MainMenu()
{
    Application* application = Application::Shared();
    return application ? application->mainMenu() : nullptr;
}

// Takes the first screen as the main one, so the server's screen list must not be empty.
Rect BarFrame()
{
    const ServerScreen main = TheWindowServer().Screens().front();
    return Rect{main.frame.origin, Size{main.frame.size.width, kMenuBarHeight}};
}

void Draw()
{
    WindowServer& server = TheWindowServer();
    cairo_surface_t* backing = server.Backing(sWindow);
    if (!backing) return;
    const Rect frame = BarFrame();
    Menu* menu = MainMenu();
    cairo_t* cr = cairo_create(backing);
    DrawMenuBar(cr, menu, sApplicationName.c_str(), LayoutMenuBar(menu, sApplicationName.c_str(), frame.size.width),
                frame.size.width, sHighlighted);
    cairo_destroy(cr);
    cairo_surface_flush(backing);
    server.Present(sWindow, Rect{{0, 0}, frame.size});
}

} // namespace

void SetMenuBarShown(bool shown)
{
    // Kept even while there is no window, because RefreshMenuBar reads it when it makes one.
    sShown = shown;
    if (sWindow == kNoServerWindow) return;
    if (shown) {
        TheWindowServer().OrderFront(sWindow);
        Draw();
    } else {
        TheWindowServer().OrderOut(sWindow);
    }
}

bool MenuBarShown() { return sShown; }

// Only stores the name; the bar shows it at its next draw.
void SetMenuBarApplicationName(const std::string& name) { sApplicationName = name; }

void RefreshMenuBar(bool create)
{
    WindowServer& server = TheWindowServer();
    // Forgetting the id of a window the server no longer has lets the bar be made again below.
    if (sWindow != kNoServerWindow && !server.Exists(sWindow)) sWindow = kNoServerWindow;
    if (sWindow == kNoServerWindow) {
        if (!create && std::strcmp(server.Name(), "headless") == 0) return;
        ServerWindowDescription description;
        description.frame = BarFrame();
        description.title = "Menu Bar";
        description.kind = ServerWindowKind::Dock;
        description.level = kPopupLevel - 1;
        description.titled = false;
        description.closable = false;
        description.strutTop = kMenuBarHeight;
        sWindow = server.CreateWindow(description);
        if (sShown) server.OrderFront(sWindow);
    }
    Draw();
}

ServerWindowId MenuBarWindow() { return sWindow; }

Rect MenuBarTitleFrame(long index)
{
    const Rect frame = BarFrame();
    const MenuBarLayout layout = LayoutMenuBar(MainMenu(), sApplicationName.c_str(), frame.size.width);
    if (index < 0 || size_t(index) >= layout.titles.size()) return Rect{};
    Rect r = layout.titles[size_t(index)];
    r.origin.x += frame.origin.x;
    r.origin.y += frame.origin.y;
    return r;
}

bool ClickMenuBar(Point local)
{
    Menu* menu = MainMenu();
    if (!menu) return false;
    const Rect frame = BarFrame();
    const MenuBarLayout layout = LayoutMenuBar(menu, sApplicationName.c_str(), frame.size.width);
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        const Rect& r = layout.titles[i];
        // Half-open ranges: with titles at 8 to 88 and 88 to 150, x = 88 hits the second. A title
        // cut to zero width is never hit.
        if (local.x < r.origin.x || local.x >= r.origin.x + r.size.width) continue;
        MenuItem* title = menu->itemAtIndex(long(i));
        if (!title || !title->submenu()) return false;
        // Holds the submenu through the tracking, during which the main menu may change.
        objc::Ref<Menu> keep = objc::Ref<Menu>::Retain(title->submenu());
        sHighlighted = long(i);
        if (sWindow != kNoServerWindow) Draw();
        MenuItem* chosen = TrackMenu(keep.get(), Point{frame.origin.x + r.origin.x, frame.origin.y + kMenuBarHeight});
        // Retained before the action runs, since the action may take the item out of its menu.
        objc::Ref<MenuItem> item = objc::Ref<MenuItem>::Retain(chosen);
        sHighlighted = -1;
        if (sWindow != kNoServerWindow && TheWindowServer().Exists(sWindow)) Draw();
        if (item) Menu::PerformItem(item.get());
        return true;
    }
    return false;
}

bool HandleMenuBarEvent(const ServerEvent& event)
{
    if (sWindow == kNoServerWindow || event.window != sWindow) return false;
    if (event.kind == ServerEventKind::MouseDown) ClickMenuBar(event.location);
    if (event.kind == ServerEventKind::Expose) Draw();
    // True says the event was the bar's, whether or not a title was hit.
    return true;
}

void DestroyMenuBarWindow()
{
    if (sWindow != kNoServerWindow) TheWindowServer().DestroyWindow(sWindow);
    sWindow = kNoServerWindow;
}

} // namespace platform::appkit
