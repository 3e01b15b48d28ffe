// The platform half of a plug-in control's pane: a CocoaPaneDelegate whose
// controller is an OXPluginPaneController, made by class name through the
// object runtime (the platform layer lies above this one). The controller
// places the plug-in's own view when the control supplies one, else a
// generic pane view.
#pragma once

#include "core/util/Rect.h"
#include "windows/panes/CocoaPaneDelegate.h"

struct SubPane;

class CocoaPluginPaneDelegate final : public CocoaPaneDelegate {
public:
    // Makes itself the pane's platform half and gives itself its controller.
    CocoaPluginPaneDelegate(SubPane* pane, SubPane* parent, Rect bounds);
};
