// The window server: where the stand-in's windows live on a display. One
// narrow interface with two back ends, headless (the default, and what
// tests use) and X11. Each server window has a backing store, a Cairo
// image surface of its content size that all drawing goes into in both
// back ends; presenting copies a damaged area of it to the display.
//
// Coordinates are global points with the origin at the top left of the
// main screen and y growing down; a window's frame here is its content
// rectangle, and FrameExtents gives what the title bar and borders add.
//
// Events in: what the display reports (clicks, keys, the close box, moves
// by a person or a window manager) is queued as ServerEvents and taken
// with NextEvent. EventDescriptor is what the run loop waits on (-1 when
// events only arrive by calls in this process, as headless).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

using ServerWindowId = uint32_t;
constexpr ServerWindowId kNoServerWindow = 0;
// The largest side of a window's content, in pixels.
constexpr int kMaxWindowSide = 16384;

// What a window is to the display: it decides its decoration and how a
// window manager treats it.
enum class ServerWindowKind { Document, Dialog, Utility, Sheet, Drawer, Popup, Splash, Dock };

// Window levels, lowest first: a window is always in front of every window
// of a lower level.
enum ServerWindowLevel : int { kNormalLevel = 0, kFloatingLevel = 3, kModalPanelLevel = 8, kPopupLevel = 101 };

struct ServerWindowDescription {
    Rect frame;  // the content rectangle, global coordinates
    std::string title;
    ServerWindowKind kind = ServerWindowKind::Document;
    int level = kNormalLevel;
    bool titled = true;    // has a title bar
    bool closable = true;  // has a close box
    ServerWindowId transientFor = kNoServerWindow;  // sheets, drawers, dialogs of a parent
    // A dock's height reserved at the top of its screen: while it is ordered
    // in, the screen's visible frame leaves that band out.
    double strutTop = 0;
};

// Space the decoration adds around the content.
struct FrameExtents {
    double left = 0, right = 0, top = 0, bottom = 0;
};

struct ServerScreen {
    Rect frame;         // global coordinates
    Rect visibleFrame;  // less panels and docks
    double heightMillimetres = 0;  // the physical height; 0 when the display does not say
};

enum class ServerEventKind {
    CloseRequest,  // the close box, or a window manager asking to close
    Moved,         // frame holds the new content rectangle
    Resized,
    Minimized,
    Deminimized,
    ZoomRequest,
    FocusIn,
    FocusOut,
    Expose,  // frame holds the area to present again (content coordinates)
    MouseDown,
    MouseUp,
    MouseMoved,
    Wheel,
    KeyDown,
    KeyUp,
};

// Modifier flags of server events; the same bits as the stand-in's events.
enum : unsigned long {
    kServerShift = 1ul << 17,
    kServerControl = 1ul << 18,
    kServerOption = 1ul << 19,
    kServerCommand = 1ul << 20,
    kServerCapsLock = 1ul << 16,
};

struct ServerEvent {
    ServerEventKind kind = ServerEventKind::Expose;
    ServerWindowId window = kNoServerWindow;
    Rect frame;                   // Moved, Resized, Expose
    Point location;               // mouse events: content coordinates, y down
    Point global;                 // mouse events: global coordinates
    int button = 0;               // 0 left, 1 right, 2 middle
    int clickCount = 0;
    unsigned long modifiers = 0;  // kServer… flags
    double deltaX = 0, deltaY = 0;  // Wheel
    unsigned short keyCode = 0;   // KeyDown, KeyUp: AppKit key code
    std::string characters;       // KeyDown: the text the key gives (UTF-8)
    std::string charactersIgnoringModifiers;
    bool isRepeat = false;
};

// One window's state as the server keeps it.
struct ServerWindowState {
    ServerWindowDescription description;
    bool visible = false;  // ordered in
    bool minimized = false;
    bool zoomed = false;
    std::string iconName;
    // The icon image (_NET_WM_ICON): width, height and ARGB pixels row by
    // row; empty for none. A window without one of its own shows the
    // application's.
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint32_t> icon;
    bool ownIcon = false;
    std::string cursorName = "default";  // a freedesktop cursor name
};

class WindowServer {
public:
    virtual ~WindowServer();
    WindowServer(const WindowServer&) = delete;
    WindowServer& operator=(const WindowServer&) = delete;

    // "headless" or "x11".
    virtual const char* Name() const = 0;

    // ---- Windows
    // A new window, ordered out, its backing store cleared to transparent.
    ServerWindowId CreateWindow(const ServerWindowDescription& description);
    void DestroyWindow(ServerWindowId window);
    bool Exists(ServerWindowId window) const { return Find(window) != nullptr; }
    // The window's state, or nullptr for an unknown window.
    const ServerWindowState* State(ServerWindowId window) const;
    // The backing store: ARGB32 of the content size; valid until the
    // window is resized or destroyed.
    cairo_surface_t* Backing(ServerWindowId window) const;
    bool WritePNG(ServerWindowId window, const std::string& path) const;

    // Moves and resizes the content rectangle; a new size gives a new
    // backing store with the old one's pixels at the top left.
    void SetFrame(ServerWindowId window, Rect frame);
    void SetTitle(ServerWindowId window, const std::string& title);
    void SetIconName(ServerWindowId window, const std::string& name);
    void SetCursor(ServerWindowId window, const std::string& freedesktopName);
    // The window's own icon image, at most 512 by 512 (empty or malformed
    // pixels: back to the application's).
    void SetIcon(ServerWindowId window, int width, int height, std::vector<uint32_t> argb);
    // The application's icon, shown by every window without its own.
    void SetApplicationIcon(int width, int height, std::vector<uint32_t> argb);
    // A new level keeps the window's place among the windows of that level.
    void SetLevel(ServerWindowId window, int level);
    // Sheets and drawers stay with their parent (kNoServerWindow: none).
    void SetTransientFor(ServerWindowId window, ServerWindowId parent);
    virtual FrameExtents Extents(ServerWindowId window) const;

    // ---- Order and focus
    void OrderFront(ServerWindowId window);
    void OrderBack(ServerWindowId window);
    void OrderOut(ServerWindowId window);
    // The visible windows, front to back.
    std::vector<ServerWindowId> ZOrder() const;
    // The front visible window whose frame (with its decoration) holds the
    // global point, or kNoServerWindow.
    ServerWindowId WindowAt(Point global) const;
    void MakeKey(ServerWindowId window);
    ServerWindowId KeyWindow() const { return key_; }
    void Minimize(ServerWindowId window);
    void Deminimize(ServerWindowId window);
    void SetZoomed(ServerWindowId window, bool zoomed);

    // ---- Display
    // Copies the damaged area (content coordinates) of the backing store to
    // the display. Counts presents: headless, the backing is what shows.
    void Present(ServerWindowId window, Rect damaged);
    int PresentCount() const { return presents_; }
    std::vector<ServerScreen> Screens() const;
    // The colour (0x00RRGGBB) the screen shows at a global point: the
    // content of the front window there, else the desktop (white headless).
    virtual uint32_t ScreenPixel(Point global) const;
    // The screen holding most of the rectangle (the main screen if none).
    ServerScreen ScreenFor(Rect global) const;

    // ---- Events in
    virtual int EventDescriptor() const { return -1; }
    // Returns once the display has carried out every request made so far.
    virtual void Sync() {}
    // Sends every pointer event to the window until ungrabbed (open menus).
    virtual void GrabPointer(ServerWindowId) {}
    virtual void UngrabPointer() {}
    // Reads what the display has sent without waiting, then takes the
    // oldest queued event; false when none.
    bool NextEvent(ServerEvent& event);
    // The oldest queued event, left in the queue; false when none.
    bool PeekEvent(ServerEvent& event);
    bool HasEvents();
    // Queues an event, as the display would report it.
    void Post(ServerEvent event);

protected:
    WindowServer() = default;
    struct Entry {
        ServerWindowId id = kNoServerWindow;
        ServerWindowState state;
        cairo_surface_t* backing = nullptr;
    };
    Entry* Find(ServerWindowId window);
    const Entry* Find(ServerWindowId window) const;

    // What the back end does on the display; the model is already updated.
    virtual void DisplayCreate(Entry&) {}
    virtual void DisplayDestroy(Entry&) {}
    virtual void DisplayFrame(Entry&) {}
    virtual void DisplayTitle(Entry&) {}
    virtual void DisplayTransient(Entry&) {}
    virtual void DisplayCursor(Entry&) {}
    virtual void DisplayOrder(Entry&) {}  // ordered in, out, front or back
    virtual void DisplayKey(Entry&) {}
    virtual void DisplayState(Entry&) {}  // minimized, zoomed
    virtual void DisplayIcon(Entry&) {}
    virtual void DisplayPresent(Entry&, Rect) {}
    virtual std::vector<ServerScreen> DisplayScreens() const;
    virtual void DisplayRead() {}  // queue what arrived, without waiting

    // The model's own changes, reported by the display: no display call.
    void NoteFrame(ServerWindowId window, Rect frame);
    void NoteOrderedOut(ServerWindowId window);
    void NoteKey(ServerWindowId window) { key_ = window; }

private:
    void Restack(Entry& entry, bool front);
    std::vector<std::unique_ptr<Entry>> windows_;  // back to front
    std::vector<ServerEvent> queue_;
    size_t queueHead_ = 0;
    ServerWindowId key_ = kNoServerWindow;
    int presents_ = 0;
    int appIconWidth_ = 0, appIconHeight_ = 0;
    std::vector<uint32_t> appIcon_;
};

// The headless server, with the calls for what a person does at a screen.
class HeadlessWindowServer final : public WindowServer {
public:
    HeadlessWindowServer() = default;
    const char* Name() const override { return "headless"; }
    FrameExtents Extents(ServerWindowId window) const override;

    // The screens; the first is the main screen. Empty gives back the
    // single default screen (the stand-in's main screen frame).
    void SetScreens(std::vector<ServerScreen> screens) { screens_ = std::move(screens); }

    // What a person does: each updates the window as a display would and
    // queues the event the display would send.
    void UserMove(ServerWindowId window, Point contentOrigin);
    void UserResize(ServerWindowId window, Size contentSize);
    void UserClickCloseBox(ServerWindowId window);
    void UserMinimize(ServerWindowId window);
    void UserZoom(ServerWindowId window);
    // A click at a global point: the window under it is raised, made key
    // and gets the mouse-down and mouse-up.
    void UserClick(Point global, int button = 0, unsigned long modifiers = 0);

protected:
    std::vector<ServerScreen> DisplayScreens() const override;

private:
    std::vector<ServerScreen> screens_;
};

// The title bar's height of a titled window headless.
constexpr double kHeadlessTitleBarHeight = 22;

// The process's window server, chosen at first use: X11 when DISPLAY is set
// and OMBRIX_DISPLAY is not "headless"; headless otherwise, and when the
// display cannot be reached (one line on standard error says so).
WindowServer& TheWindowServer();
// A new server chosen as TheWindowServer chooses.
std::unique_ptr<WindowServer> MakeWindowServerFromEnvironment();
// Replaces the process's server (tests); returns the previous one.
std::unique_ptr<WindowServer> SetWindowServer(std::unique_ptr<WindowServer> server);

// An X11 server on the display named (nullptr: DISPLAY), or nullptr with
// the reason in `error`.
std::unique_ptr<WindowServer> MakeX11WindowServer(const char* display, std::string& error);

} // namespace platform::appkit
