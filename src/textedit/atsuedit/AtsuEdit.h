// The portable multi-paragraph text engine: the text as a vector of
// paragraphs (never empty; each but the last ends with its CR or LF), the
// selection and caret, the text limit, read-only and password modes, the
// scroll position and the style runs (which are the paragraphs' runs).
// Offsets are UTF-16 units into the whole text and are mapped by walking
// the paragraphs (ParaIterator); an edit touches only the paragraphs it
// spans. No factory builds it; its edit pane is AtsuEditControl.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/appleevents/AEDataModel.h"
#include "platform/carbon/Drag.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/TextServices.h"
#include "text/String.h"
#include "textedit/atsuedit/AtsuHelpers.h"
#include "textedit/atsuedit/AtsuPara.h"

struct RuntimeObject;

struct AtsuRect {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const AtsuRect&) const = default;
};

// A cursor over the paragraphs: paragraph i holds offsets [start, end); an
// offset just after a terminator belongs to the next paragraph.
class ParaIterator {
public:
    explicit ParaIterator(std::vector<AtsuPara*>& paragraphs);
    void TrackPixels(int top);
    void TrackLines();
    bool Advance();
    void Reload();
    bool FindCharPos(uint32_t offset);
    bool FindLine(int32_t line);
    bool FindPixel(int y);

    size_t mIndex = 0;
    uint32_t mStart = 0, mEnd = 0;
    int mTop = 0, mBottom = 0;
    int32_t mFirstLine = 0, mEndLine = 0;
    bool mTrackingPixels = false, mTrackingLines = false;
    AtsuPara* Para() const { return (*mParagraphs)[mIndex]; }

private:
    std::vector<AtsuPara*>* mParagraphs;
};

class AtsuEdit {
public:
    enum IntAttribute { kSize = 0 };
    enum BoolAttribute { kBold = 0, kItalic = 1, kUnderline = 2, kCondensed = 3, kExtended = 4 };
    enum BoolValue { kOn = 0, kOff = 1, kMixed = 2 };
    enum Alignment { kLeft = 0, kRight = 1, kCentre = 2 };
    static constexpr int16_t kWrapToBounds = 0;
    static constexpr int16_t kNoWrap = 32767;

    AtsuEdit();
    virtual ~AtsuEdit();
    AtsuEdit(const AtsuEdit&) = delete;
    AtsuEdit& operator=(const AtsuEdit&) = delete;

    // Types one UTF-16 unit; false only when read-only.
    virtual bool HandleUnicodeInput(atsui::UniChar character, int keyCode, int modifiers);
    virtual bool IsChangeAllowed(uint32_t start, uint32_t length, uint32_t position, const string& text, bool flag);
    virtual void* GetOwningWindow() { return nullptr; }
    // A point of the port in global coordinates (the pane knows its window).
    virtual AtsuPoint PortToGlobal(AtsuPoint point) { return point; }
    // Whether the click being handled opens a contextual menu.
    virtual bool IsContextualMenuClick() { return false; }
    // Whether the port belongs to a composited window (drawing waits for the
    // window's next update).
    virtual bool IsPortComposited() { return false; }

    // The engine of a token (drags and input-method events carry tokens).
    static AtsuEdit* EngineOfToken(uint32_t token);
    uint32_t Token() const { return mToken; }

    void CopyParagraphs(const std::vector<AtsuPara*>& paragraphs);

    // Text.
    uint32_t GetTextLength() const;
    // New buffers the caller frees (delete[]); null and 0 when empty.
    void GetUnicodeText(uint32_t start, uint32_t length, atsui::UniChar** text, uint32_t* outLength) const;
    void GetAsciiText(uint32_t start, uint32_t length, char** text, uint32_t* outLength) const;
    string GetTextString(uint32_t start, int32_t end, uint32_t encoding) const;
    static void ConvertUnicodeToEncoding(const atsui::UniChar* units, uint32_t count, char** text,
                                         uint32_t* outLength, uint32_t encoding);
    string RawInputDataToString(const char* bytes, long length) const;

    // Editing.
    void InsertUnicodeText(const atsui::UniChar* units, uint32_t count);
    void InsertString(const string& text);
    void InsertText(const char* bytes, long length);
    void DeleteText(uint32_t start, uint32_t count);
    void ReplaceText(uint32_t start, uint32_t length, const string& text);
    void SetMaxLength(int32_t limit);

    // Selection.
    void SetSelection(uint32_t start, uint32_t end);
    void NoteSelectionChanged();
    uint32_t FindWordStart(uint32_t offset);
    uint32_t FindWordEnd(uint32_t offset);
    void UpdateSelTextEncoding();

    // State.
    void Activate();
    void Deactivate();
    void SetFocus(bool focused);
    void SetPasswordMode(bool on) { mPasswordMode = on; }

    // Styles.
    atsui::OSStatus GetRunStyle(uint32_t offset, atsui::ATSUStyle* style, uint32_t* runStart, uint32_t* runLength,
                                bool preferPrevious);
    int ApplyStyleChange(const StyleSetter* setter, int32_t start, int32_t end);
    void SetTextColor(const atsui::RGBColor& color, int32_t start, int32_t end);
    void SetFont(int16_t fontNumber, int32_t start, int32_t end);
    void SetFont(const string& name, int32_t start, int32_t end);
    void SetIntAttribute(int attribute, int32_t value, int32_t start, int32_t end);
    void SetBoolAttribute(int attribute, int value, int32_t start, int32_t end);
    string GetFont(int32_t start, int32_t end);
    int32_t GetIntAttribute(int attribute, int32_t start, int32_t end);
    int GetBoolAttribute(int attribute, int32_t start, int32_t end);
    void GetTextColor(atsui::RGBColor* color, int32_t start, int32_t end);
    long GetStyleCount();
    RuntimeObject* GetStyleRun(long index);
    RuntimeObject* MakeTextRangeForStyle(long index);
    void RemoveStyleRun(long index);
    void InsertStyleRun(RuntimeObject* run, long index);
    // The name of a font ID (its full name, best record).
    static string FontNameOf(atsui::ATSUFontID font);

    // Keys and mouse (AtsuEditInput.cpp); modifiers are the Carbon bits
    // command 0x100, shift 0x200, option 0x800; points are relative to the
    // text area.
    bool HandleKey(int charCode, int keyCode, int modifiers);
    bool HandleClick(int x, int y, int modifiers);
    bool HandleDrag(int x, int y, int modifiers);
    void MoveSelectionTo(uint32_t offset, bool leadingEdge, bool extend);

    // Scrap and drag data (AtsuEditScrap.cpp). Handles are new and the
    // caller's; end -1 is the text end.
    using ScrapSource = std::function<const std::string*(uint32_t flavor)>;
    static bool LoadFlattenStyleRunFuncs();
    platform::carbon::Handle GetUStyl(uint32_t start, uint32_t length);
    platform::carbon::Handle GetTEStyl(uint32_t start, uint32_t length);
    void ApplyUStyl(const void* data, size_t size, uint32_t start, int32_t end);
    void ApplyTEStyl(const void* data, size_t size, uint32_t start, int32_t end);
    bool DoPaste(bool withStyles, const ScrapSource& scrap);
    bool DoPaste(bool withStyles);  // from the current scrap
    bool CouldDrag(uint32_t offset);
    // Port coordinates.
    bool HandleDragTrack(int x, int y, platform::carbon::DragRef drag);
    bool HandleDragDrop(int x, int y, platform::carbon::DragRef drag, bool withStyles);
    void CancelDragDrop();

    // The whole text with its 'styl' scrap (starts in bytes of the text in
    // its encoding; 0xFFFF: the selection's encoding), and the selection to
    // the current scrap as 'utxt', 'TEXT' and, styled, 'ustl' and 'styl'
    // (-9874 and the scrap untouched without a selection). AtsuEditTransfer.cpp.
    void SetTextAndStyleData(const char* text, long textLength, const char* style, long styleLength,
                             uint32_t encoding);
    string GetTextStyle(uint32_t fontEncoding);
    int CopySelection(bool styled);

    // Inline input (AtsuInlineInput.cpp): the 'tsvc' handlers, installed
    // once per process by the first focused engine.
    static void InstallTSMHandlers();
    static void UninstallTSMHandlers();
    platform::appleevents::OSErr HandleTSMUpdate(const platform::appleevents::AppleEvent* event,
                                                 platform::appleevents::AppleEvent* reply);
    platform::appleevents::OSErr HandleTSMOffset2Pos(const platform::appleevents::AppleEvent* event,
                                                     platform::appleevents::AppleEvent* reply);
    platform::appleevents::OSErr HandleTSMPos2Offset(const platform::appleevents::AppleEvent* event,
                                                     platform::appleevents::AppleEvent* reply);
    platform::appleevents::OSErr HandleTSMGetSelectedText(const platform::appleevents::AppleEvent* event,
                                                          platform::appleevents::AppleEvent* reply);
    platform::appleevents::OSErr HandleUnicodeNotFromIM(const platform::appleevents::AppleEvent* event,
                                                        platform::appleevents::AppleEvent* reply);
    void DrawTSMHilite();
    // The stored highlight ranges (whole records of the last update's array).
    std::vector<platform::carbon::TextRange> InlineRanges() const;

    // Layout and mapping.
    void AdjustMargins();
    void SetBounds(const AtsuRect& rect);
    void SetWrapWidth(int16_t width);
    void SetAlignment(int alignment, int32_t start, int32_t end);
    int GetAlignment(int32_t start, int32_t end);
    void RecalculateLineBreaks();
    void TempSwitchToPasswordChars();
    void TempUnswitchPasswordChars();
    int32_t GetLineCount();
    uint32_t GetCharPosAtLineNum(int32_t line);
    int32_t GetLineNumAtCharPos(uint32_t offset);
    AtsuPoint GetLineOrigin(int32_t line);
    atsui::OSStatus OffsetToPosition(uint32_t offset, atsui::ATSUCaret* mainCaret, atsui::ATSUCaret* secondCaret,
                                     bool isLeading, bool* isSplit);
    void GetCharXY(uint32_t offset, int* x, int* y);
    AtsuPoint GetPointAtCharPos(uint32_t offset, atsui::Fixed* ascent, atsui::Fixed* descent);
    uint32_t CharPosAtXY(int x, int y, bool* leadingEdge);
    std::unique_ptr<atsui::HighlightRegion> GetSelectionRegion();

    // Scrolling.
    void SetScrollPosition(int32_t position, bool horizontal);
    int32_t GetMaxScrollPosition(bool horizontal);
    void SetTopVisibleRow(int32_t line);
    int32_t GetTopVisibleRow();
    void MakeCharPosVisible(uint32_t offset);
    void UpdateIdealCaretPos();

    // Drawing into the port (a Cairo context of width × height pixels).
    void SetPort(cairo_t* port, int width, int height);
    void Draw();
    void DrawBlock(uint32_t* endOut);
    void DrawCaret(uint32_t offset);
    void Idle(uint32_t now, uint32_t caretTime);

    // Fields (the pane and tests read them).
    cairo_t* mPort = nullptr;
    int mPortWidth = 0, mPortHeight = 0;
    AtsuRect mBounds{0, 0, 100, 100};
    bool mActive = false, mFocused = false, mEnabled = true;
    cairo_t* mCGContext = nullptr;
    atsui::RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    atsui::RGBColor mHiliteColor{0xB5B5, 0xD5D5, 0xFFFF};
    bool mPasswordMode = false;
    bool mReadOnly = false;
    bool mMargins = true, mFrame = false, mMultiline = true;
    uint32_t mTextLimit = 0;
    int16_t mWrapWidth = kNoWrap;
    std::vector<AtsuPara*> mParagraphs;
    uint32_t mTextEncoding = 0;
    uint32_t mSelTextEncoding = 0;
    int32_t mScrollH = 0, mScrollV = 0;
    uint32_t mSelStart = 0, mSelEnd = 0;
    bool mActiveAtStart = false;
    uint32_t mLastBlink = 0;
    bool mCaretShown = false;
    uint32_t mLastClick = 0;
    int32_t mClickCount = 0;
    atsui::ATSUStyle mTypingStyle = nullptr;
    uint32_t mTextChangeCount = 0, mSelChangeCount = 0;
    int16_t mIdealCaretX = 0;
    int32_t mDragCaret = -1;
    bool mTempSwitchedPwd = false;
    // Inline input: the document, the active input area and the copy of
    // the last update's highlight range array ('tray' bytes).
    void* mTSMDocument = nullptr;
    int32_t mInlineHoleStart = -1, mInlineHoleLength = 0, mInlineCaret = -1;
    std::vector<uint8_t> mInlineRanges;
    bool mInlineActive = false;
    int32_t mInvalidations = 0;  // whole-area invalidations asked for

private:
    void DisposeTypingStyle();
    void CreateTSMDocument();
    void DisposeTSMDocument();
    static uint32_t RegisterToken(AtsuEdit* edit);
    static void UnregisterToken(uint32_t token);
    uint32_t mToken = 0;
    // Input helpers (AtsuEditInput.cpp).
    uint32_t MovingEnd() const;
    void AfterTyping();
    bool OverTextLimit(uint32_t added) const;
    bool HandleDeleteKey(bool forward, bool byWord);
    uint32_t ArrowTarget(int keyCode, int modifiers, uint32_t from);
    void HandleArrowKey(int keyCode, int modifiers);
    // Scrap helpers (AtsuEditScrap.cpp).
    template <typename Visit>
    void ListRangeRuns(uint32_t start, uint32_t length, Visit visit);
    void StartSelectionDrag();
    bool IsOwnDrag(platform::carbon::DragRef drag) const;
    // Style getters and font setters share these (AtsuEditStyles.cpp).
    enum class EncodingScope { kNone, kSelection, kWholeText };
    std::pair<uint32_t, uint32_t> ClampRange(int32_t start, int32_t end) const;
    EncodingScope FontChangeScope(int32_t start, int32_t end) const;
    void SetFontEncoding(EncodingScope scope, uint32_t encoding);
    bool TypingStyleAnswers(uint32_t start, uint32_t end) const;
    template <typename Visit>
    void WalkRangeRuns(uint32_t start, uint32_t end, Visit visit);
};

// The process's installer of the inline-input handlers: records a handler
// already installed for the event, then installs this one with refCon 0.
platform::appleevents::OSErr InstallAEHandler(unsigned long eventClass, unsigned long eventID,
                                              platform::appleevents::OSErr (*handler)(const platform::appleevents::AEDesc*,
                                                                                      platform::appleevents::AEDesc*, long));
// Answers a 'tsvc' event for the engine its document refCon (a token) names.
platform::appleevents::OSErr HandleTSMEvent(const platform::appleevents::AppleEvent* event,
                                            platform::appleevents::AppleEvent* reply, unsigned long refCon);
