// Views of the headless window server ("NSView"): a frame in the
// superview's coordinates (origin at the bottom left, unless the superview
// is flipped), an optional flipped user space, hiding, subviews, and
// focus locking: while a view's focus is locked its Quartz context is the
// current graphics context, set to the view's coordinates and clipped to
// its bounds. A view in a window draws into the window's backing store; a
// bare view without a window draws into a backing store of its own.
//
// A view is also a responder: the window hands it mouse, key and drag
// events; what the base does not handle goes to the next responder (the
// superview, and last the window). Views keep tracking rectangles (their
// owner hears mouseEntered: and mouseExited:), cursor rectangles (the
// cursor of the one under the mouse becomes current), the pasteboard types
// they take in drags, a tool tip, a next key view, and whether they need
// display; displayIfNeeded of their window draws the dirty ones.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/ControlEvent.h"
#include "platform/appkit/Cursor.h"
#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/AffineTransform.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

class Window;
class Event;
class Cursor;
class DraggingInfo;

// Drag operations ("NSDragOperation").
enum : unsigned long {
    kDragOperationNone = 0,
    kDragOperationCopy = 1,
    kDragOperationLink = 2,
    kDragOperationGeneric = 4,
    kDragOperationPrivate = 8,
    kDragOperationMove = 16,
    kDragOperationDelete = 32,
    kDragOperationEvery = ~0ul,
};

class View : public objc::Object {
    OX_OBJC_CLASS(View, objc::Object)
public:
    // One reference for the caller.
    static objc::Ref<View> Make(Rect frame);

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    // "initWithFrame:" of a view made by alloc: takes the frame, answers itself.
    View* initWithFrame(Rect frame)
    {
        setFrame(frame);
        return this;
    }
    Rect bounds() const { return Rect{{0, 0}, frame_.size}; }
    virtual bool isFlipped() const { return flipped_; }
    void setFlipped(bool flipped) { flipped_ = flipped; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // Hidden itself or inside a hidden view.
    bool isHiddenOrHasHiddenAncestor() const;

    Window* window() const;
    View* superview() const { return superview_; }
    const std::vector<objc::Ref<View>>& subviews() const { return subviews_; }
    void addSubview(View* view);
    // "addSubview:positioned:relativeTo:": place -1 below, 1 above the other
    // view (nil: below or above every subview).
    void addSubviewPositioned(View* view, int place, View* relativeTo);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;

    // ---- Coordinates
    // A point or rectangle of another view (nil: the window's base space) in this view's.
    Point convertPointFromView(Point point, const View* from) const;
    Point convertPointToView(Point point, const View* to) const;
    Rect convertRectFromView(Rect rect, const View* from) const;
    // The deepest visible view under the point, given in the superview's
    // coordinates; nil when the point is outside this view.
    virtual View* hitTest(Point pointInSuperview);

    // ---- Responder
    // The superview, or the window for the content view (nil for a bare view).
    objc::Object* nextResponder() const;
    virtual void mouseDown(Event* event);
    virtual void mouseUp(Event* event);
    virtual void mouseDragged(Event* event);
    // Asks menuForEvent: for the view's contextual menu and pops it up at
    // the click; without one the click goes to the superview.
    virtual void rightMouseDown(Event* event);
    // The view's contextual menu for the event; nil for a plain view.
    virtual objc::Object* menuForEvent(Event*) { return nullptr; }
    virtual void scrollWheel(Event* event);
    virtual void keyDown(Event* event);
    virtual void keyUp(Event* event);
    virtual void mouseMoved(Event* event);
    virtual bool acceptsFirstResponder() { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }
    // Accepts the first responder and is visible in a window.
    virtual bool canBecomeKeyView();
    View* nextKeyView() const { return nextKeyView_; }
    void setNextKeyView(View* view) { nextKeyView_ = view; }
    // A key-down the window offers as a key equivalent: the base asks its
    // visible subviews in order and answers whether one took it.
    virtual bool performKeyEquivalent(Event* event);

    // ---- Drawing
    virtual void drawRect(Rect dirty) {}
    bool needsDisplay() const { return needsDisplay_; }
    void setNeedsDisplay(bool flag);
    void setNeedsDisplayInRect(Rect rect) { setNeedsDisplay(true); }
    // Draws the view and the views in front of it now, if it needs display.
    void displayIfNeeded();
    void display();
    // Locks focus when the view can draw now (not hidden, not empty, with a
    // backing store) and answers whether it did.
    bool lockFocusIfCanDraw();
    void lockFocus() { lockFocusIfCanDraw(); }
    void unlockFocus();
    // The view whose focus is locked innermost, nil when none.
    static View* focusView();
    // A new bitmap of the rectangle (the view's coordinates) with the view and
    // its subviews drawn into it, unflipped, cleared to transparent first.
    quartz::ContextRef cacheDisplayInRect(Rect rect);
    // The view's bounds drawn into a new image; nil for an empty view.
    quartz::ImageRef CGImageOfView();

    // ---- Tracking and cursor rectangles
    // The owner gets mouseEntered: and mouseExited: as the mouse crosses
    // the rectangle (view coordinates); answers a tag, never 0.
    long addTrackingRect(Rect rect, objc::Object* owner, void* userData, bool assumeInside);
    void removeTrackingRect(long tag);
    // Asked of a view whose cursor rectangles were invalidated.
    virtual void resetCursorRects() {}
    void addCursorRect(Rect rect, Cursor* cursor);
    void discardCursorRects();

    // ---- Drags
    void registerForDraggedTypes(const std::vector<std::string>& types);
    const std::vector<std::string>& registeredDraggedTypes() const { return draggedTypes_; }
    void unregisterDraggedTypes() { draggedTypes_.clear(); }
    virtual unsigned long draggingEntered(DraggingInfo* info) { return kDragOperationNone; }
    virtual unsigned long draggingUpdated(DraggingInfo* info) { return kDragOperationNone; }
    virtual void draggingExited(DraggingInfo* info) {}
    virtual bool prepareForDragOperation(DraggingInfo* info) { return false; }
    virtual bool performDragOperation(DraggingInfo* info) { return false; }
    virtual void concludeDragOperation(DraggingInfo* info) {}

    // ---- The control handler installed on the view, if any
    void SetControlEventHandler(ControlEventHandler handler) { controlHandler_ = std::move(handler); }
    int32_t SendControlEvent(const ControlEvent& event)
    {
        return controlHandler_ ? controlHandler_(event) : kControlEventNotHandled;
    }

    // ---- Tool tip (kept; the help tag shows it)
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const char* text) { toolTip_ = text ? text : ""; }

    // The view's user space to its backing store's base space.
    quartz::AffineTransform TransformToBase() const;
    // The context the view draws into (the window's, or its own).
    quartz::ContextRef BackingContext();
    // A bare view's own backing store as a PNG; false in a window (write the window).
    bool WritePNG(const std::string& path);

    // The owner is not retained: it removes its rectangle before it goes.
    struct TrackingRect {
        long tag;
        Rect rect;
        objc::Object* owner;
        void* userData;
        bool inside;
    };
    struct CursorRect {
        Rect rect;
        objc::Ref<Cursor> cursor;
    };
    std::vector<TrackingRect>& TrackingRects() { return tracking_; }
    const std::vector<CursorRect>& CursorRects() const { return cursorRects_; }

protected:
    explicit View(Rect frame) : frame_(frame) {}
    ~View() override;

private:
    friend class Window;
    // Draws this view and its subviews that meet the rectangle (base space);
    // toBase is the view's own transform to the base space.
    void DrawTree(const Rect& dirtyInBase, const quartz::AffineTransform& toBase);
    void DrawTree(const Rect& dirtyInBase) { DrawTree(dirtyInBase, TransformToBase()); }
    // The view's user space to its superview's.
    quartz::AffineTransform TransformToSuperview() const;
    // A point of the superview's user space in this view's.
    Point PointFromSuperview(Point p) const;
    // Whether the view's y axis runs against its superview's (against the
    // window's base space, y up, for the content view): a flipped view in a
    // flipped superview keeps its superview's direction.
    bool FlipsAgainstSuperview() const { return flipped_ != (superview_ && superview_->flipped_); }
    Rect frame_;
    bool flipped_ = false;
    bool hidden_ = false;
    bool needsDisplay_ = false;
    Window* window_ = nullptr;  // set on the content view by its window
    View* superview_ = nullptr;
    View* nextKeyView_ = nullptr;
    std::vector<objc::Ref<View>> subviews_;
    std::vector<TrackingRect> tracking_;
    std::vector<CursorRect> cursorRects_;
    std::vector<std::string> draggedTypes_;
    std::string toolTip_;
    ControlEventHandler controlHandler_;
    quartz::ContextRef ownStore_;
    objc::Ref<quartz::GraphicsContext> focusContext_;
};

} // namespace platform::appkit
