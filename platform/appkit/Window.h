// Windows of the headless window server ("NSWindow"): a content size, a
// background colour, a content view, and a backing store (a Cairo image
// surface of the content size) that the views draw into and that can be
// written to a PNG file. flushWindow counts the flushes: headless, the
// backing store is what the window shows.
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
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Color.h"
#include "platform/quartz/Context.h"

namespace platform::appkit {

class View;
class Event;
class DraggingInfo;
class Cursor;

class Window final : public objc::Object {
    OX_OBJC_CLASS(Window, objc::Object)
public:
    // A window of the content size (whole points, at least 1 by 1), its
    // backing store painted with the background colour; one reference for
    // the caller.
    static objc::Ref<Window> Make(Size contentSize);

    Size contentSize() const { return {double(width_), double(height_)}; }
    View* contentView() const { return contentView_.get(); }
    // Takes the view as the content view, its frame the whole content.
    void setContentView(View* view);
    quartz::Color backgroundColor() const { return background_; }
    void setBackgroundColor(const quartz::Color& color) { background_ = color; }

    // The top-left of the content on the screen (global coordinates, y down).
    Point contentOriginOnScreen() const { return screenOrigin_; }
    void setContentOriginOnScreen(Point origin) { screenOrigin_ = origin; }

    void flushWindow() { ++flushCount_; }
    int FlushCount() const { return flushCount_; }

    // ---- Key window and first responder
    bool isKeyWindow() const;
    void makeKeyWindow();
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
    void sendEvent(Event* event);
    // What reaches the window at the end of the responder chain.
    void keyDown(Event* event);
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
    bool WritePNG(const std::string& path) const;

    // A view leaves the window: it stops being first responder, drag target
    // or mouse-down view.
    void ViewLeaving(View* view);
    // A view of the window came to need display.
    void NoteNeedsDisplay(View* view);

protected:
    ~Window() override;

private:
    Window(int width, int height);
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
    Point screenOrigin_{0, 0};
    Point mouse_{0, 0};
    int flushCount_ = 0;
};

} // namespace platform::appkit
