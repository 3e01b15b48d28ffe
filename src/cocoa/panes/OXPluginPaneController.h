// The controller of a plug-in control's pane: an OXPaneController that
// places the control's own view when the plug-in supplies one (its native
// handle), else a generic pane view marked as a plug-in view, in the parent
// pane's view. CocoaPluginPaneDelegate makes it by class name.
#pragma once

#include "cocoa/panes/OXPaneController.h"

class OXPluginPaneController final : public OXPaneController {
    OX_OBJC_CLASS(OXPluginPaneController, OXPaneController)
public:
    // "alloc": a new controller, one reference for the caller.
    static platform::objc::Object* alloc();
    // "initWithFrame:withOwner:": owner is the pane; answers the controller.
    platform::objc::Object* initWithFrame(platform::appkit::Rect frame, void* owner);

private:
    OXPluginPaneController() = default;
};
