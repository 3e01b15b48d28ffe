/*
 * Makes and drives an AppKit push button, and holds the placement, font and mouse helpers that the
 * radio button uses too. The pane's methods go through controller() to the button. Events come
 * back the other way: the button tells its controller, which passes clicks, mouse and focus to the
 * PushButtonDelegate together with the owning pane. The frame style given at creation decides both
 * the bezel and how a pane rectangle becomes the button's frame.
 */
#include "cocoa/controls/CocoaPushButton.h"

#include <cmath>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/TextTransforms.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaPushButton";

// Return and Escape as key equivalents.
constexpr const char* kReturnKey = "\r";
constexpr const char* kEscapeKey = "\x1b";

} // namespace

// The styles with a rule fix the height and place it about the pane's middle; 8 and 9 fix the
// width too, so the pane then only decides the position. For style 0, a pane at (10, 20) sized 80
// by 22 gives x 6, y 20 + 11 - 17 = 14, width 88 and height 32.
appkit::Rect FrameForFrameStyle(long style, appkit::Rect frame)
{
    const float x = float(frame.origin.x), y = float(frame.origin.y);
    const float w = float(frame.size.width), h = float(frame.size.height);
    auto make = [](float fx, float fy, float fw, float fh) { return appkit::Rect{{fx, fy}, {fw, fh}}; };
    switch (style) {
    case 0: return make(x - 4.0f, y + h * 0.5f - 17.0f, w + 8.0f, 32.0f);
    case 2:
    case 3: return make(x, y + h * 0.5f - 9.0f, w, 19.0f);
    case 5: return make(x, y + h * 0.5f - 13.0f, w, 25.0f);
    case 8: return make(x + w * 0.5f - 20.0f, y + h * 0.5f - 19.0f, 39.0f, 38.0f);
    case 9: return make(x + w * 0.5f - 12.0f, y + h * 0.5f - 12.0f, 25.0f, 25.0f);
    // Any other style takes the rectangle as it came, without rounding to single precision.
    default: return frame;
    }
}

// The style is the index into the table, so the order of the entries matters, and the range test
// must follow the table's length. Style 3, for example, gives the recessed bezel.
long BezelStyleForFrameStyle(long style)
{
    static constexpr long kBezels[] = {
        appkit::kRoundedBezelStyle,       appkit::kSmallSquareBezelStyle,       appkit::kRoundRectBezelStyle,
        appkit::kRecessedBezelStyle,      appkit::kTexturedSquareBezelStyle,    appkit::kTexturedRoundedBezelStyle,
        appkit::kShadowlessSquareBezelStyle, appkit::kRegularSquareBezelStyle, appkit::kCircularBezelStyle,
        appkit::kHelpButtonBezelStyle,
    };
    return style >= 0 && style <= 9 ? kBezels[style] : appkit::kRoundedBezelStyle;
}

appkit::Rect PaneRectInParentView(SubPane* parent, const Rect& bounds)
{
    appkit::Rect frame{};
    if (parent && parent->mCocoaDelegate)
        if (auto* view = dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())) frame = view->bounds();
    return RectToNSRect(bounds, frame, 1);
}

// Takes the base controller so that every kind of button controller can share it. Nothing happens
// when the view is not an AppKit button or the font is null.
void SetButtonFont(OXPaneController* controller, const FontStructure* font)
{
    auto* button = controller ? dynamic_cast<appkit::Button*>(controller->view()) : nullptr;
    if (!button || !font) return;
    button->setFont(&FontWithOXFontStructure(*font, 1.0f));
}

std::string ButtonTitle(const string& title) { return UTF8Bytes(StripAmpersand(title, nullptr)); }

void MouseInView(appkit::View* view, int* x, int* y)
{
    *x = *y = 0;
    // A view outside any window leaves both coordinates at 0.
    appkit::Window* window = view ? view->window() : nullptr;
    if (!window) return;
    // The window reports where the mouse is now, not where it was at the event, and a null source
    // view means the point is in window coordinates. Truncation goes toward zero, so -0.7 becomes
    // 0 and a point just outside the edge can read as 0.
    const appkit::Point p = view->convertPointFromView(window->mouseLocationOutsideOfEventStream(), nullptr);
    *x = int(std::trunc(p.x));
    *y = int(std::trunc(p.y));
}

// ---- OXPushButtonController

objc::Ref<OXPushButtonController> OXPushButtonController::Make(appkit::Rect frame, PushButton* owner,
                                                               PushButtonDelegate* delegate, long frameStyle)
{
    objc::Ref<OXPushButtonController> controller = objc::Ref<OXPushButtonController>::Adopt(new OXPushButtonController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    // Kept because setFrame applies the same rule to each later placement.
    controller->mFrameStyle = frameStyle;
    objc::Ref<OXNSButton> button = OXNSButton::Make(FrameForFrameStyle(frameStyle, frame));
    button->setDelegate(controller.get());
    controller->addSubView(button.get());
    controller->setView(button.get());
    controller->setFrameStyle(frameStyle);
    return controller;
}

void OXPushButtonController::performClick(objc::Object*)
{
    if (mOXDelegate && Owner()) mOXDelegate->PushButtonClicked(Owner());
}

void OXPushButtonController::MouseInButton(int* x, int* y) const { MouseInView(view(), x, y); }

objc::BOOL OXPushButtonController::mouseDownToDelegate(Event*)
{
    int x, y;
    MouseInButton(&x, &y);
    // The delegate's answer becomes the result. Without a delegate or an owner the answer is NO.
    return mOXDelegate && Owner() && mOXDelegate->PushButtonMouseDown(Owner(), x, y) ? objc::YES : objc::NO;
}

objc::BOOL OXPushButtonController::mouseUpToDelegate(Event*)
{
    int x, y;
    MouseInButton(&x, &y);
    return mOXDelegate && Owner() && mOXDelegate->PushButtonMouseUp(Owner(), x, y) ? objc::YES : objc::NO;
}

// The base class runs first, but its answer is dropped: the button takes the focus whatever the
// delegate does.
objc::BOOL OXPushButtonController::becomeFirstResponderToDelegate()
{
    OXPaneController::becomeFirstResponderToDelegate();
    if (mOXDelegate && Owner()) mOXDelegate->PushButtonGotFocus(Owner());
    return objc::YES;
}

// The delegate is told but cannot refuse; the focus is given up in any case.
objc::BOOL OXPushButtonController::resignFirstResponderToDelegate()
{
    if (mOXDelegate && Owner()) mOXDelegate->PushButtonLostFocus(Owner());
    return objc::YES;
}

// Expects the pane's rectangle, not the button's present frame. The rule is not repeatable: style
// 0 adds 8 to the width each time, so feeding the result back would turn 80 into 88 and then 96.
void OXPushButtonController::setFrame(appkit::Rect frame)
{
    // The rule of the button's own style, as at creation.
    OXPaneController::setFrame(FrameForFrameStyle(mFrameStyle, frame));
}

void OXPushButtonController::setOXFont(const FontStructure* font) { SetButtonFont(this, font); }

void OXPushButtonController::setFrameStyle(long style)
{
    OXNSButton* b = button();
    if (!b) return;
    b->setBezelStyle(BezelStyleForFrameStyle(style));
    // The recessed style shows its border only while the mouse is over the button.
    if (style == 3) b->setShowsBorderOnlyWhileMouseInside(true);
}

OX_OBJC_DEFINE_CLASS(OXPushButtonController, "OXPushButtonController");
OX_OBJC_METHOD(OXPushButtonController, "button", &OXPushButtonController::button);
OX_OBJC_METHOD(OXPushButtonController, "setFrameStyle:", &OXPushButtonController::setFrameStyle);
OX_OBJC_METHOD(OXPushButtonController, "setFont:", &OXPushButtonController::setOXFont);

// ---- CocoaPushButton

CocoaPushButton::CocoaPushButton(PushButtonDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                 long frameStyle)
    : PushButton(parent, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXPushButtonController> controller =
        OXPushButtonController::Make(PaneRectInParentView(parent, bounds), this, delegate, frameStyle);
    mCocoaDelegate->SetController(controller.get());
}

// Reports an internal error and still returns null when there is no controller of this type, so
// callers test the result before using it.
OXPushButtonController* CocoaPushButton::controller()
{
    auto* c = dynamic_cast<OXPushButtonController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 26, "retval", nullptr);
    return c;
}

// A button has one key equivalent, which Default and Cancel share: turning one on replaces the
// other's key. Turning Default off removes the key only if it is still Return, so a button that
// has since become Cancel keeps Escape.
void CocoaPushButton::setDefault(bool isDefault)
{
    objc::AutoreleaseScope pool;
    OXPushButtonController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    if (!b) return;
    // Clearing Default takes Return away again (it stayed the key equivalent).
    if (isDefault)
        b->setKeyEquivalent(kReturnKey);
    else if (std::string(b->keyEquivalent()) == kReturnKey)
        b->setKeyEquivalent("");
}

// Mirrors setDefault: turning Cancel off clears Escape but leaves Return, or any other key, in
// place.
void CocoaPushButton::setCancel(bool isCancel)
{
    objc::AutoreleaseScope pool;
    OXPushButtonController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    if (!b) return;
    if (isCancel)
        b->setKeyEquivalent(kEscapeKey);
    else if (std::string(b->keyEquivalent()) == kEscapeKey)
        b->setKeyEquivalent("");
}

void CocoaPushButton::PressButton()
{
    objc::AutoreleaseScope pool;
    OXPushButtonController* c = controller();
    if (OXNSButton* b = c ? c->button() : nullptr) {
        // The click runs the delegate's code, which may destroy this pane. The extra reference
        // keeps the button alive until performClick returns, and nothing after the call touches
        // the pane.
        objc::Ref<OXNSButton> keep = objc::Ref<OXNSButton>::Retain(b);
        b->performClick(nullptr);
    }
}

void CocoaPushButton::setTitle(const string& title)
{
    OXPushButtonController* c = controller();
    // The title's bytes are a temporary, so the pointer is good only for the length of this call.
    if (OXNSButton* b = c ? c->button() : nullptr) b->setTitle(ButtonTitle(title).c_str());
}

void CocoaPushButton::setFont(const FontStructure& font)
{
    if (OXPushButtonController* c = controller()) c->setOXFont(&font);
}

objc::Object* CocoaPushButton::getControlHandle()
{
    OXPushButtonController* c = controller();
    return c ? c->view() : nullptr;
}
