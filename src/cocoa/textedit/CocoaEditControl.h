// The Cocoa edit pane: the EditControl that every factory of the edit
// controls builds. It sends the EditControl operations to its AppKit
// controller, in one of two modes fixed at construction:
// - text-field mode (single-line plain fields): the controller is the
//   class named "OXTextFieldController", made by its class method
//   "controllerWithFrame:withOwner:withOXDelegate:" (frame, the pane, the
//   delegate; an autoreleased OXTextControlController); without that class
//   no pane is built;
// - text-view mode (styled or multi-line fields): an OXEditControlController
//   whose scroll view holds an OXNSTextView.
// The styled-text run store of the pane (StyledTextDelegate) is a
// CocoaStyledText over the text view's storage in text-view mode, over a
// private empty string in text-field mode.
//
// The scroll and line queries answer 0 and their setters do nothing.
#pragma once

#include <memory>

#include "cocoa/textedit/OXTextControlController.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/editfield/EditControl.h"

struct CocoaEditControl final : EditControl {
    CocoaEditControl(SubPane* parent, int panelIndex, Rect bounds, EditControlDelegate* delegate, bool textField);
    ~CocoaEditControl() override;

    // Whether a controller was made (false: text-field mode without its controller class).
    bool HasController();

    string GetText(uint32_t encoding) override;
    string GetText() override;
    string GetTextStyle() override;
    void SetText(const string& text) override;
    void SetTextAndStyle(const string& text, const string& style) override;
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
    bool IsMultiline() override;
    void SetSelLength(int length) override;
    string GetSelText(uint32_t encoding) override;
    void SetSelText(const string& text) override;
    void setDelegate(EditControlDelegate* delegate) override;
    EditControlDelegate* getDelegate() override;
    bool IsReadOnly() override;
    void SetReadOnly(bool flag) override;
    void getFont(FontStructure& font) override;
    void setFont(const FontStructure& font) override;
    void setMultiline(bool flag) override;
    void setPasswordMode(bool flag) override;
    void setLimitText(long limit) override;
    void setAcceptTabs(bool flag) override;
    void setWrapWidth(int width) override;
    int getWrapWidth() override;
    void setTextColor(const RGBColor* color) override;
    void setBackgroundColor(const RGBColor* color) override;
    void setSelectionBold(bool flag) override;
    void setSelectionUnderline(bool flag) override;
    void setSelectionItalic(bool flag) override;
    void setSelectionOutline(bool flag) override;
    void setSelectionShadow(bool flag) override;
    void setSelectionCondensed(bool flag) override;
    void setSelectionExtended(bool flag) override;
    void setSelectionPlain(bool flag) override;
    void setSelectionTextFont(const string& name) override;
    void setSelectionTextSize(float size) override;
    void setSelectionTextColor(const RGBColor& color) override;
    int GetScrollRow() override { return 0; }
    void SetScrollRow(int) override {}
    int GetScrollPosX() override { return 0; }
    void SetScrollPosX(int) override {}
    int LineNumAtCharPos(int) override { return 0; }
    int CharPosAtLineNum(int) override { return 0; }
    int CharPosAtXY(int x, int y) override;
    int InsertionPosAtXY(int, int) override { return 0; }
    bool getSelectionBold() override;
    bool getSelectionUnderline() override;
    bool getSelectionItalic() override;
    bool getSelectionOutline() override;
    bool getSelectionShadow() override;
    bool getSelectionCondensed() override;
    bool getSelectionExtended() override;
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
    void SetAlignment(long alignment) override;
    void SetSelAlignment(long alignment) override;
    long GetSelAlignment() override;

    // ---- The styled-text store, passed to the CocoaStyledText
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
    long StyleRunCount() override;
    StyleRunData* GetStyleRun(long index) override;
    void InsertStyleRun(StyleRunData* run, long index) override;
    void AppendStyleRun(StyleRunData* run) override;
    void RemoveStyleRun(long index) override;
    RangeObject* MakeTextRangeForStyle(long index) override;
    long GetAlignmentRange(long start, long length) override;
    void SetAlignmentRange(long start, long length, long alignment) override;
    void FireTextChanged() override;

    bool loadFromFile(FolderItemImp* item) override;
    bool saveToFile(FolderItemImp* item, bool flag) override;
    RuntimeObject* getPrintingObject(RuntimeObject* graphics, long width) override;
    bool UpdateBounds(Rect* rect) override;

    OXTextControlController* controller();
    void AppendText(const string& text);
    void EditControlEnableMenuOptions(EditControl* pane);
    bool acceptTabs();
    void SetBorder(bool flag);
    void SetStyled(bool flag);
    void setHasVerticalScroller(bool flag);
    void setHasHorizontalScroller(bool flag);
    CocoaStyledText& StyledText() { return *mStyledText; }

private:
    FontStructure mFont;  // what getFont last read; setSelectionPlain applies it
    std::unique_ptr<CocoaStyledText> mStyledText;
};

// The factories the edit controls reach through EditPaneServices.
EditControl* newCocoaTextField(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                               bool border, FontStructure font);
EditControl* newCocoaEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                 bool border, FontStructure font, bool verticalScrollBar, bool styled,
                                 bool horizontalScrollBar);
