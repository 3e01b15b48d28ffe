// Toolbars ("NSToolbar", "NSToolbarItem"): a strip of items above a
// window's content view, in both back ends. Items have an identifier, a
// label, an image, a tooltip, a target and action, enabling, an optional
// view (a pop-up, say) and a menu form; the standard separator, space and
// flexible-space items are the toolbar's own. The delegate makes the items
// for identifiers and answers the allowed, default and selectable sets.
//
// Clicking an item whose validation passes sends its action to its target
// with the item as sender; a view item takes its clicks itself. One item
// may be the selected one (drawn pressed), by identifier. Customising by
// hand (a palette) is not built; what a person's customisation does is
// offered as calls: restore the default set, add an allowed item, remove
// and move items.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/View.h"

namespace platform::appkit {

class Toolbar;
class Window;

inline constexpr const char* kToolbarSeparatorItemIdentifier = "NSToolbarSeparatorItem";
inline constexpr const char* kToolbarSpaceItemIdentifier = "NSToolbarSpaceItem";
inline constexpr const char* kToolbarFlexibleSpaceItemIdentifier = "NSToolbarFlexibleSpaceItem";
inline constexpr const char* kToolbarCustomizeToolbarItemIdentifier = "NSToolbarCustomizeToolbarItem";

// What a toolbar asks its delegate (the delegate object implements it).
class ToolbarDelegate {
public:
    virtual ~ToolbarDelegate() = default;
    // The item to insert for the identifier, or nullptr (nothing is inserted).
    virtual class ToolbarItem* toolbarItemForItemIdentifier(Toolbar* toolbar, const std::string& identifier,
                                                            bool willBeInserted) = 0;
    virtual std::vector<std::string> toolbarAllowedItemIdentifiers(Toolbar* toolbar) = 0;
    virtual std::vector<std::string> toolbarDefaultItemIdentifiers(Toolbar* toolbar) = 0;
    virtual std::vector<std::string> toolbarSelectableItemIdentifiers(Toolbar*) { return {}; }
};

class ToolbarItem : public objc::Object {
    OX_OBJC_CLASS(ToolbarItem, objc::Object)
public:
    // "initWithItemIdentifier:".
    explicit ToolbarItem(const char* identifier);

    const char* itemIdentifier() const { return identifier_.c_str(); }
    const char* label() const { return label_.c_str(); }
    void setLabel(const char* label);
    const char* toolTip() const { return toolTip_.c_str(); }
    void setToolTip(const char* text) { toolTip_ = text ? text : ""; }
    Image* image() const { return image_.get(); }
    void setImage(Image* image);
    // The target is not retained.
    objc::Object* target() const { return target_; }
    void setTarget(objc::Object* target) { target_ = target; }
    objc::SEL action() const { return action_; }
    void setAction(objc::SEL action) { action_ = action; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    View* view() const { return view_.get(); }
    void setView(View* view);
    Size minSize() const { return minSize_; }
    Size maxSize() const { return maxSize_; }
    void setMinSize(Size size) { minSize_ = size; }
    void setMaxSize(Size size) { maxSize_ = size; }
    MenuItem* menuFormRepresentation() const { return menuForm_.get(); }
    void setMenuFormRepresentation(MenuItem* item);
    // The toolbar that shows the item, not retained.
    Toolbar* toolbar() const { return toolbar_; }

    bool IsSeparator() const { return identifier_ == kToolbarSeparatorItemIdentifier; }
    bool IsSpace() const { return identifier_ == kToolbarSpaceItemIdentifier; }
    bool IsFlexibleSpace() const { return identifier_ == kToolbarFlexibleSpaceItemIdentifier; }
    bool IsStandard() const { return IsSeparator() || IsSpace() || IsFlexibleSpace(); }
    // The label's width in the toolbar's label font, measured once per label.
    double LabelWidth() const;

    // "validate": the target's validateToolbarItem: when it answers it,
    // else whether the item is enabled; the answer becomes its enabling.
    void validate();

protected:
    ~ToolbarItem() override;

private:
    friend class Toolbar;
    void Changed();

    std::string identifier_;
    std::string label_;
    std::string toolTip_;
    objc::Ref<Image> image_;
    objc::Object* target_ = nullptr;
    objc::SEL action_ = nullptr;
    objc::Ref<View> view_;
    objc::Ref<MenuItem> menuForm_;
    Size minSize_{0, 0};
    Size maxSize_{0, 0};
    Toolbar* toolbar_ = nullptr;
    mutable double labelWidth_ = -1;
    bool enabled_ = true;
};

class Toolbar : public objc::Object {
    OX_OBJC_CLASS(Toolbar, objc::Object)
public:
    // "initWithIdentifier:".
    explicit Toolbar(const char* identifier);

    const char* identifier() const { return identifier_.c_str(); }
    // The delegate (not retained) must implement ToolbarDelegate.
    objc::Object* delegate() const { return delegateObject_; }
    void setDelegate(objc::Object* delegate);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool allowsUserCustomization() const { return customizable_; }
    void setAllowsUserCustomization(bool flag) { customizable_ = flag; }
    long displayMode() const { return displayMode_; }
    void setDisplayMode(long mode);

    // ---- Items
    const std::vector<objc::Ref<ToolbarItem>>& items() const { return items_; }
    long Count() const { return long(items_.size()); }
    ToolbarItem* ItemAt(long index) const;
    // Asks the delegate for the item (the standard ones are the toolbar's
    // own) and inserts it; an index outside 0 .. count appends.
    void insertItemWithItemIdentifier_atIndex(const char* identifier, long index);
    // Nothing outside the items.
    void removeItemAtIndex(long index);
    const char* selectedItemIdentifier() const { return selected_.c_str(); }
    // Only a selectable identifier is selected; nil (or any other) clears.
    void setSelectedItemIdentifier(const char* identifier);
    void validateVisibleItems();

    // ---- What a person's customisation does
    // The default set replaces the items.
    void RestoreDefaultItems();
    // Inserts an allowed identifier; false (nothing inserted) for another.
    bool AddAllowedItem(const char* identifier, long index);
    void RemoveItemByUser(long index) { removeItemAtIndex(index); }
    void MoveItem(long from, long to);

    // ---- Clicks: as the mouse would on an item (a view item gets nothing).
    // False when the item is missing, disabled or has no action.
    bool ClickItemAtIndex(long index);

    // ---- The strip the window shows above its content view.
    static constexpr double kStripHeight = 56;
    View* StripView() const { return strip_.get(); }
    // The items' places in the strip (y down), for a strip of that width.
    std::vector<Rect> LayoutItems(double width) const;
    // The item under a point of the strip (y down), -1 for none.
    long ItemIndexAt(Point point) const;
    // The item drawn pressed while the mouse holds it (-1 none).
    long PressedIndex() const { return pressed_; }
    void SetPressedIndex(long index);
    // The window that shows the toolbar (set by the window).
    Window* window() const { return window_; }
    void SetWindow(Window* window) { window_ = window; }
    // Places the item views and redraws.
    void Relayout();

protected:
    ~Toolbar() override;

private:
    ToolbarDelegate* Delegate() const;
    objc::Ref<ToolbarItem> MakeItem(const std::string& identifier);

    std::string identifier_;
    objc::Object* delegateObject_ = nullptr;
    std::vector<objc::Ref<ToolbarItem>> items_;
    std::string selected_;
    objc::Ref<View> strip_;
    Window* window_ = nullptr;
    long displayMode_ = 0;
    long pressed_ = -1;
    bool visible_ = true;
    bool customizable_ = false;
};

} // namespace platform::appkit
