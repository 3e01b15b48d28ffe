// The AppKit shape panes: CocoaRectControl, CocoaRoundRectControl,
// CocoaOvalControl and CocoaLineControl over the portable shape panes,
// each with an OXRectController whose view is a plain pane view; the view's
// drawing reaches the pane's Redraw, so the portable pane draws the shape.
// The Cocoa line keeps the portable line's invalidation and offscreen
// drawing, so a moved line clears its old place and window captures show it.
#pragma once

#include "cocoa/panes/OXPaneController.h"
#include "controls/shapes/ShapePanes.h"

class OXRectController final : public OXPaneController {
    OX_OBJC_CLASS(OXRectController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:": a pane view in the owner's parent view.
    static platform::objc::Ref<OXRectController> Make(platform::appkit::Rect frame, SubPane* owner, void* delegate);
    // The plain view (no AppKit control is required).
    platform::objc::Object* control() const { return viewObject(); }
    BOOL becomeFirstResponderToDelegate() override { return platform::objc::YES; }
    BOOL resignFirstResponderToDelegate() override { return platform::objc::YES; }

private:
    OXRectController() = default;
    void* mOXDelegate = nullptr;
};

// The controller a shape pane's platform half holds; an internal error
// (with the line of the shape) when there is none.
OXRectController* ShapeController(SubPane* pane, long line);

struct CocoaRectControl final : EditRect {
    CocoaRectControl(SubPane* parent, int panelIndex, Rect bounds);
    // Whatever the fill: the view paints the rectangle itself.
    bool HasSpecialBackground() override { return false; }
    bool MouseDownFallsThrough() override { return true; }
    OXRectController* controller() { return ShapeController(this, 21); }
};

struct CocoaRoundRectControl final : EditRoundRect {
    CocoaRoundRectControl(SubPane* parent, int panelIndex, Rect bounds);
    bool MouseDownFallsThrough() override { return true; }
    OXRectController* controller() { return ShapeController(this, 30); }
};

struct CocoaOvalControl final : EditOval {
    CocoaOvalControl(SubPane* parent, int panelIndex, Rect bounds);
    bool MouseDownFallsThrough() override { return true; }
    OXRectController* controller() { return ShapeController(this, 39); }
};

struct CocoaLineControl final : EditLine {
    CocoaLineControl(SubPane* parent, int panelIndex, Rect bounds);
    bool MouseDownFallsThrough() override { return true; }
    OXRectController* controller() { return ShapeController(this, 48); }
};
