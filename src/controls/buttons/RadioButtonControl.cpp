// The RadioButton control: its accessors, CreatePane and bound parts.
#include <ombrix/exceptions.h>

#include <new>

#include "controls/buttons/ButtonActions.h"
#include "controls/buttons/ButtonControls.h"
#include "controls/buttons/ButtonPaneServices.h"
#include "controls/buttons/ButtonRouters.h"
#include "core/WhileHolding.h"
#include "windows/panes/WindowPane.h"

namespace {

// Stores a radio button's caption, style and value and mirrors them to a live pane.
// RadioCreatePane differs from the other buttons in that the factory receives font, caption and
// value together, so little is left to set afterwards. Once a pane exists, a value set goes to the
// pane and returns through the router into the control; before that it is stored directly. Two
// receiver lists, for checked and unchecked, are reached through the action objects that
// radioGetBoundPart makes.
RadioControl* Of(RuntimeObject* o) { return reinterpret_cast<RadioControl*>(o); }
// Null stands for no pane yet. Nothing checks the type, so only a RadioButton may be stored in
// mImp.
RadioButton* PaneOf(RadioControl* r) { return static_cast<RadioButton*>(r->control.mImp); }

void SetPaneFont(RadioControl* r, const FontStructure& font)
{
    // Skipped without a pane; the factory call in RadioCreatePane takes the font from the style
    // instead.
    if (RadioButton* pane = PaneOf(r)) pane->setFont(font);
}

using Style = ControlTextStyle<RadioControl, &RadioControl::style, &SetPaneFont>;

} // namespace

extern "C" {

OMBRIX_API void radioInitializer(RuntimeObject* o)
{
    // Both lists are constructed in place here and destroyed by name in radioDestructor, so the
    // two functions must stay in step.
    new (&Of(o)->checkedActions) ActionNotifierHandler;
    new (&Of(o)->uncheckedActions) ActionNotifierHandler;
}

OMBRIX_API void radioDestructor(RuntimeObject* o)
{
    RadioControl* r = Of(o);
    // Deleting a null router is harmless, as for a control that never got a pane.
    delete r->router;
    r->router = nullptr;
    RuntimeUnlockString(r->caption);
    r->caption = nullptr;
    r->style.Release();
    // Emptying comes before destroying for both lists, since releasing a receiver can run other
    // code that might still reach the control.
    r->checkedActions.Clear();
    r->uncheckedActions.Clear();
    r->checkedActions.~ActionNotifierHandler();
    r->uncheckedActions.~ActionNotifierHandler();
}

OMBRIX_API void RadioCreatePane(RuntimeObject* o)
{
    RadioControl* r = Of(o);
    RuntimeControl* c = &r->control;
    // Has to exist before the factory runs, because the pane already reports to it during its
    // construction.
    if (!r->router) r->router = new RuntimeRadioRouter(r);
    auto make = GetButtonPaneServices().newRadioButton;
    if (!make) return;
    // The pane reports its first value to the router while it is being
    // built, before it is stored here.
    RadioButton* pane =
        make(r->router, r->style.getFont(), c->mWindowPane, c->mPanelIndex, c->mBounds, string(r->caption), r->value);
    if (!pane) return;
    // Set only after the factory returns. A radioValueSetter call made during construction
    // therefore finds no pane and writes the stored value directly.
    c->mImp = pane;
    // A parent control without a pane is skipped, which leaves the pane where the factory placed
    // it.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
}

OMBRIX_API stringStorage* radioTitleGetter(RuntimeObject* o, intptr_t)
{
    // An empty caption reads as nil, just like a missing one. A real one is locked once more for
    // the caller, who has to unlock it.
    if (!o || !Of(o)->caption || !Of(o)->caption->length) return nullptr;
    RuntimeLockString(Of(o)->caption);
    return Of(o)->caption;
}

OMBRIX_API void radioTitleSetter(RuntimeObject* o, intptr_t, stringStorage* caption)
{
    // Nil is ignored here, while radioValueSetter raises for it.
    if (!o) return;
    RadioControl* r = Of(o);
    // Counts move from the old caption to the new one; storing the pointer must follow at once, as
    // the old one is no longer held.
    RuntimeLockUnlockStrings(caption, r->caption);
    r->caption = caption;
    if (RadioButton* pane = PaneOf(r)) pane->setTitle(string(caption));
}

OMBRIX_API bool radioValueGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->value; }

OMBRIX_API void radioValueSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    // The pane reports back through the router, which stores the value it
    // shows (also one a handler set meanwhile).
    if (RadioButton* pane = PaneOf(Of(o))) return WhileHolding(o, [&] { pane->setValue(value); });
    // Reached only without a pane. The stored value is later the last argument of the factory
    // call, so a button set to true beforehand starts out selected.
    Of(o)->value = value;
}

// The text accessors are thin forwards; Style works on the control's style field and uses
// SetPaneFont for the pane.
OMBRIX_API stringStorage* radioTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void radioTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* n) { Style::FontSetter(o, p, n); }
OMBRIX_API float radioTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void radioTextSizeSetter(RuntimeObject* o, intptr_t p, float s) { Style::SizeSetter(o, p, s); }
OMBRIX_API bool radioBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void radioBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool radioItalicGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::italic>(o, p); }
OMBRIX_API void radioItalicSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::italic>(o, p, v); }
OMBRIX_API bool radioUnderlineGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::underline>(o, p); }
OMBRIX_API void radioUnderlineSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::underline>(o, p, v); }

OMBRIX_API int32_t RadioTextUnitGetter(RuntimeObject* o, intptr_t p) { return Style::UnitGetter(o, p); }
OMBRIX_API void RadioTextUnitSetter(RuntimeObject* o, intptr_t p, int32_t unit) { Style::UnitSetter(o, p, unit); }

OMBRIX_API RuntimeObject* radioGetBoundPart(RuntimeObject* o, stringStorage* name)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    // The action keeps a link to this control, through which the two functions below find the
    // receiver lists.
    return NewButtonAction(RadioButtonActionClass(), o, name);
}

OMBRIX_API void rbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    // Does nothing when the action has no button. The list belongs to the control, so a
    // registration does not depend on this action object living on.
    if (RadioControl* r = Of(ButtonOfAction(action)))
        (AsButtonAction(action)->checked ? r->checkedActions : r->uncheckedActions).AddHandler(receiver);
}

OMBRIX_API void rbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    // The checked flag must match the one used when adding; otherwise the other list is searched.
    if (RadioControl* r = Of(ButtonOfAction(action)))
        (AsButtonAction(action)->checked ? r->checkedActions : r->uncheckedActions).RemoveHandler(receiver);
}

// Gives up the action's hold on its button; the receiver lists are left alone.
OMBRIX_API void radioButtonActionDestructor(RuntimeObject* action) { ReleaseActionButton(action); }

} // extern "C"
