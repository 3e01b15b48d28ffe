// An edit pane for tests of the EditField's router: the text as UTF-16 with
// a selection, every change and selection recorded; what the Cocoa pane
// does with fonts, colours and files is not needed here and does nothing.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/appkit/Utf16Text.h"
#include "textedit/editfield/EditControl.h"

namespace control_test {

// Keeps text and selection in plain public fields, so a test can set up a state directly and then
// read back what the router did to it. Text is stored as UTF-16 and crosses the interface as
// UTF-8, while selection offsets count UTF-16 units. SetText is the one path that notifies the
// delegate; the selection setters only clamp, store and log. Styling, clipboard and file members
// are inert.
class FakeEditPane final : public EditControl {
public:
    FakeEditPane() : EditControl(nullptr, 0, Rect{0, 0, 22, 100}) {}

    // Writing this field directly neither moves the selection, logs a call nor reaches the
    // delegate, so the writer must keep selStart and selLength within the new size.
    std::u16string text;
    long selStart = 0, selLength = 0;
    std::vector<std::string> calls;  // "SetText:…", "SetSelStart:n", "SetSelLength:n", "SetCueText:…"
    // Not owned: the pane never deletes it, and null means no notification.
    EditControlDelegate* delegate = nullptr;
    // Plain records of what was set: readOnly does not stop SetText, and password does not mask
    // what GetText returns.
    bool password = false, readOnly = false, hidesSelection = false;
    long limit = 0;

    std::string Utf8() const { return platform::appkit::Utf8FromUtf16(text); }

    string GetText(uint32_t) override
    {
        // The requested encoding is ignored; the result is UTF-8, built with an explicit length so
        // that an embedded zero character does not cut it short.
        const std::string utf8 = Utf8();
        return string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8);
    }
    string GetTextStyle() override { return string(); }
    void SetCueText(const string& cue) override { calls.push_back("SetCueText:" + std::string(cue.CString())); }
    void SetText(const string& s) override
    {
        const string utf8 = s.GetUTF8String();
        text = platform::appkit::Utf16FromUtf8(std::string(utf8.CString(), size_t(utf8.Length())));
        // The caret goes to the end in units: an emoji followed by b gives 3, not 2.
        selStart = long(text.size()), selLength = 0;
        calls.push_back("SetText:" + Utf8());
        // Comes last, so the delegate sees the new text and caret, and whatever it calls in turn
        // is logged after this entry.
        if (delegate) delegate->EditControlTextChange(this);
    }
    // The style is dropped; the log shows an ordinary SetText.
    void SetTextAndStyle(const string& s, const string&) override { SetText(s); }
    void SetSelection(long start, long end) override
    {
        selStart = std::clamp(start, 0L, long(text.size()));
        // The second argument is an end, not a length: 1, 3 over six units stores length 2. An end
        // before the start gives an empty selection, and the log holds the clamped values.
        selLength = std::clamp(end, selStart, long(text.size())) - selStart;
        calls.push_back("SetSelection:" + std::to_string(selStart) + "," + std::to_string(selStart + selLength));
    }
    bool HasSelection() override { return selLength > 0; }
    void EditCut() override {}
    void EditCopy() override {}
    void EditPaste() override {}
    void EditClear() override {}
    int GetSelStart() override { return int(selStart); }
    void SetSelStart(int start) override
    {
        selStart = std::clamp(long(start), 0L, long(text.size()));
        // The length is kept but cut to fit: over six units, start 1 with length 4 moved to start
        // 4 leaves length 2. The log holds the argument as passed.
        selLength = std::min(selLength, long(text.size()) - selStart);
        calls.push_back("SetSelStart:" + std::to_string(start));
    }
    int GetSelEnd() override { return int(selStart + selLength); }
    int GetSelLength() override { return int(selLength); }
    void SetSelLength(int length) override
    {
        selLength = std::clamp(long(length), 0L, long(text.size()) - selStart);
        calls.push_back("SetSelLength:" + std::to_string(length));
    }
    // Empty even when HasSelection is true.
    string GetSelText(uint32_t) override { return string(); }
    void SetSelText(const string&) override {}
    void setDelegate(EditControlDelegate* d) override { delegate = d; }
    EditControlDelegate* getDelegate() override { return delegate; }
    bool IsReadOnly() override { return readOnly; }
    void SetReadOnly(bool flag) override { readOnly = flag; }
    void getFont(FontStructure&) override {}
    void setFont(const FontStructure&) override {}
    void setPasswordMode(bool flag) override { password = flag; }
    void setLimitText(long l) override { limit = l; }
    void setAcceptTabs(bool) override {}
    void setWrapWidth(int) override {}
    int getWrapWidth() override { return 0; }
    void HideSelection(bool flag) override { hidesSelection = flag; }
    void setTextColor(const RGBColor*) override {}
    void setBackgroundColor(const RGBColor*) override {}
    void setSelectionBold(bool) override {}
    void setSelectionUnderline(bool) override {}
    void setSelectionItalic(bool) override {}
    void setSelectionOutline(bool) override {}
    void setSelectionShadow(bool) override {}
    void setSelectionCondensed(bool) override {}
    void setSelectionExtended(bool) override {}
    void setSelectionPlain(bool) override {}
    void setSelectionTextFont(const string&) override {}
    void setSelectionTextSize(float) override {}
    void setSelectionTextColor(const RGBColor&) override {}
    bool getSelectionBold() override { return false; }
    bool getSelectionUnderline() override { return false; }
    bool getSelectionItalic() override { return false; }
    bool getSelectionOutline() override { return false; }
    bool getSelectionShadow() override { return false; }
    bool getSelectionCondensed() override { return false; }
    bool getSelectionExtended() override { return false; }
    bool getSelectionPlain() override { return true; }
    string getSelectionTextFont() override { return string(); }
    float getSelectionTextSize() override { return 0; }
    void getSelectionTextColor(RGBColor*) override {}
    void toggleSelectionBold() override {}
    void toggleSelectionUnderline() override {}
    void toggleSelectionItalic() override {}
    void toggleSelectionShadow() override {}
    void toggleSelectionOutline() override {}
    void toggleSelectionCondensed() override {}
    void toggleSelectionExtended() override {}
    // Reports success without touching the file or the text.
    bool loadFromFile(FolderItemImp*) override { return true; }
    bool saveToFile(FolderItemImp*, bool) override { return true; }
    RuntimeObject* getPrintingObject(RuntimeObject*, long) override { return nullptr; }
};

} // namespace control_test
