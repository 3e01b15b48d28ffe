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
#include "platform/quartz/Image.h"

namespace platform::appkit {

class View;
class Toolbar;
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
constexpr unsigned long kDocModalWindowMask = 0x40;
constexpr unsigned long kNonactivatingPanelMask = 0x80;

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
    // The picture shown for the window when it is minimized, and by window
    // managers as its icon (cut to 512 by 512); nullptr clears it.
    void setMiniwindowImage(const quartz::Image* image);
    bool hasShadow() const { return hasShadow_; }
    void setHasShadow(bool shadow) { hasShadow_ = shadow; }
    bool showsResizeIndicator() const { return showsResizeIndicator_; }
    void setShowsResizeIndicator(bool shows) { showsResizeIndicator_ = shows; }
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

    // ---- Drawers: a window kept outside one edge of its parent's frame,
    // inset along that edge by a leading and a trailing offset (from the
    // parent's top or left); it follows the parent's moves and resizes.
    enum : unsigned { kEdgeNone = 0, kEdgeTop = 1, kEdgeLeft = 2, kEdgeBottom = 4, kEdgeRight = 8 };
    void setDrawerParent(Window* parent);
    Window* drawerParent() const { return drawerParent_; }
    void setDrawerOffsets(double leading, double trailing);
    double drawerLeadingOffset() const { return leading_; }
    double drawerTrailingOffset() const { return trailing_; }
    // Opens on the edge (kEdgeNone: the right one); nothing without a parent.
    void openDrawerOnEdge(unsigned edge);
    void closeDrawer();
    // The edge the drawer is or was last open on; kEdgeNone before the first opening.
    unsigned drawerEdge() const { return drawerEdge_; }
    bool isDrawerOpen() const { return drawerOpen_; }

    // ---- What the legacy window layer keeps of a window: its class
    // (document 6, floating 5, utility 8, help 10, sheet 11, plain 13,
    // drawer 20, ...), its kind (9 modal, 10 floating, 11 global floating,
    // 8 any other) and its activation look.
    int WindowClass() const { return windowClass_; }
    void SetWindowClass(int cls) { windowClass_ = cls; }
    int WindowKind() const { return windowKind_; }
    void SetWindowKind(int kind) { windowKind_ = kind; }
    bool IsHilited() const { return hilited_; }
    void SetHilited(bool hilited) { hilited_ = hilited; }
    // The content's fill colour of the legacy layer, and the metal attribute.
    quartz::Color ContentColor() const { return contentColor_; }
    void SetContentColor(const quartz::Color& c) { contentColor_ = c; }
    bool IsMetal() const { return (style_ & 0x100) != 0; }  // the textured-background bit
    void SetMetal(bool metal);
    // Where a global point (y down) falls: 0 nowhere, 3 content, 4 the
    // title bar, 5 the resize corner, 6 the close box, 8 the zoom box, 9
    // the minimize box.
    int FindWindowPart(Point global) const;

    // ---- Drags started from the window ("dragImage:at:offset:event:
    // pasteboard:source:slideBack:"). The drag is recorded and handed to
    // the drag driver when one is set (tests run the drag over the
    // application's windows with a ScriptedDrag); without one, while the
    // left button is held, the pointer drags it (TrackPointerDrag), else it
    // ends at once, sliding back.
    struct DragStart {
        quartz::ImageRef image;
        Point at;  // the image's bottom left in the window's base space
        Size offset;
        objc::Ref<objc::Object> pasteboard;  // the drag's Pasteboard
        objc::Object* source = nullptr;      // not retained
        bool slideBack = true;
    };
    void dragImage(const quartz::ImageRef& image, Point at, Size offset, Event* event, class Pasteboard* pasteboard,
                   objc::Object* source, bool slideBack);
    using DragDriver = void (*)(Window* window, const DragStart& drag);
    static DragDriver SetDragDriver(DragDriver driver);
    // The last drag any window started (tests).
    static const DragStart& LastDragStart();

    // ---- Screen coordinates of the content (y down), as the server has them.
    Rect ContentOnServer() const;

    Size contentSize() const { return {double(width_), double(height_)}; }
    View* contentView() const { return contentView_.get(); }
    // The toolbar: while it is visible its strip lies above the content
    // view, the window's area grown by the strip's height (the content
    // view keeps its size).
    Toolbar* toolbar() const { return toolbar_.get(); }
    void setToolbar(Toolbar* toolbar);
    // The toolbar's visibility or size changed: the strip and the content view are placed again.
    void ToolbarChanged();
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
    virtual bool isKeyWindow() const;
    // Makes the window key when it can become key.
    void makeKeyWindow();
    virtual bool canBecomeKeyWindow() const { return true; }
    // Whether it becomes the application's main window when it becomes key
    // (panels do not).
    virtual bool canBecomeMainWindow() const { return true; }
    static Window* keyWindow();
    // The first responder: a view, or the window itself.
    objc::Object* firstResponder();
    View* FirstResponderView() const { return firstResponder_.get(); }
    // Asks the old responder to resign and the new one (nil: the window) to
    // become first responder; false when either refuses.
    bool makeFirstResponder(objc::Object* responder);
    // The editor that edits a text field's text while the field has the
    // focus: the delegate's windowWillReturnFieldEditor:toObject: when it
    // answers one, else the window's own field editor (made on first use
    // when createFlag is set); nil without either.
    objc::Object* fieldEditor_forObject(bool createFlag, objc::Object* client);
    void selectNextKeyView(objc::Object* sender);
    void selectPreviousKeyView(objc::Object* sender);
    // The key view after or before the view (a field editor stands for its field).
    void selectKeyViewFollowingView(View* view);
    void selectKeyViewPrecedingView(View* view);

    // ---- Events
    virtual void sendEvent(Event* event);
    // What reaches the window at the end of the responder chain: a key
    // equivalent of a view, else Tab and back-tab move along the key views;
    // a key-down that reaches it twice acts once.
    virtual void keyDown(Event* event);
    // Offers the key-down to the views as a key equivalent (View.h); the
    // window also does so first for keys with the command key.
    bool performKeyEquivalent(Event* event);
    // Mouse moves (while the window accepts them) and wheel events no view
    // took go on to the delegate, the window's next responder.
    virtual void mouseMoved(Event* event);
    virtual void scrollWheel(Event* event);
    // Mouse clicks no view took end here.
    virtual void mouseDown(Event*) {}
    virtual void mouseUp(Event*) {}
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
    // The frame the style draws around the content, width by height with
    // its decoration, at (0, 0) of the context (y down), active when the
    // window is key; the content area shows the window background.
    void DrawStyledFrame(cairo_t* cr, Size frame) const;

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
    // The toolbar's strip while it shows, else nil.
    View* ShownStrip() const;
    // The top view (the strip or the content view) under a point of the base space.
    View* RootAt(Point base) const;
    void MakeBacking();
    void BecomeKey();
    void ResignKey();
    // No longer the application's main window (ordered out or gone).
    void ResignMain();
    void PlaceSheet();
    void PlaceDrawer();
    void PlaceAttached();
    View* DragTargetAt(DraggingInfo* info);
    // Crossings of tracking rectangles and the cursor under the mouse.
    void UpdateMouse(Event* event);
    void UpdateMouseCursorOnly(Event* event);
    int width_;
    int height_;
    quartz::Color background_{0.925, 0.925, 0.925, 1};
    objc::Ref<View> contentView_;
    objc::Ref<Toolbar> toolbar_;
    double stripShown_ = 0;  // the height the toolbar's strip added to the window
    objc::Ref<View> fieldEditor_;  // the window's own, made on first use
    objc::Ref<View> firstResponder_;
    objc::Ref<View> mouseDownView_;
    objc::Ref<View> dragTarget_;
    objc::Ref<Cursor> cursorUnderMouse_;
    objc::Ref<Event> lastKeyAtEnd_;  // the last key-down that reached keyDown:
    std::vector<objc::Ref<View>> dirty_;
    quartz::ContextRef context_;
    cairo_surface_t* backingSurface_ = nullptr;  // the server's store the context draws on, held
    Point mouse_{0, 0};
    int flushCount_ = 0;
    Rect damaged_{};
    ServerWindowId server_ = kNoServerWindow;
    unsigned long style_ = 0;
    long level_ = kNormalWindowLevel;
    std::string title_;
    std::string miniTitle_;
    bool hasShadow_ = true;
    bool showsResizeIndicator_ = true;
    bool acceptsMouseMoved_ = false;
    objc::Object* delegate_ = nullptr;
    Size minSize_{1, 1};
    Size maxSize_{double(kMaxWindowSide), double(kMaxWindowSide)};
    Rect unzoomedOnServer_{};
    objc::Ref<Window> sheet_;
    Window* sheetParent_ = nullptr;
    Window* drawerParent_ = nullptr;
    std::vector<Window*> drawers_;  // not retained: a drawer leaves in its destructor
    double leading_ = 0, trailing_ = 0;
    unsigned drawerEdge_ = kEdgeNone;
    bool drawerOpen_ = false;
    int windowClass_ = 6;
    int windowKind_ = 8;
    bool hilited_ = false;
    quartz::Color contentColor_{1, 1, 1, 1};
};

} // namespace platform::appkit
