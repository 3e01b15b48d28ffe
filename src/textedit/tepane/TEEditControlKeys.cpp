// Keys, the mouse, the cursor, actions and menus of the TextEdit pane. The
// delegate is asked first everywhere; a pane that its delegate closed
// answers as handled and touches nothing more.
#include <algorithm>

#include "platform/carbon/Appearance.h"
#include "platform/carbon/SysBeep.h"
#include "text/TextEncoding.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;
using namespace te_keys;

namespace {

// The range test relies on the four arrow codes being consecutive, with left lowest and down
// highest.
bool IsArrow(unsigned char key) { return key >= kLeftArrow && key <= kDownArrow; }

// A one-byte string of a typed byte: ASCII below 0x80, else the record's
// Mac Roman. Made once per byte and shared, so a key allocates nothing.
const string& KeyString(unsigned char key)
{
    static string strings[256];
    string& s = strings[key];
    // An empty slot means the byte has not been typed yet. A filled one has length 1, even for
    // byte 0, so it is never built again, and the static array keeps the returned reference valid.
    if (!s.Length()) {
        const char byte = char(key);
        s = string::FromBytes(&byte, 1, key < 0x80 ? kEncodingASCII : kEncodingMacRoman);
    }
    return s;
}

} // namespace

// True means the key was used up here, false hands it back to the caller. A disabled pane refuses
// before its delegate hears of the key.
bool TEEditControl::HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers)
{
    SelectPane();
    if (!mEnabled) return false;
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        const bool taken = mEditDelegate->EditControlHandleKeyPress(this, key, keyCode, modifiers);
        // The order of this test matters: mClosing is a member, so it may be read only after
        // watch.pane has shown that the pane still exists.
        if (taken || !watch.pane || mClosing) return true;
    }
    if (modifiers & kCmdKey) return false;
    if (key == kReturn || key == kEnter) return false;

    bool changed = false;
    if (key == kForwardDelete) {
        if (!mReadOnly) {
            const int32_t start = mText->selStart;
            const int32_t length = mText->selEnd - mText->selStart;
            // With a bare caret at the end there is nothing to delete: the delegate is not asked,
            // and the key still counts as handled.
            const bool atEnd = start >= int32_t(mText->text.size());
            if (length > 0 || !atEnd) {
                if (mEditDelegate) {
                    SubPaneWatcher watch(this);
                    // A bare caret is announced as the one character after it: caret 4 gives start
                    // 4, length 1 and an empty replacement. A true answer ends the key with no
                    // edit made here.
                    const bool applied =
                        mEditDelegate->EditControlTextChanging(this, start, length > 0 ? length : 1, start, string(), false);
                    if (applied || !watch.pane || mClosing) return true;
                }
                // HandleTEDelete works on the selection, so caret 4 first becomes 4 to 5. This
                // waits until the delegate has answered, so a key it takes leaves the caret
                // unwidened.
                if (length == 0) carbon::TESetSelect(start, start + 1, mText);
                HandleTEDelete();
                changed = true;
            }
        }
    } else if (IsArrow(key)) {
        const int32_t start = mText->selStart, end = mText->selEnd;
        if (modifiers & kShiftKey) {
            switch (key) {
            // Left and up move the start, right and down the end; no anchor is kept. From 3 to 7,
            // left gives 2 to 7, right 3 to 8 and up 0 to 7.
            case kLeftArrow: carbon::TESetSelect(std::max(0, start - 1), end, mText); break;
            case kRightArrow: carbon::TESetSelect(start, end + 1, mText); break;
            case kUpArrow: carbon::TESetSelect(0, end, mText); break;
            default: carbon::TESetSelect(start, carbon::kTEMaxLength, mText); break;
            }
        } else if (end > start) {
            // An arrow without Shift only collapses a selection: 3 to 7 becomes caret 3 for left
            // or up, caret 7 for right or down.
            const int32_t at = (key == kLeftArrow || key == kUpArrow) ? start : end;
            carbon::TESetSelect(at, at, mText);
        } else {
            carbon::TEKey(key, mText);
        }
    } else if (key < kLeftArrow && key != kBackspace) {
        return false;  // Tab, Escape, Home, End and the page keys are not the pane's
    } else if (!mReadOnly) {
        // What arrives here is Backspace or a code above the arrows; only codes above 31 are put
        // to the delegate as a text change.
        if (mEditDelegate && key > 31) {
            SubPaneWatcher watch(this);
            const bool applied = mEditDelegate->EditControlTextChanging(this, mText->selStart, GetSelLength(),
                                                                    mText->selStart, KeyString(key), false);
            if (applied || !watch.pane || mClosing) return true;
        }
        changed = HandleTEKey(key);
    }

    // A read-only pane also gets here with changed false, so it swallows typed keys and reports
    // only the selection.
    if (changed)
        ReportSelectionThenText();
    else
        SelChange();
    return true;
}

// Returns whether the text changed. In a password pane the record holds one byte for each byte of
// mHiddenText, so record offsets index both; every edit must change the two alike.
bool TEEditControl::HandleTEKey(unsigned char key)
{
    SelectPane();
    if (IsArrow(key)) {
        carbon::TEKey(key, mText);
        return false;
    }
    const bool hadSelection = mText->selEnd > mText->selStart;
    const int32_t selected = mText->selEnd - mText->selStart;
    if (key != kBackspace) {
        // Checked before the selection goes, so a refused key loses nothing.
        const int64_t kept = int64_t(mPassword ? mHiddenText.size() : mText->text.size()) - selected;
        // The length tested is the one after the selection is replaced: 10 bytes with 3 selected
        // leave 7, so 8 is compared with kTEMaxLength. Backspace skips this, as it cannot lengthen
        // the text.
        if (OverLimit(kept, 1) || int64_t(mText->text.size()) - selected + 1 > carbon::kTEMaxLength) {
            carbon::SysBeep(0);
            return false;
        }
    }
    const int32_t s = mText->selStart;
    if (hadSelection) {
        HandleTEDelete();
        // Backspace over a selection is finished once the selection is gone; going on would take
        // one more character.
        if (key == kBackspace) return true;
    }
    if (!mPassword) return carbon::TEKey(key, mText) && (key != kBackspace || s > 0);
    if (key == kBackspace) {
        if (s == 0) return false;
        // Caret 4 erases hidden byte 3, matching the bullet that Backspace removes from the
        // record.
        mHiddenText.Erase(size_t(s - 1), 1);
        carbon::TEKey(kBackspace, mText);
        return true;
    }
    const char byte = char(key);
    mHiddenText.Insert(size_t(s), std::string_view(&byte, 1));
    // Return and Enter enter the record as themselves, other keys as a bullet. Each is one byte,
    // so the offsets still match.
    carbon::TEKey(key == kReturn || key == kEnter ? key : kBullet, mText);
    return true;
}

bool TEEditControl::HandleUnicodeInput(long ch, long keyCode, short modifiers)
{
    // Only a character that becomes a single byte above 127 in the current font's encoding is
    // treated as a key: é (U+00E9) is 0x8E in Mac Roman. Everything else goes to SubPane.
    if (ch > 127 && ch <= 0x10FFFF) {
        const string byte = ConvertEncoding(UnicodeChar(uint32_t(ch), kEncodingUTF8), RecordEncoding(mCurrentFont));
        if (byte.Length() == 1 && static_cast<unsigned char>(byte[0L]) > 127)
            return HandleKeyPress(static_cast<unsigned char>(byte[0L]), uint8_t(keyCode), modifiers);
    }
    return SubPane::HandleUnicodeInput(ch, keyCode, modifiers);
}

bool TEEditControl::HandleCmdKeyPress(unsigned char key, unsigned char keyCode, short modifiers)
{
    if (!mEnabled || !mEditDelegate) return false;
    SubPaneWatcher watch(this);
    const bool taken = mEditDelegate->EditControlHandleCmdKeyPress(this, key, keyCode, modifiers);
    return taken || !watch.pane || mClosing;
}

// ---- Mouse and cursor

bool TEEditControl::HandleClick(int x, int y, int modifiers)
{
    if (!mEnabled || !PaneVisible()) return false;
    bool taken = false;
    SubPaneWatcher watch(this);
    if (mEditDelegate) {
        // The delegate gets pane coordinates: x 130 with mBounds.left 100 arrives as 30. TEClick
        // below takes the point unshifted, vertical first.
        taken = mEditDelegate->EditControlHandleMouseDown(this, x - mBounds.left, y - mBounds.top);
        if (!watch.pane || mClosing) return true;
    }
    SetFocus();
    if (!watch.pane || mClosing) return true;
    SelectPane();
    if (!taken) {
        carbon::TEClick({int16_t(y), int16_t(x)}, (modifiers & kShiftKey) != 0, mText);
    } else {
        Point mouse{0, 0};
        GetMouse(mouse);
        // This answer replaces the one for the press, so a delegate that took the press but
        // declines the release still leads to SelChange.
        taken = mEditDelegate->EditControlHandleMouseUp(this, mouse.h - mBounds.left, mouse.v - mBounds.top);
        if (!watch.pane || mClosing) return true;
    }
    if (!taken) SelChange();
    return true;
}

bool TEEditControl::ChangeCursor(int, int)
{
    if (!mEnabled || !PaneVisible()) return false;
    carbon::SetThemeCursor(carbon::kThemeIBeamCursor);
    return true;
}

// ---- Actions and menus: the delegate first, then the pane tree

int TEEditControl::HandleAction(int action)
{
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        if (mEditDelegate->EditControlHandleAction(this, action) || !watch.pane || mClosing) return 1;
    }
    return SubPane::HandleAction(action);
}

bool TEEditControl::HandleMenuCommand(int command)
{
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        if (mEditDelegate->EditControlHandleMenuCommand(this, command) || !watch.pane || mClosing) return true;
    }
    return SubPane::HandleMenuCommand(command);
}

bool TEEditControl::HandleRuntimeMenuCommand(RunMenuItem* item)
{
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        if (mEditDelegate->EditControlHandleRuntimeMenuCommand(this, item) || !watch.pane || mClosing) return true;
    }
    return SubPane::HandleRuntimeMenuCommand(item);
}

void TEEditControl::EnableMenuOptions()
{
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        // This call's result is not used to stop anything, so the inherited options are enabled
        // too unless the pane was closed.
        mEditDelegate->EditControlEnableMenuOptions(this);
        if (!watch.pane || mClosing) return;
    }
    SubPane::EnableMenuOptions();
}
