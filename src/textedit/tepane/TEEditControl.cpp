// Construction, the text and the selection of the TextEdit pane.
#include "textedit/tepane/TEEditControl.h"

#include <ombrix/strings.h>

#include <algorithm>
#include <string>

#include "controls/native/AppearanceSupport.h"
#include "core/startup/Startup.h"
#include "platform/carbon/SysBeep.h"
#include "text/TextEncoding.h"

namespace carbon = platform::carbon;

namespace {

Rect Inset(Rect r, int by)
{
    return {int16_t(r.top + by), int16_t(r.left + by), int16_t(r.bottom - by), int16_t(r.right - by)};
}

carbon::QDRect ToQDRect(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// The bytes of a string as they are.
std::string_view Bytes(const string& s) { return {s.CString(), size_t(s.Length())}; }

// Zeros a converted copy of a secret, unless it is the caller's own storage.
void WipeCopy(string& copy, const string& original)
{
    if (copy.Storage() && copy.Storage() != original.Storage() && copy.Length())
        platform::appkit::SecretText::Wipe(copy.MutableChar(0), size_t(copy.Length()));
}

} // namespace

TEEditControl::TEEditControl(unsigned char styled, EditControlDelegate* delegate, SubPane* parent, int id,
                             Rect bounds, unsigned char border, FontStructure font)
    : EditControl(parent, id, bounds)
{
    mBorder = border ? 1 : 0;
    mStyled = styled ? 1 : 0;
    mEditDelegate = delegate;
    mCurrentFont = font;

    // The view is the bounds (inset by 3 with a border); the destination is
    // as wide as TextEdit allows, so nothing wraps.
    const carbon::QDRect view = ToQDRect(Inset(bounds, mBorder ? 3 : 0));
    carbon::QDRect dest = view;
    dest.right = carbon::kTEMaxLength;
    SelectPane();
    mText = mStyled ? carbon::TEStyleNew(dest, view) : carbon::TENew(dest, view);
    mText->crOnly = -1;
    carbon::TEAutoView(true, mText);

    if (gHasTSMTE) {
        if (carbon::NewTSMTEDocument(&mTSMDocument, &mTSMTERecord) != 0 || !mTSMTERecord) {
            if (mTSMDocument) carbon::DeleteTSMDocument(mTSMDocument);
            mTSMDocument = nullptr;
            mTSMTERecord = nullptr;
        } else {
            mTSMTERecord->textH = mText;
            mTSMTERecord->preUpdateProc = MyTSMTEPreUpdateProc;
            mTSMTERecord->postUpdateProc = MyTSMTEPostUpdateProc;
            mTSMTERecord->updateFlag = carbon::kTSMTEAutoScroll;
            mTSMTERecord->refCon = reinterpret_cast<long>(this);
        }
    }
    mDefaultTextColor = mTextColor;
    mDefaultFont = mCurrentFont;
}

TEEditControl::~TEEditControl()
{
    if (mTSMDocument) {
        if (mDocActive) carbon::DeactivateTSMDocument(mTSMDocument);
        carbon::DeleteTSMDocument(mTSMDocument);
    }
    carbon::TEDispose(mText);
    mText = nullptr;
    mHiddenText.Release();
    delete mThemeState;
}

uint32_t TEEditControl::RecordEncoding(const FontStructure& font) const
{
    const uint32_t encoding = font.name.Length() ? GetEncodingFromFont(font.name) : kEncodingMacRoman;
    return encoding == kEncodingUnknown ? kEncodingMacRoman : encoding;
}

void TEEditControl::TextChange()
{
    if (mEditDelegate) mEditDelegate->EditControlTextChange(this);
}

void TEEditControl::SelChange()
{
    if (mEditDelegate) mEditDelegate->EditControlSelChange(this);
}

void TEEditControl::ReportTextThenSelection()
{
    SubPaneWatcher watch(this);
    TextChange();
    if (watch.pane && !mClosing) SelChange();
}

void TEEditControl::ReportSelectionThenText()
{
    SubPaneWatcher watch(this);
    SelChange();
    if (watch.pane && !mClosing) TextChange();
}

// ---- Record operations

void TEEditControl::HandleTESetText(const char* bytes, int32_t length)
{
    SelectPane();
    const bool hidden = !PaneVisible();
    if (hidden) carbon::HidePen();
    carbon::TESetText(bytes, length, mText);
    if (hidden) carbon::ShowPen();
}

void TEEditControl::HandleTESetText(const string& bytes)
{
    HandleTESetText(bytes.CString(), int32_t(std::min<long>(bytes.Length(), carbon::kTEMaxLength)));
}

void TEEditControl::HandleTEDelete()
{
    if (mPassword && mText->selEnd > mText->selStart)
        mHiddenText.Erase(size_t(mText->selStart), size_t(mText->selEnd - mText->selStart));
    carbon::TEDelete(mText);
}

// ---- Text

string TEEditControl::GetText(uint32_t encoding)
{
    if (mPassword) {
        string hidden = string::FromBytes(mHiddenText.Text().data(), mHiddenText.size(), RecordEncoding(mDefaultFont));
        string converted = ConvertEncoding(hidden, encoding);
        WipeCopy(hidden, converted);  // the caller's copy is the converted one
        return converted;
    }
    const std::string_view text = carbon::TEGetText(mText);
    const string bytes = string::FromBytes(text.data(), text.size(), RecordEncoding(mDefaultFont));
    return ConvertEncoding(bytes, encoding);
}

void TEEditControl::SetText(const string& text)
{
    string converted = ConvertEncoding(text, RecordEncoding(mDefaultFont));
    if (mPassword) {
        const std::string_view bytes = Bytes(converted);
        mHiddenText.Assign(bytes.substr(0, std::min<size_t>(bytes.size(), carbon::kTEMaxLength)));
        const std::string bullets(mHiddenText.size(), char(te_keys::kBullet));
        HandleTESetText(bullets.data(), int32_t(bullets.size()));
        WipeCopy(converted, text);
    } else {
        HandleTESetText(converted);
    }
    mTextColor = mDefaultTextColor;
    setFont(mDefaultFont);
    const RGBColor color = mDefaultTextColor;
    setTextColor(&color);
    SelectPane();
    carbon::TESetSelect(0, 0, mText);
    SetScrollRow(0);
    InvalidateText();
    ReportTextThenSelection();
}

string TEEditControl::GetSelText(uint32_t encoding)
{
    const std::string_view text = carbon::TEGetText(mText);
    const std::string_view selected = text.substr(size_t(mText->selStart), size_t(mText->selEnd - mText->selStart));
    const string bytes = string::FromBytes(selected.data(), selected.size(), RecordEncoding(mCurrentFont));
    return ConvertEncoding(bytes, encoding);
}

void TEEditControl::SetSelText(const string& text)
{
    string converted = ConvertEncoding(text, RecordEncoding(mCurrentFont));
    const std::string_view bytes = Bytes(converted);
    SelectPane();
    // The limit is checked first, so a refused insert leaves the selection
    // in place: the whole text as UTF-8 without the selection, plus the new bytes.
    if (mLimit > 0) {
        const int64_t kept = mPassword ? int64_t(mHiddenText.size()) - GetSelLength()
                                       : GetText(kEncodingUTF8).Length() - GetSelText(kEncodingUTF8).Length();
        if (OverLimit(kept, int64_t(bytes.size()))) {
            carbon::SysBeep(0);
            return;
        }
    }
    const int64_t after = int64_t(mText->text.size()) - (mText->selEnd - mText->selStart) + int64_t(bytes.size());
    if (after > carbon::kTEMaxLength) {
        carbon::SysBeep(0);
        return;
    }
    HandleTEDelete();
    if (mPassword) {
        mHiddenText.Insert(size_t(mText->selStart), bytes);
        std::string shown(bytes);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) > 31) c = char(te_keys::kBullet);
        carbon::TEInsert(shown.data(), int32_t(shown.size()), mText);
        platform::appkit::SecretText::Wipe(shown);
        WipeCopy(converted, text);
    } else {
        carbon::TEInsert(bytes.data(), int32_t(bytes.size()), mText);
    }
    ReportSelectionThenText();
}

// ---- Selection

void TEEditControl::SetSelection(long start, long end)
{
    SelectPane();
    carbon::TESetSelect(int32_t(std::clamp<long>(start, 0, carbon::kTEMaxLength)),
                        int32_t(std::clamp<long>(end, 0, carbon::kTEMaxLength)), mText);
    SelChange();
}

bool TEEditControl::HasSelection() { return mText->selEnd > mText->selStart; }
int TEEditControl::GetSelStart() { return mText->selStart; }
int TEEditControl::GetSelEnd() { return mText->selEnd; }
int TEEditControl::GetSelLength() { return mText->selEnd - mText->selStart; }

void TEEditControl::SetSelStart(int start)
{
    SelectPane();
    carbon::TESetSelect(start, start, mText);
    SelChange();
}

void TEEditControl::SetSelLength(int length)
{
    SelectPane();
    const int32_t start = mText->selStart;
    carbon::TESetSelect(start, int32_t(std::clamp<int64_t>(int64_t(start) + length, 0, carbon::kTEMaxLength)), mText);
    SelChange();
}

void TEEditControl::setWrapWidth(int width) { mText->destRect.right = int16_t(mText->destRect.left + width); }
int TEEditControl::getWrapWidth() { return mText->destRect.right - mText->destRect.left; }

// ---- Geometry

bool TEEditControl::UpdateBounds(Rect* rect)
{
    *rect = Inset(mBounds, -3);
    return true;
}

bool TEEditControl::OpaqueBounds(Rect* rect)
{
    *rect = mBounds;
    return true;
}

void TEEditControl::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    const carbon::QDRect view = ToQDRect(Inset(bounds, mBorder ? 3 : 0));
    mText->viewRect = view;
    mText->destRect = view;
    mText->destRect.right = carbon::kTEMaxLength;
    mText->linesDirty = true;
    carbon::TECalText(mText);
}

void TEEditControl::InvalidateText()
{
    if (!PaneVisible()) return;
    const Rect r = Inset(mBounds, mBorder ? 1 : 0);
    InvalidatePaneRect(&r, 1);
}
