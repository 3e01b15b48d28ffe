// TEEditControl: the edit pane over a TextEdit record. One record
// (platform/carbon/TextEdit.h) holds the text in the 8-bit encoding of the
// pane's font (Mac Roman for the fonts here), its selection and, for a
// styled pane, its style runs; the pane adds the frame and focus ring,
// key and mouse routing to its EditControlDelegate, the clipboard, a
// length limit, password entry with bullets, and inline input through the
// TextEdit glue of the Text Services stand-in (TextServicesTE.h). Offsets
// and lengths are byte offsets into the record's text, which TextEdit
// bounds to 32,767 bytes.
//
// No factory builds this pane; it implements the same EditControl
// interface as the Cocoa pane and is built directly.
//
// The limit counts bytes; 0 or a negative value means none, on every path.
// A change that the limit refuses beeps and changes nothing (a selection
// it would have replaced stays). In password mode the record shows one
// bullet (0xA5) per byte and the text itself is kept apart in storage that
// is overwritten whenever it is replaced or freed.
//
// TEEditControl.cpp holds construction, text and selection;
// TEEditControlKeys.cpp keys, mouse and menus; TEEditControlClipboard.cpp
// the clipboard, limit and password mode; TEEditControlDrawing.cpp drawing,
// focus and activation; TEEditControlInline.cpp inline input;
// TEEditControlStyles.cpp fonts, colours and styles;
// TEEditControlFiles.cpp styled-text exchange and files.
#pragma once

#include <cstdint>

#include "controls/values/Scroller.h"
#include "core/util/FontStructure.h"
#include "platform/appkit/SecretText.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextServicesTE.h"
#include "textedit/editfield/EditControl.h"

class AppearanceThemeStateSaver;

// Key codes and modifiers of the key paths (the character codes of the keys).
namespace te_keys {
constexpr unsigned char kEnter = 3;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kLeftArrow = 28;
constexpr unsigned char kRightArrow = 29;
constexpr unsigned char kUpArrow = 30;
constexpr unsigned char kDownArrow = 31;
constexpr unsigned char kForwardDelete = 127;
constexpr unsigned char kBullet = 0xA5;  // the Mac Roman bullet of password mode
constexpr short kCmdKey = 0x100;
constexpr short kShiftKey = 0x200;
} // namespace te_keys

struct TEEditControl : EditControl, ScrollerDelegate {
    // The record is styled (TEStyleNew) when styled is set; border gives an
    // edit-text frame and insets the record's rectangles by 3.
    TEEditControl(unsigned char styled, EditControlDelegate* delegate, SubPane* parent, int id, Rect bounds,
                  unsigned char border, FontStructure font);
    // Disposes of the record and wipes the hidden text.
    ~TEEditControl() override;

    // ---- SubPane
    void EstablishDrawingSurface() override;
    void EstablishFont() override;
    void ResetDrawingSurface() override;
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void Activate() override;
    void Deactivate() override;
    void LostFocus() override;
    void GainedFocus() override;
    void MovePane(const Rect& bounds, bool redraw) override;
    bool HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    bool HandleCmdKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    // A character beyond ASCII, as the platform layer hands it on: typed as
    // its byte when the record's encoding has one, else as SubPane takes it.
    bool HandleUnicodeInput(long ch, long keyCode, short modifiers) override;
    void TabbedInto() override;
    int HandleAction(int action) override;
    void FocusIdle() override;
    bool ChangeCursor(int x, int y) override;
    void EnableMenuOptions() override;
    bool HandleMenuCommand(int command) override;
    bool HandleRuntimeMenuCommand(RunMenuItem* item) override;
    void Close() override;
    // The bounds outset by 3 (the frame and the ring).
    bool UpdateBounds(Rect* rect) override;
    bool OpaqueBounds(Rect* rect) override;
    void DrawIntoOffscreen(Graphics* g) override;

    // ---- EditControl: text
    string GetText(uint32_t encoding) override;
    using EditControl::GetText;
    string GetTextStyle() override;
    void SetText(const string& text) override;
    void SetTextAndStyle(const string& text, const string& style) override;

    // ---- EditControl: selection and clipboard
    void SetSelection(long start, long end) override;
    bool HasSelection() override;
    void EditCut() override;
    void EditCopy() override;
    void EditPaste() override;
    void EditClear() override;
    int GetSelStart() override;
    // An empty selection at start.
    void SetSelStart(int start) override;
    int GetSelEnd() override;
    int GetSelLength() override;
    void SetSelLength(int length) override;
    string GetSelText(uint32_t encoding) override;
    // Replaces the selection; the limit is checked before anything is deleted.
    void SetSelText(const string& text) override;

    // ---- EditControl: configuration
    void setDelegate(EditControlDelegate* delegate) override { mEditDelegate = delegate; }
    EditControlDelegate* getDelegate() override { return mEditDelegate; }
    bool IsReadOnly() override { return mReadOnly != 0; }
    // Also turns inline input off (on) while the pane has the focus.
    void SetReadOnly(bool flag) override;
    void getFont(FontStructure& font) override;
    void setFont(const FontStructure& font) override;
    void setPasswordMode(bool flag) override;
    void setLimitText(long limit) override;
    void setAcceptTabs(bool flag) override { mAcceptTabs = flag; }
    void setWrapWidth(int width) override;
    int getWrapWidth() override;
    void setTextColor(const RGBColor* color) override;
    void setBackgroundColor(const RGBColor* color) override;

    // ---- EditControl: styles of the selection (face bits: bold 1, italic 2,
    // underline 4, outline 8, shadow 16, condensed 32, extended 64; plain 0)
    void setSelectionBold(bool flag) override { setSelectionStyle(1, flag); }
    void setSelectionUnderline(bool flag) override { setSelectionStyle(4, flag); }
    void setSelectionItalic(bool flag) override { setSelectionStyle(2, flag); }
    void setSelectionOutline(bool flag) override { setSelectionStyle(8, flag); }
    void setSelectionShadow(bool flag) override { setSelectionStyle(16, flag); }
    void setSelectionCondensed(bool flag) override { setSelectionStyle(32, flag); }
    void setSelectionExtended(bool flag) override { setSelectionStyle(64, flag); }
    void setSelectionPlain(bool flag) override { setSelectionStyle(0, flag); }
    void setSelectionTextFont(const string& name) override;
    void setSelectionTextSize(float size) override;
    void setSelectionTextColor(const RGBColor& color) override;
    bool getSelectionBold() override { return getSelectionStyle(1); }
    bool getSelectionUnderline() override { return getSelectionStyle(4); }
    bool getSelectionItalic() override { return getSelectionStyle(2); }
    bool getSelectionOutline() override { return getSelectionStyle(8); }
    bool getSelectionShadow() override { return getSelectionStyle(16); }
    bool getSelectionCondensed() override { return getSelectionStyle(32); }
    bool getSelectionExtended() override { return getSelectionStyle(64); }
    bool getSelectionPlain() override { return getSelectionStyle(0); }
    string getSelectionTextFont() override;
    float getSelectionTextSize() override;
    void getSelectionTextColor(RGBColor* color) override;
    void toggleSelectionBold() override { toggleSelectionStyle(1); }
    void toggleSelectionUnderline() override { toggleSelectionStyle(4); }
    void toggleSelectionItalic() override { toggleSelectionStyle(2); }
    void toggleSelectionShadow() override { toggleSelectionStyle(16); }
    void toggleSelectionOutline() override { toggleSelectionStyle(8); }
    void toggleSelectionCondensed() override { toggleSelectionStyle(32); }
    void toggleSelectionExtended() override { toggleSelectionStyle(64); }
    bool getSelectionStyle(uint8_t face);
    void setSelectionStyle(uint8_t face, bool on);
    void toggleSelectionStyle(uint8_t face);

    // ---- EditControl: files and printing
    bool loadFromFile(FolderItemImp* item) override;
    bool saveToFile(FolderItemImp* item, bool flag) override;
    // Nil: the pane does not print.
    RuntimeObject* getPrintingObject(RuntimeObject*, long) override { return nullptr; }

    // ---- Its own operations, after those of EditControl
    // The delegate's EditControlTextChange / EditControlSelChange; nothing without one.
    virtual void TextChange();
    virtual void SelChange();
    void FireTextChanged() override { TextChange(); }
    // TextChange then SelChange, and the other way round; the second is not
    // sent when the delegate closed the pane in the first.
    void ReportTextThenSelection();
    void ReportSelectionThenText();

    // ---- Record operations the key, clipboard and style paths share
    // The record's text replaced by these bytes, without a notification;
    // the pen hidden meanwhile when the pane is not visible.
    void HandleTESetText(const string& bytes);
    void HandleTESetText(const char* bytes, int32_t length);
    // Deletes the selection (from the hidden text too in password mode).
    void HandleTEDelete();
    // One key into the record: arrows move, Backspace deletes, other bytes
    // are typed (bullets in password mode) unless the limit refuses them
    // with a beep. Answers whether the text changed.
    bool HandleTEKey(unsigned char key);

    // ---- Read access for tests and the style and file code
    platform::carbon::TEHandle Record() const { return mText; }
    bool IsPasswordMode() const { return mPassword != 0; }
    bool IsStyled() const { return mStyled != 0; }
    long Limit() const { return mLimit; }
    bool AcceptsTabs() const { return mAcceptTabs != 0; }
    bool HasBorder() const { return mBorder != 0; }
    platform::carbon::TSMDocumentID TSMDocument() const { return mTSMDocument; }
    platform::carbon::TSMTERecHandle TSMTERecord() const { return mTSMTERecord; }
    bool TSMDocumentActive() const { return mDocActive != 0; }
    // The hidden text's bytes (password mode), valid until it changes.
    std::string_view HiddenText() const { return mHiddenText.Text(); }
    const FontStructure& DefaultFont() const { return mDefaultFont; }
    const FontStructure& CurrentFont() const { return mCurrentFont; }
    const RGBColor& CurrentTextColor() const { return mTextColor; }
    const RGBColor& BackgroundColor() const { return mBackColor; }

    // ---- Fields, in order
    uint8_t mBorder = 0;
    uint8_t m3DFrame = 1;
    uint8_t mReadOnly = 0;
    uint8_t mReserved = 0;
    uint8_t mPassword = 0;
    uint8_t mStyled = 0;
    FontStructure mDefaultFont;
    RGBColor mDefaultTextColor{0, 0, 0};
    int32_t mLimit = 0;
    platform::appkit::SecretText mHiddenText;
    uint8_t mAcceptTabs = 0;
    AppearanceThemeStateSaver* mThemeState = nullptr;
    platform::carbon::TSMDocumentID mTSMDocument = nullptr;
    platform::carbon::TSMTERecHandle mTSMTERecord = nullptr;
    uint8_t mDocActive = 0;
    platform::carbon::TEHandle mText = nullptr;
    RGBColor mTextColor{0, 0, 0};
    RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    FontStructure mCurrentFont;
    EditControlDelegate* mEditDelegate = nullptr;

    // The encoding of the record's bytes: that of the font, Mac Roman when unknown.
    uint32_t RecordEncoding(const FontStructure& font) const;
    // Whether `added` more bytes over a text of `length` bytes pass the limit
    // (never for a limit of 0 or below).
    bool OverLimit(int64_t length, int64_t added) const { return mLimit > 0 && length + added > mLimit; }
    // Both SubPane visibility flags set.
    bool PaneVisible() const { return mVisible && mTabPanelVisible; }
    // Invalidates the bounds inset by 1 with a border, when visible.
    void InvalidateText();
    // The TSM document active exactly while the pane has the focus (its
    // record is active) and takes typing in the clear: not read-only, not
    // in password mode, where inline input would show or change the text.
    void UpdateInlineInput();

private:
    // Draws the pane into g, whose coordinates are the window's.
    void DrawInto(Graphics* g);
};

// The TSMTE callbacks of every pane (refCon: the pane). A nil pane raises
// NilObjectException.
void MyTSMTEPreUpdateProc(platform::carbon::TEHandle record, long refCon);
void MyTSMTEPostUpdateProc(platform::carbon::TEHandle record, long fixLength, long inputStart, long inputEnd,
                           long pinStart, long pinEnd, long refCon);
