/*
 * Places four AppKit buttons over a record navigator and lets the pane paint its arrows through
 * them. The pane's constructor makes the controller, which builds the view and the buttons and
 * keeps plain pointers to them. The click actions share Navigate, which offers a move to the
 * delegate before the pane makes it. Drawing comes back through drawRectToDelegate, where a
 * button's turn redraws the pane shifted into that button. One layout function serves both
 * creation and later frame changes, so the two cannot drift apart.
 */
#include "cocoa/controls/CocoaDataControl.h"

#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/OXNSView.h"
#include "core/util/Assert.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaDataControl";

appkit::Rect Frame(double x, double y, double w, double h) { return appkit::Rect{{x, y}, {w, h}}; }

} // namespace

// Two buttons sit against each edge, the far ones outermost. With w 200, h 20 and b 16 the x
// positions are 0 and 16 on the left, 184 for far right and 168 for right; 32 to 168 stays free
// for the caption. Below a width of 4 * b the left and right pairs overlap.
DataControlButtonFrames DataControlButtonLayout(double w, double h, double b)
{
    // The values fill the struct by position, so their order must stay that of its fields:
    // farLeft, left, farRight, right.
    return {Frame(0, 0, b, h), Frame(b, 0, b, h), Frame(w - b, 0, b, h), Frame(w - 2 * b, 0, b, h)};
}

// ---- OXDataControlController

objc::Ref<OXDataControlController> OXDataControlController::Make(appkit::Rect frame, CocoaDataControl* owner,
                                                                 DataControlDelegate* delegate)
{
    objc::Ref<OXDataControlController> controller =
        objc::Ref<OXDataControlController>::Adopt(new OXDataControlController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSView> view = OXNSView::Make(frame, false);
    view->setDelegate(controller.get());
    controller->addSubView(view.get());
    controller->setView(view.get());
    // Runs while the owner is still under construction, but its DataControl base is complete by
    // then, so the width can be asked for. Without an owner the width is 0 and all four buttons
    // get empty frames.
    const double b = owner ? owner->CalculateButtonWidth() : 0;
    const DataControlButtonFrames frames = DataControlButtonLayout(frame.size.width, frame.size.height, b);
    // Ties each button member to its frame and its action name, so the loop below can build all
    // four alike. A row must not mix sides: far right comes before right here.
    struct Slot {
        OXNSButton** button;
        appkit::Rect frame;
        const char* action;
    } slots[] = {
        {&controller->mFarLeftButton, frames.farLeft, "clickFarLeft:"},
        {&controller->mLeftButton, frames.left, "clickLeft:"},
        {&controller->mFarRightButton, frames.farRight, "clickFarRight:"},
        {&controller->mRightButton, frames.right, "clickRight:"},
    };
    // The controller serves each button twice: as delegate it gets the drawing callback, as target
    // it gets the action. The title stays empty because the pane paints the arrow.
    for (const Slot& slot : slots) {
        objc::Ref<OXNSButton> button = OXNSButton::Make(slot.frame);
        button->setDelegate(controller.get());
        button->setBezelStyle(appkit::kSmallSquareBezelStyle);
        button->setTitle("");
        button->setButtonType(appkit::kMomentaryLightButton);
        button->setHidden(false);
        view->addSubview(button.get());
        button->setTarget(controller.get());
        button->setAction(objc::SelectorFromString(slot.action));
        *slot.button = button.get();  // the view owns it
    }
    return controller;
}

// The cast is unchecked: it holds because Make accepts only a CocoaDataControl as owner. A null
// owner stays null, and callers test for that.
CocoaDataControl* OXDataControlController::dataControl() const { return static_cast<CocoaDataControl*>(owner()); }

void OXDataControlController::recomputeButtonSizes()
{
    appkit::View* v = view();
    CocoaDataControl* pane = dataControl();
    // Make fills the four button pointers in one loop before it returns the controller, so testing
    // the first one stands for all of them.
    if (!v || !pane || !mFarLeftButton) return;
    const appkit::Rect frame = v->frame();
    const DataControlButtonFrames frames =
        DataControlButtonLayout(frame.size.width, frame.size.height, pane->CalculateButtonWidth());
    mFarLeftButton->setFrame(frames.farLeft);
    mLeftButton->setFrame(frames.left);
    mFarRightButton->setFrame(frames.farRight);
    mRightButton->setFrame(frames.right);
}

void OXDataControlController::setFrame(appkit::Rect frame)
{
    // The place the navigator leaves is drawn again by the view it lies in.
    appkit::View* v = view();
    // Only a real move or resize marks the superview, and it is marked before the frame changes.
    if (v && v->superview() && (v->frame().origin.x != frame.origin.x || v->frame().origin.y != frame.origin.y ||
                                v->frame().size.width != frame.size.width || v->frame().size.height != frame.size.height))
        v->superview()->setNeedsDisplay(true);
    // The base class must set the frame first, since recomputeButtonSizes reads the size back from
    // the view. In the other order the buttons would be laid out for the old width.
    OXPaneController::setFrame(frame);
    recomputeButtonSizes();
}

// Button 1 is first, 2 previous, 3 next and 4 last. A delegate that returns true has taken the
// move over and the pane does nothing more. For 4, DataControlMoveLast is asked, and on false the
// pane's MoveLast runs. Any other number does nothing.
void OXDataControlController::Navigate(int button)
{
    CocoaDataControl* pane = dataControl();
    if (!pane) return;
    RuntimeDataControl* control = pane->mDataControl;
    bool taken = false;
    // Without a delegate or a runtime control nobody is asked, and the pane makes the move itself.
    if (mOXDelegate && control) {
        switch (button) {
        case 1: taken = mOXDelegate->DataControlMoveFirst(control); break;
        case 2: taken = mOXDelegate->DataControlMovePrev(control); break;
        case 3: taken = mOXDelegate->DataControlMoveNext(control); break;
        case 4: taken = mOXDelegate->DataControlMoveLast(control); break;
        default: break;
        }
    }
    // The owner is read again because the delegate's code may have detached the pane; the pane
    // pointer taken above is used only while an owner is still set.
    if (taken || !dataControl()) return;
    switch (button) {
    case 1: pane->MoveFirst(); break;
    case 2: pane->MovePrev(); break;
    case 3: pane->MoveNext(); break;
    case 4: pane->MoveLast(); break;
    default: break;
    }
}

// The numbers run from left to right on screen, so right passes 3 and far right passes 4.
void OXDataControlController::clickFarLeft(objc::Object*) { Navigate(1); }
void OXDataControlController::clickLeft(objc::Object*) { Navigate(2); }
void OXDataControlController::clickFarRight(objc::Object*) { Navigate(4); }
void OXDataControlController::clickRight(objc::Object*) { Navigate(3); }

// Called for the pane view and for its buttons alike; the view that has the drawing focus tells
// which one is being painted. The pane view takes the ordinary path of the base class.
void OXDataControlController::drawRectToDelegate(appkit::Rect rect)
{
    appkit::View* focus = appkit::View::focusView();
    if (focus == view()) return OXPaneController::drawRectToDelegate(rect);
    // A button draws its bezel, then the part of the pane it covers (its
    // arrow) over it: the pane's drawing shifted into the button's frame.
    OXNSButton* button = nullptr;
    for (OXNSButton* b : {mFarLeftButton, mLeftButton, mFarRightButton, mRightButton})
        if (b && focus == b) button = b;
    CocoaDataControl* pane = dataControl();
    if (!button || !pane || !IsOpened()) return;
    // Redraw may run code that lets go of this controller, so a reference is held until the method
    // ends.
    objc::Ref<OXDataControlController> keep = objc::Ref<OXDataControlController>::Retain(this);
    const appkit::Rect frame = button->frame();
    const double height = button->bounds().size.height;
    // Moves the button's left edge to 0: a far right button at x 184 gets a shift of -184. There
    // is no y shift because the layout puts every button at y 0.
    platform::quartz::AffineTransform transform = platform::quartz::AffineTransform::MakeTranslation(-frame.origin.x, 0);
    // In an unflipped button y grows upwards while the pane draws downwards, so y becomes height -
    // y. With height 20, a pane y of 5 goes to -15 and then to 15.
    if (!button->isFlipped())
        transform = platform::quartz::AffineTransform::Concat(
            transform, platform::quartz::AffineTransform::Concat(
                           platform::quartz::AffineTransform::MakeTranslation(0, -height),
                           platform::quartz::AffineTransform::MakeScale(1, -1)));
    auto* context = platform::quartz::GraphicsContext::currentContext();
    appkit::Window* window = button->window();
    const platform::quartz::Color clear = window ? window->backgroundColor() : platform::quartz::Color::White();
    auto* graphics = new CocoaGraphics(pane, new CocoaGraphicsSimpleBacking(context, transform, clear));
    pane->Redraw(graphics);
    // Gives up the reference that came with new, once the pane has finished drawing.
    graphics->Release();
}

void OXDataControlController::removeRefs()
{
    // The buttons belong to the view and are only borrowed here, so their link back is cut before
    // the base class does its own clean-up.
    for (OXNSButton* b : {mFarLeftButton, mLeftButton, mFarRightButton, mRightButton})
        if (b) b->setDelegate(nullptr);
    OXPaneController::removeRefs();
}

OX_OBJC_DEFINE_CLASS(OXDataControlController, "OXDataControlController");
OX_OBJC_METHOD(OXDataControlController, "dataControl", &OXDataControlController::dataControlPointer);
OX_OBJC_METHOD(OXDataControlController, "dataControlDelegate", &OXDataControlController::dataControlDelegatePointer);
OX_OBJC_METHOD(OXDataControlController, "button", &OXDataControlController::button);
OX_OBJC_METHOD(OXDataControlController, "recomputeButtonSizes", &OXDataControlController::recomputeButtonSizes);
// The four click names must match the action strings in Make letter for letter, colon included, as
// the buttons find their action by name.
OX_OBJC_METHOD(OXDataControlController, "clickFarLeft:", &OXDataControlController::clickFarLeft);
OX_OBJC_METHOD(OXDataControlController, "clickLeft:", &OXDataControlController::clickLeft);
OX_OBJC_METHOD(OXDataControlController, "clickFarRight:", &OXDataControlController::clickFarRight);
OX_OBJC_METHOD(OXDataControlController, "clickRight:", &OXDataControlController::clickRight);
OX_OBJC_METHOD(OXDataControlController, "drawRectToDelegate:", &OXDataControlController::drawRectToDelegate);

// ---- CocoaDataControl

CocoaDataControl::CocoaDataControl(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds)
    : DataControl(delegate, parent, panelIndex, bounds)
{
    mDrawsButtonFaces = false;  // the AppKit buttons draw them
    objc::AutoreleaseScope pool;
    objc::Ref<OXDataControlController> controller =
        OXDataControlController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    mCocoaDelegate->SetController(controller.get());
}

OXDataControlController* CocoaDataControl::controller()
{
    // One null result covers three cases: no platform delegate, no controller, or a controller of
    // another class. The alert does not replace a null check, as null is still returned after it.
    auto* c = dynamic_cast<OXDataControlController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 24, "retval", nullptr);
    return c;
}

void CocoaDataControl::AdjustButtonBounds(long)
{
    if (OXDataControlController* c = controller()) c->recomputeButtonSizes();
}
