// Tab views ("NSTabView"): a row of tabs along the top, each an item with a
// label and a page view; the page of the selected item fills the content
// area below the tabs and is the only page in the view tree. A click on a
// tab selects it; every selection, by a click or by code, tells the
// delegate with tabView:didSelectTabViewItem:. The small control size
// draws smaller tabs in the small system font. A tab view is flipped (y
// down), like the controls.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/Scroller.h"  // the control sizes
#include "platform/appkit/View.h"
#include "platform/text/Font.h"

namespace platform::appkit {

class TabView;

// AppKit's not-found index.
inline constexpr long kNotFound = 0x7fffffffffffffffL;

class TabViewItem : public objc::Object {
    OX_OBJC_CLASS(TabViewItem, objc::Object)
public:
    // "initWithIdentifier:"; one reference for the caller.
    static objc::Ref<TabViewItem> Make(const char* identifier);

    const char* identifier() const { return identifier_.c_str(); }
    const char* label() const { return label_.c_str(); }
    void setLabel(const char* label);
    // The page; the item retains it.
    View* view() const { return view_.get(); }
    void setView(View* view);
    TabView* tabView() const { return tabView_; }

private:
    explicit TabViewItem(const char* identifier) : identifier_(identifier ? identifier : "") {}
    ~TabViewItem() override = default;
    friend class TabView;
    std::string identifier_;
    std::string label_;
    objc::Ref<View> view_;
    TabView* tabView_ = nullptr;  // not retained: the tab view holds the item
};

class TabView : public View {
    OX_OBJC_CLASS(TabView, View)
public:
    // One reference for the caller.
    static objc::Ref<TabView> Make(Rect frame);

    long numberOfTabViewItems() const { return long(items_.size()); }
    // Nil outside 0..count - 1.
    TabViewItem* tabViewItemAtIndex(long index) const;
    // kNotFound for an item of another tab view.
    long indexOfTabViewItem(const TabViewItem* item) const;
    void addTabViewItem(TabViewItem* item) { insertTabViewItem(item, numberOfTabViewItems()); }
    // The index is limited to 0..count; the first item is selected.
    void insertTabViewItem(TabViewItem* item, long index);
    // The selection moves to a neighbour when the selected item goes.
    void removeTabViewItem(TabViewItem* item);
    TabViewItem* selectedTabViewItem() const { return selected_; }
    // Selects and tells the delegate; nothing outside 0..count - 1.
    void selectTabViewItemAtIndex(long index);
    void selectTabViewItem(TabViewItem* item);
    // The item whose tab holds the point (the view's own coordinates), nil for none.
    TabViewItem* tabViewItemAtPoint(Point point) const;

    // The delegate is not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }
    unsigned long controlSize() const { return controlSize_; }
    void setControlSize(unsigned long size);
    // Fonts live for the process; nil gives the system font of the control size.
    const text::Font* font() const { return font_; }
    void setFont(const text::Font* font);

    // The area pages fill, below the tabs.
    Rect contentRect() const;
    // The tab of the item at the index (the view's coordinates); empty outside.
    Rect TabRect(long index) const;
    double TabHeight() const;

    void setFrame(Rect frame);
    void drawRect(Rect dirty) override;
    // A click on a tab selects it.
    void mouseDown(Event* event) override;
    bool acceptsFirstResponder() override { return true; }

protected:
    explicit TabView(Rect frame);
    ~TabView() override;

private:
    friend class TabViewItem;
    const text::Font* TabFont() const;
    // The tabs' widths and height, measured once per change of the labels,
    // the font or the size.
    void Measure() const;
    void LayoutChanged();
    // Puts the selected page into the view tree, in the content area.
    void ShowSelectedPage();

    std::vector<objc::Ref<TabViewItem>> items_;
    TabViewItem* selected_ = nullptr;
    objc::Object* delegate_ = nullptr;
    unsigned long controlSize_ = kRegularControlSize;
    const text::Font* font_ = nullptr;
    mutable std::vector<double> widths_;
    mutable double height_ = 0;
    mutable bool measured_ = false;
};

} // namespace platform::appkit
