// Windows ("NSWindow"): each one a window of the window server, whose
// backing store (the server window's Cairo image surface, the content
// size) the views draw into; flushWindow and displayIfNeeded present the
// damaged area, and any window can be written to a PNG file, with or
// without its drawn frame.
//
// A window has AppKit's style mask, level, frame and content rectangles
// (in screen coordinates with the origin at the bottom left of the main
// screen, y up; the decoration is the server's: one title-bar height
// headless, the window manager's frame extents under X11), ordering, key
// state, zoom, miniaturize, resize limits and sheets. What happens to it
// goes to its delegate (windowShouldClose:, windowWillResize:toSize:) and
// as notifications to the default notification centre, the delegate
// getting each as its method of the same name (windowDidMove: and so on).
//
// A window routes the events given to sendEvent: a mouse-down goes to the
// view under it (which becomes first responder when it accepts to), drags
// and the mouse-up to that same view, keys to the first responder (an
// unhandled Tab or back-tab moves it along the key-view loop), the wheel
// to the view under the mouse; mouse moves cross tracking rectangles and
// make the cursor of the cursor rectangle under the mouse current. It also
// routes the dragging-destination questions of a drag over it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/appkit/Cursor.h"
#include "platform/appkit/Geometry.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Color.h"
#include "platform/quartz/Context.h"

namespace platform::appkit {

class View;
class Event;
class DraggingInfo;
class Cursor;

// Window levels ("NSWindowLevel"): the server's levels.
enum : long {
    kNormalWindowLevel = kNormalLevel,
    kFloatingWindowLevel = kFloatingLevel,
    kModalPanelWindowLevel = kModalPanelLevel,
    kPopUpMenuWindowLevel = kPopupLevel,
    kShieldingWindowLevel = 2000,
};
// Style bits beyond those of WindowFrame.h.
enum : unsigned long {
    kDocModalWindowMask = 0x40,
    kNonactivatingPanelMask = 0x80,
};

// Notification names the window posts, with itself as the object.
inline constexpr const char* kWindowDidBecomeKeyNotification = "NSWindowDidBecomeKeyNotification";
inline constexpr const char* kWindowDidResignKeyNotification = "NSWindowDidResignKeyNotification";
inline constexpr const char* kWindowDidMoveNotification = "NSWindowDidMoveNotification";
inline constexpr const char* kWindowDidResizeNotification = "NSWindowDidResizeNotification";
inline constexpr const char* kWindowDidMiniaturizeNotification = "NSWindowDidMiniaturizeNotification";
inline constexpr const char* kWindowDidDeminiaturizeNotification = "NSWindowDidDeminiaturizeNotification";
inline constexpr const char* kWindowWillCloseNotification = "NSWindowWillCloseNotification";

class Window : public objc::Object {
    OX_OBJC_CLASS(Window, objc::Object)
public:
    // A borderless window of the content size (whole points, at least 1 by
    // 1) at the bottom left of the main screen; one reference for the caller.
    static objc::Ref<Window> Make(Size contentSize);
    // "initWithContentRect:styleMask:backing:defer:": the content rectangle
    // in screen coordinates; ordered out. One reference for the caller.
    static objc::Ref<Window> MakeWithContentRect(Rect contentRect, unsigned long style);

    // ---- Style, level, title
    unsigned long styleMask() const { return style_; }
    void setStyleMask(unsigned long style);
    long level() const { return level_; }
    void setLevel(long level);
    std::string title() const { return title_; }
    void setTitle(const char* title);
    std::string miniwindowTitle() const { return miniTitle_; }
    void setMiniwindowTitle(const char* title);
    bool hasShadow() const { return hasShadow_; }
    void setHasShadow(bool shadow) { hasShadow_ = shadow; }
    bool acceptsMouseMovedEvents() const { return acceptsMouseMoved_; }
    void setAcceptsMouseMovedEvents(bool accept) { acceptsMouseMoved_ = accept; }
    // The delegate is not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }
    // The server's number for the window.
    long windowNumber() const { return long(server_); }
    ServerWindowId ServerWindow() const { return server_; }
    // The window of a server window, or nullptr.
    static Window* ForServerWindow(ServerWindowId id);
    // Every window, newest first (not retained).
    static std::vector<Window*> AllWindows();

    // ---- Frame and content (screen coordinates, y up)
    Rect frame() const;
    Rect contentRect() const;
    Rect contentRectForFrameRect(Rect frame) const;
    Rect frameRectForContentRect(Rect content) const;
    static Rect ContentRectForFrameRect(Rect frame, unsigned long style);
    static Rect FrameRectForContentRect(Rect content, unsigned long style);
    // Moves and resizes the window; a new content size gives a new backing
    // store and redraws the views when display is set.
    void setFrame_display(Rect frame, bool display);
    void setFrame_display_animate(Rect frame, bool display, bool animate) { setFrame_display(frame, display); }
    void setFrameOrigin(Point origin);
    void setContentSize(Size size);
    // The decoration the server adds (one title bar headless, the window
    // manager's extents under X11).
    FrameExtents Decoration() const;
    // Resize limits of the content, applied to resizes by a person.
    Size minSize() const { return minSize_; }
    Size maxSize() const { return maxSize_; }
    void setMinSize(Size size) { minSize_ = size; }
    void setMaxSize(Size size) { maxSize_ = size; }

    // ---- Ordering
    void orderFront(objc::Object* sender);
    void orderBack(objc::Object* sender);
    void orderOut(objc::Object* sender);
    void makeKeyAndOrderFront(objc::Object* sender);
    bool isVisible() const;

    // ---- Close, zoom, miniaturize
    // As the close box: asks the delegate's windowShouldClose:, then closes.
    void performClose(objc::Object* sender);
    // Posts NSWindowWillCloseNotification and orders the window out.
    void close();
    bool isZoomable() const { return (style_ & 8) != 0; }
    bool isZoomed() const;
    // Toggles between the standard frame (the screen's visible frame) and
    // the frame before the zoom; windowDidResize: follows.
    void zoom(objc::Object* sender);
    bool isMiniaturizable() const { return (style_ & 4) != 0; }
    bool isMiniaturized() const;
    void miniaturize(objc::Object* sender);
    void deminiaturize(objc::Object* sender);

    // ---- Sheets: shown at the top of the parent's content, centred.
    void beginSheet(Window* sheet);
    void endSheet(Window* sheet);
    Window* attachedSheet() const { return sheet_.get(); }
    Window* sheetParent() const { return sheetParent_; }
    bool isSheet() const { return sheetParent_ != nullptr; }

    // ---- Screen coordinates of the content (y down), as the server has them.
    Rect ContentOnServer() const;

    Size contentSize() const { return {double(width_), double(height_)}; }
    View* contentView() const { return contentView_.get(); }
    // Takes the view as the content view, its frame the whole content.
    void setContentView(View* view);
    quartz::Color backgroundColor() const { return background_; }
    static quartz::Color DefaultBackgroundColor() { return {0.925, 0.925, 0.925, 1}; }
    void setBackgroundColor(const quartz::Color& color) { background_ = color; }

    // The top-left of the content on the screen (global coordinates, y down).
    Point contentOriginOnScreen() const;
    void setContentOriginOnScreen(Point origin);

    // Presents what was drawn since the last flush.
    void flushWindow();
    int FlushCount() const { return flushCount_; }

    // ---- Key window and first responder
    bool isKeyWindow() const;
    // Makes the window key when it can become key.
    void makeKeyWindow();
    virtual bool canBecomeKeyWindow() const { return true; }
    static Window* keyWindow();
    // The first responder: a view, or the window itself.
    objc::Object* firstResponder();
    View* FirstResponderView() const { return firstResponder_.get(); }
    // Asks the old responder to resign and the new one (nil: the window) to
    // become first responder; false when either refuses.
    bool makeFirstResponder(objc::Object* responder);
    void selectNextKeyView(objc::Object* sender);
    void selectPreviousKeyView(objc::Object* sender);

    // ---- Events
    virtual void sendEvent(Event* event);
    // What reaches the window at the end of the responder chain.
    virtual void keyDown(Event* event);
    // Mouse moves (while the window accepts them) and wheel events no view
    // took go on to the delegate, the window's next responder.
    virtual void mouseMoved(Event* event);
    virtual void scrollWheel(Event* event);
    // The mouse as the last mouse event left it, in the base space.
    Point mouseLocationOutsideOfEventStream() const { return mouse_; }

    // ---- Cursor rectangles
    // The view and its subviews build their cursor rectangles again; the
    // cursor under the mouse is made current.
    void invalidateCursorRectsForView(View* view);
    void resetCursorRects();

    // ---- Display
    // Draws the views that need display: the window background, then every
    // view that meets the dirty area, back to front.
    void displayIfNeeded();
    void display();

    // ---- Dragging destination: the view under the dragging location that
    // registered one of the pasteboard's types is asked.
    unsigned long DraggingEntered(DraggingInfo* info) { return DraggingUpdated(info); }
    unsigned long DraggingUpdated(DraggingInfo* info);
    void DraggingExited(DraggingInfo* info);
    // Ends the drag over the window: prepare, perform and conclude; answers
    // whether the drop was performed.
    bool PerformDrag(DraggingInfo* info);

    // The Quartz context on the backing store (base space: the content
    // area, origin at the bottom left).
    const quartz::ContextRef& BackingContext() const { return context_; }
    // The backing store (ARGB32, the content size).
    cairo_surface_t* BackingSurface() const;
    bool WritePNG(const std::string& path) const;
    // The window as a person sees it: the drawn frame of its style, title
    // and key state with the content inside (y down).
    void DrawWithFrame(cairo_t* cr) const;
    bool WriteFramePNG(const std::string& path) const;

    // ---- What the window server reports (the server event pump's part)
    void ServerMoved(Rect contentOnServer);
    void ServerResized(Size contentSize);
    void ServerMinimized(bool minimized);
    void ServerFocus(bool in);
    void ServerExpose(Rect area);

    // A view leaves the window: it stops being first responder, drag target
    // or mouse-down view.
    void ViewLeaving(View* view);
    // A view of the window came to need display.
    void NoteNeedsDisplay(View* view);

protected:
    Window(Rect contentRect, unsigned long style);
    ~Window() override;
    // The delegate's method of the notification's name, then the observers.
    void Notify(const char* name, const char* delegateSelector);

private:
    void ApplyContentRectOnServer(Rect onServer, bool display);
    void MakeBacking();
    void BecomeKey();
    void ResignKey();
    void PlaceSheet();
    View* DragTargetAt(DraggingInfo* info);
    // Crossings of tracking rectangles and the cursor under the mouse.
    void UpdateMouse(Event* event);
    void UpdateMouseCursorOnly(Event* event);
    int width_;
    int height_;
    quartz::Color background_{0.925, 0.925, 0.925, 1};
    objc::Ref<View> contentView_;
    objc::Ref<View> firstResponder_;
    objc::Ref<View> mouseDownView_;
    objc::Ref<View> dragTarget_;
    objc::Ref<Cursor> cursorUnderMouse_;
    std::vector<objc::Ref<View>> dirty_;
    quartz::ContextRef context_;
    Point mouse_{0, 0};
    int flushCount_ = 0;
    Rect damaged_{};
    ServerWindowId server_ = kNoServerWindow;
    unsigned long style_ = 0;
    long level_ = kNormalWindowLevel;
    std::string title_;
    std::string miniTitle_;
    bool hasShadow_ = true;
    bool acceptsMouseMoved_ = false;
    objc::Object* delegate_ = nullptr;
    Size minSize_{1, 1};
    Size maxSize_{double(kMaxWindowSide), double(kMaxWindowSide)};
    Rect unzoomedOnServer_{};
    objc::Ref<Window> sheet_;
    Window* sheetParent_ = nullptr;
};

} // namespace platform::appkit
