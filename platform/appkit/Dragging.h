// Dragging sessions as a destination sees them ("NSDraggingInfo"), a
// scripted drag that tests and the window server drive (it enters a window,
// moves over it, leaves it or drops on it, each step delivered before the
// call returns), and the drag a person makes with the mouse, tracked over
// the application's own windows.
#pragma once

#include "platform/appkit/Geometry.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class Window;

class DraggingInfo final : public objc::Object {
    OX_OBJC_CLASS(DraggingInfo, objc::Object)
public:
    DraggingInfo(Pasteboard* pasteboard, unsigned long sourceOperationMask)
        : pasteboard_(objc::Ref<Pasteboard>::Retain(pasteboard)), mask_(sourceOperationMask)
    {
    }

    Pasteboard* draggingPasteboard() const { return pasteboard_.get(); }
    unsigned long draggingSourceOperationMask() const { return mask_; }
    // In the destination window's base space.
    Point draggingLocation() const { return location_; }
    // Where the dragged image's origin is: the location less the image offset.
    Point draggedImageLocation() const { return {location_.x - imageOffset_.x, location_.y - imageOffset_.y}; }
    Window* draggingDestinationWindow() const { return window_; }

    void SetLocation(Window* window, Point location)
    {
        window_ = window;
        location_ = location;
    }
    void SetImageOffset(Point offset) { imageOffset_ = offset; }

private:
    objc::Ref<Pasteboard> pasteboard_;
    unsigned long mask_;
    Point location_{0, 0};
    Point imageOffset_{0, 0};
    Window* window_ = nullptr;
};

class ScriptedDrag {
public:
    // A drag of the pasteboard's contents offering the operations.
    ScriptedDrag(Pasteboard* pasteboard, unsigned long sourceOperationMask);
    ~ScriptedDrag();
    ScriptedDrag(const ScriptedDrag&) = delete;
    ScriptedDrag& operator=(const ScriptedDrag&) = delete;

    // Moves the drag to the point of the window's base space (entering it
    // first); answers the operation the destination offers.
    unsigned long MoveTo(Window* window, Point location);
    // Leaves the window the drag is over.
    void Leave();
    // Drops at the point: moves there, then performs; answers whether the
    // destination took the drop (a refused operation drops nothing).
    bool Drop(Window* window, Point location);

    DraggingInfo* Info() const { return info_.get(); }

private:
    objc::Ref<DraggingInfo> info_;
    Window* over_ = nullptr;
    unsigned long lastOperation_ = 0;
};

// A drag a person makes with the mouse button held: the window server's
// pointer events until the button comes up, each delivered over the
// application's window under the pointer (its content only); the drop is
// performed where the button is released. Escape ends the drag without a
// drop; exposed windows are presented, and what the destinations
// invalidated is drawn before each wait. The operations offered are the
// source's draggingSourceOperationMaskForLocal: answer (every operation
// when it has none). Answers whether a destination took the drop; ends at
// once when nothing more can arrive (headless, once the queued events are
// taken).
bool TrackPointerDrag(Pasteboard* pasteboard, objc::Object* source);

// Whether a press at the global point (y down) becomes a drag: waits for the
// person's hand and answers true once the pointer has moved more than two
// points away with the left button held (those moves are taken, so the drag
// goes on from there). False when the button is not held, when anything
// else comes first (a release stays queued for the application, so the
// press ends as a click) and when nothing more can arrive (headless, once
// the queued events are used up). Exposed windows are presented meanwhile.
bool WaitForPointerDrag(Point global);

} // namespace platform::appkit
