// The class "GroupBox": Caption and the text style (each setter stores the
// field and hands the pane the whole font), CreatePane and the finalizer.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/passivecontrols.h>

#include "controls/PassivePaneServices.h"
#include "controls/groupbox/GroupBox.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// The cast relies on RuntimeControl being the first member of GroupBoxControl, with the object
// header at its front. It checks nothing, so a null must be caught before the result is used.
GroupBoxControl* Box(RuntimeObject* o) { return reinterpret_cast<GroupBoxControl*>(o); }

// The hook through which ControlTextStyle passes a changed font to the pane. The downcast holds
// because GroupBoxCreatePane stores a GroupBox in mImp.
void SetPaneFont(GroupBoxControl* box, const FontStructure& font)
{
    static_cast<GroupBox*>(box->control.mImp)->setFont(font);
}

using Style = ControlTextStyle<GroupBoxControl, &GroupBoxControl::style, &SetPaneFont>;

} // namespace

extern "C" {

// Must stay the size that GroupBoxClass gives as objectSize; both come from the same sizeof.
OMBRIX_API extern const int32_t kGroupBoxInstanceSize = int32_t(sizeof(GroupBoxControl));

OMBRIX_API stringStorage* groupCaptionGetter(RuntimeObject* o, intptr_t)
{
    if (!o) {
        RaiseNilObjectException();
        return nullptr;
    }
    // The caller receives a reference of its own and has to unlock it; the box keeps the one it
    // holds.
    RuntimeLockString(Box(o)->caption);
    return Box(o)->caption;
}

OMBRIX_API void groupCaptionSetter(RuntimeObject* o, intptr_t, stringStorage* caption)
{
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    GroupBoxControl* box = Box(o);
    // The box's reference moves from the old string to the new one. This has to come before the
    // assignment, which overwrites the only pointer the box has to the old string.
    RuntimeLockUnlockStrings(caption, box->caption);
    box->caption = caption;
    // Before CreatePane there is no pane, and storing the field is enough: GroupBoxCreatePane
    // reads box->caption when it builds one. The '&' markers are passed on, since the pane strips
    // them for display itself.
    if (auto* pane = static_cast<GroupBox*>(box->control.mImp)) pane->setCaption(string(caption));
}

// The text style accessors down to GroupTextUnitSetter only forward to ControlTextStyle, which
// works on GroupBoxControl::style. Bold, italic and underline share one getter and one setter
// template, told apart by the member pointer.
OMBRIX_API stringStorage* groupTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void groupTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* v) { Style::FontSetter(o, p, v); }
OMBRIX_API float groupTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void groupTextSizeSetter(RuntimeObject* o, intptr_t p, float v) { Style::SizeSetter(o, p, v); }
OMBRIX_API bool groupBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void groupBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool groupItalicGetter(RuntimeObject* o, intptr_t p)
{
    return Style::FlagGetter<&ObjFontStructure::italic>(o, p);
}
OMBRIX_API void groupItalicSetter(RuntimeObject* o, intptr_t p, bool v)
{
    Style::FlagSetter<&ObjFontStructure::italic>(o, p, v);
}
OMBRIX_API bool groupUnderlineGetter(RuntimeObject* o, intptr_t p)
{
    return Style::FlagGetter<&ObjFontStructure::underline>(o, p);
}
OMBRIX_API void groupUnderlineSetter(RuntimeObject* o, intptr_t p, bool v)
{
    Style::FlagSetter<&ObjFontStructure::underline>(o, p, v);
}

OMBRIX_API int32_t GroupTextUnitGetter(RuntimeObject* o, intptr_t p) { return Style::UnitGetter(o, p); }
OMBRIX_API void GroupTextUnitSetter(RuntimeObject* o, intptr_t p, int32_t unit) { Style::UnitSetter(o, p, unit); }

// Builds the pane from the fields set so far and links the two both ways: mImp leads from the
// control to the pane, mControl back from the pane to the control.
OMBRIX_API void GroupBoxCreatePane(RuntimeObject* o)
{
    GroupBoxControl* box = Box(o);
    RuntimeControl& c = box->control;
    const FontStructure font = box->style.getFont();
    const string caption(box->caption);
    GroupBox* pane = nullptr;
    // The Cocoa factory is handed the box itself in place of a parent pane; the drawn pane starts
    // directly under the window's pane.
    if (auto make = GetPassivePaneServices().newCocoaGroupBox) pane = make(box, c.mPanelIndex, c.mBounds, caption, font);
    else pane = new EditGroupBox(c.mWindowPane, c.mPanelIndex, c.mBounds, caption, font);
    c.mImp = pane;
    // A box placed inside another control moves under that control's pane, but only if that pane
    // exists by now; otherwise it stays where it was created.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
    // Without this link GroupBox::HandleClick lets every click through, and no mouse event reaches
    // the control.
    pane->mControl = box;
    pane->setFont(font);
    // Set as a plain field, not through EnablePane, so nothing is invalidated while the pane is
    // still being set up.
    pane->mEnabled = c.mEnabled;
}

OMBRIX_API void groupBoxDestructor(RuntimeObject* o)
{
    GroupBoxControl* box = Box(o);
    // The pane can outlive the control. Clearing its back pointer makes the later mouse calls
    // return early instead of using a freed object; the comparison leaves alone a pane that is
    // linked to another control.
    if (auto* pane = static_cast<GroupBox*>(box->control.mImp); pane && pane->mControl == box) pane->mControl = nullptr;
    box->style.Release();
    RuntimeUnlockString(box->caption);
    box->caption = nullptr;
}

} // extern "C"

namespace {

PropertyRow sProperties[] = {
    {.name = "Caption", .type = &stringType, OX_GETTER(groupCaptionGetter), OX_SETTER(groupCaptionSetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(groupTextFontGetter), OX_SETTER(groupTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(groupTextSizeGetter), OX_SETTER(groupTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_GETTER(groupBoldGetter), OX_SETTER(groupBoldSetter)},
    {.name = "Italic", .type = &booleanType, OX_GETTER(groupItalicGetter), OX_SETTER(groupItalicSetter)},
    {.name = "Underline", .type = &booleanType, OX_GETTER(groupUnderlineGetter), OX_SETTER(groupUnderlineSetter)},
};

// The order must match GroupBoxEventRow, because GroupBoxEventCode uses the enum value as the
// index: kGroupMouseUp is 2 and picks the third row. A new event needs its place in both.
EventRow sEvents[] = {
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
};

EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(GroupBoxCreatePane)}};

} // namespace

ObjectDefinition* GroupBoxClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled on the first call only; later calls return the same address, so it
    // can serve as the identity of the class.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "GroupBox",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(GroupBoxControl),
                                  .finalizer = OX_IMPL(groupBoxDestructor),
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks});
    return &sDefinition;
}

RuntimeCode GroupBoxEventCode(RuntimeControl* control, GroupBoxEventRow row)
{
    if (!control) return nullptr;
    // Called for its side effect: the class has to be defined before the row's hook is read, as
    // the table itself gives hook no value.
    GroupBoxClass();
    return FindObjectCode(&control->header, sEvents[row].hook);
}
