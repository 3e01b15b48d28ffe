// CustomComboBox: a combo-box pane the library draws and drives itself, for
// a platform without a native combo box. An edit pane holds the text, a
// bevel button at the right is the arrow, and the rows live in a listbox
// pane in a window of its own (the internal window type 7) that opens below
// the control, or above it when the screen has no room below. It is a
// ComboBox pane, so the ComboBox class drives it unchanged; no factory of
// this system builds it.
//
// Typing completes the text with the first row, in list order, that begins
// with it as InStr compares (ignoring case), the rest of the row selected;
// Backspace suppresses the next completion. Down opens the list; in the
// list Escape closes it, Return and Tab pick the row. Changes the pane
// makes itself run under the text-update flag, so they raise neither Change
// nor a second completion; the busy flag keeps the GotFocus and LostFocus
// events quiet while the pane moves the focus between its parts.
//
// Files: CustomComboBox.cpp (construction, layout, rows and text, drawing,
// close), CustomComboBoxList.cpp (the list window: opening, closing, its
// keys and selection), CustomComboBoxInput.cpp (keys in the edit field,
// completion, focus, clicks and the arrow).
#pragma once

#include <cstdint>

#include "controls/bevel/BevelButton.h"
#include "controls/popups/PopupControls.h"
#include "listbox/ListboxDriver.h"
#include "textedit/editfield/EditControl.h"
#include "windows/panes/SubPane.h"

struct EditControl;
struct RuntimeListbox;
struct Window;

class CustomComboBox final : public ComboBox,
                             public SubPane,
                             public EditControlDelegate,
                             public PaneDelegate,
                             public BevelButtonDelegate,
                             public ListboxDriver {
public:
    // Bounds in window coordinates; the bottom becomes the edit field's.
    CustomComboBox(ComboBoxControl* control, const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds);
    ~CustomComboBox() override;

    // ---- Layout
    Rect GetEditBounds(const Rect& r) const;
    Rect GetDiscloseButtonBounds(const Rect& r) const;
    void MovePane(const Rect& bounds, bool redraw) override;
    // The bounds grown by 4 on every side.
    bool UpdateBounds(Rect* bounds) override;
    bool GetBaseline(int& baseline) override;

    // ---- ComboBox
    void Change() override;
    void AddItem(const string& text, void* data) override;
    void AddItems(SimpleVector<string>* items) override;
    int Selection() override;
    void SetSelection(int row, bool notify) override;
    void* GetItemData(int row) override;
    void SetItemData(int row, void* data) override;
    string GetPopupItem(int row) override;
    void AddSeparator() override { AddItem(string("-"), nullptr); }
    void ChangeItem(int row, const string& text) override;
    void ResetContent() override;
    void RemoveItem(int row) override;
    void InsertItem(int row, const string& text, void* data) override;
    int GetCount() override;
    int FindRowByData(void* data) override;
    void FontChanged() override;
    string GetText() override;
    void SetText(const string& text) override;
    // Auto-completion (see the file comment); runs only while the
    // text-update flag is clear.
    void TextChanged() override;
    unsigned long GetSelStart() override;
    unsigned long GetSelLength() override;
    void SetSelStart(unsigned long start) override;
    void SetSelLength(unsigned long length) override;
    SubPane* PanePart() override { return this; }

    // ---- SubPane
    int HandleAction(int action) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool AcceptFocus() override;
    void GainedFocus() override;
    void LostFocus() override;
    void Activate() override;
    void Deactivate() override;
    void Redraw(Graphics* g) override;
    void RedrawWithContent(Graphics* g, bool) override { Redraw(g); }
    void DrawIntoOffscreen(Graphics* g) override;
    void DrawIntoOffscreen(Graphics* g, long x, long y) override;
    void Close() override;

    // ---- Its own
    bool MouseDown(int x, int y) { return CBMouseDown(x, y); }
    bool MouseUp(int x, int y) { return CBMouseUp(x, y); }
    // The RectControl KeyUp event with the key.
    bool KeyUp(const string& key) override;
    // Active, enabled, and the focus is the pane, its edit field or its list.
    bool HasFocus();
    void OpenList();
    void CloseList();
    bool IsListOpen() const;

    // ---- Edit-field callbacks
    SubPane* EditControlPublicFocusPane() override { return this; }
    void EditControlTextChange(EditControl*) override { TextChanged(); }
    void EditControlChange(EditControl*) override;
    bool EditControlTabbedInto(EditControl*) override;
    void EditControlGainedFocus(EditControl*) override;
    void EditControlLostFocus(EditControl*) override { LostFocus(); }
    bool EditControlHandleKeyPress(EditControl* edit, unsigned char key, unsigned char code, short modifiers) override;
    using EditControlDelegate::EditControlHandleKeyPress;

    // ---- Arrow-button callbacks
    void BevelButtonDown(BevelButton*) override;
    void BevelMouseDrag(BevelButton*, int x, int y) override;
    bool BevelUpdate(BevelButton*) override;

    // ---- List callbacks
    void DrivenListSelChanged(RuntimeListbox*) override;
    void DrivenListLostFocus(RuntimeListbox*) override;
    bool DrivenListKeyDown(RuntimeListbox* list, unsigned char key, unsigned char keyCode, short modifiers) override;

    // ---- Parts (nil once closed)
    EditControl* Edit() const { return mEdit; }
    BevelButton* Arrow() const { return mArrow; }
    RuntimeListbox* List() const { return mList; }
    Window* ListWindow() const { return mListWindow; }

    // ---- Fields
    int32_t mLastSelection = -1;
    int32_t mArrowHeight = 22;
    int32_t mArrowWidth = 23;
    int32_t mEditRightMargin = 17;
    int32_t mFocusRedirect = 0;
    int32_t mBusy = 0;
    int32_t mTextUpdate = 0;
    int32_t mBackspace = 0;
    Window* mListWindow = nullptr;
    RuntimeListbox* mList = nullptr;
    EditControl* mEdit = nullptr;
    BevelButton* mArrow = nullptr;
    int32_t mEditClick = 0;
    int32_t mListOpening = 0;
    // The list window as the pane last showed or hid it.
    int32_t mListShown = 0;
    RuntimeObject* mEditObject = nullptr;  // the edit field's EditField, held
    RuntimeObject* mListObject = nullptr;  // the list's Listbox, held
    int32_t mDrawingOffscreen = 0;

private:
    void ChangeSelectedText(const string& text);
    void SelectEditText(long start, long end);
};

// The pane of the combo control when it is a CustomComboBox, else nil.
CustomComboBox* AsCustomComboBox(ComboBoxControl* control);

// The first row, in list order, whose text begins with the text as InStr
// compares (ignoring case); -1 when none or when the text is empty.
int CustomComboFirstRowBeginningWith(RuntimeListbox* list, const string& text);
