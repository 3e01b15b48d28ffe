/*
 * Shows a row of tabs above one content area and keeps the selected item's view there as a
 * subview. Sizes are measured lazily: LayoutChanged marks them stale, and Measure works them out
 * again when a rectangle or the height is next asked for. Each item points back to its tab view
 * through tabView_, set on insertion and cleared on removal, so an item belongs to one tab view at
 * a time. Clicks, removals and program calls all change the selection through selectTabViewItem,
 * which swaps the pages and then tells the delegate.
 */
#include "platform/appkit/TabView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Event.h"
#include "platform/objc/Send.h"
#include "platform/quartz/GraphicsContext.h"
#include "platform/text/FontManager.h"

namespace platform::appkit {

namespace {

// The tab row: each tab its label plus padding, the row centred over the
// content area, which the row overlaps by half a tab.
constexpr double kTabPadding = 12;
// The gap between the page and the edges of the view, and between the page and the tabs.
constexpr double kContentInset = 4;
constexpr double kCornerRadius = 4;

} // namespace

// ---- TabViewItem

objc::Ref<TabViewItem> TabViewItem::Make(const char* identifier)
{
    return objc::Ref<TabViewItem>::Adopt(new TabViewItem(identifier));
}

void TabViewItem::setLabel(const char* label)
{
    label_ = label ? label : "";
    // A new label changes the widths but not the height of the row, so the page can keep its
    // frame.
    if (tabView_) tabView_->LayoutChanged();
}

void TabViewItem::setView(View* view)
{
    if (view == view_.get()) return;
    // Only the selected item's view sits in the tab view; for another item the new view is just
    // stored until its tab is selected.
    const bool shown = tabView_ && tabView_->selectedTabViewItem() == this;
    // The old view is taken out while view_ still refers to it.
    if (shown && view_) view_->removeFromSuperview();
    view_ = objc::Ref<View>::Retain(view);
    if (shown && view) {
        view->setFrame(tabView_->contentRect());
        tabView_->addSubview(view);
    }
}

// ---- TabView

objc::Ref<TabView> TabView::Make(Rect frame) { return objc::Ref<TabView>::Adopt(new TabView(frame)); }

// Flipped, y grows downwards, which puts the tab row at y = 0 along the top.
TabView::TabView(Rect frame) : View(frame) { setFlipped(true); }

TabView::~TabView()
{
    // An item held elsewhere can outlive the tab view and must not keep pointing to it.
    for (auto& item : items_) item->tabView_ = nullptr;
}

TabViewItem* TabView::tabViewItemAtIndex(long index) const
{
    return index >= 0 && index < numberOfTabViewItems() ? items_[size_t(index)].get() : nullptr;
}

long TabView::indexOfTabViewItem(const TabViewItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return long(i);
    return kNotFound;
}

void TabView::insertTabViewItem(TabViewItem* item, long index)
{
    // An item that already has a tab view is refused, this one included, so no item appears twice;
    // to move it, remove it first.
    if (!item || item->tabView_) return;
    // In a row of three, an index of 9 becomes 3 and appends, and -1 becomes 0.
    index = std::clamp(index, 0L, numberOfTabViewItems());
    items_.insert(items_.begin() + index, objc::Ref<TabViewItem>::Retain(item));
    item->tabView_ = this;
    LayoutChanged();
    // The first item inserted becomes the selected one, and the delegate hears of it.
    if (!selected_) selectTabViewItem(item);
}

void TabView::removeTabViewItem(TabViewItem* item)
{
    const long index = indexOfTabViewItem(item);
    if (index == kNotFound) return;
    // The erase below may drop the list's last reference, and the item is still used after it.
    objc::Ref<TabViewItem> keep = items_[size_t(index)];
    const bool wasSelected = selected_ == item;
    if (wasSelected && item->view()) item->view()->removeFromSuperview();
    items_.erase(items_.begin() + index);
    item->tabView_ = nullptr;
    LayoutChanged();
    if (wasSelected) {
        // Cleared first, so that selecting the neighbour does not touch the removed item's page
        // again. The item that moved into the gap is chosen, or the new last one: of three tabs,
        // removing a selected 2 selects 1, and removing a selected 0 selects the new 0.
        selected_ = nullptr;
        if (!items_.empty()) selectTabViewItemAtIndex(std::min(index, numberOfTabViewItems() - 1));
    }
    setNeedsDisplay(true);
}

void TabView::selectTabViewItemAtIndex(long index)
{
    if (TabViewItem* item = tabViewItemAtIndex(index)) selectTabViewItem(item);
}

void TabView::selectTabViewItem(TabViewItem* item)
{
    // Selecting the current item again changes nothing and does not call the delegate.
    if (!item || item->tabView_ != this || item == selected_) return;
    // The old page is found through selected_, so it has to go before the pointer changes.
    if (selected_ && selected_->view()) selected_->view()->removeFromSuperview();
    selected_ = item;
    ShowSelectedPage();
    setNeedsDisplay(true);
    // Told last, the delegate finds the new page already in place.
    static const objc::SEL kDidSelect = objc::SelectorFromString("tabView:didSelectTabViewItem:");
    if (delegate_ && delegate_->respondsToSelector(kDidSelect))
        objc::Send<void>(delegate_, kDidSelect, static_cast<objc::Object*>(this), static_cast<objc::Object*>(item));
}

// Also called when the size, font or frame changes: a page already in the tab view is only given
// its new frame and keeps its place among the subviews.
void TabView::ShowSelectedPage()
{
    View* page = selected_ ? selected_->view() : nullptr;
    if (!page) return;
    page->setFrame(contentRect());
    // Beneath the controls placed on the tab view itself.
    if (page->superview() != this) addSubviewPositioned(page, -1, nullptr);
}

// The right and bottom edges are left out, so a point on the border of two tabs belongs to the
// right one alone.
TabViewItem* TabView::tabViewItemAtPoint(Point point) const
{
    for (long i = 0; i < numberOfTabViewItems(); ++i) {
        const Rect r = TabRect(i);
        if (point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y &&
            point.y < r.origin.y + r.size.height)
            return items_[size_t(i)].get();
    }
    return nullptr;
}

void TabView::setControlSize(unsigned long size)
{
    controlSize_ = size;
    // The measurements must be marked stale first, because placing the page reads the tab height
    // again. setFont relies on the same order.
    LayoutChanged();
    ShowSelectedPage();
}

void TabView::setFont(const text::Font* font)
{
    font_ = font;
    LayoutChanged();
    ShowSelectedPage();
}

void TabView::LayoutChanged()
{
    measured_ = false;
    setNeedsDisplay(true);
}

void TabView::Measure() const
{
    if (measured_) return;
    const text::Font* font = TabFont();
    widths_.clear();
    // A label 40 wide makes a tab of 64, with 12 of padding on each side.
    for (const auto& item : items_) widths_.push_back(look::MeasureTitle(item->label_, font).width + 2 * kTabPadding);
    // The height comes from a fixed sample, not the labels, so all tabs are equally high and an
    // empty row has a height too. Rounding up makes it a whole number.
    height_ = std::ceil(look::MeasureTitle("Xg", font).height + (controlSize_ == kRegularControlSize ? 8 : 4));
    measured_ = true;
}

const text::Font* TabView::TabFont() const
{
    // A null font means the system font in the size that suits the control.
    if (font_) return font_;
    return &text::SystemFontOfSize(controlSize_ == kRegularControlSize ? 13 : 11);
}

double TabView::TabHeight() const
{
    Measure();
    return height_;
}

Rect TabView::contentRect() const
{
    const Rect b = bounds();
    // The two halves add up to the whole tab height: for 21 it is 10 + 4 + 11 = 25, so the page
    // starts 4 below the tabs, while the frame drawn around it starts at 10.
    const double top = std::floor(TabHeight() / 2) + kContentInset + std::ceil(TabHeight() / 2);
    return quartz::MakeRect(kContentInset, top, std::max(0.0, b.size.width - 2 * kContentInset),
                            std::max(0.0, b.size.height - top - kContentInset));
}

Rect TabView::TabRect(long index) const
{
    if (index < 0 || index >= numberOfTabViewItems()) return Rect{};
    // widths_ has one entry per item only after this call, so it comes before any indexing.
    Measure();
    double total = 0, left = 0;
    for (size_t i = 0; i < widths_.size(); ++i) {
        if (long(i) < index) left += widths_[i];
        total += widths_[i];
    }
    // Tabs of 60, 80 and 60 in a width of 300 start at 50, which puts the second at 110. A row
    // wider than the view gets a negative start and runs out on both sides.
    const double start = std::floor((bounds().size.width - total) / 2);
    return quartz::MakeRect(start + left, 0, widths_[size_t(index)], height_);
}

void TabView::setFrame(Rect frame)
{
    // The base class goes first, since contentRect is worked out from the new bounds.
    View::setFrame(frame);
    ShowSelectedPage();
}

void TabView::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const look::Palette& palette = look::GetPalette();
    const double border = look::GetMetrics().borderWidth;
    const Rect b = bounds();
    const double h = TabHeight();
    // The content area's frame, its top through the middle of the tabs.
    const Rect frame = quartz::MakeRect(0, std::floor(h / 2), b.size.width, std::max(0.0, b.size.height - std::floor(h / 2)));
    // Painted before the tabs, which then cover the frame's top line where they cross it.
    look::FillRoundedRect(cr, frame, kCornerRadius, palette.track);
    look::StrokeRoundedRect(cr, frame, kCornerRadius, palette.separator, border);
    const text::Font* font = TabFont();
    for (long i = 0; i < numberOfTabViewItems(); ++i) {
        const Rect r = TabRect(i);
        const bool selected = items_[size_t(i)].get() == selected_;
        look::FillRoundedRect(cr, r, kCornerRadius, selected ? palette.accent : palette.face);
        look::StrokeRoundedRect(cr, r, kCornerRadius, palette.border, border);
        look::DrawTitle(cr, r, items_[size_t(i)]->label_, font, TextAlignment::Center,
                        selected ? palette.onAccent : palette.text);
    }
}

void TabView::mouseDown(Event* event)
{
    // A null view means the point is in the window's coordinates.
    const Point local = convertPointFromView(event->locationInWindow(), nullptr);
    // A click beside the tabs leaves the selection alone.
    if (TabViewItem* item = tabViewItemAtPoint(local)) selectTabViewItem(item);
}

} // namespace platform::appkit

using platform::appkit::TabView;
using platform::appkit::TabViewItem;
// The tables below stand outside the namespace, which is why the two using-declarations are
// needed.
OX_OBJC_DEFINE_CLASS(TabViewItem, "NSTabViewItem");
OX_OBJC_METHOD(TabViewItem, "identifier", &TabViewItem::identifier);
OX_OBJC_METHOD(TabViewItem, "label", &TabViewItem::label);
OX_OBJC_METHOD(TabViewItem, "setLabel:", &TabViewItem::setLabel);
OX_OBJC_METHOD(TabViewItem, "view", &TabViewItem::view);
OX_OBJC_METHOD(TabViewItem, "setView:", &TabViewItem::setView);
OX_OBJC_METHOD(TabViewItem, "tabView", &TabViewItem::tabView);
OX_OBJC_DEFINE_CLASS(TabView, "NSTabView");
OX_OBJC_METHOD(TabView, "numberOfTabViewItems", &TabView::numberOfTabViewItems);
OX_OBJC_METHOD(TabView, "tabViewItemAtIndex:", &TabView::tabViewItemAtIndex);
OX_OBJC_METHOD(TabView, "indexOfTabViewItem:", &TabView::indexOfTabViewItem);
OX_OBJC_METHOD(TabView, "addTabViewItem:", &TabView::addTabViewItem);
OX_OBJC_METHOD(TabView, "insertTabViewItem:atIndex:", &TabView::insertTabViewItem);
OX_OBJC_METHOD(TabView, "removeTabViewItem:", &TabView::removeTabViewItem);
OX_OBJC_METHOD(TabView, "selectedTabViewItem", &TabView::selectedTabViewItem);
OX_OBJC_METHOD(TabView, "selectTabViewItemAtIndex:", &TabView::selectTabViewItemAtIndex);
OX_OBJC_METHOD(TabView, "selectTabViewItem:", &TabView::selectTabViewItem);
OX_OBJC_METHOD(TabView, "tabViewItemAtPoint:", &TabView::tabViewItemAtPoint);
OX_OBJC_METHOD(TabView, "delegate", &TabView::delegate);
OX_OBJC_METHOD(TabView, "setDelegate:", &TabView::setDelegate);
OX_OBJC_METHOD(TabView, "controlSize", &TabView::controlSize);
OX_OBJC_METHOD(TabView, "setControlSize:", &TabView::setControlSize);
OX_OBJC_METHOD(TabView, "font", &TabView::font);
OX_OBJC_METHOD(TabView, "setFont:", &TabView::setFont);
OX_OBJC_METHOD(TabView, "contentRect", &TabView::contentRect);
OX_OBJC_METHOD(TabView, "setFrame:", &TabView::setFrame);
