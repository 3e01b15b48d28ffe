/*
 * Looks up the object's handler for a pane's report and calls it through a pointer cast to that
 * event's signature, inside WhileHolding on the object. Around the events it keeps an order the
 * format steps depend on: raw text returns before GotFocus, and on a loss of focus LostFocus runs
 * first, then the commit to a bound source, then the formatted display. The re-entrancy flags live
 * in the field object, so the router keeps no state beyond its pointer to the field. Menu commands
 * are matched by item name.
 */
#include "textedit/editfield/EditRouter.h"

#include <ombrix/menus.h>
#include <ombrix/strings.h>

#include "app/services/MacUtilities.h"
#include "core/WhileHolding.h"
#include "text/TextEncoding.h"
#include "textedit/editfield/EditFieldClass.h"
#include "windows/controls/RectControl.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/WindowPane.h"

namespace {

using ActionHandler = void (*)(RuntimeObject*);
using MouseHandler = bool (*)(RuntimeObject*, int32_t, int32_t);
using KeyHandler = bool (*)(RuntimeObject*, stringStorage*);

RuntimeObject* ObjectOf(EditControlObject* field) { return &field->control.header; }

// Answers whether a handler exists, not what it did.
bool Fire(EditControlObject* field, EditHookRow row)
{
    RuntimeCode code = FindObjectCode(ObjectOf(field), EditFieldHook(row));
    if (!code) return false;
    WhileHolding(ObjectOf(field), [&] { reinterpret_cast<ActionHandler>(code)(ObjectOf(field)); });
    return true;
}

// GotFocus and LostFocus with the pane locked, so it outlives the handler.
void FireFocus(EditControlObject* field, EditControl* pane, EditHookRow row)
{
    // The lookup comes before the lock, so the early return leaves no lock to undo. A nil pane is
    // accepted.
    RuntimeCode code = FindObjectCode(ObjectOf(field), EditFieldHook(row));
    if (!code) return;
    if (pane) pane->Lock();
    WhileHolding(ObjectOf(field), [&] { reinterpret_cast<ActionHandler>(code)(ObjectOf(field)); });
    if (pane) pane->Unlock();
}

// Without a handler the answer is false, just as when the handler itself answers false.
bool FireMouse(EditControlObject* field, EditHookRow row, int x, int y)
{
    RuntimeCode code = FindObjectCode(ObjectOf(field), EditFieldHook(row));
    if (!code) return false;
    bool handled = false;
    WhileHolding(ObjectOf(field), [&] { handled = reinterpret_cast<MouseHandler>(code)(ObjectOf(field), x, y); });
    return handled;
}

// MouseUp answers nothing.
void FireMouseUp(EditControlObject* field, int x, int y)
{
    RuntimeCode code = FindObjectCode(ObjectOf(field), EditFieldHook(kEditMouseUp));
    if (!code) return;
    using UpHandler = void (*)(RuntimeObject*, int32_t, int32_t);
    WhileHolding(ObjectOf(field), [&] { reinterpret_cast<UpHandler>(code)(ObjectOf(field), x, y); });
}

// Sets a guard byte for a scope and clears it whatever happens.
class Guard {
public:
    // The earlier value is not kept: a second Guard on the same flag would clear it while the
    // outer scope still runs. Callers therefore test the flag before making one.
    explicit Guard(uint8_t& flag) : flag_(flag) { flag_ = 1; }
    ~Guard() { flag_ = 0; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    uint8_t& flag_;
};

void EnableItem(const char* name)
{
    string itemName(name);
    // The reference obtained for the item is given back once it is enabled; a name that finds no
    // menu item is passed over.
    if (RuntimeObject* item = RuntimeMenuReference(itemName.Storage())) {
        RuntimeEnableMenu(item);
        RuntimeUnlockObject(item);
    }
}

// An item without an implementation gives an empty name, which matches none of the commands
// compared below.
string ItemName(RunMenuItem* item)
{
    return item && item->mImp ? static_cast<Menu*>(item->mImp)->mName : string();
}

} // namespace

EditFormatHooks& GetEditFormatHooks()
{
    static constinit EditFormatHooks sHooks;
    return sHooks;
}

bool RuntimeEditRouter::EditControlTextChanging(EditControl* pane, long start, long deleteLength, long insertPosition,
                                                const string& text, bool selectInserted)
{
    // The mask check; without one every change passes to the pane.
    if (auto check = GetEditFormatHooks().textChanging)
        return check(mControl, pane, start, deleteLength, insertPosition, text, selectInserted);
    return false;
}

void RuntimeEditRouter::EditControlTextChange(EditControl*)
{
    if (mControl->inTextChange) return;
    Guard guard(mControl->inTextChange);
    WhileHolding(ObjectOf(mControl), [this] {
        // The handler goes first, so what it does to the text comes before the commit and the
        // format step. A bound field commits on each change only with liveUpdate; otherwise the
        // commit waits for the loss of focus.
        Fire(mControl, kEditTextChange);
        if (mControl->boundSource && mControl->liveUpdate) editCommit(ObjectOf(mControl));
        if (auto format = GetEditFormatHooks().formatForDisplay) format(mControl, true);
    });
}

void RuntimeEditRouter::EditControlSelChange(EditControl*)
{
    // This flag is separate from inTextChange, so a SelChange handler that changes the text can
    // still cause a TextChange.
    if (mControl->inSelChange) return;
    Guard guard(mControl->inSelChange);
    Fire(mControl, kEditSelChange);
}

bool RuntimeEditRouter::EditControlTabbedInto(EditControl*)
{
    if (auto tabbed = GetEditFormatHooks().tabbedInto) return tabbed(mControl);
    return false;
}

void RuntimeEditRouter::EditControlGainedFocus(EditControl* pane)
{
    // The raw text must be back before the event, or a GotFocus handler would find the formatted
    // display in the pane.
    if (auto raw = GetEditFormatHooks().showRawText) raw(mControl);
    FireFocus(mControl, pane, kEditGotFocus);
}

void RuntimeEditRouter::EditControlLostFocus(EditControl* pane)
{
    WhileHolding(ObjectOf(mControl), [&] {
        FireFocus(mControl, pane, kEditLostFocus);
        // The commit precedes the format step, which replaces the pane's text with its display
        // form. Unlike the commit in EditControlTextChange, this one does not depend on
        // liveUpdate.
        if (mControl->boundSource) editCommit(ObjectOf(mControl));
        if (auto format = GetEditFormatHooks().formatForDisplay) format(mControl, false);
    });
}

bool RuntimeEditRouter::EditControlHandleKeyPress(EditControl* pane, unsigned char charCode, unsigned char keyCode,
                                                  short modifiers)
{
    // A character of 0x80 and above is a Mac Roman one: KeyDown gets it as UTF-8.
    const char byte = char(charCode);
    // For example, byte 0x8E is "é" in Mac Roman and becomes the two bytes C3 A9. Below 0x80 the
    // ASCII byte is already valid UTF-8 and needs no conversion.
    string key = charCode < 0x80 ? string::FromBytes(&byte, 1, kEncodingASCII)
                                 : ConvertEncoding(string::FromBytes(&byte, 1, kEncodingMacRoman), kEncodingUTF8);
    return EditControlHandleKeyPress(pane, key, keyCode, modifiers);
}

bool RuntimeEditRouter::EditControlHandleKeyPress(EditControl*, const string& key, unsigned char, short)
{
    // The handler receives just the key's text; the key code and the modifiers are dropped here.
    RuntimeCode code = RectControlEvent(&mControl->control, kRectKeyDown);
    if (!code) return false;
    bool handled = false;
    WhileHolding(ObjectOf(mControl),
                 [&] { handled = reinterpret_cast<KeyHandler>(code)(ObjectOf(mControl), key.Storage()); });
    return handled;
}

void EnableIntrinsicMenuOptions(EditControlObject* field, EditControl* pane)
{
    if (!pane) return;
    const bool readOnly = pane->IsReadOnly();
    if (pane->HasSelection()) {
        // A password field offers neither Cut nor Copy, which would put its text on the clipboard,
        // but a writable one still offers Clear.
        if (!field->password) {
            if (!readOnly) EnableItem("EditCut");
            EnableItem("EditCopy");
        }
        if (!readOnly) EnableItem("EditClear");
    }
    if (!readOnly && IsTextOnClipboard()) EnableItem("EditPaste");
    EnableItem("EditSelectAll");
}

void RuntimeEditRouter::EditControlEnableMenuOptions(EditControl* pane)
{
    // The built-in items are enabled first, so the EnableMenuItems handler runs after them and can
    // add its own.
    EnableIntrinsicMenuOptions(mControl, pane);
    Fire(mControl, kEditEnableMenuItems);
}

bool RuntimeEditRouter::EditControlHandleRuntimeMenuCommand(EditControl* pane, RunMenuItem* item)
{
    if (!pane || !item) return false;
    const string name = ItemName(item);
    const bool readOnly = pane->IsReadOnly();
    if (pane->HasSelection()) {
        // The conditions that enabled the item are tested again here, as the field may have
        // changed since. A command that fails its test falls through to the final false: Cut in a
        // read-only field is reported as not handled.
        if (name.Compare(string("EditCut")) == 0 && !readOnly && !mControl->password) {
            pane->EditCut();
            return true;
        }
        if (name.Compare(string("EditCopy")) == 0 && !mControl->password) {
            pane->EditCopy();
            return true;
        }
        if (name.Compare(string("EditClear")) == 0 && !readOnly) {
            pane->EditClear();
            return true;
        }
    }
    if (name.Compare(string("EditPaste")) == 0 && !readOnly) {
        if (!IsTextOnClipboard()) return false;
        pane->EditPaste();
        return true;
    }
    if (name.Compare(string("EditSelectAll")) == 0) {
        pane->SetSelection(0, pane->GetTextLength());
        return true;
    }
    return false;
}

int RuntimeEditRouter::EditControlHandleAction(EditControl* pane, int action)
{
    // These two actions fire the event alone; the raw text, the commit and the formatted display
    // belong to EditControlGainedFocus and EditControlLostFocus.
    if (action == 52) FireFocus(mControl, pane, kEditGotFocus);
    if (action == 53) FireFocus(mControl, pane, kEditLostFocus);
    return 0;
}

bool RuntimeEditRouter::EditControlHandleMouseDown(EditControl*, int x, int y)
{
    return FireMouse(mControl, kEditMouseDown, x, y);
}

bool RuntimeEditRouter::EditControlHandleMouseUp(EditControl*, int x, int y)
{
    // MouseUp handlers give no result, so the report is answered as not handled even when one ran.
    FireMouseUp(mControl, x, y);
    return false;
}
