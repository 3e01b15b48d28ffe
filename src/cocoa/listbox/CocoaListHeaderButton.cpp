/*
 * Ties a listbox column header to a native header button. CocoaListHeaderButton keeps the caption,
 * alignment and sort state and pushes them to the view, which it reaches through its controller.
 * In the other direction, the controller is the view's delegate and target: it turns a click into
 * HandleMouseUp on the owner and passes mouse events to the listbox's controller, found through
 * the superview. The controller must be installed before the setters can reach the view, so the
 * constructor does that first.
 */
#include "cocoa/listbox/CocoaListHeaderButton.h"

#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/NSStringOXXtra.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Log.h"
#include "platform/objc/Send.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaListHeaderButton";

// Returns the target itself, not its answer, which is dropped. A null target or one without the
// method is passed over quietly.
objc::Object* SendTo(objc::Object* target, const char* selector, appkit::Event* event)
{
    const objc::SEL sel = objc::SelectorFromString(selector);
    if (target && target->respondsToSelector(sel)) objc::Send<objc::BOOL>(target, sel, event);
    return target;
}

} // namespace

// ---- OXListHeaderButtonController

objc::Ref<OXListHeaderButtonController> OXListHeaderButtonController::Make(appkit::Rect frame, BevelButton* owner,
                                                                           BevelButtonDelegate* delegate)
{
    // The local references end with this function, so the view lives on only through what
    // addSubView and setView keep, and the caller gets the controller's reference.
    objc::Ref<OXListHeaderButtonController> c =
        objc::Ref<OXListHeaderButtonController>::Adopt(new OXListHeaderButtonController);
    c->setOwner(owner);
    c->mOXDelegate = delegate;
    objc::Ref<OXHeaderButton> view = OXHeaderButton::Make(frame);
    view->setEnabled(true);
    view->setDelegate(c.get());
    view->setTarget(c.get());
    c->addSubView(view.get());
    c->setView(view.get());
    // The header sits inside the listbox's view: placed from its window
    // rectangle, through the listbox view's coordinates.
    if (owner) c->setOXFrame(&owner->mBounds);
    return c;
}

// Looked up at each call rather than stored, so it follows the view when it moves. Nil while the
// view has no superview, or when the superview has no delegate that is a pane controller; the
// mouse methods then forward nothing.
objc::Object* OXListHeaderButtonController::listboxController() const
{
    appkit::View* superview = view() ? view()->superview() : nullptr;
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    if (!superview || !superview->respondsToSelector(kDelegate)) return nullptr;
    objc::Object* delegate = objc::Send<objc::Object*>(superview, kDelegate);
    // The listbox's controller is a pane controller (OXListboxController).
    return delegate && delegate->objcClass()->IsSubclassOf(OXPaneController::StaticClass()) ? delegate : nullptr;
}

void OXListHeaderButtonController::setOXFont(const FontStructure* font)
{
    // A null font or a missing button leaves the present font.
    if (OXHeaderButton* b = button(); b && font) b->setHeaderFont(&FontWithOXFontStructure(*font, 1.0f));
}

void OXListHeaderButtonController::setCanSort(BOOL flag)
{
    // BOOL is a number here; comparing with 0 makes every nonzero value true.
    if (OXHeaderButton* b = button()) b->setCanSort(flag != 0);
}

void OXListHeaderButtonController::setCanResizeRight(BOOL flag)
{
    if (OXHeaderButton* b = button()) b->setCanResizeRight(flag != 0);
}

void OXListHeaderButtonController::setCanResizeLeft(BOOL flag)
{
    if (OXHeaderButton* b = button()) b->setCanResizeLeft(flag != 0);
}

// An action message carries no position, so the mouse is read at the time of the call and given to
// the owner in the view's coordinates.
void OXListHeaderButtonController::performClick(objc::Object*)
{
    int x, y;
    MouseInView(view(), &x, &y);
    if (BevelButton* owner = oxButton()) owner->HandleMouseUp(x, y);
}

objc::BOOL OXListHeaderButtonController::mouseDownToDelegate(Event* event)
{
    SendTo(listboxController(), "mouseDownToDelegate:", event);
    // A fixed NO, whatever the listbox answered, because SendTo drops that answer.
    return objc::NO;
}

objc::BOOL OXListHeaderButtonController::mouseUpToDelegate(Event* event)
{
    SendTo(listboxController(), "mouseUpToDelegate:", event);
    // The header is marked for redrawing after the listbox has handled the release, so it is
    // painted with whatever that changed.
    setNeedsDisplay(objc::YES);
    return objc::NO;
}

objc::BOOL OXListHeaderButtonController::mouseDraggedEvent(Event* event)
{
    objc::Object* listbox = listboxController();
    static const objc::SEL kDragged = objc::SelectorFromString("mouseDraggedEvent:");
    // The listbox's mouseDraggedEvent: is preferred and mouseDraggedToDelegate: is the fallback.
    // Without a listbox the second branch runs, and SendTo does nothing.
    if (listbox && listbox->respondsToSelector(kDragged))
        SendTo(listbox, "mouseDraggedEvent:", event);
    else
        SendTo(listbox, "mouseDraggedToDelegate:", event);
    return objc::YES;
}

OX_OBJC_DEFINE_CLASS(OXListHeaderButtonController, "OXListHeaderButtonController");
OX_OBJC_METHOD(OXListHeaderButtonController, "button", &OXListHeaderButtonController::button);
OX_OBJC_METHOD(OXListHeaderButtonController, "oxButton", &OXListHeaderButtonController::oxButton);
OX_OBJC_METHOD(OXListHeaderButtonController, "listboxController", &OXListHeaderButtonController::listboxController);
// The selector is setFont: although the method is setOXFont; code that sends messages must use the
// former.
OX_OBJC_METHOD(OXListHeaderButtonController, "setFont:", &OXListHeaderButtonController::setOXFont);
OX_OBJC_METHOD(OXListHeaderButtonController, "setCanSort:", &OXListHeaderButtonController::setCanSort);
OX_OBJC_METHOD(OXListHeaderButtonController, "setCanResizeRight:", &OXListHeaderButtonController::setCanResizeRight);
OX_OBJC_METHOD(OXListHeaderButtonController, "setCanResizeLeft:", &OXListHeaderButtonController::setCanResizeLeft);
OX_OBJC_METHOD(OXListHeaderButtonController, "mouseDraggedEvent:", &OXListHeaderButtonController::mouseDraggedEvent);

// ---- CocoaListHeaderButton

CocoaListHeaderButton::CocoaListHeaderButton(BevelButtonDelegate* delegate, const FontStructure& font, SubPane* parent,
                                             int panelIndex, const Rect& bounds, const string& caption,
                                             BevelButtonType type)
    : BevelButton(delegate, font, parent, panelIndex, bounds, caption, type)
{
    // Objects autoreleased while the header is built are released when the constructor ends.
    objc::AutoreleaseScope pool;
    objc::Ref<OXListHeaderButtonController> c =
        OXListHeaderButtonController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    // The two setters below reach the view through this controller. Before this line setTitle
    // would raise the alert in controller(), and setFont would return without doing anything.
    mCocoaDelegate->SetController(c.get());
    setTitle(caption);
    setFont(font);
}

OXListHeaderButtonController* CocoaListHeaderButton::controller()
{
    auto* c = dynamic_cast<OXListHeaderButtonController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    // The alert does not replace the return: a missing controller, or one of another class, still
    // gives null, so callers must test the result.
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 29, "retval", nullptr);
    return c;
}

OXHeaderButton* CocoaListHeaderButton::view()
{
    OXListHeaderButtonController* c = controller();
    return c ? c->button() : nullptr;
}

// An offscreen drawing of the header (a window or list drawn into a
// picture) gets the view's own picture at the header's place.
void CocoaListHeaderButton::DrawIntoOffscreen(Graphics* g)
{
    if (g && mCocoaDelegate) mCocoaDelegate->DrawIntoOffscreen(g);
}

// Draws nothing: the native view paints the header, and a call here only leaves a line in the log.
// DrawButtonContent does the same.
void CocoaListHeaderButton::DrawHeaders(Graphics*) { objc::NSLog("DrawHeaders - Who is calling this"); }

void CocoaListHeaderButton::DrawButtonContent(Graphics*) { objc::NSLog("DrawButtonContent - Who is calling this"); }

void CocoaListHeaderButton::setTitle(const string& caption)
{
    // Stored first, so the caption is kept even when there is no view to show it.
    mCaption = caption;
    objc::AutoreleaseScope pool;
    objc::String* title = StringWithOXString(caption);
    if (OXHeaderButton* b = view()) {
        b->setTitle(title ? title->UTF8String() : nullptr);
        b->setNeedsDisplay(true);
    }
}

void CocoaListHeaderButton::setFont(const FontStructure& font)
{
    // Tested here so that a call without a controller returns quietly instead of raising the alert
    // in controller().
    if (!mCocoaDelegate || !mCocoaDelegate->GetController()) return;  // during the base's construction
    if (OXListHeaderButtonController* c = controller()) c->setOXFont(&font);
}

// Any alignment other than centre and right is shown as left, while mAlignment keeps the value
// that was given. The second argument is ignored.
void CocoaListHeaderButton::SetTextAlignment(alignmentOptions alignment, long)
{
    mAlignment = alignment;
    if (OXHeaderButton* b = view())
        b->setAlignment(alignment == AlignCenter  ? appkit::TextAlignment::Center
                        : alignment == AlignRight ? appkit::TextAlignment::Right
                                                  : appkit::TextAlignment::Left);
}

void CocoaListHeaderButton::setValue(long value)
{
    BevelButton::setValue(value);
    OXHeaderButton* b = view();
    if (!b) return;
    // The value is read back after the base class has set it, so the mark follows what the base
    // kept. A value of 1 with mSortDirection 1 gives sort -1, and with any other direction 1;
    // other values clear the mark with 0.
    if (getValue() == 1)
        b->setSort(mSortDirection == 1 ? -1 : 1);
    else
        b->setSort(0);
}

void CocoaListHeaderButton::SetSortable(bool sortable)
{
    // Both sides are kept in step: mClickable for this object, the sort flag for the view.
    mClickable = sortable;
    if (OXListHeaderButtonController* c = controller()) c->setCanSort(sortable ? objc::YES : objc::NO);
}

void CocoaListHeaderButton::setResizeHeader(unsigned char left, unsigned char right)
{
    // Fetched once for both flags, so a missing controller raises one alert; calling the two
    // setters below in turn would raise two.
    OXListHeaderButtonController* c = controller();
    if (!c) return;
    c->setCanResizeRight(right != 0);
    c->setCanResizeLeft(left != 0);
}

void CocoaListHeaderButton::setCanResizeRight(unsigned char flag)
{
    if (OXListHeaderButtonController* c = controller()) c->setCanResizeRight(flag != 0);
}

void CocoaListHeaderButton::setCanResizeLeft(unsigned char flag)
{
    if (OXListHeaderButtonController* c = controller()) c->setCanResizeLeft(flag != 0);
}
