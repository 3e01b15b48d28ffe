// The edit pane over the portable text engine: an EditControl whose engine
// is its AtsuEdit base, with optional scroll bars (its own children), an
// edit-text frame, a focus ring and a grow box. It reports what the user
// does to its delegate once per action (TextChange, SelChange, Change on a
// commit), asks the delegate before each typed change (a delegate that
// makes the change itself, as a masked EditField does, answers true), and
// keeps secure event input on while a password pane holds the focus.
//
// No factory of the system builds it: newAtsuEditControl makes one.
// Geometry and input: AtsuEditControl.cpp; drawing: AtsuEditControlDraw.cpp;
// text, styles and the clipboard: AtsuEditControlText.cpp; files and
// printing: AtsuEditControlFiles.cpp.
#pragma once

#include <cstdint>

#include "controls/values/Scroller.h"
#include "platform/carbon/Drag.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyledFiles.h"
#include "textedit/editfield/EditControl.h"

class Graphics;

struct AtsuEditControl final : EditControl, AtsuEdit, ScrollerDelegate {
    AtsuEditControl(bool styled, EditControlDelegate* delegate, SubPane* parent, int panelIndex, const Rect& bounds,
                    bool border, const FontStructure& font, bool verticalScrollBar, bool horizontalScrollBar);
    ~AtsuEditControl() override;

    // The pane holding the keyboard focus, nil when none.
    static AtsuEditControl* FocusedPane() { return sFocused; }

    // ---- Geometry
    // The bounds inside the frame, less the scroll bars unless withScrollBars.
    void GetContentRect(Rect* r, bool withScrollBars);
    void InvalidateContent();
    bool UpdateBounds(Rect* r) override;
    bool OpaqueBounds(Rect* r) override;
    void* GetOwningWindow() override;
    void MovePane(const Rect& bounds, bool redraw) override;

    // ---- SubPane
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    void Activate() override;
    void Deactivate() override;
    void GetCopyTypes(SimpleVector<unsigned long>& types) override;
    void GetPasteTypes(SimpleVector<unsigned long>& types) override;
    void HideDragHilite() override;
    void ShowDragHilite() override;
    void LostFocus() override;
    void GainedFocus() override;
    SubPane* PublicFocusPane() override;
    bool HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    bool HandleUnicodeInput(long ch, long keyCode, short modifiers) override;
    void TabbedInto() override;
    int HandleAction(int code) override;
    void FocusIdle() override;
    bool ChangeCursor(int x, int y) override;
    void EnableMenuOptions() override;
    bool HandleMenuCommand(int command) override;
    bool HandleRuntimeMenuCommand(RunMenuItem* item) override;
    void Close() override;
    void EnablePane(bool enable, bool redraw) override;
    void DrawIntoOffscreen(Graphics* g, long x, long y) override;
    SubPane* FindDropRecipient(int x, int y, DragItemObject* item) override;
    void HandleDragLeave(DragItemObject* item) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    bool LowLevelTrackingHandler(int x, int y, short& result) override;
    bool LowLevelReceiveHandler(int x, int y, short& result) override;
    int32_t ScrapCopy(void* scrap) override;
    int32_t ScrapPaste(void* scrap) override;

    // ---- EditControl: text
    string GetText(uint32_t encoding) override;
    long GetTextLength() override;
    string GetTextStyle() override;
    void SetText(const string& text) override;
    void SetTextAndStyle(const string& text, const string& style) override;
    void SetTextData(const char* bytes, long length);
    void SetTextAndStyleData(const char* text, long textLength, const char* style, long styleLength,
                             uint32_t encoding);

    // ---- Selection and clipboard
    void SetSelection(long start, long end) override;
    bool HasSelection() override;
    void EditCut() override;
    void EditCopy() override;
    void EditPaste() override;
    void EditClear() override;
    int GetSelStart() override;
    void SetSelStart(int start) override;
    int GetSelEnd() override;
    int GetSelLength() override;
    void SetSelLength(int length) override;
    string GetSelText(uint32_t encoding) override;
    void SetSelText(const string& text) override;

    // ---- Configuration
    void setDelegate(EditControlDelegate* delegate) override { mEditDelegate = delegate; }
    EditControlDelegate* getDelegate() override { return mEditDelegate; }
    bool IsReadOnly() override { return mReadOnly; }
    void SetReadOnly(bool flag) override { mReadOnly = flag; }
    void getFont(FontStructure& font) override { font = mFont; }
    void setFont(const FontStructure& font) override;
    void setMultiline(bool flag) override;
    void setPasswordMode(bool flag) override;
    void setLimitText(long limit) override;
    void setAcceptTabs(bool flag) override { mAcceptTabs = flag; }
    void setWrapWidth(int width) override { SetWrapWidth(static_cast<int16_t>(width)); }
    int getWrapWidth() override { return 0; }
    void setTextColor(const RGBColor* color) override;
    void setBackgroundColor(const RGBColor* color) override;

    // ---- Selection styles
    void setSelectionBold(bool flag) override { SetSelectionBoolAttribute(kBold, flag); }
    void setSelectionUnderline(bool flag) override { SetSelectionBoolAttribute(kUnderline, flag); }
    void setSelectionItalic(bool flag) override { SetSelectionBoolAttribute(kItalic, flag); }
    void setSelectionOutline(bool) override {}
    void setSelectionShadow(bool) override {}
    void setSelectionCondensed(bool flag) override { SetSelectionBoolAttribute(kCondensed, flag); }
    void setSelectionExtended(bool flag) override { SetSelectionBoolAttribute(kExtended, flag); }
    void setSelectionPlain(bool flag) override;
    void setSelectionTextFont(const string& name) override;
    void setSelectionTextSize(float size) override;
    void setSelectionTextColor(const RGBColor& color) override;
    bool getSelectionBold() override { return GetSelectionBoolAttribute(kBold); }
    bool getSelectionUnderline() override { return GetSelectionBoolAttribute(kUnderline); }
    bool getSelectionItalic() override { return GetSelectionBoolAttribute(kItalic); }
    bool getSelectionOutline() override { return false; }
    bool getSelectionShadow() override { return false; }
    bool getSelectionCondensed() override { return GetSelectionBoolAttribute(kCondensed); }
    bool getSelectionExtended() override { return GetSelectionBoolAttribute(kExtended); }
    bool getSelectionPlain() override;
    string getSelectionTextFont() override;
    float getSelectionTextSize() override;
    void getSelectionTextColor(RGBColor* color) override;
    void toggleSelectionBold() override { setSelectionBold(!getSelectionBold()); }
    void toggleSelectionUnderline() override { setSelectionUnderline(!getSelectionUnderline()); }
    void toggleSelectionItalic() override { setSelectionItalic(!getSelectionItalic()); }
    void toggleSelectionShadow() override { setSelectionShadow(!getSelectionShadow()); }
    void toggleSelectionOutline() override { setSelectionOutline(!getSelectionOutline()); }
    void toggleSelectionCondensed() override { setSelectionCondensed(!getSelectionCondensed()); }
    void toggleSelectionExtended() override { setSelectionExtended(!getSelectionExtended()); }

    // ---- Scrolling and hit testing
    int GetScrollRow() override { return GetTopVisibleRow(); }
    void SetScrollRow(int row) override;
    int GetScrollPosX() override { return mScrollH; }
    void SetScrollPosX(int x) override;
    int LineNumAtCharPos(int pos) override;
    int CharPosAtLineNum(int line) override;
    int CharPosAtXY(int x, int y) override;
    int InsertionPosAtXY(int x, int y) override;

    // ---- Alignment
    void SetAlignment(long alignment) override;
    void SetSelAlignment(long alignment) override;
    long GetSelAlignment() override;

    // ---- The styled-text store
    void SetBoldRange(long start, long length, bool value) override;
    void SetItalicRange(long start, long length, bool value) override;
    void SetUnderlineRange(long start, long length, bool value) override;
    void SetFontRange(long start, long length, const string& name) override;
    void SetSizeRange(long start, long length, float size) override;
    void SetColorRange(long start, long length, unsigned long color) override;
    bool GetBoldRange(long start, long length, bool* mixed) override;
    bool GetItalicRange(long start, long length, bool* mixed) override;
    bool GetUnderlineRange(long start, long length, bool* mixed) override;
    string GetFontRange(long start, long length, bool* mixed) override;
    float GetSizeRange(long start, long length, bool* mixed) override;
    unsigned long GetColorRange(long start, long length, bool* mixed) override;
    long StyleRunCount() override { return GetStyleCount(); }
    StyleRunData* GetStyleRun(long index) override;
    void InsertStyleRun(StyleRunData* run, long index) override;
    void AppendStyleRun(StyleRunData* run) override;
    void RemoveStyleRun(long index) override;
    RangeObject* MakeTextRangeForStyle(long index) override;
    long GetAlignmentRange(long start, long length) override;
    void SetAlignmentRange(long start, long length, long alignment) override;
    void FireTextChanged() override { TextChange(); }

    // ---- Files and printing
    bool loadFromFile(FolderItemImp* item) override;
    bool saveToFile(FolderItemImp* item, bool flag) override;
    RuntimeObject* getPrintingObject(RuntimeObject* graphics, long width) override;

    // ---- ScrollerDelegate
    void ScrollerValueChanged(Scroller* scroller, long oldValue, long newValue) override;

    // ---- The engine's virtual operations
    bool HandleUnicodeInput(atsui::UniChar character, int keyCode, int modifiers) override;
    bool IsChangeAllowed(uint32_t start, uint32_t length, uint32_t position, const string& text,
                         bool selectInserted) override;
    AtsuPoint PortToGlobal(AtsuPoint point) override;
    bool IsContextualMenuClick() override { return mContextualClick; }
    bool IsPortComposited() override { return true; }

    // ---- Change notification
    bool TextChanged();
    void TextChange();
    void SelChange();
    void FireChangeEvents();
    void CommitChange();

    // One Unicode character from a key event or the input method.
    bool ProcessUnicodeInput(unsigned short ch, int keyCode, unsigned long modifiers);
    void AdjustScrollbar();
    void UpdateFocusRing();
    void UpdateTextColor();
    void EnableSecureInput();
    void DisableSecureInput();
    // Draws the pane into g: on screen clipped to the visible bounds,
    // offscreen whole.
    void RedrawCore(Graphics* g, bool offscreen);

    // ---- Fields
    EditControlDelegate* mEditDelegate = nullptr;
    uint8_t mAcceptTabs = 0;
    RGBColor mTextColor{0, 0, 0};
    uint8_t mSelectAllOnTab = 1;
    FontStructure mFont;
    uint8_t mFocusRingShown = 0;
    uint8_t mBorder = 0;
    uint8_t mStyled = 1;
    uint8_t mMouseTakenByDelegate = 0;
    int16_t mClickV = -32768, mClickH = -32768;
    int32_t mAlignment = 0;
    Scroller* mVScroller = nullptr;
    int32_t mVScale = 1;
    int32_t mAdjusting = 0;
    uint8_t mScrollBarsDirty = 1;
    int32_t mPositionToReveal = -1;
    Scroller* mHScroller = nullptr;
    uint32_t mSeenTextChangeCount = 0;
    uint32_t mSeenSelChangeCount = 0;
    uint8_t mChangedSinceCommit = 0;
    int32_t mSeenScrollH = 0, mSeenScrollV = 0;

private:
    // Draws the engine into the pane's own Graphics at once (after an action).
    void RedrawNow(bool clip);
    // The engine range of a style operation: the given one when styled, the whole text otherwise.
    std::pair<int32_t, int32_t> StyleRange(int32_t start, int32_t end) const;
    std::pair<int32_t, int32_t> SelectionRange() const;
    void SetSelectionBoolAttribute(int attribute, bool on);
    bool GetSelectionBoolAttribute(int attribute);
    void StylesChanged();
    float ThemeSizeFor(float size);
    void ReplaceAll(const std::function<void()>& insert);

    static inline AtsuEditControl* sFocused = nullptr;
    bool mContextualClick = false;
    uint8_t mSecureInputHeld = 0;  // this pane turned secure event input on
};

// Makes the pane (owned by its parent like every pane); bounds in window coordinates.
AtsuEditControl* newAtsuEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                    bool border, FontStructure font, bool verticalScrollBar, bool styled,
                                    bool horizontalScrollBar);

// One Unicode character event of the pumped event queue for the focused
// pane; false when no pane of this kind holds the focus.
bool HandlePumpedUnicodeEvent(unsigned short ch, int keyCode, unsigned long modifiers);
