// Views of the headless window server ("NSView"): a frame in the
// superview's coordinates (origin at the bottom left, unless the superview
// is flipped), an optional flipped user space, hiding, subviews, and
// focus locking: while a view's focus is locked its Quartz context is the
// current graphics context, set to the view's coordinates and clipped to
// its bounds. A view in a window draws into the window's backing store; a
// bare view without a window draws into a backing store of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/AffineTransform.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

class Window;

class View final : public objc::Object {
    OX_OBJC_CLASS(View, objc::Object)
public:
    // One reference for the caller.
    static objc::Ref<View> Make(Rect frame);

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return Rect{{0, 0}, frame_.size}; }
    bool isFlipped() const { return flipped_; }
    void setFlipped(bool flipped) { flipped_ = flipped; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Hidden itself or inside a hidden view.
    bool isHiddenOrHasHiddenAncestor() const;

    Window* window() const;
    View* superview() const { return superview_; }
    void addSubview(View* view);
    void removeFromSuperview();

    // Locks focus when the view can draw now (not hidden, not empty, with a
    // backing store) and answers whether it did.
    bool lockFocusIfCanDraw();
    void unlockFocus();
    // The view whose focus is locked innermost, nil when none.
    static View* focusView();

    // The view's user space to its backing store's base space.
    quartz::AffineTransform TransformToBase() const;
    // The context the view draws into (the window's, or its own).
    quartz::ContextRef BackingContext();
    // A bare view's own backing store as a PNG; false in a window (write the window).
    bool WritePNG(const std::string& path);

protected:
    ~View() override;

private:
    friend class Window;
    explicit View(Rect frame) : frame_(frame) {}
    Rect frame_;
    bool flipped_ = false;
    bool hidden_ = false;
    Window* window_ = nullptr;  // set on the content view by its window
    View* superview_ = nullptr;
    std::vector<objc::Ref<View>> subviews_;
    quartz::ContextRef ownStore_;
    objc::Ref<quartz::GraphicsContext> focusContext_;
};

} // namespace platform::appkit
