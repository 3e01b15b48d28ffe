/*
 * Shows a list's open or closed triangle by setting a hidden button's state, rendering the button
 * into a bitmap and copying that into the row's rectangle. The same button holds the control's
 * value, so drawing a state also changes what getValue reports. Clicks and animations speak in
 * facing numbers, which DrawTriangleFacing reduces to closed, open or just erased. Both run to
 * their end inside the call, drawing straight through the pane's own context instead of waiting
 * for a redraw.
 */
#include "cocoa/listbox/CocoaListboxTriangle.h"

#include "cocoa/controls/CocoaPushButton.h"
#include "controls/native/OSControl.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/quartz/GraphicsContext.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaListboxTriangle";

// Left and top edges are inside, right and bottom are not: in a rectangle from 0 to 17, 16 is a
// hit and 17 a miss.
bool Inside(Point p, const Rect& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// The view drawn into a bitmap of its bounds, cleared first, hidden or not
// (the snapshot is the point of a hidden image source).
quartz::ImageRef SnapshotOf(appkit::View* view)
{
    // A null view gives an empty rectangle and so no image. Sizes are cut to whole pixels, so a
    // side below 1 also gives none.
    const appkit::Rect b = view ? view->bounds() : appkit::Rect{};
    const int w = int(b.size.width), h = int(b.size.height);
    if (w <= 0 || h <= 0) return nullptr;
    quartz::ContextRef store = quartz::Context::CreateBitmap(nullptr, w, h, 4L * w, quartz::PixelFormat::ARGB32);
    if (!store) return nullptr;
    // The current context is shared by whatever else is drawing, so it is held here and put back
    // after the drawing. A return added between the two setCurrentContext calls would leave later
    // drawing aimed at this bitmap.
    objc::Ref<quartz::GraphicsContext> previous = objc::Ref<quartz::GraphicsContext>::Retain(quartz::GraphicsContext::currentContext());
    objc::Ref<quartz::GraphicsContext> here = quartz::GraphicsContext::Make(store, view->isFlipped());
    quartz::GraphicsContext::setCurrentContext(here.get());
    store->BeginDrawing();
    store->SaveGState();
    // A flipped view counts y downwards and the bitmap upwards. With h of 17, the view's y of 0
    // lands at 17 and its 17 at 0, which keeps the image upright.
    if (view->isFlipped()) {
        store->TranslateCTM(0, h);
        store->ScaleCTM(1, -1);
    }
    view->drawRect(b);
    store->RestoreGState();
    store->EndDrawing();
    quartz::GraphicsContext::setCurrentContext(previous.get());
    return store->CreateImage();
}

} // namespace

const int CocoaListboxTriangle::kOpeningFacings[4] = {0, 2, 4, 1};
const int CocoaListboxTriangle::kClosingFacings[4] = {4, 2, 0, 3};

// ---- OXListboxTriangleController

objc::Ref<OXListboxTriangleController> OXListboxTriangleController::Make(appkit::Rect frame, SubPane* owner)
{
    objc::Ref<OXListboxTriangleController> c = objc::Ref<OXListboxTriangleController>::Adopt(new OXListboxTriangleController);
    c->setOwner(owner);
    // Only a frame with both sides zero is replaced. One of 0 x 20 is kept, and SnapshotOf then
    // yields no image for it.
    if (frame.size.width == 0 && frame.size.height == 0) frame = quartz::MakeRect(0, 0, 17, 17);
    objc::Ref<OXNSButton> button = OXNSButton::Make(frame);
    button->setDelegate(c.get());
    button->setBezelStyle(appkit::kDisclosureBezelStyle);
    button->setTitle("");
    button->setButtonType(appkit::kPushOnPushOffButton);
    button->setHidden(true);
    SubPane* parent = owner ? owner->GetParent() : nullptr;
    // Without a parent view the button has no superview, but it can still be drawn, since the
    // snapshot asks the button directly.
    if (auto* parentView = parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())
                                                            : nullptr)
        parentView->addSubview(button.get());
    c->setView(button.get());
    return c;
}

void OXListboxTriangleController::setIntValue(int value)
{
    // Any value but zero means open, so a facing number can be passed as well: 4 is stored as on
    // and read back by intValue as 1.
    if (OXNSButton* b = button()) b->setState(value ? appkit::kOnState : appkit::kOffState);
}

int OXListboxTriangleController::intValue() const
{
    OXNSButton* b = button();
    return b && b->state() == appkit::kOnState ? 1 : 0;
}

OX_OBJC_DEFINE_CLASS(OXListboxTriangleController, "OXListboxTriangleController");
OX_OBJC_METHOD(OXListboxTriangleController, "button", &OXListboxTriangleController::button);
OX_OBJC_METHOD(OXListboxTriangleController, "setIntValue:", &OXListboxTriangleController::setIntValue);
OX_OBJC_METHOD(OXListboxTriangleController, "intValue", &OXListboxTriangleController::intValue);

// ---- CocoaListboxTriangle

CocoaListboxTriangle::CocoaListboxTriangle(unsigned char, SubPane* parent, int panelIndex, Rect bounds)
    : DisclosureTriangle(0, parent, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXListboxTriangleController> c = OXListboxTriangleController::Make(PaneRectInParentView(parent, bounds), this);
    mCocoaDelegate->SetController(c.get());
}

OXListboxTriangleController* CocoaListboxTriangle::controller()
{
    auto* c = dynamic_cast<OXListboxTriangleController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    // The alert does not end the call: null is still returned, and callers must test for it.
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 33, "retval", nullptr);
    return c;
}

void CocoaListboxTriangle::setValue(int value)
{
    if (OXListboxTriangleController* c = controller()) c->setIntValue(value);
}

int CocoaListboxTriangle::getValue()
{
    OXListboxTriangleController* c = controller();
    return c ? c->intValue() : 0;
}

void* CocoaListboxTriangle::GetMacHandle()
{
    OXListboxTriangleController* c = controller();
    return c ? c->view() : nullptr;
}

// The button is only an image source, and its snapshot is taken hidden or
// not: it stays hidden, so that tracking and animating change nothing in
// the window's view tree.
void CocoaListboxTriangle::ShowButton(bool) {}

void CocoaListboxTriangle::drawTriangle(Graphics* g, Rect r, int state)
{
    OXListboxTriangleController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    if (!b || !g) return;
    // The state must be set before the snapshot, which shows the button as it is at that moment.
    // It stays set afterwards, even if the context is not a CocoaGraphics and nothing is drawn.
    b->setIntValue(state);
    quartz::ImageRef image = SnapshotOf(b);
    if (auto* cocoa = dynamic_cast<CocoaGraphics*>(g); cocoa && image) cocoa->DrawNSImage(*image, r);
}

void CocoaListboxTriangle::DrawTriangleFacing(Graphics* g, Rect r, int facing)
{
    if (!g) return;
    g->EraseRect(&r);
    if (facing == 0 || facing == 3)
        drawTriangle(g, r, 0);
    else if (facing == 1 || facing == 4)
        drawTriangle(g, r, 1);
}

void CocoaListboxTriangle::DrawFacingNow(Rect r, int facing)
{
    Graphics* g = getGraphics();
    if (!g) return;
    DrawTriangleFacing(g, r, facing);
    // Gives back the context got from getGraphics above; each frame gets and releases its own.
    g->Release();
}

bool CocoaListboxTriangle::handleTriangleClick(Point p, Rect r, int state, unsigned char& changed)
{
    ShowButton(true);
    // Cleared before the first return, so the caller can read it in all cases. The result says
    // whether the click was tracked, and changed says whether it toggled the triangle; a press
    // released outside gives true with changed at 0.
    changed = 0;
    if (!Inside(p, r)) {
        ShowButton(false);
        return false;
    }
    // The pressed look is the state the click would lead to. A closed row (state 0) shows 4, open,
    // while held and 0 when the mouse slides off; an open row has the two swapped.
    const int pressed = state ? 0 : 4;
    const int released = state ? 4 : 0;
    BeginTracking(p);
    DrawFacingNow(r, pressed);
    bool inside = true;
    while (TrackStillDown()) {
        const bool now = Inside(TrackMouse(), r);
        // Redraws only when the mouse crosses the edge, not on each pass of the loop.
        if (now == inside) continue;
        inside = now;
        DrawFacingNow(r, inside ? pressed : released);
    }
    // A release outside needs no step here: leaving the rectangle already drew the old state,
    // which also set the button back to it.
    if (inside) {
        setValue(pressed);
        DrawFacingNow(r, pressed);
        changed = 1;
    }
    ShowButton(false);
    return true;
}

void CocoaListboxTriangle::animateChange(Rect r, int opening)
{
    ShowButton(true);
    const int* facings = opening ? kOpeningFacings : kClosingFacings;
    for (int frame = 0; frame < 4; ++frame) {
        DrawFacingNow(r, facings[frame]);
        // No pause follows the last frame, so four frames wait three times, six ticks in all. The
        // last frame leaves the button in the new state.
        if (frame < 3) PauseTicks(2);
    }
    ShowButton(false);
}

void CocoaListboxTriangle::BeginTracking(Point p)
{
    // QDPoint takes the vertical value first. Swapping the two would exchange the axes.
    platform::carbon::BeginMouseTracking(platform::carbon::QDPoint{p.v, p.h}, ControlWindowOf(this));
}

bool CocoaListboxTriangle::TrackStillDown() { return platform::carbon::StillDown(); }

Point CocoaListboxTriangle::TrackMouse()
{
    platform::carbon::QDPoint q{};
    platform::carbon::GetMouse(&q);
    return Point{q.v, q.h};
}

void CocoaListboxTriangle::PauseTicks(int ticks) { PauseForTicks(ticks); }
