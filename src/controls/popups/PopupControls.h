// The language's PopupMenu and ComboBox controls and the portable pane
// interface every popup-menu and combo-box pane implements.
//
// ComboBoxControl is the object of both classes. ComboBox is the abstract,
// data-aware pane base the language side talks to (rows, selection, text,
// events); PopupMenu is ComboBox followed by a SubPane, the base of the
// platform panes (CocoaPopupMenu, CocoaComboBox). The platform layer
// builds the panes through PopupPaneServices. The exported accessors are
// in include/ombrix/popups.h.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/popups.h>

#include <cstdint>

#include "controls/DataAware.h"
#include "controls/DataNotifierHandler.h"
#include "core/classes/ObjectDefinition.h"
#include "core/util/FontStructure.h"
#include "core/util/SimpleVector.h"
#include "text/String.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

class ComboBox;
class PopupMenu;

struct ComboBoxControl {
    RuntimeControl control;
    stringStorage* mDataSource;        // the data control's name, held
    stringStorage* mDataField;         // held
    ObjFontStructure mStyle;           // the font before and after the pane exists
    uint8_t mChangeGuard;              // 1 while Change is raised
    stringStorage* mInitialValue;      // rows before the pane, CR-separated; nil once the pane is built
    DataNotifierHandler mDataReceivers;
    RuntimeObject* mBoundList;         // the last BindList provider, held
    int32_t mListIndex;                // the selection wished for before the pane; -1 none
    uint8_t mAutoComplete;
    uint8_t mUseFocusRing;
    ComboBox* mPane;                   // nil before CreatePane and after the pane is gone
};

// "sys$popupRowTag": a string provider that reads the tag of its popup's
// selected row. The popup is held weakly: once it is gone the provider
// answers nil and no data.
struct PopupRowTagObject {
    RuntimeObject header;
    WeakRefObject mPopup;
    DataNotifierHandler mReceivers;
};

// The delegate a pane may be given; every factory passes none.
class PopupMenuDelegate {
public:
    virtual ~PopupMenuDelegate() = default;
};

class ComboBox : public DataAwareClass {
public:
    ComboBox(ComboBoxControl* control, const FontStructure& font);
    // Runs RemoveBinding and clears the control's pane field.
    ~ComboBox() override;

    // ---- DataAwareClass
    void InitializeBinding() override;
    void RemoveBinding() override;

    // ---- Its own operations, in slot order
    virtual bool CanLoseFocusOnArrowKeyPress() { return false; }
    // Raises Change (once: a Change raised while it runs is dropped), then
    // tells the data-notification receivers.
    virtual void Change();
    virtual bool IsPopupMenu() { return false; }
    virtual void AddItem(const string& text, void* data) = 0;
    virtual void AddItems(SimpleVector<string>* items) = 0;
    virtual int Selection() = 0;
    virtual void SetSelection(int row, bool notify) = 0;
    virtual void* GetItemData(int row) = 0;
    virtual void SetItemData(int row, void* data) = 0;
    virtual string GetPopupItem(int row) = 0;
    virtual void AddSeparator() = 0;
    virtual void ChangeItem(int row, const string& text) = 0;
    virtual void ResetContent() = 0;
    virtual void RemoveItem(int row) = 0;
    virtual void InsertItem(int row, const string& text, void* data) = 0;
    virtual int GetCount() = 0;
    virtual int FindRowByData(void* data) = 0;
    virtual void PopupMenuGotFocus();
    virtual void PopupMenuLostFocus();
    virtual void FontChanged() = 0;
    virtual string GetText() = 0;
    virtual void SetText(const string& text) = 0;
    virtual void TextChanged();
    // The RectControl KeyDown event with the key; true: handled. False for
    // a popup menu and without a control.
    virtual bool KeyDown(unsigned char key);
    virtual unsigned long GetSelStart() = 0;
    virtual unsigned long GetSelLength() = 0;
    virtual void SetSelStart(unsigned long start) = 0;
    virtual void SetSelLength(unsigned long length) = 0;
    virtual void SetAutoComplete(bool) {}
    virtual void SetUseFocus(bool) {}

    // The pane's SubPane part (for locking and geometry).
    virtual SubPane* PanePart() = 0;

    // The MouseDown and MouseUp events with the point made relative to the
    // pane; true only when the handler answered True.
    bool CBMouseDown(int x, int y);
    bool CBMouseUp(int x, int y);

    ComboBoxControl* Control() const { return mControl; }
    void DetachControl() { mControl = nullptr; }
    FontStructure& Font() { return mFont; }

protected:
    ComboBoxControl* mControl;  // not held
    FontStructure mFont;
};

class PopupMenu : public ComboBox, public SubPane {
public:
    // The second flag is not read.
    PopupMenu(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font, SubPane* parent,
              int panelIndex, Rect bounds, bool editable, bool unused);
    ~PopupMenu() override;

    // ---- ComboBox: the list defaults report that they are not supported
    // (every platform pane overrides them).
    bool CanLoseFocusOnArrowKeyPress() override { return false; }
    void Change() override;
    bool IsPopupMenu() override { return mEditable == 0; }
    void AddItem(const string& text, void* data) override;
    void AddItems(SimpleVector<string>* items) override;
    int Selection() override;
    void SetSelection(int row, bool notify) override;
    void* GetItemData(int row) override;
    void SetItemData(int row, void* data) override;
    string GetPopupItem(int row) override;
    void AddSeparator() override;
    void ChangeItem(int row, const string& text) override;
    void ResetContent() override;
    void RemoveItem(int row) override;
    void InsertItem(int row, const string& text, void* data) override;
    int GetCount() override;
    int FindRowByData(void* data) override;
    void FontChanged() override;
    string GetText() override;
    void SetText(const string& text) override;
    unsigned long GetSelStart() override { return 0; }
    unsigned long GetSelLength() override { return 0; }
    void SetSelStart(unsigned long) override {}
    void SetSelLength(unsigned long) override {}
    SubPane* PanePart() override { return this; }

    // ---- Its own
    bool GetBaseline(int& baseline) override;
    void Close() override;
    virtual string GetEditText() { return string(); }
    virtual void SetEditText(const string&) {}
    bool HandleClick(int, int, int) override { return false; }
    void HandleMouseUp(int x, int y) override;
    virtual bool MouseDown(int x, int y) { return CBMouseDown(x, y); }
    virtual bool MouseUp(int x, int y) { return CBMouseUp(x, y); }
    bool UpdateBounds(Rect* bounds) override;
    bool AcceptFocus() override { return SubPane::AcceptFocus(); }
    void GainedFocus() override;
    void LostFocus() override;
    // 2000, the command of the native control: Change when the selection
    // differs from the last one reported.
    int HandleAction(int action) override;
    void Activate() override { SubPane::Activate(); }
    void Deactivate() override { SubPane::Deactivate(); }
    virtual void SetItemStyle(int, int) {}
    virtual void UpdateControlState() {}

    // Releases the row's item data when the pane has an owning control.
    void DisposeItemData(int row);

    PopupMenuDelegate* mPopupDelegate;  // stored, not told
    int32_t mHasControl;
    int32_t mLastSelection = -1;
    int32_t mEditable;
};

// The platform panes, which the Cocoa layer builds; nil until it installs
// them (a control then has no pane).
struct PopupPaneServices {
    PopupMenu* (*newPopupMenu)(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font,
                               SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    PopupMenu* (*newComboBox)(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font,
                              SubPane* parent, int panelIndex, Rect bounds) = nullptr;
};
PopupPaneServices& GetPopupPaneServices();

ObjectDefinition* PopupMenuClass();
ObjectDefinition* ComboBoxClass();
ObjectDefinition* PopupRowTagClass();

// The events of PopupMenu and of ComboBox, by row.
enum PopupHookRow { kPopupChange, kPopupMouseDown, kPopupMouseUp, kPopupGotFocus, kPopupLostFocus };
enum ComboHookRow { kComboTextChanged, kComboKeyDown };
RuntimeCode PopupEvent(ComboBoxControl* control, PopupHookRow row);
RuntimeCode ComboEvent(ComboBoxControl* control, ComboHookRow row);

// The object when it is a PopupMenu (or ComboBox, or a subclass), else nil.
ComboBoxControl* AsComboBoxControl(RuntimeObject* object);
bool IsComboBoxControl(ComboBoxControl* control);

// Builds the pane of a ComboBox control (the CreatePane of both classes
// hands a ComboBox here).
void ComboBoxCreatePane(ComboBoxControl* control);

// Cuts rows text at carriage returns, line feeds and CR LF: every stretch
// before a line end is a row (empty ones included); the text after the
// last line end is a row only when it is not empty.
void SplitRows(const string& text, SimpleVector<string>& rows);
