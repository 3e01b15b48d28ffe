/*
 * Registers the plug-in controller's class and selectors by name, and its initialiser picks a
 * view, puts it in the parent pane's view and then fits it to the pane's bounds.
 */
#include "cocoa/panes/OXPluginPaneController.h"

#include "cocoa/panes/OXNSView.h"
#include "windows/panes/SubPane.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

objc::Object* OXPluginPaneController::alloc() { return new OXPluginPaneController; }

objc::Object* OXPluginPaneController::initWithFrame(appkit::Rect frame, void* owner)
{
    auto* pane = static_cast<SubPane*>(owner);
    setOwner(pane);
    // Without a pane the controller is returned with no view.
    if (!pane) return this;
    objc::Object* handle = pane->getControlHandle();
    SubPane* parent = pane->GetParent();
    auto* parentView = dynamic_cast<View*>(parent ? parent->getControlHandle() : nullptr);
    objc::Ref<View> view;
    // The cast fails both for a null handle and for an object that is not a view; either way the
    // generic view is used. Only that view gets this controller as its delegate.
    if (auto* own = dynamic_cast<View*>(handle)) {
        view = objc::Ref<View>::Retain(own);
        view->setFrame(frame);
    } else {
        objc::Ref<OXNSView> generic = OXNSView::Make(frame, true);
        generic->setDelegate(this);
        // Takes a second reference, since generic gives up its own at the end of this block.
        view = objc::Ref<View>::Retain(generic.get());
    }
    view->setHidden(false);
    if (parentView) parentView->addSubview(view.get());
    setView(view.get());
    // Placed in a window: the view takes the pane's bounds there.
    setOXFrame(&pane->mBounds);
    return this;
}

OX_OBJC_DEFINE_CLASS(OXPluginPaneController, "OXPluginPaneController");
OX_OBJC_CLASS_METHOD(OXPluginPaneController, "alloc", &OXPluginPaneController::alloc);
OX_OBJC_METHOD(OXPluginPaneController, "initWithFrame:withOwner:", &OXPluginPaneController::initWithFrame);
