/*
 * Builds, reads and closes the edit control that a listbox lays over a cell. New fills in a hidden
 * TextField or TextArea object, has its pane created, moves that pane under the list and puts a
 * CellEditorDelegate in front of the object's router. From then on the pane's reports go through
 * that delegate, which lets the router answer first and passes some of them on to the list. Text,
 * SelectAll and Close take the SubPane that New answered and do nothing for a pane that is no
 * EditControl. Close has to be the last call, as it also frees the delegate.
 */
#include "textedit/textfields/ListboxCellEditor.h"

#include <ombrix/textfields.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "listbox/RuntimeListbox.h"
#include "text/TextEncoding.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "textedit/textfields/TextFieldClasses.h"
#include "windows/panes/WindowPane.h"

namespace {

// All four edges are equal, so the rectangle has no area and lies outside the window's content
// until the list places the pane.
constexpr Rect kOffScreen{-10, -10, -10, -10};

// The router of the editor's object first, then the list.
class CellEditorDelegate final : public EditControlDelegate {
public:
    CellEditorDelegate(RuntimeEditRouter* router, RuntimeListbox* list) : mRouter(router), mList(list) {}

    // The answer decides whether the change may happen, so it comes from the router alone; the
    // list hears of the text only afterwards, through EditControlTextChange.
    bool EditControlTextChanging(EditControl* pane, long start, long deleteLength, long insertPosition,
                                 const string& text, bool selectInserted) override
    {
        return mRouter->EditControlTextChanging(pane, start, deleteLength, insertPosition, text, selectInserted);
    }
    void EditControlTextChange(EditControl* pane) override
    {
        mRouter->EditControlTextChange(pane);
        mList->EditControlTextChange(pane);
    }
    void EditControlSelChange(EditControl* pane) override { mRouter->EditControlSelChange(pane); }
    bool EditControlTabbedInto(EditControl* pane) override { return mRouter->EditControlTabbedInto(pane); }
    void EditControlGainedFocus(EditControl* pane) override
    {
        mRouter->EditControlGainedFocus(pane);
        mList->EditControlGainedFocus(pane);
    }
    void EditControlLostFocus(EditControl* pane) override
    {
        mRouter->EditControlLostFocus(pane);
        mList->EditControlLostFocus(pane);
    }
    // The character as the router makes it a key string.
    bool EditControlHandleKeyPress(EditControl* pane, unsigned char charCode, unsigned char keyCode,
                                   short modifiers) override
    {
        const char byte = char(charCode);
        // Bytes below 0x80 are the same in ASCII and UTF-8 and need no conversion. Higher ones are
        // read as MacRoman: 0x8E is é there and becomes the two UTF-8 bytes C3 A9.
        const string key = charCode < 0x80 ? string::FromBytes(&byte, 1, kEncodingASCII)
                                           : ConvertEncoding(string::FromBytes(&byte, 1, kEncodingMacRoman),
                                                             kEncodingUTF8);
        // The string argument picks the other overload, so both forms of a key press share one
        // router-then-list order.
        return EditControlHandleKeyPress(pane, key, keyCode, modifiers);
    }
    bool EditControlHandleKeyPress(EditControl* pane, const string& key, unsigned char keyCode,
                                   short modifiers) override
    {
        // A key the router handles ends here. The list sees only keys that the router turned down,
        // so it never acts on a key a second time.
        if (mRouter->EditControlHandleKeyPress(pane, key, keyCode, modifiers)) return true;
        return mList->EditControlHandleKeyPress(pane, key, keyCode, modifiers);
    }
    bool EditControlHandleCmdKeyPress(EditControl* pane, unsigned char charCode, unsigned char keyCode,
                                      short modifiers) override
    {
        if (mRouter->EditControlHandleCmdKeyPress(pane, charCode, keyCode, modifiers)) return true;
        return mList->EditControlHandleCmdKeyPress(pane, charCode, keyCode, modifiers);
    }
    void EditControlEnableMenuOptions(EditControl* pane) override { mRouter->EditControlEnableMenuOptions(pane); }
    bool EditControlHandleRuntimeMenuCommand(EditControl* pane, RunMenuItem* item) override
    {
        return mRouter->EditControlHandleRuntimeMenuCommand(pane, item);
    }
    int EditControlHandleAction(EditControl* pane, int action) override
    {
        return mRouter->EditControlHandleAction(pane, action);
    }
    bool EditControlHandleMouseDown(EditControl* pane, int x, int y) override
    {
        return mRouter->EditControlHandleMouseDown(pane, x, y);
    }
    bool EditControlHandleMouseUp(EditControl* pane, int x, int y) override
    {
        return mRouter->EditControlHandleMouseUp(pane, x, y);
    }

private:
    RuntimeEditRouter* mRouter;  // the object's
    RuntimeListbox* mList;
};

// Answers nil for a nil pane and for a pane of another class; the functions below rely on that as
// their only check.
EditControl* EditorOf(SubPane* pane) { return dynamic_cast<EditControl*>(pane); }

} // namespace

// On success the pane is the result and its object is in *object. When no object could be made
// both are nil. When the object exists but its pane or router does not, the result is nil and
// *object is still set, so the caller can release it.
SubPane* ListboxCellEditor::New(RuntimeListbox* list, bool multiLine, const FontStructure& font, const string& text,
                                long alignment, RuntimeObject** object)
{
    *object = nullptr;
    Window* window = list ? GetSubPaneWindow(list) : nullptr;
    if (!window) return nullptr;
    // The classes are in no class list: their run-time class is made on first use.
    RuntimeClass* cls = PluginLookupObjectDefinition(multiLine ? TextAreaClass() : TextFieldClass());
    RuntimeObject* o = cls ? RuntimeNewObject(cls) : nullptr;
    if (!o) return nullptr;
    auto* f = reinterpret_cast<EditControlObject*>(o);
    RuntimeControl* c = &f->control;
    // The fields from here on must be set before the CreatePane call, which reads them once to
    // build the pane.
    c->mBounds = kOffScreen;
    c->mWindowPane = window;
    c->mPanelIndex = -1;
    c->mEnabled = 1;
    c->mVisible = 0;  // shown once it lies over the cell
    f->border = multiLine ? 0 : 1;
    f->multiLine = multiLine ? 1 : 0;
    f->alignment = int32_t(alignment);
    f->useFocusRing = 0;
    f->backColor = 0xFFFFFF;
    // The object keeps its own reference to the text, apart from the one the caller's string
    // holds.
    RuntimeLockString(text.Storage());
    f->text = text.Storage();
    // The font name already in the style is given back before its slot is overwritten, or that
    // reference would be lost.
    RuntimeUnlockString(f->style.name);
    f->style.name = string(font.name).ExtractStringStorage();
    f->style.size = font.size;
    f->style.bold = font.bold;
    f->style.italic = font.italic;
    f->style.underline = font.underline;
    f->style.unit = font.textUnit;
    if (multiLine) TextAreaCreatePane(o);
    else TextFieldCreatePane(o);
    EditControl* pane = EditPaneOf(f);
    // The delegate below forwards to the router without testing it, so an editor without one is
    // not handed out.
    if (!pane || !f->router) {
        *object = o;
        return nullptr;
    }
    // The list holds the editor: it is no stop of the window's tab order.
    window->RemoveFromTabOrder(pane);
    pane->ReassignParent(list);
    // The delegate replaces the pane's own link to the router and wraps it. It is allocated here
    // and freed in Close, while the router stays with the object.
    pane->setDelegate(new CellEditorDelegate(f->router, list));
    *object = o;
    return pane;
}

string ListboxCellEditor::Text(SubPane* editor)
{
    EditControl* pane = EditorOf(editor);
    return pane ? pane->GetText() : string();
}

void ListboxCellEditor::SelectAll(SubPane* editor)
{
    if (EditControl* pane = EditorOf(editor)) pane->SetSelection(0, pane->GetTextLength());
}

void ListboxCellEditor::Close(SubPane* editor)
{
    EditControl* pane = EditorOf(editor);
    if (!pane) return;
    // Fetched before the pane is detached from it, as this pointer is the only way left to free
    // the delegate.
    EditControlDelegate* delegate = pane->getDelegate();
    // The object keeps no pane that is gone.
    if (RuntimeObject* owner = pane->mOwner) reinterpret_cast<RuntimeControl*>(owner)->mImp = nullptr;
    // Detached before the pane closes, so a report sent during closing, such as a loss of focus,
    // reaches neither the router nor the list.
    pane->setDelegate(nullptr);
    pane->Close();
    // Freed only after the pane has closed. The cast limits this to the delegate that New made:
    // another kind gives nil, and deleting nil does nothing.
    delete dynamic_cast<CellEditorDelegate*>(delegate);
}
