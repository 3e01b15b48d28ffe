// The class "StaticText": its accessors (each stores the field, then hands
// the value to the pane when there is one), CreatePane and the finalizer.
#include <ombrix/classes.h>
#include <ombrix/passivecontrols.h>

#include <cstddef>

#include "controls/DataBindClasses.h"
#include "controls/labels/StaticText.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// The cast relies on the RuntimeControl being the first member of StaticTextControl; a field
// placed ahead of it would shift what the accessors read.
StaticTextControl* Label(RuntimeObject* o) { return reinterpret_cast<StaticTextControl*>(o); }
// Gives null while mImp is null, so a setter called before CreatePane stores its field alone, and
// StaticTextCreatePane hands the stored values to the pane later.
StaticText* PaneOf(RuntimeObject* o) { return o ? static_cast<StaticText*>(Label(o)->control.mImp) : nullptr; }

// The lock of the new string and the unlock of the old one happen in one call, which must come
// while the field still holds the old pointer. Passing null lets go of the string and clears the
// field, as the finalizer does.
void ReplaceString(stringStorage*& field, stringStorage* value)
{
    RuntimeLockUnlockStrings(value, field);
    field = value;
}

// Rebuilds the whole font from the object's fields after one of them changed. SetFont receives the
// address of a local, so a pane has to copy the structure, as StaticText::SetFont does, and not
// keep the pointer.
void FontChanged(RuntimeObject* o)
{
    if (StaticText* pane = PaneOf(o)) {
        const FontStructure font = Label(o)->font.getFont();
        pane->SetFont(&font);
    }
}

} // namespace

extern "C" {

OMBRIX_API extern const int32_t kStaticTextInstanceSize = int32_t(sizeof(StaticTextControl));

OMBRIX_API void staticCaptionSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return;
    ReplaceString(Label(o)->text, text);
    if (StaticText* pane = PaneOf(o)) pane->SetCaption(string(text));
}

// The setter ignores its param argument, so the method can pass 0 and still do what assigning Text
// or Caption does.
OMBRIX_API void StaticTextSetString(RuntimeObject* o, stringStorage* text) { staticCaptionSetter(o, 0, text); }

// The value is cut to 16 bits and not checked against 0 to 2. DrawStaticTextLine treats a value
// other than 1 or 2 as left.
OMBRIX_API void staticTextAlignSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return;
    Label(o)->textAlign = int16_t(value);
    if (StaticText* pane = PaneOf(o)) pane->SetAlignment(int16_t(value));
}

OMBRIX_API void staticTextColorSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return;
    Label(o)->textColor = uint32_t(value);
    if (StaticText* pane = PaneOf(o)) pane->SetTextColor(uint32_t(value));
}

OMBRIX_API void staticTextFontSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return;
    ReplaceString(Label(o)->font.name, name);
    FontChanged(o);
}

OMBRIX_API float staticTextSizeGetter(RuntimeObject* o, intptr_t) { return o ? Label(o)->font.size : 0.0f; }

OMBRIX_API void staticTextSizeSetter(RuntimeObject* o, intptr_t, float size)
{
    if (!o) return;
    Label(o)->font.size = size;
    FontChanged(o);
}

// One setter serves Bold, Italic and Underline: param is the flag's byte offset from the start of
// the object, as OX_FLAG computes it. It writes a single byte there without a check, so a property
// row may use it only for a one-byte flag whose change should rebuild the font.
OMBRIX_API void staticAttributeSetter(RuntimeObject* o, intptr_t param, bool value)
{
    if (!o) return;
    *(reinterpret_cast<uint8_t*>(o) + param) = value;
    FontChanged(o);
}

OMBRIX_API void StaticTextMultilineSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return;
    // The cast keeps the low 8 bits, and the test below looks at the stored byte, not at the
    // argument: 257 is stored as 1 and does wrap.
    Label(o)->multiLine = uint8_t(value);
    // Only 1 turns wrapping on: MultiLine set to 2 is stored as 2.
    if (StaticText* pane = PaneOf(o)) pane->SetMultiline(Label(o)->multiLine == 1);
}

OMBRIX_API stringStorage* StaticTextDataSourceGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return nullptr;
    // Locked before it is returned, so the caller gets a reference of its own and a later change
    // of the property cannot take the string away.
    RuntimeLockString(Label(o)->dataSource);
    return Label(o)->dataSource;
}

OMBRIX_API void StaticTextDataSourceSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return;
    ReplaceString(Label(o)->dataSource, name);
    if (StaticText* pane = PaneOf(o)) {
        // The pane leaves its old binding while it still carries the old source name, and binds
        // again once the new name is in place. Binding before SetDataSourceName would look for the
        // old data control.
        pane->RemoveBinding();
        pane->SetDataSourceName(string(name));
        pane->InitializeBinding();
    }
}

// The pane is not given the field name; it is told to bind again, and InitializeBinding passes the
// control object on to BindByName.
OMBRIX_API void StaticTextDataFieldSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return;
    ReplaceString(Label(o)->dataField, name);
    // InitializeBinding leaves the old binding before it binds again.
    if (StaticText* pane = PaneOf(o)) pane->InitializeBinding();
}

OMBRIX_API bool staticSelectableGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return false;
    // The pane's answer comes first because GetSelectable is virtual and may differ from the
    // stored byte; the byte answers while there is no pane.
    if (StaticText* pane = PaneOf(o)) return pane->GetSelectable();
    return Label(o)->selectable;
}

OMBRIX_API void staticSelectableSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return;
    Label(o)->selectable = value;
    if (StaticText* pane = PaneOf(o)) pane->SetSelectable(value);
}

// Transparent and the font unit have no row in sProperties; these exported accessors lack the
// param argument that the table's accessors take.
OMBRIX_API bool StaticTextTransparentGetter(RuntimeObject* o) { return o && Label(o)->transparent; }

OMBRIX_API void StaticTextTransparentSetter(RuntimeObject* o, bool value)
{
    if (!o) return;
    Label(o)->transparent = value;
    if (StaticText* pane = PaneOf(o)) pane->SetTransparent(value);
}

OMBRIX_API int32_t StaticTextUnitGetter(RuntimeObject* o) { return o ? Label(o)->font.unit : 0; }

OMBRIX_API void StaticTextUnitSetter(RuntimeObject* o, int32_t unit)
{
    if (!o) return;
    Label(o)->font.unit = uint8_t(unit);
    FontChanged(o);
}

// Builds the pane and replays into it what the setters stored on the object so far. A new property
// that the pane needs must be handed over here as well as in its setter, or a value set before the
// pane exists is lost to it.
OMBRIX_API void StaticTextCreatePane(RuntimeObject* o)
{
    StaticTextControl* label = Label(o);
    RuntimeControl& c = label->control;
    StaticText* pane = StaticText::New(c.mWindowPane, c.mPanelIndex, c.mBounds);
    c.mImp = pane;
    // The label is made under the window's pane and moves below its parent control when that
    // parent has a pane by now; otherwise it stays where it was made.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
    pane->mControl = label;
    pane->SetCaption(string(label->text));
    pane->SetAlignment(label->textAlign);
    pane->SetTextColor(label->textColor);
    const FontStructure font = label->font.getFont();
    pane->SetFont(&font);
    // Must stay the same test as in StaticTextMultilineSetter, or a label would wrap differently
    // depending on whether MultiLine was set before or after the pane was made.
    pane->SetMultiline(label->multiLine == 1);
    pane->SetSelectable(label->selectable != 0);
    pane->SetTransparent(label->transparent != 0);
    pane->SetDataSourceName(string(label->dataSource));
    // Comes last because InitializeBinding does nothing without mControl and needs the data source
    // name set just above.
    pane->InitializeBinding();
}

OMBRIX_API void StaticTextDestructor(RuntimeObject* o)
{
    StaticTextControl* label = Label(o);
    // The pane outlives the object only until its window closes; it must
    // not reach back into a finalized object.
    if (StaticText* pane = PaneOf(o); pane && pane->mControl == label) {
        // RemoveBinding does nothing once mControl is null, so it has to run before the reset.
        // Afterwards the pane's mouse and accelerator handlers return early, and its own
        // destructor finds nothing to unbind.
        pane->RemoveBinding();
        pane->mControl = nullptr;
    }
    ReplaceString(label->text, nullptr);
    label->font.Release();
    ReplaceString(label->dataSource, nullptr);
    ReplaceString(label->dataField, nullptr);
}

} // extern "C"

namespace {

// The flags sit inside the nested font structure, so the offset from the object's start is the sum
// of two offsets. Getter and setter share that one param.
#define OX_FLAG(n, member)                                                                                    \
    {.name = n, .type = &booleanType, OX_GETTER(boolGetter), OX_SETTER(staticAttributeSetter),                 \
     .param = intptr_t(offsetof(StaticTextControl, font) + offsetof(ObjFontStructure, member))}

// Text and Caption name the same field and setter, so a change through either shows in both.
// TextFont adds two offsets because its name string lies inside the font structure.
PropertyRow sProperties[] = {
    {.name = "Text", .type = &stringType, OX_FIELD(stringGetter, staticCaptionSetter, StaticTextControl, text)},
    {.name = "Caption", .type = &stringType, OX_FIELD(stringGetter, staticCaptionSetter, StaticTextControl, text)},
    {.name = "TextAlign", .type = &integerType,
     OX_FIELD(shortGetter, staticTextAlignSetter, StaticTextControl, textAlign)},
    {.name = "TextColor", .type = &colourType,
     OX_FIELD(intGetter, staticTextColorSetter, StaticTextControl, textColor)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(staticTextFontSetter),
     .param = intptr_t(offsetof(StaticTextControl, font) + offsetof(ObjFontStructure, name))},
    {.name = "TextSize", .type = &integerType, OX_GETTER(staticTextSizeGetter), OX_SETTER(staticTextSizeSetter)},
    OX_FLAG("Bold", bold),
    OX_FLAG("Italic", italic),
    OX_FLAG("Underline", underline),
    {.name = "MultiLine", .type = &booleanType,
     OX_FIELD(boolGetter, StaticTextMultilineSetter, StaticTextControl, multiLine)},
    {.name = "DataSource", .type = &stringType, OX_GETTER(StaticTextDataSourceGetter),
     OX_SETTER(StaticTextDataSourceSetter)},
    {.name = "DataField", .type = &stringType,
     OX_FIELD(stringGetter, StaticTextDataFieldSetter, StaticTextControl, dataField)},
    {.name = "Selectable", .type = &booleanType, OX_GETTER(staticSelectableGetter), OX_SETTER(staticSelectableSetter)},
};
#undef OX_FLAG

ParamRow sSetStringParams[] = {{.name = "Str", .parameterType = &stringType}};
MethodRow sMethods[] = {{.name = "setString", OX_PARAMS(sSetStringParams), .method = OX_IMPL(StaticTextSetString)}};

// StaticTextEventRow indexes this table, so the order of the rows must match the enum:
// kStaticMouseDrag is 2 and picks MouseDrag. The Boolean that MouseDown returns decides whether
// HandleMouseDrag and HandleMouseUp raise their events.
EventRow sEvents[] = {
    {.name = "AcceleratorKey"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
};

EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(StaticTextCreatePane)}};

// The values are those kept in textAlign, and DrawStaticTextLine compares against 1 and 2
// directly; change them together.
ConstantRow sConstants[] = {
    {0, "AlignLeft", 1, "0"},
    {0, "AlignCenter", 1, "1"},
    {0, "AlignRight", 1, "2"},
};

} // namespace

ObjectDefinition* StaticTextClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled on the first call, and later calls return the same object, so its
    // address can serve as the identity of the class.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {.name = "StaticText",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(StaticTextControl),
                                  .finalizer = OX_IMPL(StaticTextDestructor),
                                  .methods = sMethods,
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks,
                                  .interfaces = {StringInterfaceClass()}});
        FillConstants(&sDefinition, sConstants, int32_t(std::size(sConstants)));
    }
    return &sDefinition;
}

RuntimeCode StaticTextEventCode(RuntimeControl* control, StaticTextEventRow row)
{
    if (!control) return nullptr;
    // The rows of sEvents are written without a hook, so the class has to be defined before the
    // hook is read. A null result means there is no code to call, and callers test for it.
    StaticTextClass();
    return FindObjectCode(&control->header, sEvents[row].hook);
}
