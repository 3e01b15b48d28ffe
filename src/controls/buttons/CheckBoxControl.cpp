// The CheckBox control: its accessors, CreatePane, the BooleanProvider and
// data-notifier methods and its bound parts.
#include <ombrix/exceptions.h>

#include <new>

#include "controls/buttons/ButtonActions.h"
#include "controls/buttons/ButtonControls.h"
#include "controls/buttons/ButtonPaneServices.h"
#include "controls/buttons/ButtonRouters.h"
#include "core/WhileHolding.h"
#include "windows/panes/WindowPane.h"

namespace {

// Keeps a check box's caption, font style, data names, state and Boolean value in the control and
// passes changes on to the live pane when there is one. Without a pane the setters only store, and
// CheckBoxCreatePane later hands the caption, font, state and data source to the new pane. With a
// pane, a value usually goes to the pane first and comes back into the control through the router.
// Receivers of the checked and unchecked actions sit in two lists on the control, reached through
// the action objects that checkBoxGetBoundPart makes. The initializer must run before these lists
// are used.
CheckBoxControl* Of(RuntimeObject* o) { return reinterpret_cast<CheckBoxControl*>(o); }
// Null means there is no pane, which callers test for. The cast is unchecked, so mImp must hold a
// CheckBox or nothing.
CheckBox* PaneOf(CheckBoxControl* b) { return static_cast<CheckBox*>(b->control.mImp); }

void SetPaneFont(CheckBoxControl* b, const FontStructure& font)
{
    // Without a pane the font stays in the style alone, and CheckBoxCreatePane fetches it from
    // there with getFont.
    if (CheckBox* pane = PaneOf(b)) pane->setFont(font);
}

using Style = ControlTextStyle<CheckBoxControl, &CheckBoxControl::style, &SetPaneFont>;

// Maps a number from compiled code to one of three states; whatever is neither kChecked nor kMixed
// becomes kUnchecked. It is applied on the way to the pane, because the control stores the number
// as given.
CheckedState ClampState(int32_t state)
{
    return state == kChecked ? kChecked : state == kMixed ? kMixed : kUnchecked;
}

} // namespace

extern "C" {

OMBRIX_API void checkBoxInitializer(RuntimeObject* o)
{
    CheckBoxControl* b = Of(o);
    // Builds the lists in place inside memory that already exists; the destructor ends them with
    // matching explicit destructor calls.
    new (&b->dataReceivers) DataNotifierHandler;
    new (&b->checkedActions) ActionNotifierHandler;
    new (&b->uncheckedActions) ActionNotifierHandler;
}

OMBRIX_API void checkBoxDestructor(RuntimeObject* o)
{
    CheckBoxControl* b = Of(o);
    delete b->router;
    b->router = nullptr;
    b->style.Release();
    for (stringStorage** s : {&b->caption, &b->dataSource, &b->dataField}) {
        RuntimeUnlockString(*s);
        *s = nullptr;
    }
    // All three lists are emptied before the first one is destroyed, so code that runs while a
    // receiver is released still finds three built lists.
    b->dataReceivers.Clear();
    b->checkedActions.Clear();
    b->uncheckedActions.Clear();
    b->dataReceivers.~DataNotifierHandler();
    b->checkedActions.~ActionNotifierHandler();
    b->uncheckedActions.~ActionNotifierHandler();
}

OMBRIX_API void CheckBoxCreatePane(RuntimeObject* o)
{
    CheckBoxControl* b = Of(o);
    RuntimeControl* c = &b->control;
    // The router goes to the factory as an argument, so it must exist first. A second call reuses
    // it.
    if (!b->router) b->router = new RuntimeCheckBoxRouter(b);
    auto make = GetButtonPaneServices().newCheckBox;
    // No installed factory means no pane: the control goes on as plain stored fields.
    if (!make) return;
    // The pane shows the stored state from the start.
    CheckBox* pane = make(b->router, c->mWindowPane, c->mPanelIndex, c->mBounds, ClampState(b->state));
    if (!pane) return;
    // From here on PaneOf finds the pane, so setters reach it too.
    c->mImp = pane;
    pane->setTitle(string(b->caption));
    pane->setFont(b->style.getFont());
    // Needs the parent's own pane. If the parent has none yet, this pane stays where the factory
    // put it.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    pane->mControl = b;
    // The back pointer and the source name are in place before InitializeBinding runs.
    pane->SetDataSourceName(string(b->dataSource));
    pane->InitializeBinding();
}

OMBRIX_API stringStorage* checkBoxTitleGetter(RuntimeObject* o, intptr_t)
{
    // A missing and an empty caption both come back as nil. Any other is returned with an extra
    // lock, which the caller has to give back.
    if (!o || !Of(o)->caption || !Of(o)->caption->length) return nullptr;
    RuntimeLockString(Of(o)->caption);
    return Of(o)->caption;
}

OMBRIX_API void checkBoxTitleSetter(RuntimeObject* o, intptr_t, stringStorage* caption)
{
    if (!o) return;
    CheckBoxControl* b = Of(o);
    // The old caption is no longer counted for this control after the call, so the field has to be
    // overwritten right away.
    RuntimeLockUnlockStrings(caption, b->caption);
    b->caption = caption;
    if (CheckBox* pane = PaneOf(b)) pane->setTitle(string(caption));
}

// Nil reads as false here without an exception, while checkBoxGetBoolean raises for it.
OMBRIX_API bool checkBoxValueGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->value; }

OMBRIX_API void checkBoxValueSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    CheckBoxControl* b = Of(o);
    // True on a mixed box keeps it mixed and leaves the pane alone. A pane
    // that is told reports back through the router, which stores what it
    // shows; storing the value again here would undo a value set by a
    // handler meanwhile.
    if (CheckBox* pane = PaneOf(b); pane && !(value && b->state == kMixed)) {
        // The call can lead to handlers through the router, and one of them may drop the last
        // reference to the control, so it is held meanwhile.
        WhileHolding(o, [&] { pane->setValue(value); });
        return;
    }
    // Reached without a pane, or with true on a mixed box. Without a pane, true on an unchecked
    // box stores true and kChecked; on a mixed box true is stored and the state stays kMixed.
    b->value = value;
    if (b->state != kMixed) b->state = value ? kChecked : kUnchecked;
}

OMBRIX_API int32_t CheckBoxStateGetter(RuntimeObject* o, intptr_t) { return o ? Of(o)->state : 0; }

OMBRIX_API void CheckBoxStateSetter(RuntimeObject* o, intptr_t, int32_t state)
{
    if (!o) return RaiseNilObjectException();
    CheckBoxControl* b = Of(o);
    if (CheckBox* pane = PaneOf(b)) pane->SetState(ClampState(state));
    b->state = state;
    // Any state but 0 counts as true: 2 stores true, 0 stores false.
    b->value = state != 0;
}

OMBRIX_API bool checkBoxGetBoolean(RuntimeObject* o)
{
    // The comma lets the void raise call stand in a return that needs a bool.
    if (!o) return RaiseNilObjectException(), false;
    return Of(o)->value;
}

// Takes the same path as the Value property, including the rule for mixed boxes.
OMBRIX_API void checkBoxSetBoolean(RuntimeObject* o, bool value) { checkBoxValueSetter(o, 0, value); }

OMBRIX_API void checkBoxBindValue(RuntimeObject*, RuntimeObject*) {}

// The text accessors from here on hold no logic of their own: Style is bound to the control's
// style field and to SetPaneFont.
OMBRIX_API stringStorage* checkBoxTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void checkBoxTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* n) { Style::FontSetter(o, p, n); }
OMBRIX_API float checkBoxTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void checkBoxTextSizeSetter(RuntimeObject* o, intptr_t p, float s) { Style::SizeSetter(o, p, s); }
// The member pointer picks the flag, so one template serves bold, italic and underline.
OMBRIX_API bool checkBoxBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void checkBoxBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool checkBoxItalicGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::italic>(o, p); }
OMBRIX_API void checkBoxItalicSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::italic>(o, p, v); }
OMBRIX_API bool checkBoxUnderlineGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::underline>(o, p); }
OMBRIX_API void checkBoxUnderlineSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::underline>(o, p, v); }

OMBRIX_API int32_t CheckBoxTextUnitGetter(RuntimeObject* o, intptr_t p) { return Style::UnitGetter(o, p); }
OMBRIX_API void CheckBoxTextUnitSetter(RuntimeObject* o, intptr_t p, int32_t unit) { Style::UnitSetter(o, p, unit); }

OMBRIX_API stringStorage* CheckBoxDataSourceGetter(RuntimeObject* o, intptr_t)
{
    // Unlike the caption, an empty but existing name is returned as it is, not as nil.
    if (!o || !Of(o)->dataSource) return nullptr;
    RuntimeLockString(Of(o)->dataSource);
    return Of(o)->dataSource;
}

OMBRIX_API void CheckBoxDataSourceSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    CheckBoxControl* b = Of(o);
    RuntimeLockUnlockStrings(name, b->dataSource);
    b->dataSource = name;
    if (CheckBox* pane = PaneOf(b)) {
        // The old binding is dropped while the pane still has the old source name; only then does
        // the name change and the new binding start.
        pane->RemoveBinding();
        pane->SetDataSourceName(string(name));
        pane->InitializeBinding();
    }
}

OMBRIX_API void CheckBoxDataFieldSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    CheckBoxControl* b = Of(o);
    RuntimeLockUnlockStrings(name, b->dataField);
    b->dataField = name;
    // Binding again leaves the earlier binding first (InitializeBinding).
    if (CheckBox* pane = PaneOf(b)) pane->InitializeBinding();
}

OMBRIX_API void checkBoxAddDataNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->dataReceivers.AddHandler(receiver);
}

OMBRIX_API void checkBoxRemoveDataNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->dataReceivers.RemoveHandler(receiver);
}

OMBRIX_API RuntimeObject* checkBoxGetBoundPart(RuntimeObject* o, stringStorage* name)
{
    if (!o) return RaiseNilObjectException(), nullptr;
    // The new action refers back to this control, and its checked flag later selects the receiver
    // list.
    return NewButtonAction(CheckBoxActionClass(), o, name);
}

OMBRIX_API void cbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    // An action without a button is ignored. The receiver is stored on the control, not on the
    // action, so it stays registered when the action object goes away.
    if (CheckBoxControl* b = Of(ButtonOfAction(action)))
        (AsButtonAction(action)->checked ? b->checkedActions : b->uncheckedActions).AddHandler(receiver);
}

OMBRIX_API void cbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver)
{
    // Any action of this button will do for removal, provided its checked flag equals that of the
    // action used for adding.
    if (CheckBoxControl* b = Of(ButtonOfAction(action)))
        (AsButtonAction(action)->checked ? b->checkedActions : b->uncheckedActions).RemoveHandler(receiver);
}

OMBRIX_API void checkBoxActionDestructor(RuntimeObject* action) { ReleaseActionButton(action); }

} // extern "C"
