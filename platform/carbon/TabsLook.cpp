/*
 * Lays out, hit-tests and draws a tabs control without keeping any state of its own. LayoutTabs
 * measures the captions and returns rectangles, which HitTab and DrawTabs then take, so a click
 * and the picture agree as long as both get the same layout. Size must be the same for layout and
 * drawing, since it picks both the row height and the caption font.
 */
#include "platform/carbon/TabsLook.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/text/FontManager.h"

namespace platform::carbon {

namespace look = appkit::look;

namespace {

constexpr int16_t kTabPadding = 12;  // left and right of a caption
constexpr int16_t kFrameInset = 4;   // the content area inside the frame

// The small size takes the default control font 2 points smaller but never below 8: a base of 9
// gives 8, not 7.
const text::Font& TabFont(uint16_t size)
{
    const text::Font& base = look::DefaultControlFont();
    if (size == 1) return text::FontWithName(base.Request().family, std::max(8.0, base.Request().size - 2));
    return base;
}

appkit::Rect ToRect(const QDRect& r)
{
    return {{double(r.left), double(r.top)}, {double(r.right - r.left), double(r.bottom - r.top)}};
}

void Fill(cairo_t* cr, const QDRect& r, const QDColor& c)
{
    cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
}

} // namespace

// Only size 1 is small; any other value gets the large row, as it gets the large font in TabFont.
int16_t TabRowHeight(uint16_t size) { return size == 1 ? 18 : 22; }

TabsLayout LayoutTabs(const QDRect& bounds, const std::vector<std::string>& titles, uint16_t size)
{
    TabsLayout layout;
    const int16_t row = TabRowHeight(size);
    const text::Font& font = TabFont(size);
    std::vector<int> widths;
    int total = 0;
    for (const std::string& title : titles) {
        // Rounded up so that a fraction of a unit is not cut from the caption: a width of 30.2
        // gives 31 + 24 = 55.
        int w = int(std::ceil(look::MeasureTitle(title, &font).width)) + 2 * kTabPadding;
        widths.push_back(w);
        total += w;
    }
    // Centred; a row wider than the control starts at its left edge.
    int x = bounds.left + std::max(0, (bounds.right - bounds.left - total) / 2);
    for (int w : widths) {
        layout.tabs.push_back({bounds.top, int16_t(x), int16_t(bounds.top + row), int16_t(x + w)});
        x += w;
    }
    // The frame starts halfway down the row, so the tabs straddle its top edge. With bounds from
    // 0, 0 to 200 wide and 100 high, a large row puts the frame's top at 11 and the content at 4
    // to 196 across, 26 to 96 down.
    layout.frame = {int16_t(bounds.top + row / 2), bounds.left, bounds.bottom, bounds.right};
    layout.content = {int16_t(bounds.top + row + kFrameInset), int16_t(bounds.left + kFrameInset),
                      int16_t(std::max<int>(bounds.top + row + kFrameInset, bounds.bottom - kFrameInset)),
                      int16_t(std::max<int>(bounds.left + kFrameInset, bounds.right - kFrameInset))};
    return layout;
}

int16_t HitTab(const TabsLayout& layout, QDPoint point)
{
    // Tabs count from 1, which leaves 0 free to mean that no tab was hit.
    for (size_t i = 0; i < layout.tabs.size(); ++i)
        if (PtInQDRect(point, layout.tabs[i])) return int16_t(i + 1);
    return 0;
}

QDColor TabPaneColor(bool active) { return active ? QDColor{0xE4E4, 0xE4E4, 0xE4E4} : QDColor{0xEEEE, 0xEEEE, 0xEEEE}; }

void DrawTabs(cairo_t* cr, const TabsLayout& layout, const std::vector<std::string>& titles, uint16_t size,
              const TabsLookState& state)
{
    // Either a disabled control or an inactive one dims the edge and every tab, whatever the tab's
    // own flag says; the pane colour follows the active state alone.
    const bool live = state.enabled && state.active;
    // The frame and its content area.
    Fill(cr, layout.frame, TabPaneColor(state.active));
    const QDColor edge = live ? QDColor{0x8888, 0x8888, 0x8888} : QDColor{0xBBBB, 0xBBBB, 0xBBBB};
    cairo_set_source_rgb(cr, edge.red / 65535.0, edge.green / 65535.0, edge.blue / 65535.0);
    cairo_set_line_width(cr, 1);
    const QDRect& f = layout.frame;
    // Cairo centres a line on its path, so the half-unit offset makes the 1-wide edge fill whole
    // pixels, and the size less 1 keeps it inside the frame.
    cairo_rectangle(cr, f.left + 0.5, f.top + 0.5, std::max(0, f.right - f.left - 1), std::max(0, f.bottom - f.top - 1));
    cairo_stroke(cr);
    // The tabs, a segmented row over the frame's top edge.
    const text::Font& font = TabFont(size);
    // Drawn after the frame, because the lower half of the row has to cover the frame's top edge.
    for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const int tab = int(i + 1);
        const bool tabEnabled = live && (i >= state.tabEnabled.size() || state.tabEnabled[i]);
        unsigned lookState = tabEnabled ? look::kNormal : look::kDisabled;
        // The selected tab keeps its mark even when disabled, while the pressed look needs an
        // enabled tab.
        if (tab == state.selected) lookState |= look::kDefault;
        if (tab == state.pressed && tabEnabled) lookState |= look::kPressed;
        const appkit::Rect r = ToRect(layout.tabs[i]);
        look::DrawFace(cr, r, 0, lookState);
        look::DrawTitle(cr, r, i < titles.size() ? titles[i] : std::string(), &font, appkit::TextAlignment::Center,
                        look::TextColor(lookState));
    }
}

} // namespace platform::carbon
