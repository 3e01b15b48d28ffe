// The AppKit combo box: the pane (CocoaComboBox, a PopupMenu), its
// controller (OXComboBoxController), the combo box it owns (OXNSComboBox,
// which keeps a row object per value) and the row object (OXComboBoxItem:
// the caption and the row tag, held with one reference).
//
// The text is edited in the window's field editor. Besides the AppKit
// behaviour: SetItemData sets the row's tag (a reference taken, the old
// one released); SelStart and SelLength are clamped together so that the
// selection stays inside the text. Keys typed in the field editor reach the
// controller's keyDownToDelegate: first (the KeyDown event; True drops the
// key).
#pragma once

#include <vector>

#include "cocoa/panes/OXPaneController.h"
#include "controls/popups/PopupControls.h"
#include "platform/appkit/ComboBox.h"

class OXComboBoxController;

class CocoaComboBox final : public PopupMenu {
public:
    CocoaComboBox(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font, SubPane* parent,
                  int panelIndex, Rect bounds);
    ~CocoaComboBox() override;

    bool IsPopupMenu() override { return false; }
    void AddItem(const string& text, void* data) override;
    void AddItems(SimpleVector<string>* items) override;
    int Selection() override;
    void SetSelection(int row, bool notify) override;
    void* GetItemData(int row) override;
    void SetItemData(int row, void* data) override;
    string GetPopupItem(int row) override;
    void AddSeparator() override {}
    void ChangeItem(int row, const string& text) override;
    void ResetContent() override;
    void RemoveItem(int row) override;
    void InsertItem(int row, const string& text, void* data) override;
    int GetCount() override;
    void FontChanged() override;
    string GetText() override;
    void SetText(const string& text) override;
    unsigned long GetSelStart() override;
    unsigned long GetSelLength() override;
    void SetSelStart(unsigned long start) override;
    void SetSelLength(unsigned long length) override;
    void SetAutoComplete(bool flag) override;
    void SetUseFocus(bool flag) override;
    bool UpdateBounds(Rect* bounds) override;
    bool AcceptFocus() override { return mEnabled && IsTrulyVisible(); }
    platform::objc::Object* getControlHandle() override;
};

// The controller of a combo-box pane (nil, reported, without one).
OXComboBoxController* controller(CocoaComboBox* pane);

// One row: the caption and the row tag (a language object or nil, held).
class OXComboBoxItem final : public platform::objc::Object {
    OX_OBJC_CLASS(OXComboBoxItem, platform::objc::Object)
public:
    // "initWithString:withTag:"; one reference for the caller.
    static platform::objc::Ref<OXComboBoxItem> Make(const char* title, RuntimeObject* tag);
    RuntimeObject* tag() const { return mTag; }
    // Releases the old tag, holds the new one.
    void setTag(RuntimeObject* tag);
    const char* stringValue() const { return mTitle.c_str(); }
    void setStringValue(const char* title) { mTitle = title ? title : ""; }

private:
    OXComboBoxItem() = default;
    ~OXComboBoxItem() override;
    RuntimeObject* mTag = nullptr;
    std::string mTitle;
};

class OXNSComboBox final : public platform::appkit::ComboBox {
    OX_OBJC_CLASS(OXNSComboBox, platform::appkit::ComboBox)
public:
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;
    using BOOL = platform::objc::BOOL;

    // "initWithFrame:"; one reference for the caller.
    static platform::objc::Ref<OXNSComboBox> Make(platform::appkit::Rect frame);

    // The controller along the delegate chain; nil when none.
    OXComboBoxController* oxController() const;

    // The row objects, parallel to the values.
    void addItem(OXComboBoxItem* item);
    void insertItem_atIndex(OXComboBoxItem* item, long index);
    void removeItemAtIndex(long index);
    void removeAllItems();
    OXComboBoxItem* itemAtIndex(long index) const;
    // The row object's caption changes; the list shows the new one in its place.
    void setTitle_atIndex(const char* title, long index);
    void setTag_atIndex(RuntimeObject* tag, long index);

    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void scrollWheel(Event* event) override;
    void keyDown(Event* event) override;
    bool becomeFirstResponder() override;
    bool acceptsFirstResponder() override { return true; }
    bool needsPanelToBecomeKey() const { return false; }

private:
    explicit OXNSComboBox(platform::appkit::Rect frame) : ComboBox(frame) {}
    ~OXNSComboBox() override = default;

    std::vector<platform::objc::Ref<OXComboBoxItem>> mItems;
};

class OXComboBoxController final : public OXPaneController {
    OX_OBJC_CLASS(OXComboBoxController, OXPaneController)
public:
    using Object = platform::objc::Object;
    using Range = platform::appkit::Range;

    // "initWithFrame:withOwner:withOXDelegate:"; one reference for the caller.
    static platform::objc::Ref<OXComboBoxController> Make(platform::appkit::Rect frame, PopupMenu* owner,
                                                          PopupMenuDelegate* delegate);

    OXNSComboBox* comboBox() const;
    PopupMenu* oxComboBox() const { return owner() ? static_cast<PopupMenu*>(owner()) : nullptr; }

    void textDidChange(Object* notification);
    void selectionChanged(Object* notification);
    void performClick(Object*) override {}
    BOOL keyDownToDelegate(Event* event) override;
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    // The combo box is being edited: the window's first responder is a
    // text view whose delegate is the combo box.
    BOOL isFirstResponder() const;
    Object* fieldEditor() const;
    std::string text() const;
    void setText(const char* text);
    Range selectedRange();
    void setSelectedRange(Range range);
    void setFrame(platform::appkit::Rect frame) override;
    void setOXFontStructure(const FontStructure* font);

    void addItemWithTitle_withTag(const char* title, RuntimeObject* tag);
    void insertItemWithTitle_withTag_atIndex(const char* title, RuntimeObject* tag, long index);
    void setTitle_atIndex(const char* title, long index);
    OXComboBoxItem* itemAtIndex(long index) const;
    long numberOfItems() const;
    RuntimeObject* tagForItemAtIndex(long index) const;
    void setTag_forItemAtIndex(RuntimeObject* tag, long index);
    void removeItemAtIndex(long index);
    void removeAllItems();

protected:
    ~OXComboBoxController() override;

private:
    OXComboBoxController() = default;

    int32_t mLastSelected = 0;
    Range mSelection;
    PopupMenuDelegate* mOXComboBoxDelegate = nullptr;
};

// The combo box's frame for a pane's frame (the superview's coordinates):
// 24 high, centred on the pane, 4 wider on each side, in single precision.
platform::appkit::Rect ComboBoxFrame(platform::appkit::Rect frame);
