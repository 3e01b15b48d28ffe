// The EditField's CreatePane, finalizer and accessors. Before CreatePane
// every setter only stores; afterwards most go to the pane as well.
#include <ombrix/assert.h>
#include <ombrix/controls.h>
#include <ombrix/exceptions.h>
#include <ombrix/styledtext.h>

#include "app/CompiledMembers.h"
#include "controls/DataBindClasses.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "windows/panes/WindowPane.h"

namespace {

// The cast is unchecked, so callers test for nil first and pass nothing but EditField objects.
EditControlObject* Of(RuntimeObject* o) { return reinterpret_cast<EditControlObject*>(o); }
// Null stands for a nil object as well as for a field without a pane. Accessors that only need the
// pane can therefore make this one test and quietly do nothing in both cases.
EditControl* PaneOf(RuntimeObject* o) { return o ? EditPaneOf(Of(o)) : nullptr; }

// A string field's value with a reference for the caller, nil when empty.
stringStorage* Held(stringStorage* s)
{
    // An empty string is handed out as nil, the same answer Give makes for a pane's text, so
    // callers see one form of "empty" whichever side answered.
    if (!s || !s->length) return nullptr;
    RuntimeLockString(s);
    return s;
}

void Store(stringStorage*& field, stringStorage* value)
{
    // The call needs the old pointer still in the field to drop its reference, so the assignment
    // has to come after it.
    RuntimeLockUnlockStrings(value, field);
    field = value;
}

// A string for the caller from a pane's answer (nil when empty).
stringStorage* Give(const string& s) { return s.Length() ? s.ExtractStringStorage() : nullptr; }

// Turns a packed 0xRRGGBB value into 16-bit channels. Multiplying by 257 repeats the byte, so the
// full range is reached: 0xFF8000 gives 65535, 32896 and 0.
RGBColor ToRGB(int32_t color)
{
    // The cast to unsigned keeps the shift free of sign bits for a negative colour, and the mask
    // drops whatever is in the top byte.
    const auto channel = [color](int shift) { return uint16_t(((uint32_t(color) >> shift) & 0xFF) * 257); };
    return {channel(16), channel(8), channel(0)};
}

// The inverse of ToRGB: 32896 / 257 is 128 again. A channel that is not a multiple of 257 is
// rounded down, so 300 becomes 1. The top byte of the result is zero.
int32_t FromRGB(const RGBColor& c) { return int32_t(((c.red / 257) << 16) | ((c.green / 257) << 8) | (c.blue / 257)); }

// Given to the Style template below as its way to reach the pane. Without a pane there is nothing
// to tell, and EditCreatePane later reads the font from the style.
void SetPaneFont(EditControlObject* field, const FontStructure& font)
{
    if (EditControl* pane = EditPaneOf(field)) pane->setFont(font);
}

using Style = ControlTextStyle<EditControlObject, &EditControlObject::style, &SetPaneFont>;

// The field's StyledText made afresh over the pane (nil without one) as its run store.
StyledTextObject* NewStyledTextOverPane(EditControl* pane)
{
    // Without StyledText among the run-time classes the field has no object
    // (its pane still keeps its styles).
    RuntimeClass* cls = LookupObjectDefinition(StyledTextClass());
    // The new object's reference passes to the caller, which keeps it in the field's styledText
    // and must unlock it.
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    auto* styled = reinterpret_cast<StyledTextObject*>(object);
    // The new object may have come with a store of its own. That one is deleted before the pointer
    // is overwritten, or it would leak.
    if (styled->ownsStore) delete styled->store;
    styled->store = pane ? static_cast<StyledTextDelegate*>(pane) : nullptr;
    // The pane is borrowed. With ownsStore left set, the StyledText would count as the owner of a
    // pane that belongs to the control.
    styled->ownsStore = 0;
    return styled;
}

// Looks the method up by name on the interface and passes the control as its one argument. A
// source that lacks the method is passed over without an error.
void CallWithControl(RuntimeObject* source, const ObjectDefinition* interface, const char* name, RuntimeObject* o)
{
    if (RuntimeCode code = interfaceMethodProc(source, interface, string(name)))
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(code)(source, o);
}

} // namespace

extern "C" {

// Builds the pane from the values the setters have stored, then hands it the rest of the state. It
// runs as the CreatePane handler in the class table. Any property that must survive from before
// the pane existed has to be passed on here.
OMBRIX_API void EditCreatePane(RuntimeObject* o)
{
    if (!o) return;
    EditControlObject* f = Of(o);
    RuntimeControl* c = &f->control;
    const RGBColor text = ToRGB(f->textColor), back = ToRGB(f->backColor);
    // Comes before the pane because each of the four constructors takes the router. One left from
    // an earlier call is used again.
    if (!f->router) f->router = new RuntimeEditRouter(f);
    const FontStructure font = f->style.getFont();
    EditControl* pane = nullptr;
    // Styled and multiLine together choose one of four panes; styled without multiLine, for
    // example, gives newStyledEditControl. The scroll bar flags go to the two multi-line kinds
    // alone. These choices and the border are constructor arguments, so they are fixed from here
    // on.
    if (f->styled && f->multiLine)
        pane = newMultiLineStyledEditControl(f->router, c->mWindowPane, c->mPanelIndex, c->mBounds, f->border, font,
                                             f->verticalScrollBar, f->horizontalScrollBar);
    else if (f->styled)
        pane = newStyledEditControl(f->router, c->mWindowPane, c->mPanelIndex, c->mBounds, f->border, font);
    else if (f->multiLine)
        pane = newMultiLineEditControl(f->router, c->mWindowPane, c->mPanelIndex, c->mBounds, f->border, font,
                                       f->verticalScrollBar, f->horizontalScrollBar);
    else
        pane = newEditControl(f->router, c->mWindowPane, c->mPanelIndex, c->mBounds, f->border, font);
    // On failure mImp is left as it was and none of the stored values are lost.
    if (!pane) return;
    // From this point EditPaneOf finds the pane, so accessors called during the steps below
    // already reach it.
    c->mImp = pane;
    // The parent counts only once it has a pane itself; otherwise the pane stays where its
    // constructor put it.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    if (f->styled) {
        // A StyledText from before is over another store or none, so it is released and replaced
        // by one over the new pane.
        if (f->styledText) RuntimeUnlockObject(&f->styledText->header);
        f->styledText = NewStyledTextOverPane(pane);
    }
    // The way back from pane to object. It is a plain pointer, which the finalizer clears.
    pane->mOwner = o;
    pane->SetAlignment(f->alignment);
    pane->SetReadOnly(f->readOnly);
    pane->setBackgroundColor(&back);
    pane->setTextColor(&text);
    pane->mFocusRing = f->useFocusRing;
    // Both marks are up while the stored text and limit go in, so code that tests them sees a
    // change already under way and can tell this fill from a later edit.
    f->inTextChange = f->inSelChange = 1;
    pane->SetText(string(f->text));
    pane->setLimitText(f->limit);
    f->inTextChange = f->inSelChange = 0;
    pane->setPasswordMode(f->password);
    pane->setAcceptTabs(f->acceptTabs);
    // Just the off states are sent; an enabled, visible control needs neither call.
    if (!c->mEnabled) pane->HandleAction(6);
    if (!c->mVisible) pane->HandleAction(8);
    // The name goes in before the binding is made, the same order EditDataSourceSetter keeps.
    pane->SetDataSourceName(string(f->dataSource));
    pane->InitializeBinding();
    // The hook is optional. It comes last, when the pane already has its text, colours and
    // binding.
    if (auto format = GetEditFormatHooks().formatForDisplay) format(f, false);
}

// Runs as the class's finalizer. The pane is cut off first, then the strings, the style and the
// StyledText are released, and the router goes last.
OMBRIX_API void RuntimeEditDestructor(RuntimeObject* o)
{
    if (!o) return;
    EditControlObject* f = Of(o);
    // A pane that outlives the object reports to nobody.
    if (EditControl* pane = EditPaneOf(f)) {
        pane->mOwner = nullptr;
        // The pane was built with the router, which is deleted at the end of this function.
        // Clearing the delegate first keeps the pane from calling into freed memory.
        pane->setDelegate(nullptr);
    }
    // The loop goes over the addresses of the fields, so that each one can be set to nil after its
    // reference is dropped. A new string member has to be added to this list.
    for (stringStorage** s : {&f->text, &f->dataSource, &f->dataField, &f->format, &f->formattedText, &f->mask,
                              &f->cueText}) {
        RuntimeUnlockString(*s);
        *s = nullptr;
    }
    f->style.Release();
    if (f->styledText) {
        // Someone may still hold the StyledText through StyledTextObjectGetter. Taking the
        // borrowed pane out of it first means the survivor has no store instead of a pointer to a
        // pane it does not own.
        if (f->styledText->store && !f->styledText->ownsStore) f->styledText->store = nullptr;
        RuntimeUnlockObject(&f->styledText->header);
        f->styledText = nullptr;
    }
    delete f->router;
    f->router = nullptr;
}

// Once there is a pane, its text is the answer, since typing changes the pane and the stored copy
// may be behind. Before that the stored string is returned with a reference added.
OMBRIX_API stringStorage* editTextGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return nullptr;
    if (EditControl* pane = PaneOf(o)) return Give(pane->GetText());
    return Held(Of(o)->text);
}

OMBRIX_API void editTextSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    // Stored whether or not there is a pane, so that a text set early is there for EditCreatePane
    // to use.
    Store(Of(o)->text, text);
    // Calls that change the text or the selection go through WhileHolding with the object, because
    // they can set off change handling while the pane is still at work.
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetText(string(text)); });
}

OMBRIX_API stringStorage* editTextStyleDataGetter(RuntimeObject* o, intptr_t)
{
    // Style data has no stored copy in the field, so the answer is nil until the pane exists.
    EditControl* pane = PaneOf(o);
    return pane ? Give(pane->GetTextStyle()) : nullptr;
}

OMBRIX_API bool editBorderGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->border; }
// Border, MultiLine and the vertical scroll bar are just stored, since the pane takes them as
// constructor arguments. A later change shows in the getter but does not alter an existing pane.
// Nil is ignored here, where the setters that forward to the pane raise an exception.
OMBRIX_API void editBorderSetter(RuntimeObject* o, intptr_t, bool v)
{
    if (o) Of(o)->border = v;
}
OMBRIX_API bool editMultiLineGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->multiLine; }
OMBRIX_API void editMultiLineSetter(RuntimeObject* o, intptr_t, bool v)
{
    if (o) Of(o)->multiLine = v;
}
// This pair serves two properties in the class table, ScrollBar and ScrollBarVertical, so both
// names read and write the same flag.
OMBRIX_API bool editScrollBarGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->verticalScrollBar; }
OMBRIX_API void editScrollBarSetter(RuntimeObject* o, intptr_t, bool v)
{
    if (o) Of(o)->verticalScrollBar = v;
}

OMBRIX_API bool editReadOnlyGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->readOnly; }
// The usual form of a forwarding setter: raise on nil, store, then tell the pane if there is one.
// Storing comes first so the getter and a later EditCreatePane agree with it.
OMBRIX_API void editReadOnlySetter(RuntimeObject* o, intptr_t, bool v)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->readOnly = v;
    if (EditControl* pane = PaneOf(o)) pane->SetReadOnly(v);
}

OMBRIX_API bool editPasswordGetter(RuntimeObject* o, intptr_t) { return o && Of(o)->password; }
OMBRIX_API void editPasswordSetter(RuntimeObject* o, intptr_t, bool v)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->password = v;
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->setPasswordMode(v); });
}

// The packed value is what gets stored, because the class table reads it back with the general
// intGetter at the member's offset. The conversion is for the pane alone.
OMBRIX_API void editTextColorSetter(RuntimeObject* o, intptr_t, int32_t color)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->textColor = color;
    const RGBColor rgb = ToRGB(color);
    if (EditControl* pane = PaneOf(o)) pane->setTextColor(&rgb);
}

OMBRIX_API void editBackColorSetter(RuntimeObject* o, intptr_t, int32_t color)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->backColor = color;
    const RGBColor rgb = ToRGB(color);
    if (EditControl* pane = PaneOf(o)) pane->setBackgroundColor(&rgb);
}

// The font accessors from here to Underline pass straight to the Style template, which was given
// the field's style member and SetPaneFont. The flag ones pick their member by template argument,
// so Bold, Italic and Underline share one body.
OMBRIX_API stringStorage* editTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void editTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* n) { Style::FontSetter(o, p, n); }
OMBRIX_API float editTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void editTextSizeSetter(RuntimeObject* o, intptr_t p, float s) { Style::SizeSetter(o, p, s); }
OMBRIX_API bool editBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void editBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool editItalicGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::italic>(o, p); }
OMBRIX_API void editItalicSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::italic>(o, p, v); }
OMBRIX_API bool editUnderlineGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::underline>(o, p); }
OMBRIX_API void editUnderlineSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::underline>(o, p, v); }

// The selection lives in the pane and nowhere else. Without a pane the getters of this group
// answer 0, nil or false and the setters drop the value; a nil object is treated the same way and
// raises nothing.
OMBRIX_API int32_t editSelStartGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->GetSelStart() : 0;
}
OMBRIX_API void editSelStartSetter(RuntimeObject* o, intptr_t, int32_t start)
{
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetSelStart(start); });
}
OMBRIX_API int32_t editSelLengthGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->GetSelLength() : 0;
}
OMBRIX_API void editSelLengthSetter(RuntimeObject* o, intptr_t, int32_t length)
{
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetSelLength(length); });
}
OMBRIX_API stringStorage* editSelTextGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? Give(pane->GetSelText(kEncodingUTF8)) : nullptr;
}
OMBRIX_API void editSelTextSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    // Replaces the selected range. With an empty selection this is an insertion at the caret,
    // which editAppendText relies on.
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetSelText(string(text)); });
}

OMBRIX_API int32_t editLimitTextGetter(RuntimeObject* o, intptr_t) { return o ? Of(o)->limit : 0; }
OMBRIX_API void editLimitTextSetter(RuntimeObject* o, intptr_t, int32_t limit)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->limit = limit;
    if (EditControl* pane = PaneOf(o)) pane->setLimitText(limit);
}

// Makes the getter and setter for one style flag of the selection. Name becomes part of the
// function names that the class table refers to, so Bold gives editSelBoldGetter and
// editSelBoldSetter.
#define OX_SEL_STYLE(Name, getter, setter)                                                      \
    OMBRIX_API bool editSel##Name##Getter(RuntimeObject* o, intptr_t)                          \
    {                                                                                           \
        EditControl* pane = PaneOf(o);                                                          \
        return pane && pane->getter();                                                          \
    }                                                                                           \
    OMBRIX_API void editSel##Name##Setter(RuntimeObject* o, intptr_t, bool v)                  \
    {                                                                                           \
        if (EditControl* pane = PaneOf(o)) pane->setter(v);                                     \
    }
// The first argument follows the property's name and the other two the pane's methods, which may
// differ: Condense goes with getSelectionCondensed.
OX_SEL_STYLE(Bold, getSelectionBold, setSelectionBold)
OX_SEL_STYLE(Underline, getSelectionUnderline, setSelectionUnderline)
OX_SEL_STYLE(Italic, getSelectionItalic, setSelectionItalic)
OX_SEL_STYLE(Outline, getSelectionOutline, setSelectionOutline)
OX_SEL_STYLE(Shadow, getSelectionShadow, setSelectionShadow)
OX_SEL_STYLE(Condense, getSelectionCondensed, setSelectionCondensed)
OX_SEL_STYLE(Extend, getSelectionExtended, setSelectionExtended)
OX_SEL_STYLE(Plain, getSelectionPlain, setSelectionPlain)
#undef OX_SEL_STYLE

OMBRIX_API stringStorage* editSelTextFontGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? Give(pane->getSelectionTextFont()) : nullptr;
}
OMBRIX_API void editSelTextFontSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (EditControl* pane = PaneOf(o)) pane->setSelectionTextFont(string(name));
}
OMBRIX_API float editSelTextSizeGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->getSelectionTextSize() : 0;
}
OMBRIX_API void editSelTextSizeSetter(RuntimeObject* o, intptr_t, float size)
{
    if (EditControl* pane = PaneOf(o)) pane->setSelectionTextSize(size);
}
OMBRIX_API int32_t editSelTextColorGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    if (!pane) return 0;
    // Starts as black, so the result is 0 if the pane leaves the colour untouched.
    RGBColor color{0, 0, 0};
    pane->getSelectionTextColor(&color);
    return FromRGB(color);
}
OMBRIX_API void editSelTextColorSetter(RuntimeObject* o, intptr_t, int32_t color)
{
    if (EditControl* pane = PaneOf(o)) pane->setSelectionTextColor(ToRGB(color));
}

OMBRIX_API stringStorage* EditDataSourceGetter(RuntimeObject* o, intptr_t) { return o ? Held(Of(o)->dataSource) : nullptr; }

OMBRIX_API void EditDataSourceSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    Store(Of(o)->dataSource, name);
    if (EditControl* pane = PaneOf(o)) {
        // The old binding is removed while the pane still has the old name; after that the new
        // name is set and bound.
        pane->RemoveBinding();
        pane->SetDataSourceName(string(name));
        pane->InitializeBinding();
    }
}

OMBRIX_API void EditDataFieldSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    // The pane is not handed this name, so it must be in the field before the binding is made
    // again.
    Store(Of(o)->dataField, name);
    // Binding again leaves the earlier binding first.
    if (EditControl* pane = PaneOf(o)) pane->InitializeBinding();
}

// The number is passed on as given. The class constants AlignDefault to AlignRight stand for 0 to
// 3.
OMBRIX_API void EditAlignmentSetter(RuntimeObject* o, intptr_t, int32_t alignment)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->alignment = alignment;
    if (EditControl* pane = PaneOf(o)) pane->SetAlignment(alignment);
}

OMBRIX_API int32_t EditSelAlignmentGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    // The 0 given without a pane is also the value of AlignDefault.
    return pane ? int32_t(pane->GetSelAlignment()) : 0;
}

OMBRIX_API void EditSelAlignmentSetter(RuntimeObject* o, intptr_t, int32_t alignment)
{
    if (EditControl* pane = PaneOf(o)) pane->SetSelAlignment(alignment);
}

OMBRIX_API void EditMaskSetter(RuntimeObject* o, intptr_t, stringStorage* mask)
{
    if (!o) return RaiseNilObjectException();
    EditControlObject* f = Of(o);
    // Without a pane the mask is just kept, and no text is checked at this point.
    Store(f->mask, mask);
    // The text is checked against the new mask at once, as if nothing were
    // typed at the caret.
    if (EditControl* pane = EditPaneOf(f); pane && f->router)
        f->router->EditControlTextChanging(pane, 0, 0, pane->GetSelStart(), string(), false);
}

OMBRIX_API RuntimeObject* StyledTextObjectGetter(RuntimeObject* o, intptr_t)
{
    if (!o) {
        DisplayRuntimeError(4, "textedit/editfield/EditFieldAccessors", __LINE__, "ctl", "");
        return nullptr;
    }
    // The object exists once EditCreatePane has run for a styled field or the setter below has
    // made one; until then the answer is nil. The caller gets its own reference.
    StyledTextObject* styled = Of(o)->styledText;
    if (!styled) return nullptr;
    RuntimeLockObject(&styled->header);
    return &styled->header;
}

// Copies the content of the given StyledText into a new one over the field's pane; the given
// object itself is not adopted. Nil empties a field that has a StyledText.
OMBRIX_API void StyledTextObjectSetter(RuntimeObject* o, intptr_t, RuntimeObject* given)
{
    if (!o) {
        DisplayRuntimeError(4, "textedit/editfield/EditFieldAccessors", __LINE__, "ctl", "");
        return;
    }
    EditControlObject* f = Of(o);
    auto* source = reinterpret_cast<StyledTextObject*>(given);
    // Assigning the field's own object must stop here, because the steps below clear the text it
    // reads from. The same test ends the call for nil when the field has no StyledText yet. A
    // source without a store has no runs to copy.
    if (source == f->styledText || (source && !source->store) || !f->styled) return;
    // The object given stays alive while its runs are copied.
    if (given) RuntimeLockObject(given);
    if (f->styledText) RuntimeUnlockObject(&f->styledText->header);
    f->styledText = NewStyledTextOverPane(EditPaneOf(f));
    // Clears the pane and the stored text, so that the runs appended below start from nothing.
    editTextSetter(o, 0, nullptr);
    // Nothing was locked for a nil source, so leaving here skips no unlock.
    if (!source) return;
    RuntimeObject* target = f->styledText ? &f->styledText->header : nullptr;
    const long runs = source->store->StyleRunCount();
    for (long i = 0; target && i < runs; ++i) {
        StyleRunData* run = source->store->GetStyleRun(i);
        if (!run) continue;
        AppendStyledTextRun(target, &run->header);
        // GetStyleRun gives a reference with each run, dropped once the run has been appended.
        RuntimeUnlockObject(&run->header);
    }
    // Alignments come after the runs, because paragraph i has to be in the target before it can be
    // set.
    const int32_t paragraphs = StyledTextParagraphCountGetter(given, 0);
    for (int32_t i = 0; target && i < paragraphs; ++i) {
        RuntimeObject* paragraph = StyledTextParagraphGetter(given, i);
        if (!paragraph) continue;
        // Read before the unlock, which may free the paragraph.
        const int32_t alignment = reinterpret_cast<ParagraphObject*>(paragraph)->alignment;
        RuntimeUnlockObject(paragraph);
        // Paragraphs with the default alignment are left alone: for 0, 2, 0 just paragraph 1 is
        // set.
        if (alignment != 0) StyledTextSetAlignment(target, i, alignment);
    }
    RuntimeUnlockObject(given);
    RuntimeControlRefresh(o, true);
}

// Makes one method that flips a style of the selection in the pane, and does nothing without a
// pane.
#define OX_TOGGLE(Name, toggle)                                           \
    OMBRIX_API void editToggleSelection##Name(RuntimeObject* o)           \
    {                                                                     \
        if (EditControl* pane = PaneOf(o)) pane->toggle();                \
    }
OX_TOGGLE(Bold, toggleSelectionBold)
OX_TOGGLE(Underline, toggleSelectionUnderline)
OX_TOGGLE(Italic, toggleSelectionItalic)
OX_TOGGLE(Shadow, toggleSelectionShadow)
OX_TOGGLE(Outline, toggleSelectionOutline)
OX_TOGGLE(Condense, toggleSelectionCondensed)
OX_TOGGLE(Extend, toggleSelectionExtended)
#undef OX_TOGGLE

OMBRIX_API void editSetTextAndStyle(RuntimeObject* o, stringStorage* text, stringStorage* style)
{
    if (EditControl* pane = PaneOf(o)) pane->SetTextAndStyle(string(text), string(style));
}

OMBRIX_API void editSetString(RuntimeObject* o, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    // The pane is filled before the stored copy changes, the reverse of editTextSetter, so code
    // that runs during SetText still finds the old string in the field.
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->SetText(string(text)); });
    Store(Of(o)->text, text);
}

OMBRIX_API RuntimeObject* editStyleTextPrinter(RuntimeObject* o, RuntimeObject* graphics, int32_t width)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->getPrintingObject(graphics, width) : nullptr;
}

OMBRIX_API int32_t editScrollPositionGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->GetScrollRow() : 0;
}
OMBRIX_API void editScrollPositionSetter(RuntimeObject* o, intptr_t, int32_t row)
{
    if (EditControl* pane = PaneOf(o)) pane->SetScrollRow(row);
}
OMBRIX_API int32_t EditScrollPositionXGetter(RuntimeObject* o, intptr_t)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->GetScrollPosX() : 0;
}
OMBRIX_API void EditScrollPositionXSetter(RuntimeObject* o, intptr_t, int32_t x)
{
    if (EditControl* pane = PaneOf(o)) pane->SetScrollPosX(x);
}
OMBRIX_API int32_t editLineNumAtCharPos(RuntimeObject* o, int32_t v)
{
    EditControl* pane = PaneOf(o);
    // The position queries from here to InsertionPosAtXY are answered by the pane. The 0 given
    // without one looks the same as a real position 0.
    return pane ? pane->LineNumAtCharPos(v) : 0;
}
OMBRIX_API int32_t editCharPosAtLineNum(RuntimeObject* o, int32_t v)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->CharPosAtLineNum(v) : 0;
}
OMBRIX_API int32_t editCharPosAtXY(RuntimeObject* o, int32_t x, int32_t y)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->CharPosAtXY(x, y) : 0;
}
OMBRIX_API int32_t editInsertionPosAtXY(RuntimeObject* o, int32_t x, int32_t y)
{
    EditControl* pane = PaneOf(o);
    return pane ? pane->InsertionPosAtXY(x, y) : 0;
}
OMBRIX_API void editCopyToClipboard(RuntimeObject* o)
{
    if (EditControl* pane = PaneOf(o)) pane->EditCopy();
}
OMBRIX_API void editPasteFromClipboard(RuntimeObject* o)
{
    if (EditControl* pane = PaneOf(o)) WhileHolding(o, [&] { pane->EditPaste(); });
}
OMBRIX_API void editSelectAll(RuntimeObject* o)
{
    if (EditControl* pane = PaneOf(o)) pane->SetSelection(0, pane->GetTextLength());
}
OMBRIX_API void editAppendText(RuntimeObject* o, stringStorage* text)
{
    EditControl* pane = PaneOf(o);
    // A nil text leaves the selection where it was. An empty string that is not nil goes on and
    // moves the caret to the end.
    if (!pane || !text) return;
    WhileHolding(o, [&] {
        const long end = pane->GetTextLength();
        // Appending is a replacement of the empty range at the end.
        pane->SetSelection(end, end);
        // Must follow SetSelection. With "abc" in the pane, end is 3, the selection becomes 3 to
        // 3, and "de" gives "abcde" with nothing replaced.
        pane->SetSelText(string(text));
    });
}

OMBRIX_API void editBindValue(RuntimeObject* o, RuntimeObject* source)
{
    if (!o) return RaiseNilObjectException();
    EditControlObject* f = Of(o);
    // The old source is left before the new one is joined, so binding the same source again
    // removes the receiver before adding it. A nil source just ends the binding, and editReload
    // then returns at once.
    if (f->boundSource) CallWithControl(f->boundSource, DataNotifierClass(), "removeDataNotificationReceiver", o);
    // Set before the receiver is added, so a reload started from within that call already reads
    // the new source.
    f->boundSource = source;
    if (source) CallWithControl(source, DataNotifierClass(), "addDataNotificationReceiver", o);
    editReload(o);
}

// Brings the bound source's value into the field. The text and the enabled state are looked up on
// separate interfaces, so a source may offer either one without the other.
OMBRIX_API void editReload(RuntimeObject* o)
{
    if (!o) return;
    EditControlObject* f = Of(o);
    RuntimeObject* source = f->boundSource;
    if (!source) return;
    if (RuntimeCode code = interfaceMethodProc(source, StringProviderClass(), string("getString"))) {
        // Adopt takes over the reference that getString returns, so the string is released when
        // text goes out of scope.
        const string text = string::Adopt(reinterpret_cast<stringStorage* (*)(RuntimeObject*)>(code)(source));
        if (EditControl* pane = EditPaneOf(f)) WhileHolding(o, [&] { pane->SetText(text); });
    }
    if (RuntimeCode code = interfaceMethodProc(source, DataAvailableProviderClass(), string("DataAvailable")))
        controlEnabledSetter(o, 0, reinterpret_cast<bool (*)(RuntimeObject*)>(code)(source));
}

// The opposite way to editReload: sends the field's text to the bound source. A source that has no
// setString can be shown but is not written to.
OMBRIX_API void editCommit(RuntimeObject* o)
{
    if (!o) return;
    EditControlObject* f = Of(o);
    RuntimeObject* source = f->boundSource;
    if (!source) return;
    RuntimeCode code = interfaceMethodProc(source, StringInterfaceClass(), string("setString"));
    if (!code) return;
    EditControl* pane = EditPaneOf(f);
    const string text = pane ? pane->GetText() : string("");
    // The storage is lent for the call; text stays alive until the function returns.
    reinterpret_cast<void (*)(RuntimeObject*, stringStorage*)>(code)(source, text.Storage());
}

} // extern "C"
