/*
 * Measures and paints open menus and the menu bar with Pango and Cairo, keeping no state between
 * calls. A layout is computed first and then handed to the drawing and hit-testing functions,
 * which match its rectangles to the menu's items by index. The menu must therefore keep its items
 * between the two steps. The small helpers paint in the context's current colour, so the colour is
 * set before text, check mark or arrow.
 */
#include "platform/appkit/MenuDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/appkit/Menu.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/ThemeFonts.h"

namespace platform::appkit {

namespace {

// Columns of a row from left to right: check mark, title, gap and key equivalent, submenu arrow,
// margin. Bar titles get their padding on both sides.
constexpr double kCheckColumn = 22;
constexpr double kRightMargin = 12;
constexpr double kKeyGap = 24;
constexpr double kArrowColumn = 16;
constexpr double kMinimumWidth = 120;
constexpr double kBarTitlePadding = 10;

// A layout of one line of the system font with the traits.
PangoLayout* TextLayout(const std::string& text, unsigned traits)
{
    // The caller owns the returned layout and releases it with g_object_unref.
    PangoLayout* layout = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    const text::ThemeFont font = text::GetThemeFont(0);
    PangoFontDescription* desc = pango_font_description_from_string(font.name.c_str());
    // Pango counts sizes in units of 1/PANGO_SCALE, so a size of 13 is passed as 13 * 1024 =
    // 13312.
    pango_font_description_set_absolute_size(desc, font.size * PANGO_SCALE);
    if (traits & kMenuBoldTrait) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    if (traits & kMenuItalicTrait) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Keeps a title with a line break on one line, as the fixed row height requires.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    return layout;
}

double TextWidth(const std::string& text, unsigned traits)
{
    // Zero for empty text lets LayoutMenu leave out the key column when no item has a key.
    if (text.empty()) return 0;
    PangoLayout* layout = TextLayout(text, traits);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return w;
}

void ShowText(cairo_t* cr, const std::string& text, unsigned traits, double x, const Rect& row)
{
    PangoLayout* layout = TextLayout(text, traits);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    // Centres the text in the row and rounds down to whole pixels: a text 15 high in a row at y 4,
    // 20 high, starts at 4 + 2.5, so at 6.
    cairo_move_to(cr, std::floor(x), std::floor(row.origin.y + (row.size.height - h) / 2));
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void TextColour(cairo_t* cr, bool enabled, bool highlighted)
{
    if (highlighted)
        cairo_set_source_rgb(cr, 1, 1, 1);
    else if (enabled)
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    else
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
}

void CheckMark(cairo_t* cr, const Rect& row)
{
    // The mark spans 7 to 16 from the row's left edge, inside the 22 of the check column.
    const double x = row.origin.x + 7, y = row.origin.y + row.size.height / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 3, y + 4);
    cairo_line_to(cr, x + 9, y - 5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void SubmenuArrow(cairo_t* cr, const Rect& row)
{
    // The tip touches the right margin and the base lies 5 to its left, within the arrow column
    // that LayoutMenu reserves.
    const double x = row.origin.x + row.size.width - kRightMargin, y = row.origin.y + row.size.height / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, y - 4);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x - 5, y + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

// Gives each item a row, separators included, so that row and item indexes match. A row, a
// separator and a row lie at y 4, 24 and 33, and the bottom padding makes the menu 57 high.
MenuLayout LayoutMenu(Menu* menu)
{
    MenuLayout layout;
    double titles = 0, keys = 0, y = 4;
    bool arrows = false;
    const long count = menu ? menu->numberOfItems() : 0;
    for (long i = 0; i < count; ++i) {
        MenuItem* item = menu->itemAtIndex(i);
        const double height = item->isSeparatorItem() ? kMenuSeparatorHeight : kMenuRowHeight;
        layout.rows.push_back(Rect{{0, y}, {0, height}});
        y += height;
        if (item->isSeparatorItem()) continue;
        titles = std::max(titles, TextWidth(item->title(), item->attributedTitleTraits()));
        keys = std::max(keys, TextWidth(KeyEquivalentText(item), 0));
        arrows = arrows || item->hasSubmenu();
    }
    // Titles up to 60 wide and keys up to 20 give 22 + 60 + 24 + 20 + 12 = 138; without keys the
    // sum is 94 and the minimum of 120 applies.
    double width = kCheckColumn + titles + (keys > 0 ? kKeyGap + keys : 0) + (arrows ? kArrowColumn : 0) + kRightMargin;
    width = std::ceil(std::max(width, kMinimumWidth));
    // Row widths wait until here because the widest item is known only after the loop.
    for (Rect& row : layout.rows) row.size.width = width;
    layout.size = Size{width, y + 4};
    return layout;
}

void DrawMenu(cairo_t* cr, Menu* menu, const MenuLayout& layout, long highlighted)
{
    cairo_save(cr);
    // SOURCE replaces the old pixels instead of blending with them, so a redraw leaves no trace of
    // the former highlight.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
    cairo_rectangle(cr, 0, 0, layout.size.width, layout.size.height);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 0.65, 0.65, 0.65);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset puts the one-unit line on pixel centres, which keeps it sharp.
    cairo_rectangle(cr, 0.5, 0.5, layout.size.width - 1, layout.size.height - 1);
    cairo_stroke(cr);
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        MenuItem* item = menu->itemAtIndex(long(i));
        const Rect& row = layout.rows[i];
        // Guards against a menu that has lost items since it was laid out.
        if (!item) break;
        if (item->isSeparatorItem()) {
            cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
            const double y = std::floor(row.origin.y + row.size.height / 2) + 0.5;
            cairo_move_to(cr, 1, y);
            cairo_line_to(cr, row.size.width - 1, y);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            continue;
        }
        // A disabled item is never shown lit, even when the pointer has made it the highlighted
        // row.
        const bool lit = long(i) == highlighted && item->isEnabled();
        if (lit) {
            cairo_set_source_rgb(cr, 0.2, 0.45, 0.85);
            cairo_rectangle(cr, 1, row.origin.y, row.size.width - 2, row.size.height);
            cairo_fill(cr);
        }
        TextColour(cr, item->isEnabled(), lit);
        if (item->state() == 1) CheckMark(cr, row);
        ShowText(cr, item->title(), item->attributedTitleTraits(), kCheckColumn, row);
        const std::string key = KeyEquivalentText(item);
        if (!key.empty()) {
            // Keys are aligned by their right edge; a row with a submenu moves its key 16 further
            // left to clear the arrow.
            const double right = row.size.width - kRightMargin - (item->hasSubmenu() ? kArrowColumn : 0);
            ShowText(cr, key, 0, right - TextWidth(key, 0), row);
        }
        if (item->hasSubmenu()) SubmenuArrow(cr, row);
    }
    cairo_restore(cr);
}

long MenuRowAt(Menu* menu, const MenuLayout& layout, Point point)
{
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        const Rect& row = layout.rows[i];
        if (point.x < 0 || point.x >= row.size.width) return -1;
        if (point.y >= row.origin.y && point.y < row.origin.y + row.size.height) {
            MenuItem* item = menu->itemAtIndex(long(i));
            // A disabled item still yields its index, so the caller has to check isEnabled before
            // choosing it.
            return item && !item->isSeparatorItem() ? long(i) : -1;
        }
    }
    return -1;
}

MenuBarLayout LayoutMenuBar(Menu* mainMenu, const char* applicationName, double width)
{
    MenuBarLayout layout;
    double x = 8;
    const long count = mainMenu ? mainMenu->numberOfItems() : 0;
    for (long i = 0; i < count; ++i) {
        MenuItem* item = mainMenu->itemAtIndex(i);
        const std::string title = i == 0 ? std::string(applicationName ? applicationName : "") : item->title();
        const double w = TextWidth(title, i == 0 ? unsigned(kMenuBoldTrait) : 0u) + 2 * kBarTitlePadding;
        // Cuts a title at the bar's end: in a width of 200, a title of 130 starting at 88 gets
        // 112, and those after it get 0. They keep their rectangles so that indexes still match
        // the items.
        layout.titles.push_back(Rect{{x, 0}, {std::min(w, std::max(0.0, width - x)), kMenuBarHeight}});
        x += w;
    }
    return layout;
}

void DrawMenuBar(cairo_t* cr, Menu* mainMenu, const char* applicationName, const MenuBarLayout& layout,
                 double width, long highlighted)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_rectangle(cr, 0, 0, width, kMenuBarHeight);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_move_to(cr, 0, kMenuBarHeight - 0.5);
    cairo_line_to(cr, width, kMenuBarHeight - 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        MenuItem* item = mainMenu->itemAtIndex(long(i));
        if (!item) break;
        const Rect& r = layout.titles[i];
        const bool lit = long(i) == highlighted;
        if (lit) {
            cairo_set_source_rgb(cr, 0.2, 0.45, 0.85);
            // One unit shorter than the bar, which leaves the line along its bottom edge visible.
            cairo_rectangle(cr, r.origin.x, 0, r.size.width, kMenuBarHeight - 1);
            cairo_fill(cr);
        }
        TextColour(cr, true, lit);
        // Must follow the same name and bold rule as LayoutMenuBar, or the text would not fit its
        // measured rectangle.
        const std::string title = i == 0 ? std::string(applicationName ? applicationName : "") : item->title();
        ShowText(cr, title, i == 0 ? unsigned(kMenuBoldTrait) : 0u, r.origin.x + kBarTitlePadding, r);
    }
    cairo_restore(cr);
}

} // namespace platform::appkit
