// The implementation of every MenuItem: the portable Menu state plus the
// platform controller that owns the item's platform menu item (made through
// MenuServices, spoken to only by messages) and a dirty flag. Setters store
// into Menu, then tell the controller; readers ask the controller and fall
// back to the stored fields without one.
#pragma once

#include "platform/objc/Object.h"
#include "windows/menus/Menu.h"

class CocoaMenu final : public Menu {
public:
    // With a controller for the item (none when the controller factory is
    // not installed).
    explicit CocoaMenu(RunMenuItem* item);
    // Without a controller.
    CocoaMenu();
    ~CocoaMenu() override;

    RunMenuItem* LookupMenuCommand(unsigned long command) override;
    void Enable() override;
    void Disable() override;
    void SetText(const string& text) override;
    void SetName(const string& name) override;
    void SetIndex(int32_t index) override { mIndex = index; }
    void SetCheck(uint8_t flag) override;
    void SetCommandKey(const string& key) override;
    void SetBold(uint8_t flag) override;
    void SetItalic(uint8_t flag) override;
    void SetUnderline(uint8_t flag) override;
    void AddChild(RunMenuItem* kid) override;
    void InsertChild(RunMenuItem* kid, long index) override;
    void RemoveChild(RunMenuItem* kid) override;
    void RemoveChild(long index) override;

    // Makes this item's menu the application's menu bar.
    void BecomeMenubar();
    void RebuildDirtyItems(CocoaMenu* parent);
    // A new controller for the item, added to the parent's; it takes the
    // item's title, key, state, traits and enabling from the old one.
    void RebuildItem(CocoaMenu* parent);
    platform::objc::Object* GetMenuController() const { return mController.get(); }
    bool IsMenuDirty() const;
    bool IsDirty() const { return mDirty; }
    void SetDirty(bool flag) { mDirty = flag; }
    // Pops the item's menu up at the global point; the chosen item (no
    // reference) or nil.
    RunMenuItem* PopupContextualMenu(int x, int y);

    bool IsEnabled() const;
    bool IsChecked() const;
    bool GetBold() const;
    bool GetItalic() const;
    bool GetUnderline() const;
    string GetText() const;
    string GetCommandKey() const;
    int32_t GetIndex() const { return mIndex; }
    bool Validate() const;
    void LogMenuTree() const;

private:
    platform::objc::Ref<platform::objc::Object> mController;
    bool mDirty = false;
};

// The implementation of an item (nil for nil).
inline CocoaMenu* MenuImpOf(RunMenuItem* item) { return item ? item->mImp : nullptr; }
inline CocoaMenu* MenuImpOf(RuntimeObject* item) { return MenuImpOf(AsMenuItem(item)); }
