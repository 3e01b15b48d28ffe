/*
 * Shows one row of a menu on a button face and lets the user pick another. A click or key reaches
 * PopUp, which places the menu over or under the face, waits in TrackMenu, stores the choice
 * through selectItem and then sends the actions. The selection is held as a reference to the item,
 * not as an index, so it stays right when rows are inserted above it. Whether the menu is the
 * button's own decides if check marks are written to its items.
 */
#include "platform/appkit/PopUpButton.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/MenuDrawing.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/Window.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

// Mac virtual key codes of the arrows that open the menu.
constexpr unsigned short kUpArrowKeyCode = 126, kDownArrowKeyCode = 125;
// The width the arrows take at the right of the face.
constexpr double kArrowWidth = 18;
constexpr double kFaceHeight = 22;

// Saves the context's state for a scope.
struct Scoped {
    explicit Scoped(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Scoped() { cairo_restore(cr); }
    cairo_t* cr;
};

} // namespace

objc::Ref<PopUpButton> PopUpButton::Make(Rect frame, bool pullsDown)
{
    return objc::Ref<PopUpButton>::Adopt(new PopUpButton(frame, pullsDown));
}

PopUpButton::PopUpButton(Rect frame, bool pullsDown)
    : Button(frame), menu_(objc::Ref<Menu>::Adopt(new Menu(""))), pullsDown_(pullsDown)
{
    setTitle("");
    setAlignment(TextAlignment::Left);
    // The rows are the button's own: they are not validated against the
    // responder chain.
    menu_->setAutoenablesItems(false);
}

PopUpButton::~PopUpButton() = default;

void PopUpButton::setMenu(Menu* menu)
{
    // The mark is cleared while ownsMenu_ still speaks of the old menu; after the next line it
    // describes the new one.
    if (selected_ && ownsMenu_) selected_->setState(0);
    ownsMenu_ = !menu;
    // A null menu gives the button a fresh empty one, so menu_ can be used without a null check.
    menu_ = menu ? objc::Ref<Menu>::Retain(menu) : objc::Ref<Menu>::Adopt(new Menu(""));
    selected_ = nullptr;
    if (!pullsDown_ && menu_->numberOfItems() > 0) selectItemAtIndex(0);
    setNeedsDisplay(true);
}

void PopUpButton::setPullsDown(bool flag)
{
    pullsDown_ = flag;
    setNeedsDisplay(true);
}

void PopUpButton::addItemWithTitle(const char* title) { insertItemWithTitle_atIndex(title, numberOfItems()); }

void PopUpButton::insertItemWithTitle_atIndex(const char* title, long index)
{
    auto item = objc::Ref<MenuItem>::Adopt(new MenuItem(title, nullptr, ""));
    // With 3 rows, -1 and 4 both become 3, the place after the last row.
    if (index < 0 || index > numberOfItems()) index = numberOfItems();
    menu_->insertItem_atIndex(item.get(), index);
    // A pop-up list shows its first row once it has one.
    if (!pullsDown_ && !selected_) selectItem(item.get());
    setNeedsDisplay(true);
}

void PopUpButton::removeItemAtIndex(long index)
{
    MenuItem* item = itemAtIndex(index);
    if (!item) return;
    // The selection is dropped, not moved to a neighbour, so the index is -1 until something is
    // selected. In a pop-up list the next inserted row fills the gap.
    if (item == selected_.get()) selected_ = nullptr;
    menu_->removeItemAtIndex(index);
    setNeedsDisplay(true);
}

void PopUpButton::removeAllItems()
{
    selected_ = nullptr;
    menu_->removeAllItems();
    setNeedsDisplay(true);
}

const char* PopUpButton::itemTitleAtIndex(long index) const
{
    MenuItem* item = itemAtIndex(index);
    return item ? item->title() : "";
}

long PopUpButton::indexOfSelectedItem() const { return selected_ ? menu_->indexOfItem(selected_.get()) : -1; }

void PopUpButton::selectItemAtIndex(long index)
{
    if (index == -1) {
        selectItem(nullptr);
        return;
    }
    // An index outside the rows finds no item, and the old selection stays.
    if (MenuItem* item = itemAtIndex(index)) selectItem(item);
}

void PopUpButton::selectItem(MenuItem* item)
{
    // Only an item of the current menu can be selected, so a row must be inserted before it is
    // passed here.
    if (item && menu_->indexOfItem(item) < 0) return;
    // The check mark shows the selection in a menu of the button's own; a
    // menu lent to it keeps the states its owner gave.
    if (selected_ && ownsMenu_) selected_->setState(0);
    selected_ = item ? objc::Ref<MenuItem>::Retain(item) : nullptr;
    // A pull-down button records the item as well, but puts no check mark on it.
    if (selected_ && !pullsDown_ && ownsMenu_) selected_->setState(1);
    setNeedsDisplay(true);
}

const char* PopUpButton::titleOfSelectedItem() const { return selected_ ? selected_->title() : ""; }

void PopUpButton::setDoubleValue(double value)
{
    // The fraction is cut off: with 3 rows, 2.7 selects row 2, 3 is ignored and -1 clears the
    // selection. NaN fails both comparisons and changes nothing.
    if (value >= -1 && value < double(numberOfItems())) selectItemAtIndex(long(value));
}

bool PopUpButton::PopUp()
{
    Window* w = window();
    if (!w || !isEnabled() || numberOfItems() == 0) return false;
    // Code run during tracking or by the actions may release the button, and members are still
    // used afterwards.
    objc::Ref<PopUpButton> keep = objc::Ref<PopUpButton>::Retain(this);
    // The selected row opens over the button: the menu's top goes up by the
    // rows above it.
    const Rect face = FaceRect();
    // The top edge of the face is its smallest y in a flipped view and its largest otherwise.
    const Point base = convertPointToView({face.MinX(), isFlipped() ? face.MinY() : face.MaxY()}, nullptr);
    const Point content = w->contentOriginOnScreen();
    // Window coordinates run upward and the menu's position downward, so y is turned over: in
    // content 400 high, a face top at 300 lies 100 below the content's top.
    Point topLeft{content.x + base.x, content.y + (w->contentSize().height - base.y)};
    if (!pullsDown_) {
        const MenuLayout layout = LayoutMenu(menu_.get());
        const long selected = indexOfSelectedItem();
        // The selected row is centred on the face. A row at 40 that is 20 high, on a face 22 high,
        // lifts the menu by 40 - 1 = 39, leaving one unit of face above and below the row.
        if (selected >= 0 && size_t(selected) < layout.rows.size())
            topLeft.y -= layout.rows[size_t(selected)].MinY() + (layout.rows[size_t(selected)].size.height - face.size.height) / 2;
    } else {
        // A pull-down menu opens at the lower edge of the face and leaves it visible.
        topLeft.y += face.size.height;
    }
    highlight(true);
    MenuItem* chosen = TrackMenu(menu_.get(), topLeft);
    highlight(false);
    if (!chosen) return false;
    // The row's action may remove the row or replace the menu, so the item is held until the end.
    objc::Ref<MenuItem> keepItem = objc::Ref<MenuItem>::Retain(chosen);
    // Selecting comes before both actions, so their handlers already read the new row. Choosing
    // the row that was selected before sends them again.
    if (!pullsDown_) selectItem(chosen);
    // A row with an action of its own performs it; the button's action follows.
    if (chosen->action()) Menu::PerformItem(chosen);
    sendAction_to(action(), target());
    return true;
}

void PopUpButton::mouseDown(Event*)
{
    if (isEnabled()) PopUp();
}

void PopUpButton::keyDown(Event* event)
{
    const std::string chars = event ? event->characters() : "";
    const unsigned short code = event ? event->keyCode() : 0;
    // These keys are used up here even when PopUp declines to open, as for a disabled button.
    // Other keys, and a null event, go straight to View's handler.
    if (chars == " " || chars == "\r" || code == kUpArrowKeyCode || code == kDownArrowKeyCode) {
        PopUp();
        return;
    }
    View::keyDown(event);
}

Rect PopUpButton::FaceRect() const
{
    const Rect b = bounds();
    const double height = std::min(kFaceHeight, b.size.height);
    // Bounds of 100 by 26 give a face at 4, 2 of 92 by 22. Rounding keeps the top edge on a whole
    // unit, and the width stops at 0 in a very narrow frame.
    return quartz::MakeRect(b.MinX() + 4, std::round(b.MinY() + (b.size.height - height) / 2),
                            std::max(0.0, b.size.width - 8), height);
}

void PopUpButton::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const Rect face = FaceRect();
    const double radius = look::GetMetrics().cornerRadius;
    const unsigned state = LookState();
    look::DrawFace(cr, face, radius, state);
    const double padding = std::min(look::GetMetrics().titlePadding, 6.0);
    // The title ends where the arrow column starts: on a face from 4 to 96 with padding 6, it runs
    // from 10 to 78.
    const Rect titleRect = quartz::MakeRect(face.MinX() + padding, face.MinY(),
                                            std::max(0.0, face.size.width - padding - kArrowWidth), face.size.height);
    const std::string text = pullsDown_ ? std::string(title()) : std::string(titleOfSelectedItem());
    // The selected row's attributed title shows in its traits.
    const text::Font* shown = font();
    // Both traits are replaced, not added: a bold button font is shown plain for a row whose
    // traits hold only italic.
    if (!pullsDown_ && selected_ && selected_->attributedTitleTraits() && shown) {
        text::FontRequest request = shown->Request();
        request.bold = (selected_->attributedTitleTraits() & kMenuBoldTrait) != 0;
        request.italic = (selected_->attributedTitleTraits() & kMenuItalicTrait) != 0;
        shown = &text::Font::Get(request);
    }
    look::DrawTitle(cr, titleRect, text, shown, TextAlignment::Left, look::TextColor(state));
    // The arrows: up and down for a list, down for a pull-down menu, in a
    // separated column at the right of the face.
    const look::Color mark = look::TextColor(state);
    const double cx = face.MaxX() - kArrowWidth / 2, cy = face.MinY() + face.size.height / 2;
    // The colours and line width set below are undone when the function returns.
    Scoped s(cr);
    cairo_set_source_rgba(cr, mark.red, mark.green, mark.blue, mark.alpha);
    // The base is 7 wide and the tip's side of it gives the direction; a tip with the larger y
    // points down.
    auto triangle = [&](double tipY, double baseY) {
        cairo_move_to(cr, cx - 3.5, baseY);
        cairo_line_to(cr, cx + 3.5, baseY);
        cairo_line_to(cr, cx, tipY);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    if (pullsDown_) {
        triangle(cy + 2.5, cy - 1.5);
    } else {
        triangle(cy - 6, cy - 2);
        triangle(cy + 6, cy + 2);
    }
    const look::Color line = look::BorderColor(state);
    cairo_set_source_rgba(cr, line.red, line.green, line.blue, line.alpha);
    cairo_set_line_width(cr, 1);
    // The half unit centres the one-wide line on a pixel column: 96 - 18 = 78 becomes 78.5, which
    // covers 78 to 79.
    cairo_move_to(cr, std::round(face.MaxX() - kArrowWidth) + 0.5, face.MinY() + 4);
    cairo_line_to(cr, std::round(face.MaxX() - kArrowWidth) + 0.5, face.MaxY() - 4);
    cairo_stroke(cr);
    if (state & look::kFocused) look::DrawFocusRing(cr, face, radius);
}

// Each colon in a selector stands for one argument, so a name and its method's parameters have to
// change together.
OX_OBJC_DEFINE_CLASS(PopUpButton, "NSPopUpButton");
OX_OBJC_METHOD(PopUpButton, "menu", &PopUpButton::menu);
OX_OBJC_METHOD(PopUpButton, "setMenu:", &PopUpButton::setMenu);
OX_OBJC_METHOD(PopUpButton, "pullsDown", &PopUpButton::pullsDown);
OX_OBJC_METHOD(PopUpButton, "setPullsDown:", &PopUpButton::setPullsDown);
OX_OBJC_METHOD(PopUpButton, "addItemWithTitle:", &PopUpButton::addItemWithTitle);
OX_OBJC_METHOD(PopUpButton, "insertItemWithTitle:atIndex:", &PopUpButton::insertItemWithTitle_atIndex);
OX_OBJC_METHOD(PopUpButton, "removeItemAtIndex:", &PopUpButton::removeItemAtIndex);
OX_OBJC_METHOD(PopUpButton, "removeAllItems", &PopUpButton::removeAllItems);
OX_OBJC_METHOD(PopUpButton, "numberOfItems", &PopUpButton::numberOfItems);
OX_OBJC_METHOD(PopUpButton, "itemAtIndex:", &PopUpButton::itemAtIndex);
OX_OBJC_METHOD(PopUpButton, "itemTitleAtIndex:", &PopUpButton::itemTitleAtIndex);
OX_OBJC_METHOD(PopUpButton, "indexOfItem:", &PopUpButton::indexOfItem);
OX_OBJC_METHOD(PopUpButton, "lastItem", &PopUpButton::lastItem);
OX_OBJC_METHOD(PopUpButton, "indexOfSelectedItem", &PopUpButton::indexOfSelectedItem);
OX_OBJC_METHOD(PopUpButton, "selectedItem", &PopUpButton::selectedItem);
OX_OBJC_METHOD(PopUpButton, "selectItemAtIndex:", &PopUpButton::selectItemAtIndex);
OX_OBJC_METHOD(PopUpButton, "selectItem:", &PopUpButton::selectItem);
OX_OBJC_METHOD(PopUpButton, "titleOfSelectedItem", &PopUpButton::titleOfSelectedItem);

} // namespace platform::appkit
