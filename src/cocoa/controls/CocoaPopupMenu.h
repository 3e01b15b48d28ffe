// The AppKit popup menu: the pane (CocoaPopupMenu, a PopupMenu whose rows
// live in the button's menu, one item per row with the row tag in the
// item's tag), its controller (OXPopupButtonController) and the pop-up
// button it owns (OXNSPopUpButton).
//
// A row's tag is a language object or nil; the menu item holds one
// reference on it from the moment it is set until it is replaced or the
// row is removed. Reading it adds none. SetSelection records the row as
// the last one reported, so choosing it again raises no Change.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/popups/PopupControls.h"
#include "platform/appkit/PopUpButton.h"

class OXPopupButtonController;

class CocoaPopupMenu final : public PopupMenu {
public:
    CocoaPopupMenu(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font, SubPane* parent,
                   int panelIndex, Rect bounds);
    ~CocoaPopupMenu() override;

    bool IsPopupMenu() override { return true; }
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
    void FontChanged() override;
    bool UpdateBounds(Rect* bounds) override;
    platform::objc::Object* getControlHandle() override;
};

// The controller of a popup-menu pane (nil, reported, without one).
OXPopupButtonController* controller(CocoaPopupMenu* pane);

class OXPopupButtonController final : public OXPaneController {
    OX_OBJC_CLASS(OXPopupButtonController, OXPaneController)
public:
    using BOOL = platform::objc::BOOL;
    using Object = platform::objc::Object;
    // "initWithFrame:withOwner:withOXDelegate:"; one reference for the caller.
    static platform::objc::Ref<OXPopupButtonController> Make(platform::appkit::Rect frame, PopupMenu* owner,
                                                             PopupMenuDelegate* delegate);

    platform::appkit::PopUpButton* button() const;
    PopupMenu* oxButton() const { return owner() ? static_cast<PopupMenu*>(owner()) : nullptr; }
    void performClick(Object* sender) override { selectionChanged(); }
    // A row was chosen: Change when it differs from the last one reported.
    void selectionChanged();
    long lastSelected() const { return mLastSelected; }
    void setLastSelected(long row) { mLastSelected = int32_t(row); }

    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL resignFirstResponderToDelegate() override;
    void setFrame(platform::appkit::Rect frame) override;
    // Every row gets an attributed title in the font's traits.
    void setOXFontStructure(const FontStructure* font);

    void insertItemWithTitle_withTag_atIndex(const char* title, RuntimeObject* tag, long index);
    // Releases the old tag, holds the new one.
    void setTag_forItemAtIndex(RuntimeObject* tag, long index);
    RuntimeObject* tagForItemAtIndex(long index) const;
    void removeItemAtIndex(long index);
    void removeAllItems();

private:
    OXPopupButtonController() = default;

    int32_t mLastSelected = 0;
    PopupMenuDelegate* mOXDelegate = nullptr;
};

class OXNSPopUpButton final : public OXControlView<platform::appkit::PopUpButton> {
    OX_OBJC_CLASS(OXNSPopUpButton, platform::appkit::PopUpButton)
public:
    // "initWithFrame:": a pop-up list, no delegate yet.
    static platform::objc::Ref<OXNSPopUpButton> Make(platform::appkit::Rect frame);

private:
    explicit OXNSPopUpButton(platform::appkit::Rect frame) : OXControlView(frame, false) {}
    ~OXNSPopUpButton() override = default;
};

// The pop-up button's frame for a pane's frame (the superview's coordinates):
// 32 high, centred on the pane, 4 wider on each side, in single precision.
platform::appkit::Rect PopupButtonFrame(platform::appkit::Rect frame);
