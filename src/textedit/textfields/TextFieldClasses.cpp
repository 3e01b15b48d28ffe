/*
 * Defines the TextField and TextArea classes and the entry points that create their panes and
 * serve their properties. Both classes share the EditControlObject layout and the finalizer, and
 * differ in how the pane is made: TextFieldCreatePane sets it up step by step here, while
 * TextAreaCreatePane leaves that to EditCreatePane and adds the hidden selection. Property setters
 * store the value in the object and pass it to the pane if there is one, so a value set before
 * creation is picked up by the CreatePane call.
 */
#include "textedit/textfields/TextFieldClasses.h"

#include <ombrix/editfield.h>
#include <ombrix/exceptions.h>

#include "core/classes/ClassDefinition.h"
#include "files/folderitems/FolderItemObject.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

EditControlObject* Of(RuntimeObject* o) { return reinterpret_cast<EditControlObject*>(o); }

// Puts a string in a slot that owns a reference. The new value is locked before the old one is
// unlocked: when both are the same storage with a single reference, the other order would free it
// while it is being stored.
void Store(stringStorage*& slot, stringStorage* value)
{
    RuntimeLockString(value);
    RuntimeUnlockString(slot);
    slot = value;
}

RGBColor ToRGB(int32_t color)
{
    // Multiplying by 257 spreads 8 bits over 16, so 0 stays 0 and 255 becomes 65535. The color
    // 0xFF8000 gives red 65535, green 128 * 257 = 32896 and blue 0.
    const auto channel = [color](int shift) { return uint16_t(((uint32_t(color) >> shift) & 0xFF) * 257); };
    return {channel(16), channel(8), channel(0)};
}

} // namespace

ObjectDefinition* TextFieldClass()
{
    static ObjectDefinition sDefinition;
    // The definition is static and filled on the first call only, so each later call answers the
    // same address.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "TextField",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(EditControlObject),
                                  .finalizer = OX_IMPL(RuntimeEditDestructor)});
    return &sDefinition;
}

ObjectDefinition* TextAreaClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "TextArea",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(EditControlObject),
                                  .finalizer = OX_IMPL(RuntimeEditDestructor)});
    return &sDefinition;
}

EditControl* TextFieldImp::New(RuntimeObject* object)
{
    EditControlObject* f = Of(object);
    RuntimeControl* c = &f->control;
    // Passes on the object's router as it is, so the router has to be made first, as
    // TextFieldCreatePane does.
    return newEditControl(f->router, c->mWindowPane, c->mPanelIndex, c->mBounds, f->border, f->style.getFont());
}

extern "C" {

OMBRIX_API stringStorage* TextFieldCueTextGetter(RuntimeObject* o)
{
    if (!o) {
        RaiseNilObjectException();
        return nullptr;
    }
    // The caller receives a reference of its own, which it has to unlock; the object's stays in
    // place.
    RuntimeLockString(Of(o)->cueText);
    return Of(o)->cueText;
}

OMBRIX_API void TextFieldCueTextSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    Store(Of(o)->cueText, text);
    if (EditControl* pane = EditPaneOf(Of(o))) pane->SetCueText(string(text));
}

// The EditField's CreatePane in the same order, with a single-line plain
// pane whatever MultiLine and Styled say, no StyledText, and the cue text
// right before the text.
OMBRIX_API void TextFieldCreatePane(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    EditControlObject* f = Of(o);
    RuntimeControl* c = &f->control;
    const RGBColor text = ToRGB(f->textColor), back = ToRGB(f->backColor);
    // A router that is already there is kept, so creating a pane again does not replace it.
    if (!f->router) f->router = new RuntimeEditRouter(f);
    EditControl* pane = TextFieldImp::New(o);
    // Without a pane the object keeps its router but has no mImp, and none of the settings below
    // are applied.
    if (!pane) return;
    c->mImp = pane;
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    // A plain pane has no use for a StyledText. The held reference is given back and the field
    // cleared, so nothing later finds a released object through it.
    if (f->styledText) {
        RuntimeUnlockObject(&f->styledText->header);
        f->styledText = nullptr;
    }
    // The way back from pane to object; ListboxCellEditor::Close uses it to clear mImp.
    pane->mOwner = o;
    pane->SetAlignment(f->alignment);
    pane->SetReadOnly(f->readOnly);
    pane->setBackgroundColor(&back);
    pane->setTextColor(&text);
    pane->mFocusRing = f->useFocusRing;
    // Both flags are up while cue text, text and limit are loaded and come down right after, so
    // code that tests them can tell this first load from a later change.
    f->inTextChange = f->inSelChange = 1;
    if (f->cueText) pane->SetCueText(string(f->cueText));
    pane->SetText(string(f->text));
    pane->setLimitText(f->limit);
    f->inTextChange = f->inSelChange = 0;
    pane->setPasswordMode(f->password);
    pane->setAcceptTabs(f->acceptTabs);
    if (!c->mEnabled) pane->HandleAction(6);
    // The cell editor's object arrives with mEnabled 1 and mVisible 0, so it takes this branch and
    // skips the one above.
    if (!c->mVisible) pane->HandleAction(8);
    pane->SetDataSourceName(string(f->dataSource));
    pane->InitializeBinding();
    // The hook is optional. It runs last, when the text and the data binding are in place.
    if (auto format = GetEditFormatHooks().formatForDisplay) format(f, false);
}

OMBRIX_API void TextAreaCreatePane(RuntimeObject* o)
{
    if (!o) return RaiseNilObjectException();
    EditCreatePane(o);
    // Tested again because EditCreatePane reports no result and may have left the object without a
    // pane.
    if (EditControl* pane = EditPaneOf(Of(o))) pane->HideSelection(Of(o)->hideSelection != 0);
}

OMBRIX_API void TextAreaHideSelectionSetter(RuntimeObject* o, intptr_t, bool flag)
{
    if (!o) return RaiseNilObjectException();
    Of(o)->hideSelection = flag;
    if (EditControl* pane = EditPaneOf(Of(o))) pane->HideSelection(flag);
}

OMBRIX_API bool TextAreaOpenFile(RuntimeObject* o, RuntimeObject* folderItem)
{
    if (!o) {
        RaiseNilObjectException();
        return false;
    }
    EditControl* pane = EditPaneOf(Of(o));
    FolderItemImp* imp = ImpOf(folderItem);
    // Loading needs a file that exists; a missing one answers false without raising an exception.
    if (!pane || !imp || !imp->Exists()) return false;
    return pane->loadFromFile(imp);
}

OMBRIX_API bool TextAreaSaveFile(RuntimeObject* o, RuntimeObject* folderItem, bool flag)
{
    if (!o) {
        RaiseNilObjectException();
        return false;
    }
    EditControl* pane = EditPaneOf(Of(o));
    FolderItemImp* imp = ImpOf(folderItem);
    // Unlike loading, saving does not ask whether the file exists, so a new file can be named.
    if (!pane || !imp) return false;
    return pane->saveToFile(imp, flag);
}

} // extern "C"
