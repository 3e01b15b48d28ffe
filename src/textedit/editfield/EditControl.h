// The edit pane interface: every editable text area of the system is an
// EditControl (the EditField, the listbox's cell editor, the text part of
// a combo box, the TextField and TextArea objects). The pane reports what
// the user does through EditControlDelegate, which the language side
// implements (RuntimeEditRouter for the EditField). The platform layer
// builds the panes (EditPaneServices.h); the factories here choose the kind.
//
// Positions and lengths count characters of the pane's text (UTF-16 units
// for the platform panes); a selection is a start and a length, and
// SetSelection takes a start and an end.
#pragma once

#include <cstdint>

#include "controls/DataAware.h"
#include "core/util/FontStructure.h"
#include "text/String.h"
#include "textedit/StyledTextDelegate.h"
#include "graphics/context/QuickDrawTypes.h"
#include "windows/panes/SubPane.h"

struct EditControl;
struct RunMenuItem;
class FolderItemImp;

// The text encoding label of UTF-8, which the text getters take.
constexpr uint32_t kEditEncodingUTF8 = 0x08000100;

// What an edit pane tells the language side; every operation takes the pane
// first. The defaults are the interface's own behaviour.
class EditControlDelegate {
public:
    virtual ~EditControlDelegate() = default;
    // A pane to report as the public focus pane instead of the edit pane; nil: the edit pane.
    virtual SubPane* EditControlPublicFocusPane() { return nullptr; }
    // Before a change: deleteLength characters at start go and text is put
    // at insertPosition. True: the delegate applied the change itself and
    // the pane must not.
    virtual bool EditControlTextChanging(EditControl*, long start, long deleteLength, long insertPosition,
                                         const string& text, bool selectInserted)
    {
        return false;
    }
    virtual void EditControlTextChange(EditControl*) {}
    // A run of typed changes was committed (focus left after changes).
    virtual void EditControlChange(EditControl*) {}
    virtual void EditControlSelChange(EditControl*) {}
    virtual bool EditControlTabbedInto(EditControl*) { return false; }
    virtual void EditControlGainedFocus(EditControl*) {}
    virtual void EditControlLostFocus(EditControl*) {}
    // Each key press before the pane handles it; true consumes it.
    virtual bool EditControlHandleKeyPress(EditControl*, unsigned char charCode, unsigned char keyCode,
                                           short modifiers)
    {
        return false;
    }
    // The string form: the first byte of the key in Mac Roman to the character form.
    virtual bool EditControlHandleKeyPress(EditControl* pane, const string& key, unsigned char keyCode,
                                           short modifiers);
    virtual bool EditControlHandleCmdKeyPress(EditControl*, unsigned char charCode, unsigned char keyCode,
                                              short modifiers)
    {
        return false;
    }
    virtual void EditControlEnableMenuOptions(EditControl*) {}
    virtual bool EditControlHandleMenuCommand(EditControl*, int command) { return false; }
    virtual bool EditControlHandleRuntimeMenuCommand(EditControl*, RunMenuItem*) { return false; }
    // 52 focus gained, 53 focus lost.
    virtual int EditControlHandleAction(EditControl*, int action) { return 0; }
    // In pane coordinates; true asks for the mouse-up at once.
    virtual bool EditControlHandleMouseDown(EditControl*, int x, int y) { return false; }
    virtual bool EditControlHandleMouseUp(EditControl*, int x, int y) { return false; }
};

struct EditControl : SubPane, DataAwareClass, StyledTextDelegate {
    EditControl(SubPane* parent, int panelIndex, Rect bounds);
    // Leaves the binding first.
    ~EditControl() override;

    // ---- Text (1-7)
    virtual string GetText(uint32_t encoding) = 0;
    // Also the styled-text store's text.
    string GetText() override { return GetText(kEditEncodingUTF8); }
    // Characters of GetText(), not bytes.
    virtual long GetTextLength();
    virtual string GetTextStyle() = 0;
    // The grey hint of an empty pane; nothing here.
    virtual void SetCueText(const string&) {}
    virtual void SetText(const string& text) = 0;
    virtual void SetTextAndStyle(const string& text, const string& style) = 0;

    // ---- Selection and clipboard (8-21)
    virtual void SetSelection(long start, long end) = 0;
    virtual bool HasSelection() = 0;
    virtual void EditCut() = 0;
    virtual void EditCopy() = 0;
    virtual void EditPaste() = 0;
    virtual void EditClear() = 0;
    virtual int GetSelStart() = 0;
    // Moves the start, keeping the length.
    virtual void SetSelStart(int start) = 0;
    virtual int GetSelEnd() = 0;
    virtual int GetSelLength() = 0;
    virtual bool IsMultiline() { return mMultiline; }
    // Keeps the start.
    virtual void SetSelLength(int length) = 0;
    virtual string GetSelText(uint32_t encoding) = 0;
    virtual void SetSelText(const string& text) = 0;

    // ---- Configuration (22-36)
    virtual void setDelegate(EditControlDelegate* delegate) = 0;
    virtual EditControlDelegate* getDelegate() = 0;
    virtual bool IsReadOnly() = 0;
    virtual void SetReadOnly(bool flag) = 0;
    // The font of the selection.
    virtual void getFont(FontStructure& font) = 0;
    // The font of the whole text.
    virtual void setFont(const FontStructure& font) = 0;
    virtual void setMultiline(bool flag) { mMultiline = flag; }
    virtual void setPasswordMode(bool flag) = 0;
    // The most characters the text may hold; 0 for no limit.
    virtual void setLimitText(long limit) = 0;
    virtual void setAcceptTabs(bool flag) = 0;
    virtual void setWrapWidth(int width) = 0;
    virtual int getWrapWidth() = 0;
    virtual void HideSelection(bool) {}
    virtual void setTextColor(const RGBColor* color) = 0;
    virtual void setBackgroundColor(const RGBColor* color) = 0;

    // ---- Styles of the selection (37-47)
    virtual void setSelectionBold(bool flag) = 0;
    virtual void setSelectionUnderline(bool flag) = 0;
    virtual void setSelectionItalic(bool flag) = 0;
    virtual void setSelectionOutline(bool flag) = 0;
    virtual void setSelectionShadow(bool flag) = 0;
    virtual void setSelectionCondensed(bool flag) = 0;
    virtual void setSelectionExtended(bool flag) = 0;
    virtual void setSelectionPlain(bool flag) = 0;
    virtual void setSelectionTextFont(const string& name) = 0;
    virtual void setSelectionTextSize(float size) = 0;
    virtual void setSelectionTextColor(const RGBColor& color) = 0;

    // ---- Scrolling and hit testing (48-55): 0 and nothing here
    virtual int GetScrollRow() { return 0; }
    virtual void SetScrollRow(int) {}
    virtual int GetScrollPosX() { return 0; }
    virtual void SetScrollPosX(int) {}
    virtual int LineNumAtCharPos(int) { return 0; }
    virtual int CharPosAtLineNum(int) { return 0; }
    virtual int CharPosAtXY(int, int) { return 0; }
    virtual int InsertionPosAtXY(int, int) { return 0; }

    // ---- Reading the selection's styles (56-73)
    virtual bool getSelectionBold() = 0;
    virtual bool getSelectionUnderline() = 0;
    virtual bool getSelectionItalic() = 0;
    virtual bool getSelectionOutline() = 0;
    virtual bool getSelectionShadow() = 0;
    virtual bool getSelectionCondensed() = 0;
    virtual bool getSelectionExtended() = 0;
    virtual bool getSelectionPlain() = 0;
    virtual string getSelectionTextFont() = 0;
    virtual float getSelectionTextSize() = 0;
    virtual void getSelectionTextColor(RGBColor* color) = 0;
    virtual void toggleSelectionBold() = 0;
    virtual void toggleSelectionUnderline() = 0;
    virtual void toggleSelectionItalic() = 0;
    virtual void toggleSelectionShadow() = 0;
    virtual void toggleSelectionOutline() = 0;
    virtual void toggleSelectionCondensed() = 0;
    virtual void toggleSelectionExtended() = 0;

    // ---- Alignment (74-76): 0 default, 1 left, 2 centre, 3 right
    virtual void SetAlignment(long) {}
    virtual void SetSelAlignment(long) {}
    virtual long GetSelAlignment() { return 0; }

    // ---- The styled-text store (77-96): nothing and neutral answers here
    void SetBoldRange(long, long, bool) override {}
    void SetItalicRange(long, long, bool) override {}
    void SetUnderlineRange(long, long, bool) override {}
    void SetFontRange(long, long, const string&) override {}
    void SetSizeRange(long, long, float) override {}
    void SetColorRange(long, long, unsigned long) override {}
    bool GetBoldRange(long, long, bool*) override { return false; }
    bool GetItalicRange(long, long, bool*) override { return false; }
    bool GetUnderlineRange(long, long, bool*) override { return false; }
    string GetFontRange(long, long, bool*) override { return string(""); }
    float GetSizeRange(long, long, bool*) override { return 0; }
    unsigned long GetColorRange(long, long, bool*) override { return 0; }
    long StyleRunCount() override { return 0; }
    StyleRunData* GetStyleRun(long) override { return nullptr; }
    void InsertStyleRun(StyleRunData*, long) override {}
    void AppendStyleRun(StyleRunData*) override {}
    void RemoveStyleRun(long) override {}
    RangeObject* MakeTextRangeForStyle(long) override { return nullptr; }
    long GetAlignmentRange(long, long) override { return 0; }
    void SetAlignmentRange(long, long, long) override {}

    // ---- Files and printing (97-99)
    virtual bool loadFromFile(FolderItemImp* item) = 0;
    virtual bool saveToFile(FolderItemImp* item, bool flag) = 0;
    // A StyledTextPrinter for the text (one reference), nil when none.
    virtual RuntimeObject* getPrintingObject(RuntimeObject* graphics, long width) = 0;

    // ---- Binding (100, 101): to the data control named by the data-source name, as an edit field
    void InitializeBinding() override;
    void RemoveBinding() override;

    // ---- SubPane
    // Refused while the no-focus flag is set, when disabled or not truly visible.
    bool AcceptFocus() override;
    // Detaches the owner's StyledText from the pane first.
    void Close() override;

    uint8_t mFocusRing = 1;    // whether the pane draws the focus ring (the EditField's UseFocusRing)
    int32_t mNoFocus = 0;      // while not 0 the pane refuses the focus
    RuntimeObject* mOwner = nullptr;  // the language object, not held
    uint8_t mMultiline = 0;
};

// The edit-control step of the shut-down sequence: nothing to do here.
void editControlShellShutdown();

// The four factories: each builds the platform's pane (nil when the platform
// layer has none). The bounds are in window coordinates.
EditControl* newEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool border,
                            FontStructure font);
EditControl* newStyledEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                  bool border, FontStructure font);
EditControl* newMultiLineEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                     bool border, FontStructure font, bool verticalScrollBar,
                                     bool horizontalScrollBar);
EditControl* newMultiLineStyledEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex,
                                           Rect bounds, bool border, FontStructure font, bool verticalScrollBar,
                                           bool horizontalScrollBar);
