/*
 * Lays out, draws and runs a window's toolbar. Toolbar owns the item list and a strip view; the
 * delegate supplies items by identifier, except separators and spaces, which are made here.
 * LayoutItems is the one source of item places: drawing, hit testing and the placing of item views
 * all call it, so they agree. A change to an item goes through Changed() to Relayout(), which
 * moves the item views and marks the strip for redrawing. A click goes from the strip's mouse
 * methods to ClickItemAtIndex, which validates the item before sending its action.
 */
#include "platform/appkit/Toolbar.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

constexpr double kMargin = 8;
constexpr double kIconSide = 32;
constexpr double kIconTop = 4;
// The icon row spans 4 to 36, so labels start 2 below it.
constexpr double kLabelTop = 38;
constexpr double kLabelHeight = 14;
constexpr double kItemPadding = 12;
constexpr double kSeparatorWidth = 12;
constexpr double kSpaceWidth = 32;

// Labels are measured and drawn in this same font, so the widths the layout reserves fit the drawn
// text.
const text::Font& LabelFont()
{
    text::FontRequest request = look::DefaultControlFont().Request();
    request.size = 11;
    return text::Font::Get(request);
}

// Pairs cairo_save with cairo_restore on every way out of a block, early returns included.
struct Scoped {
    explicit Scoped(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Scoped() { cairo_restore(cr); }
    cairo_t* cr;
};

void SetColor(cairo_t* cr, const look::Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// The strip: draws the items and turns clicks into the toolbar's.
class ToolbarStrip final : public View {
public:
    // The width of 100 is a starting value; layout reads the strip's bounds at the time of each
    // call.
    ToolbarStrip(Toolbar* toolbar) : View(Rect{{0, 0}, {100, Toolbar::kStripHeight}}), toolbar_(toolbar)
    {
        // Flipped, so y grows downwards and the constants above count from the strip's top edge.
        setFlipped(true);
    }
    // The toolbar calls this as it is destroyed. The strip may be held elsewhere and live on; with
    // a null toolbar_ its drawing and mouse methods return at once.
    void Detach() { toolbar_ = nullptr; }

    void drawRect(Rect) override;
    void mouseDown(Event* event) override
    {
        if (!toolbar_ || !event) return;
        const long index = toolbar_->ItemIndexAt(convertPointFromView(event->locationInWindow(), nullptr));
        ToolbarItem* item = toolbar_->ItemAt(index);
        // Items with their own view, separators, spaces and disabled items never become pressed. A
        // miss gives index -1, for which ItemAt answers null.
        if (item && item->isEnabled() && !item->view() && !item->IsStandard()) toolbar_->SetPressedIndex(index);
    }
    void mouseUp(Event* event) override
    {
        if (!toolbar_ || !event) return;
        // The action may let go of the last other reference to the toolbar, which would take the
        // strip with it.
        objc::Ref<Toolbar> keep = objc::Ref<Toolbar>::Retain(toolbar_);
        const long pressed = toolbar_->PressedIndex();
        // Cleared before the action runs, since the action may change the item list and the index
        // would then name another item.
        toolbar_->SetPressedIndex(-1);
        // Releasing the mouse over another item, or outside all of them, cancels the click.
        if (pressed >= 0 && toolbar_->ItemIndexAt(convertPointFromView(event->locationInWindow(), nullptr)) == pressed)
            toolbar_->ClickItemAtIndex(pressed);
    }

private:
    Toolbar* toolbar_;  // not retained: the toolbar owns the strip
};

// Repaints the whole strip whatever the dirty rectangle: background, bottom border, then the items
// from left to right.
void ToolbarStrip::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr || !toolbar_) return;
    const look::Palette& palette = look::GetPalette();
    const Rect b = bounds();
    Scoped s(cr);
    SetColor(cr, palette.face);
    cairo_rectangle(cr, b.MinX(), b.MinY(), b.size.width, b.size.height);
    cairo_fill(cr);
    SetColor(cr, palette.border);
    cairo_set_line_width(cr, 1);
    // A line of width 1 centred half a unit above the bottom edge fills exactly the last row
    // instead of blurring over two.
    cairo_move_to(cr, b.MinX(), b.MaxY() - 0.5);
    cairo_line_to(cr, b.MaxX(), b.MaxY() - 0.5);
    cairo_stroke(cr);
    const std::vector<Rect> places = toolbar_->LayoutItems(b.size.width);
    for (size_t i = 0; i < places.size(); ++i) {
        ToolbarItem* item = toolbar_->ItemAt(long(i));
        const Rect r = places[i];
        if (item->IsSeparator()) {
            SetColor(cr, palette.separator);
            // Rounding and adding 0.5 keeps the line on one column: a separator at 8, 12 wide, has
            // its middle at 14 and draws at 14.5.
            const double x = std::round(r.MinX() + r.size.width / 2) + 0.5;
            cairo_move_to(cr, x, kIconTop + 2);
            cairo_line_to(cr, x, b.MaxY() - 6);
            cairo_stroke(cr);
            continue;
        }
        if (item->IsStandard()) continue;
        // The view is a subview of the strip and draws itself, so just the label is drawn here.
        if (item->view()) {
            look::DrawTitle(cr, quartz::MakeRect(r.MinX(), kLabelTop, r.size.width, kLabelHeight), item->label(),
                            &LabelFont(), TextAlignment::Center, item->isEnabled() ? palette.text : palette.textDisabled);
            continue;
        }
        // The test for an empty identifier matters: no selection is stored as an empty string,
        // which would otherwise match an item without an identifier.
        const bool selected = std::string(toolbar_->selectedItemIdentifier()) == item->itemIdentifier() &&
                              *item->itemIdentifier();
        if (selected || toolbar_->PressedIndex() == long(i))
            look::FillRoundedRect(cr, quartz::MakeRect(r.MinX() + 1, 2, r.size.width - 2, b.size.height - 5), 5,
                                  selected ? palette.facePressed : palette.faceDisabled);
        // Centres the icon in the item's place: an item at 8 that is 44 wide gets its icon at 14.
        const Rect icon = quartz::MakeRect(std::round(r.MinX() + (r.size.width - kIconSide) / 2), kIconTop, kIconSide,
                                           kIconSide);
        if (Image* image = item->image(); image && image->CGImage()) {
            const quartz::Image& pixels = *image->CGImage();
            // Ends the clip, translation and scale with this block; otherwise the label below
            // would be drawn clipped and scaled.
            Scoped is(cr);
            cairo_rectangle(cr, icon.MinX(), icon.MinY(), icon.size.width, icon.size.height);
            cairo_clip(cr);
            cairo_translate(cr, icon.MinX(), icon.MinY());
            // Each axis is scaled on its own to fill the square: a 64 by 16 image is scaled by 0.5
            // and 2. The test avoids dividing by a zero size.
            if (pixels.Width() > 0 && pixels.Height() > 0)
                cairo_scale(cr, kIconSide / pixels.Width(), kIconSide / pixels.Height());
            cairo_set_source_surface(cr, pixels.Surface(), 0, 0);
            cairo_paint_with_alpha(cr, item->isEnabled() ? 1.0 : 0.4);
        }
        look::DrawTitle(cr, quartz::MakeRect(r.MinX(), kLabelTop, r.size.width, kLabelHeight), item->label(),
                        &LabelFont(), TextAlignment::Center, item->isEnabled() ? palette.text : palette.textDisabled);
    }
}

// A view item shows its view as wide as the item allows at most (its own
// width without limits).
double ViewWidth(const ToolbarItem* item)
{
    // The item must have a view. A maximum width replaces the view's own width even when larger,
    // and the minimum wins over both: a view 80 wide with a maximum of 120 gives 120; a maximum of
    // 50 with a minimum of 60 gives 60.
    double w = item->view()->frame().size.width;
    if (item->maxSize().width > 0) w = item->maxSize().width;
    if (item->minSize().width > 0) w = std::max(w, item->minSize().width);
    return w;
}

// The cast holds because the Toolbar constructor fills strip_ with a ToolbarStrip; that type is
// local here, so the field is a plain View.
ToolbarStrip* StripOf(const objc::Ref<View>& view) { return static_cast<ToolbarStrip*>(view.get()); }

} // namespace

// ---- ToolbarItem

ToolbarItem::ToolbarItem(const char* identifier) : identifier_(identifier ? identifier : "") {}

ToolbarItem::~ToolbarItem() = default;

// An item outside any toolbar has a null toolbar_ and just keeps its new values; inserting it lays
// it out later.
void ToolbarItem::Changed()
{
    if (toolbar_) toolbar_->Relayout();
}

void ToolbarItem::setLabel(const char* label)
{
    label_ = label ? label : "";
    // A negative width marks the cache as stale; it must be reset before Changed(), whose layout
    // asks for the width again.
    labelWidth_ = -1;
    Changed();
}

// Measures on first use after a label change and then answers from the cache, since each layout,
// and so each hit test, asks for it.
double ToolbarItem::LabelWidth() const
{
    if (labelWidth_ < 0) labelWidth_ = look::MeasureTitle(label_, &LabelFont()).width;
    return labelWidth_;
}

void ToolbarItem::setImage(Image* image)
{
    image_ = objc::Ref<Image>::Retain(image);
    Changed();
}

void ToolbarItem::setEnabled(bool enabled)
{
    // Validation calls this repeatedly, so an unchanged state must not cost a relayout.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void ToolbarItem::setView(View* view)
{
    // A replaced view has to leave the strip here, because Relayout adds and places current views
    // but does not look for old ones. Setting the same view again leaves it in place.
    if (view_ && view_.get() != view) view_->removeFromSuperview();
    view_ = objc::Ref<View>::Retain(view);
    Changed();
}

// Neither layout nor drawing uses the menu form, so no relayout follows.
void ToolbarItem::setMenuFormRepresentation(MenuItem* item) { menuForm_ = objc::Ref<MenuItem>::Retain(item); }

// Lets the target decide whether the item is enabled. Without a target, or with one that does not
// answer the selector, the state stays as it was.
void ToolbarItem::validate()
{
    static const objc::SEL kValidate = objc::SelectorFromString("validateToolbarItem:");
    if (target_ && target_->respondsToSelector(kValidate))
        setEnabled(objc::Send<objc::BOOL>(target_, kValidate, static_cast<objc::Object*>(this)) != 0);
}

// ---- Toolbar

Toolbar::Toolbar(const char* identifier)
    : identifier_(identifier ? identifier : ""), strip_(objc::Ref<View>::Adopt(new ToolbarStrip(this)))
{
}

// Items may outlive the toolbar, so their back pointers are cleared and their views taken off the
// strip before the strip itself is detached.
Toolbar::~Toolbar()
{
    for (auto& item : items_) {
        item->toolbar_ = nullptr;
        if (item->view()) item->view()->removeFromSuperview();
    }
    StripOf(strip_)->Detach();
}

// Null when no delegate is set or when the object does not implement ToolbarDelegate; callers must
// check.
ToolbarDelegate* Toolbar::Delegate() const { return dynamic_cast<ToolbarDelegate*>(delegateObject_); }

void Toolbar::setDelegate(objc::Object* delegate) { delegateObject_ = delegate; }

void Toolbar::setVisible(bool visible)
{
    if (visible_ == visible) return;
    visible_ = visible;
    // Reported on a real change alone, and after visible_ holds the new value, so the window can
    // read it.
    if (window_) window_->ToolbarChanged();
}

void Toolbar::setDisplayMode(long mode)
{
    displayMode_ = mode;
    Relayout();
}

// Answers null for any index out of range, so the -1 of a missed hit test may be passed straight
// in.
ToolbarItem* Toolbar::ItemAt(long index) const
{
    return index >= 0 && index < Count() ? items_[size_t(index)].get() : nullptr;
}

// Returns null when there is no delegate or it offers no item. A new standard item's first
// reference is adopted, while the delegate's item is retained, as the delegate may keep its own
// reference.
objc::Ref<ToolbarItem> Toolbar::MakeItem(const std::string& identifier)
{
    if (identifier == kToolbarSeparatorItemIdentifier || identifier == kToolbarSpaceItemIdentifier ||
        identifier == kToolbarFlexibleSpaceItemIdentifier)
        return objc::Ref<ToolbarItem>::Adopt(new ToolbarItem(identifier.c_str()));
    ToolbarDelegate* delegate = Delegate();
    ToolbarItem* item = delegate ? delegate->toolbarItemForItemIdentifier(this, identifier, true) : nullptr;
    return objc::Ref<ToolbarItem>::Retain(item);
}

void Toolbar::insertItemWithItemIdentifier_atIndex(const char* identifier, long index)
{
    objc::Ref<ToolbarItem> item = MakeItem(identifier ? identifier : "");
    if (!item) return;
    // An item shows in one toolbar at a time.
    if (item->toolbar_ && item->toolbar_ != this) return;
    // An index out of range appends: with 3 items, both -1 and 7 become 3.
    if (index < 0 || index > Count()) index = Count();
    // Set before Relayout, so later changes to the item reach this toolbar.
    item->toolbar_ = this;
    items_.insert(items_.begin() + index, item);
    Relayout();
}

void Toolbar::removeItemAtIndex(long index)
{
    ToolbarItem* item = ItemAt(index);
    if (!item) return;
    // Holds the item past the erase, which may drop the list's last reference to it.
    objc::Ref<ToolbarItem> keep = items_[size_t(index)];
    if (item->view()) item->view()->removeFromSuperview();
    item->toolbar_ = nullptr;
    // Removing the selected item clears the selection, so no identifier without an item stays
    // selected.
    if (selected_ == item->itemIdentifier()) selected_.clear();
    if (pressed_ == index) pressed_ = -1;
    items_.erase(items_.begin() + index);
    Relayout();
}

// Selects an item without sending its action. The delegate must list the identifier as selectable;
// null, an empty string, an unlisted identifier or a missing delegate clears the selection.
void Toolbar::setSelectedItemIdentifier(const char* identifier)
{
    std::string wanted = identifier ? identifier : "";
    if (!wanted.empty()) {
        ToolbarDelegate* delegate = Delegate();
        const std::vector<std::string> selectable =
            delegate ? delegate->toolbarSelectableItemIdentifiers(this) : std::vector<std::string>{};
        if (std::find(selectable.begin(), selectable.end(), wanted) == selectable.end()) wanted.clear();
    }
    selected_ = wanted;
    strip_->setNeedsDisplay(true);
}

void Toolbar::validateVisibleItems()
{
    // Iterates over a copy: validate() calls into the targets, which may insert or remove items
    // and so invalidate iterators into items_.
    std::vector<objc::Ref<ToolbarItem>> items = items_;
    for (auto& item : items)
        if (!item->IsStandard()) item->validate();
}

// Empties the toolbar from the end, so nothing shifts, then appends the delegate's defaults in
// order. Identifiers that yield no item are skipped; without a delegate the toolbar stays empty.
void Toolbar::RestoreDefaultItems()
{
    while (Count() > 0) removeItemAtIndex(Count() - 1);
    ToolbarDelegate* delegate = Delegate();
    if (!delegate) return;
    for (const std::string& identifier : delegate->toolbarDefaultItemIdentifiers(this))
        insertItemWithItemIdentifier_atIndex(identifier.c_str(), Count());
}

bool Toolbar::AddAllowedItem(const char* identifier, long index)
{
    ToolbarDelegate* delegate = Delegate();
    if (!delegate || !identifier) return false;
    const std::vector<std::string> allowed = delegate->toolbarAllowedItemIdentifiers(this);
    if (std::find(allowed.begin(), allowed.end(), identifier) == allowed.end()) return false;
    // The insertion reports nothing and may refuse, so the count tells whether an item was really
    // added.
    const long before = Count();
    insertItemWithItemIdentifier_atIndex(identifier, index);
    return Count() > before;
}

// The target is the item's index in the finished list, since the item is taken out first: moving 0
// to 2 in A B C D gives B C A D. Count() itself is therefore not a valid target.
void Toolbar::MoveItem(long from, long to)
{
    if (!ItemAt(from) || to < 0 || to >= Count() || from == to) return;
    objc::Ref<ToolbarItem> item = items_[size_t(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
    Relayout();
}

// Returns true when the action was sent. Items with their own view are refused, since that view
// handles its own clicks.
bool Toolbar::ClickItemAtIndex(long index)
{
    objc::Ref<ToolbarItem> item = objc::Ref<ToolbarItem>::Retain(ItemAt(index));
    if (!item || item->IsStandard() || item->view()) return false;
    // The item and the toolbar are both held, because validation and the action run the target's
    // code, which may remove or release either.
    objc::Ref<Toolbar> keep = objc::Ref<Toolbar>::Retain(this);
    // Asked before the enabled test, so a state that is out of date cannot let the action through.
    item->validate();
    if (!item->isEnabled() || !item->action() || !item->target()) return false;
    objc::Send<void>(item->target(), item->action(), static_cast<objc::Object*>(item.get()));
    return true;
}

// Works in two passes: the first sums the fixed widths, the second shares what is left among the
// flexible spaces. With width 300 and a 44 wide item, a flexible space and a separator, fixed is
// 16 + 44 + 12 = 72 and the space gets 228, so the places start at 8, 52 and 280 and end at 292.
std::vector<Rect> Toolbar::LayoutItems(double width) const
{
    std::vector<Rect> places;
    places.reserve(items_.size());
    std::vector<double> widths;
    double fixed = 2 * kMargin;
    long flexible = 0;
    for (const auto& item : items_) {
        double w = 0;
        if (item->IsSeparator())
            w = kSeparatorWidth;
        else if (item->IsSpace())
            w = kSpaceWidth;
        else if (item->IsFlexibleSpace())
            ++flexible;
        else if (item->view()) {
            // The extra 4 leaves 2 on each side of the wider of view and label.
            w = std::max(ViewWidth(item.get()), item->LabelWidth()) + 4;
        } else {
            w = std::max(kIconSide, item->LabelWidth()) + kItemPadding;
        }
        // A flexible space pushes 0, which keeps widths in step with items_ by index.
        widths.push_back(w);
        fixed += w;
    }
    // When the items need more than the width, flexible spaces shrink to 0 and the last items run
    // past the right edge.
    const double share = flexible ? std::max(0.0, (width - fixed) / double(flexible)) : 0;
    double x = kMargin;
    for (size_t i = 0; i < items_.size(); ++i) {
        const double w = items_[i]->IsFlexibleSpace() ? share : widths[i];
        places.push_back(quartz::MakeRect(x, 0, w, kStripHeight));
        x += w;
    }
    return places;
}

// Takes a point in the strip's coordinates. Places are half open, so a point on the border of two
// items belongs to the right one. Separators and spaces are found too; callers filter them.
long Toolbar::ItemIndexAt(Point point) const
{
    const std::vector<Rect> places = LayoutItems(strip_->bounds().size.width);
    for (size_t i = 0; i < places.size(); ++i)
        if (point.x >= places[i].MinX() && point.x < places[i].MaxX() && point.y >= 0 && point.y < kStripHeight)
            return long(i);
    return -1;
}

void Toolbar::SetPressedIndex(long index)
{
    if (pressed_ == index) return;
    pressed_ = index;
    strip_->setNeedsDisplay(true);
}

// Must run after each change to the items or their sizes, because item views keep the frame they
// were last given.
void Toolbar::Relayout()
{
    const std::vector<Rect> places = LayoutItems(strip_->bounds().size.width);
    for (size_t i = 0; i < places.size(); ++i) {
        View* view = items_[i]->view();
        if (!view) continue;
        Size size{ViewWidth(items_[i].get()), view->frame().size.height};
        // Height is limited by the maximum alone: a view 40 high with a maximum of 28 becomes 28,
        // and a smaller view keeps its height.
        if (items_[i]->maxSize().height > 0) size.height = std::min(size.height, items_[i]->maxSize().height);
        // The strip is flipped: the view sits in the icon row, centred over its label.
        view->setFrame(quartz::MakeRect(std::round(places[i].MinX() + (places[i].size.width - size.width) / 2), kIconTop,
                                        size.width, size.height));
        // Adds a view new to the strip; one already there is just moved.
        if (view->superview() != strip_.get()) strip_->addSubview(view);
    }
    strip_->setNeedsDisplay(true);
}

// Binds selectors to the C++ methods; each colon in a name stands for one argument. MoveItem,
// AddAllowedItem and ClickItemAtIndex are not bound here.
OX_OBJC_DEFINE_CLASS(ToolbarItem, "NSToolbarItem");
OX_OBJC_METHOD(ToolbarItem, "itemIdentifier", &ToolbarItem::itemIdentifier);
OX_OBJC_METHOD(ToolbarItem, "label", &ToolbarItem::label);
OX_OBJC_METHOD(ToolbarItem, "setLabel:", &ToolbarItem::setLabel);
OX_OBJC_METHOD(ToolbarItem, "toolTip", &ToolbarItem::toolTip);
OX_OBJC_METHOD(ToolbarItem, "setToolTip:", &ToolbarItem::setToolTip);
OX_OBJC_METHOD(ToolbarItem, "image", &ToolbarItem::image);
OX_OBJC_METHOD(ToolbarItem, "setImage:", &ToolbarItem::setImage);
OX_OBJC_METHOD(ToolbarItem, "target", &ToolbarItem::target);
OX_OBJC_METHOD(ToolbarItem, "setTarget:", &ToolbarItem::setTarget);
OX_OBJC_METHOD(ToolbarItem, "action", &ToolbarItem::action);
OX_OBJC_METHOD(ToolbarItem, "setAction:", &ToolbarItem::setAction);
OX_OBJC_METHOD(ToolbarItem, "isEnabled", &ToolbarItem::isEnabled);
OX_OBJC_METHOD(ToolbarItem, "setEnabled:", &ToolbarItem::setEnabled);
OX_OBJC_METHOD(ToolbarItem, "view", &ToolbarItem::view);
OX_OBJC_METHOD(ToolbarItem, "setView:", &ToolbarItem::setView);
OX_OBJC_METHOD(ToolbarItem, "menuFormRepresentation", &ToolbarItem::menuFormRepresentation);
OX_OBJC_METHOD(ToolbarItem, "setMenuFormRepresentation:", &ToolbarItem::setMenuFormRepresentation);
OX_OBJC_METHOD(ToolbarItem, "toolbar", &ToolbarItem::toolbar);
OX_OBJC_METHOD(ToolbarItem, "validate", &ToolbarItem::validate);
OX_OBJC_DEFINE_CLASS(Toolbar, "NSToolbar");
OX_OBJC_METHOD(Toolbar, "identifier", &Toolbar::identifier);
OX_OBJC_METHOD(Toolbar, "delegate", &Toolbar::delegate);
OX_OBJC_METHOD(Toolbar, "setDelegate:", &Toolbar::setDelegate);
OX_OBJC_METHOD(Toolbar, "isVisible", &Toolbar::isVisible);
OX_OBJC_METHOD(Toolbar, "setVisible:", &Toolbar::setVisible);
OX_OBJC_METHOD(Toolbar, "allowsUserCustomization", &Toolbar::allowsUserCustomization);
OX_OBJC_METHOD(Toolbar, "setAllowsUserCustomization:", &Toolbar::setAllowsUserCustomization);
OX_OBJC_METHOD(Toolbar, "displayMode", &Toolbar::displayMode);
OX_OBJC_METHOD(Toolbar, "setDisplayMode:", &Toolbar::setDisplayMode);
OX_OBJC_METHOD(Toolbar, "insertItemWithItemIdentifier:atIndex:", &Toolbar::insertItemWithItemIdentifier_atIndex);
OX_OBJC_METHOD(Toolbar, "removeItemAtIndex:", &Toolbar::removeItemAtIndex);
OX_OBJC_METHOD(Toolbar, "selectedItemIdentifier", &Toolbar::selectedItemIdentifier);
OX_OBJC_METHOD(Toolbar, "setSelectedItemIdentifier:", &Toolbar::setSelectedItemIdentifier);
OX_OBJC_METHOD(Toolbar, "validateVisibleItems", &Toolbar::validateVisibleItems);

} // namespace platform::appkit
