// The clipboard, the length limit and password mode of the TextEdit pane.
// TextEdit's private scrap carries 'TEXT' (and 'styl' for a styled record)
// to and from the scrap; in password mode nothing leaves the pane.
#include <ombrix/strings.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/appkit/Scrap.h"
#include "platform/carbon/SysBeep.h"
#include "platform/carbon/TextEditScrap.h"
#include "text/TextEncoding.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

namespace {

// Asks the delegate before the selection goes; true when the delegate made
// the change itself or closed the pane.
bool DelegateDeletes(TEEditControl* pane, EditControlDelegate* delegate, const string& insert = string())
{
    if (!delegate) return false;
    SubPaneWatcher watch(pane);
    const long start = pane->GetSelStart();
    const bool applied =
        delegate->EditControlTextChanging(pane, start, pane->GetSelLength(), start, insert, false);
    return applied || !watch.pane || pane->mClosing;
}

} // namespace

void TEEditControl::EditCopy()
{
    if (mPassword) return;
    appkit::ClearCurrentScrap();
    carbon::TECopy(mText);
    carbon::TEToScrap();
}

void TEEditControl::EditCut()
{
    if (mPassword || !HasSelection()) return;
    SelectPane();
    appkit::ClearCurrentScrap();
    if (!mEditDelegate) {
        carbon::TECut(mText);
        carbon::TEToScrap();
    } else {
        carbon::TECopy(mText);
        carbon::TEToScrap();
        if (DelegateDeletes(this, mEditDelegate)) return;
        HandleTEDelete();
    }
    ReportSelectionThenText();
}

void TEEditControl::EditClear()
{
    if (!HasSelection()) return;
    SelectPane();
    if (DelegateDeletes(this, mEditDelegate)) return;
    HandleTEDelete();
    ReportSelectionThenText();
}

void TEEditControl::EditPaste()
{
    const std::optional<std::string> scrap = carbon::TEGetScrapText();
    const string text = scrap ? string::FromBytes(scrap->data(), scrap->size(), GetSystemEncoding()) : string();
    if (text.Length() && DelegateDeletes(this, mEditDelegate, text)) return;
    if (!mPassword && mLimit <= 0) {
        SelectPane();
        if (carbon::TEFromScrap() != 0) return;
        if (!carbon::TEPaste(mText)) {
            carbon::SysBeep(0);  // past what TextEdit holds: refused whole
            return;
        }
        ReportSelectionThenText();
        return;
    }
    SetSelText(text);
}

void TEEditControl::setLimitText(long limit)
{
    mLimit = int32_t(std::clamp<long>(limit, INT32_MIN, INT32_MAX));
    if (mLimit > 0) SetText(left(GetText(kEncodingUTF8), mLimit));
}

void TEEditControl::setPasswordMode(bool on)
{
    if (bool(mPassword) == on) return;
    const int start = GetSelStart(), length = GetSelLength();
    if (on) {
        const std::string_view text = carbon::TEGetText(mText);
        mHiddenText.Assign(text);
        std::string shown(text);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) > 31) c = char(te_keys::kBullet);
        HandleTESetText(shown.data(), int32_t(shown.size()));
        appkit::SecretText::Wipe(shown);
        if (mVisible && mTabPanelVisible) InvalidatePane(true);
        mPassword = 1;
        UpdateInlineInput();  // off: the composed text would show in the clear
    } else {
        mPassword = 0;
        UpdateInlineInput();
        // The record goes back to the text itself; its storage is wiped.
        const std::string_view hidden = mHiddenText.Text();
        string text = string::FromBytes(hidden.data(), hidden.size(), RecordEncoding(mDefaultFont));
        mHiddenText.Release();
        SubPaneWatcher watch(this);
        SetText(text);
        if (text.Length()) appkit::SecretText::Wipe(text.MutableChar(0), size_t(text.Length()));
        if (!watch.pane || mClosing) return;  // the delegate closed the pane
    }
    SubPaneWatcher watch(this);
    SetSelStart(start);
    if (watch.pane && !mClosing) SetSelLength(length);
}
