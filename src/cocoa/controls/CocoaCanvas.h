// The AppKit canvas: the pane (CocoaCanvas, the portable RuntimeCanvas with
// an AppKit view) and its controller (OXCanvasController), over a plain
// pane view. The controller adds the keyboard focus: the view accepts it
// when the pane does (AcceptFocus set, enabled and visible), and becoming
// and resigning first responder move the portable focus, which fires
// GotFocus and LostFocus once each.
#pragma once

#include "cocoa/panes/OXPaneController.h"
#include "controls/canvas/Canvas.h"

class OXCanvasController;

class CocoaCanvas final : public RuntimeCanvas {
public:
    CocoaCanvas(CanvasControl* control, Rect bounds, unsigned char flag);
    // Reports an internal check when the bridge holds none.
    OXCanvasController* controller();
};

class OXCanvasController final : public OXPaneController {
    OX_OBJC_CLASS(OXCanvasController, OXPaneController)
public:
    // "initWithFrame:withOwner:".
    static platform::objc::Ref<OXCanvasController> Make(platform::appkit::Rect frame, SubPane* owner);

    BOOL acceptsFirstResponder();
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;

private:
    OXCanvasController() = default;
};
