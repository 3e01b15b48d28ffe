/*
 * Shows one page of a panel at a time by switching the visibility of child panes, and draws an
 * optional background. Both constructors install a controller with one plain view through the same
 * helper. SetTabPanelVisible does the page switch, calling the controller's transition steps
 * around the children's change. The drawing methods belong to the controller and depend on its
 * background flag.
 */
#include "cocoa/controls/CocoaPagePanel.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/OXNSView.h"
#include "controls/panels/PanelControls.h"
#include "platform/appkit/ControlLook.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/quartz/GraphicsContext.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// Called from the constructor bodies, when the PagePanel base is complete. The pool takes up the
// temporary objects made on the way.
void MakeController(CocoaPagePanel* pane, SubPane* parent, const Rect& bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXPagePanelController> made = OXPagePanelController::Make(PaneRectInParentView(parent, bounds), pane);
    if (pane->mCocoaDelegate) pane->mCocoaDelegate->SetController(made.get());
}

} // namespace

// ---- CocoaPagePanel

CocoaPagePanel::CocoaPagePanel(PagePanelControl* control, unsigned char flag) : PagePanel(control, flag)
{
    MakeController(this, control->control.mWindowPane, control->control.mBounds);
}

CocoaPagePanel::CocoaPagePanel(SubPane* parent, int panelIndex, Rect bounds, unsigned char flag)
    : PagePanel(parent, panelIndex, bounds, flag)
{
    MakeController(this, parent, bounds);
}

OXPagePanelController* CocoaPagePanel::controller()
{
    // An absent platform delegate and a controller of the wrong class both give null. That is only
    // reported as text, so callers must be ready for null.
    auto* c = mCocoaDelegate ? dynamic_cast<OXPagePanelController*>(mCocoaDelegate->GetController()) : nullptr;
    if (!c) std::puts(" no OXPagePanelController");
    return c;
}

void CocoaPagePanel::SetTabPanelVisible(bool visible)
{
    objc::AutoreleaseScope pool;
    OXPagePanelController* c = controller();
    if (c) c->initialContentView();
    // Walks a local copy of the list, so a child's handler that changes the panel's list does not
    // disturb the loop.
    const std::vector<SubPane*> children = Children();
    // A child shows only if the panel shows and its index is the current page. With page 2
    // current, a child of index 2 gets true and one of index 1 gets false; when the panel is
    // hidden, all get false.
    for (SubPane* child : children) child->SetTabPanelVisible(visible && child->mTabPanelIndex == mCurrentPage);
    if (c) {
        c->setFinalView();
        c->performTransition();
    }
    // Placed after the children on purpose: a page change leaves the panel's own flag as it was,
    // yet the children must still switch.
    if (bool(mTabPanelVisible) == visible) return;
    // A pane that is itself hidden only records the new flag; nothing changes on screen, so
    // VisibilityChanged is not called.
    if (!mVisible) {
        mTabPanelVisible = visible;
        return;
    }
    // The focus is given up before the flag changes, while the panel still counts as visible.
    if (!visible && GetFocusPane() == this) InvalidateFocus();
    mTabPanelVisible = visible;
    VisibilityChanged(visible);
}

// ---- OXPagePanelController

objc::Ref<OXPagePanelController> OXPagePanelController::Make(appkit::Rect frame, SubPane* owner)
{
    auto controller = objc::Ref<OXPagePanelController>::Adopt(new OXPagePanelController);
    controller->setOwner(owner);
    objc::Ref<OXNSView> view = OXNSView::Make(frame, false);
    view->setDelegate(controller.get());
    controller->addSubView(view.get());
    controller->setView(view.get());
    return controller;
}

void OXPagePanelController::setBackground(char background)
{
    // The flag is stored before the redraw, because drawBackground reads it.
    mBackground = background;
    if (appkit::View* v = view()) v->display();
}

appkit::Rect OXPagePanelController::bounds() const
{
    appkit::View* v = view();
    return v ? v->bounds() : appkit::Rect{};
}

void OXPagePanelController::display()
{
    if (appkit::View* v = view()) v->display();
}

// Cuts r down to the part inside the view's frame, so both must be in the same coordinates. For a
// frame at 10, 10 of 100 by 50 and r at 0, 0 of 60 by 30, the part drawn is at 10, 10 of 50 by 20.
void OXPagePanelController::drawRect(appkit::Rect r)
{
    appkit::View* v = view();
    if (!v) return;
    const appkit::Rect f = v->frame();
    const double left = std::max(f.origin.x, r.origin.x), top = std::max(f.origin.y, r.origin.y);
    const double right = std::min(f.origin.x + f.size.width, r.origin.x + r.size.width);
    const double bottom = std::min(f.origin.y + f.size.height, r.origin.y + r.size.height);
    // Rectangles that only touch give a zero width or height and draw nothing.
    if (right <= left || bottom <= top) return;
    drawBackground(appkit::Rect{{left, top}, {right - left, bottom - top}});
}

void OXPagePanelController::drawBackground(appkit::Rect r)
{
    if (!mBackground) return;
    platform::quartz::GraphicsContext* context = platform::quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    appkit::View* v = view();
    if (!cr || !v) return;
    const auto& bg = appkit::look::GetPalette().windowBackground;
    // The save and its restore keep the colour and line width set here from leaking into later
    // drawing.
    cairo_save(cr);
    cairo_set_source_rgba(cr, bg.red, bg.green, bg.blue, bg.alpha);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(cr);
    const appkit::Rect f = v->frame();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // The outline follows the whole frame, not r. The half pixel centres a line of width 1 on the
    // pixels: for x 10 and width 100 the path runs from 10.5 to 109.5 and the ink covers 10 to
    // 110.
    cairo_rectangle(cr, f.origin.x + 0.5, f.origin.y + 0.5, f.size.width - 1, f.size.height - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

OX_OBJC_DEFINE_CLASS(OXPagePanelController, "OXPagePanelController");
OX_OBJC_METHOD(OXPagePanelController, "initialContentView", &OXPagePanelController::initialContentView);
OX_OBJC_METHOD(OXPagePanelController, "setFinalView", &OXPagePanelController::setFinalView);
OX_OBJC_METHOD(OXPagePanelController, "performTransition", &OXPagePanelController::performTransition);
OX_OBJC_METHOD(OXPagePanelController, "transitionStyle", &OXPagePanelController::transitionStyle);
OX_OBJC_METHOD(OXPagePanelController, "setTransitionStyle:", &OXPagePanelController::setTransitionStyle);
OX_OBJC_METHOD(OXPagePanelController, "setBackground:", &OXPagePanelController::setBackground);
OX_OBJC_METHOD(OXPagePanelController, "bounds", &OXPagePanelController::bounds);
OX_OBJC_METHOD(OXPagePanelController, "display", &OXPagePanelController::display);
OX_OBJC_METHOD(OXPagePanelController, "drawRect:", &OXPagePanelController::drawRect);
OX_OBJC_METHOD(OXPagePanelController, "drawBackground:", &OXPagePanelController::drawBackground);
