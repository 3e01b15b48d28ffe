// The PushButton control: its accessors, CreatePane and Push.
#include <ombrix/exceptions.h>

#include <new>

#include "controls/buttons/ButtonControls.h"
#include "controls/buttons/ButtonPaneServices.h"
#include "controls/buttons/ButtonRouters.h"
#include "windows/panes/WindowPane.h"

// Holds the one table of pane factories that the CreatePane functions of all three button controls
// read, and implements the push button on top of it. The push button's caption, style, type and
// default and cancel flags live in the control; PushButtonCreatePane copies them into a new pane,
// and most setters also update a pane that already exists. Getters answer from the control and
// never ask the pane. Action receivers sit in a single list on the control, which the initializer
// must build before use.
ButtonPaneServices& GetButtonPaneServices()
{
    // Constant initialization makes the table usable before any dynamic initializer runs, so a
    // platform layer can fill it at startup in whatever order.
    static constinit ButtonPaneServices services;
    return services;
}

namespace {

PushButtonControl* Of(RuntimeObject* o) { return reinterpret_cast<PushButtonControl*>(o); }
// An unchecked cast: mImp must be null or hold what newPushButton returned.
PushButton* PaneOf(PushButtonControl* b) { return static_cast<PushButton*>(b->control.mImp); }

void SetPaneFont(PushButtonControl* b, const FontStructure& font)
{
    // A font set before the pane exists is not lost: PushButtonCreatePane reads it from the style.
    if (PushButton* pane = PaneOf(b)) pane->setFont(font);
}

using Style = ControlTextStyle<PushButtonControl, &PushButtonControl::style, &SetPaneFont>;

} // namespace

extern "C" {

OMBRIX_API void PushButtonInitializer(RuntimeObject* o)
{
    // Constructs the list in memory that is already there, so its destructor has to be called by
    // hand in PushButtonDestructor.
    new (&Of(o)->actionReceivers) ActionNotifierHandler;
}

OMBRIX_API void PushButtonDestructor(RuntimeObject* o)
{
    PushButtonControl* b = Of(o);
    // The router is null if CreatePane never ran, which delete accepts.
    delete b->router;
    b->router = nullptr;
    RuntimeUnlockString(b->caption);
    b->caption = nullptr;
    b->style.Release();
    // Last: releasing a receiver may run compiled code that raises.
    b->actionReceivers.Clear();
    b->actionReceivers.~ActionNotifierHandler();
}

OMBRIX_API void PushButtonCreatePane(RuntimeObject* o)
{
    PushButtonControl* b = Of(o);
    RuntimeControl* c = &b->control;
    // Made once per control and kept, even when no pane results below.
    if (!b->router) b->router = new RuntimeButtonRouter(b);
    auto make = GetButtonPaneServices().newPushButton;
    // With no factory installed the button stays without a pane, and pushButtonPush then does
    // nothing.
    if (!make) return;
    PushButton* pane = make(b->router, c->mWindowPane, c->mPanelIndex, c->mBounds, b->buttonType);
    if (!pane) return;
    c->mImp = pane;
    pane->setTitle(string(b->caption));
    pane->setFont(b->style.getFont());
    // Moves the pane only when the parent control already has a pane, so parents have to be
    // created before their children.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    // The setters could only store these two flags while there was no pane, so they are applied
    // now.
    pane->setDefault(b->isDefault);
    pane->setCancel(b->isCancel);
    if (!c->mVisible) pane->HandleAction(8);
}

OMBRIX_API stringStorage* pushButtonTitleGetter(RuntimeObject* o, intptr_t)
{
    // Nil object, missing caption and empty caption all give nil. Otherwise the lock taken below
    // belongs to the caller and keeps the string alive if the title changes.
    if (!o || !Of(o)->caption || !Of(o)->caption->length) return nullptr;
    RuntimeLockString(Of(o)->caption);
    return Of(o)->caption;
}

OMBRIX_API void pushButtonTitleSetter(RuntimeObject* o, intptr_t, stringStorage* caption)
{
    // Raises for nil, whereas the title setters of the check box and the radio button return
    // silently.
    if (!o) return RaiseNilObjectException();
    PushButtonControl* b = Of(o);
    // Swaps the counts in one call: the new caption gains this control's lock and the old one
    // loses it.
    RuntimeLockUnlockStrings(caption, b->caption);
    b->caption = caption;
    if (PushButton* pane = PaneOf(b)) pane->setTitle(string(caption));
}

OMBRIX_API bool pushButtonDefaultGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->isDefault; }

OMBRIX_API void pushButtonDefaultSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    if (PushButton* pane = PaneOf(Of(o))) pane->setDefault(value);
    // Stored as well as passed on, because the getter reads this field and a pane made later takes
    // its flag from it.
    Of(o)->isDefault = value;
}

OMBRIX_API bool pushButtonCancelGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->isCancel; }

OMBRIX_API void pushButtonCancelSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    if (PushButton* pane = PaneOf(Of(o))) pane->setCancel(value);
    Of(o)->isCancel = value;
}

OMBRIX_API int32_t pushButtonStyleGetter(RuntimeObject* o, intptr_t) { return o ? Of(o)->buttonType : 0; }

OMBRIX_API void pushButtonStyleSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    // Only stored: the type reaches the pane as a factory argument in PushButtonCreatePane, so it
    // has to be set before that. Nil is ignored without an exception.
    if (o) Of(o)->buttonType = value;
}

// These text accessors forward to Style, which is tied to the control's style field and to
// SetPaneFont.
OMBRIX_API stringStorage* pushButtonTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void pushButtonTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* n) { Style::FontSetter(o, p, n); }
OMBRIX_API float pushButtonTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void pushButtonTextSizeSetter(RuntimeObject* o, intptr_t p, float s) { Style::SizeSetter(o, p, s); }
OMBRIX_API bool pushButtonBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void pushButtonBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool pushButtonItalicGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::italic>(o, p); }
OMBRIX_API void pushButtonItalicSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::italic>(o, p, v); }
OMBRIX_API bool pushButtonUnderlineGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::underline>(o, p); }
OMBRIX_API void pushButtonUnderlineSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::underline>(o, p, v); }

OMBRIX_API int32_t PushButtonTextUnitGetter(RuntimeObject* o, intptr_t p) { return Style::UnitGetter(o, p); }
OMBRIX_API void PushButtonTextUnitSetter(RuntimeObject* o, intptr_t p, int32_t unit) { Style::UnitSetter(o, p, unit); }

OMBRIX_API void pbAddActionNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    // A push button has a single action, so receivers register on the button itself, with no
    // action object in between as the check box and radio button have.
    Of(o)->actionReceivers.AddHandler(receiver);
}

OMBRIX_API void pbRemoveActionNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->actionReceivers.RemoveHandler(receiver);
}

OMBRIX_API void pushButtonPush(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    // The press goes through the pane. Without one nothing happens and no exception is raised.
    if (PushButton* pane = PaneOf(Of(o))) pane->PressButton();
}

} // extern "C"
