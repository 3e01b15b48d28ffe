/*
 * Paints a strip of tabs with a bevelled content frame and turns presses on the strip into a
 * selection. Redraw, TabAt and HandleClick walk the same linked list and add up the same caption
 * widths, so a change to the layout has to be made in all three. Tabs count from 0 in the list but
 * from 1 in mCurrentTab. Editing the tabs just invalidates the pane and leaves the painting to
 * Redraw, while HandleClick paints the pressed look at once.
 */
#include "controls/carbon/DrawnTabPanel.h"

#include <algorithm>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "windows/panes/WindowPane.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/QuickDrawPort.h"
#include "controls/native/OSControl.h"

namespace {

RGBColor Grey(uint8_t v) { return rgb(v, v, v); }

void Line(Graphics* g, int x1, int y1, int x2, int y2)
{
    g->MoveTo(x1, y1);
    g->LineTo(x2, y2);
}

// The caption widths, cut to integers, in the context's font.
int CaptionWidth(Graphics* g, const string& caption) { return int(g->StringWidth(caption, false)); }

// The pane's top-left corner at (0, 0) for the scope; the origin as it was after.
class PaneOrigin {
public:
    PaneOrigin(Graphics* g, const Rect& bounds) : g_(g), x_(g->mOriginX), y_(g->mOriginY)
    {
        // A pane at left 40, top 10 gets the origin (-40, -10), so the window point (40, 10)
        // becomes (0, 0).
        g->SetOrigin(-bounds.left, -bounds.top);
    }
    ~PaneOrigin() { g_->SetOrigin(x_, y_); }
    PaneOrigin(const PaneOrigin&) = delete;
    PaneOrigin& operator=(const PaneOrigin&) = delete;

private:
    Graphics* g_;
    int32_t x_, y_;
};

constexpr int kStripBottom = 21;  // presses here and below are not on the strip

// The pane's graphics; for a pane without a view of its own its window's,
// and else a small offscreen one that only measures.
Graphics* ClickGraphics(SubPane* pane)
{
    if (Graphics* g = pane->getGraphics()) return g;
    if (Window* window = GetSubPaneWindow(pane))
        if (Graphics* g = window->getGraphics()) return g;
    Graphics* g = (new OffscreenImage(1, 1))->NewGraphics();
    if (g) g->mOwnsPane = true;  // the image goes with its context
    return g;
}

} // namespace

// Times 257 copies the byte into both halves of the word: 238 (0xEE) becomes 0xEEEE and 255 the
// full 65535.
RGBColor rgb(uint8_t r, uint8_t g, uint8_t b) { return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)}; }

void DrawTab(Graphics* g, const string& caption, int x, int w, unsigned char selected, unsigned char pressed)
{
    const RGBColor saved = g->mForeColor;
    const int ascent = g->FontAscent(), descent = g->FontDescent(), leading = g->FontLeading();
    auto colour = [g](uint8_t v) {
        const RGBColor c = Grey(v);
        g->RGBForeColor(&c);
    };
    // The face.
    const bool face = selected && !pressed;
    colour(face ? 238 : pressed ? 102 : 205);
    // The rectangle excludes its bottom row. A selected face fills rows 5 to 21 and so covers the
    // frame's top edge at 19 and the bevels under it; any other stops at row 18, above the frame.
    const Rect fill{5, int16_t(x + 3), int16_t(face ? 22 : 19), int16_t(x + w - 1)};
    g->FillRect(&fill);
    // The black outline.
    colour(0);
    Line(g, x, 19, x, 3);
    Line(g, x + 1, 2, x + w, 2);
    Line(g, x + w + 1, 3, x + w + 1, 19);
    // The inner left edge and the top inside it.
    colour(pressed ? 68 : 205);
    Line(g, x + 1, selected ? 19 : 18, x + 1, 3);
    Line(g, x + 1, 3, x + w, 3);
    // The second left edge.
    colour(selected ? 255 : pressed ? 85 : 221);
    Line(g, x + 2, selected ? 20 : 18, x + 2, 4);
    Line(g, x + 2, 4, x + w, 4);
    // The right edges.
    colour(pressed ? 136 : 154);
    Line(g, x + w, 4, x + w, selected ? 20 : 18);
    colour(pressed ? 160 : 187);
    Line(g, x + w - 1, 5, x + w - 1, selected ? 19 : 18);
    // The caption, centred, on a baseline from the font's metrics.
    colour(0);
    const int sw = CaptionWidth(g, caption);
    // With ascent 9, descent 2 and leading 1 the baseline is (16 - 12) / 2 + 9 + 4 = 15; a caption
    // 40 wide in a tab of 52 starts 6 in.
    g->DrawString(caption, x + (w - sw) / 2, (16 - ascent - descent - leading) / 2 + ascent + 4, nullptr);
    g->RGBForeColor(&saved);
}

ImplementTabPanel::ImplementTabPanel(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent,
                                     int panelIndex, Rect r, unsigned char)
    : TabPanel(delegate, font, parent, panelIndex, r)
{
}

// The upper bound is never below 1, as clamp needs its low bound not above the high one: with
// three tabs 7 becomes 3, with none it becomes 1.
void ImplementTabPanel::setValue(int tab)
{
    // Clamped: a tab past the records would select nothing that is drawn.
    mCurrentTab = std::clamp(tab, 1, std::max(1, GetCount()));
    InvalidatePane(true);
    if (mDelegate) mDelegate->tabPanelChanged(this);
}

void ImplementTabPanel::addPanel(const string& caption)
{
    TabPanelItem** end = &mTabs;
    while (*end) end = &(*end)->next;
    *end = new TabPanelItem{nullptr, caption};
    InvalidatePane(true);
}

void ImplementTabPanel::resetPanels()
{
    DeletePanels();
    InvalidatePane(true);
}

void ImplementTabPanel::DeleteTab(long index)
{
    if (!mTabs) return;
    TabPanelItem** at = &mTabs;
    for (long i = 0; *at && i < index; ++i) at = &(*at)->next;
    // An index past the last tab ends the walk on a null link and removes nothing; a negative one
    // skips the walk and is caught here, or the first tab would go.
    if (index >= 0 && *at) {
        TabPanelItem* gone = *at;
        *at = gone->next;
        delete gone;
    }
    InvalidatePane(true);
}

void ImplementTabPanel::SetCaption(int index, const string& caption)
{
    TabPanel::SetCaption(index, caption);
    InvalidatePane(true);
}

bool ImplementTabPanel::HasSpecialBackground()
{
    // Asking has a side effect: the current port's back colour changes. The grey has to match the
    // content fill in Redraw and the selected tab's face.
    const RGBColor fill = Grey(238);
    platform::carbon::RGBBackColor({fill.red, fill.green, fill.blue});
    return true;
}

void ImplementTabPanel::Redraw(Graphics* g)
{
    if (!g) return;
    const RGBColor saved = g->mForeColor;
    PaneOrigin origin(g, mBounds);
    const int width = mBounds.right - mBounds.left, height = mBounds.bottom - mBounds.top;
    auto colour = [g](uint8_t v) {
        const RGBColor c = Grey(v);
        g->RGBForeColor(&c);
    };
    const Rect frame{19, 0, int16_t(height), int16_t(width)};
    g->FrameRect(&frame);
    colour(238);
    const Rect content{21, 2, int16_t(height - 2), int16_t(width - 1)};
    g->FillRect(&content);
    colour(205);
    Line(g, 1, height - 2, 1, 20);
    Line(g, 1, 20, width - 2, 20);
    colour(255);
    Line(g, 2, height - 2, 2, 21);
    Line(g, 2, 21, width - 2, 21);
    colour(154);
    Line(g, 1, height - 2, width - 2, height - 2);
    Line(g, width - 2, height - 2, width - 2, 21);
    colour(187);
    Line(g, 2, height - 3, width - 3, height - 3);
    Line(g, width - 3, height - 3, width - 3, 22);
    g->RGBForeColor(&saved);
    // The tabs come after the frame because the selected one paints over its top edge. A caption
    // 40 wide makes a tab of 52 and puts the next one 56 further right.
    int x = 0, tab = 1;
    for (TabPanelItem* item = mTabs; item; item = item->next, ++tab) {
        const int w = CaptionWidth(g, item->caption);
        DrawTab(g, item->caption, x, w + 12, tab == mCurrentTab, false);
        x += w + 16;
    }
    g->RGBForeColor(&saved);
}

long ImplementTabPanel::TabAt(Graphics* g, long px)
{
    int x = 0;
    long index = 0;
    for (TabPanelItem* item = mTabs; item; item = item->next, ++index) {
        const int w = CaptionWidth(g, item->caption);
        // With captions 40 and 30 wide the tabs take 0 to 51 and 56 to 97; a press at 52 to 55
        // falls in the gap and hits none.
        if (px >= x && px < x + w + 12) return index;
        x += w + 16;
    }
    return -1;
}

bool ImplementTabPanel::HandleClick(int x, int y, int)
{
    const int px = x - mBounds.left, py = y - mBounds.top;
    if (py >= kStripBottom) return false;
    Graphics* g = ClickGraphics(this);
    if (!g) return true;
    const int before = mCurrentTab;
    {
        // The block ends before Release because PaneOrigin's destructor still uses the context.
        PaneOrigin origin(g, mBounds);
        const long hit = TabAt(g, px);
        TabPanelItem* item = hit >= 0 ? ItemAt(int(hit)) : nullptr;
        if (item && hit + 1 != mCurrentTab) {
            int left = 0;
            for (TabPanelItem* i = mTabs; i != item; i = i->next) left += CaptionWidth(g, i->caption) + 16;
            DrawTab(g, item->caption, left, CaptionWidth(g, item->caption) + 12, false, true);
            // Selected when the button comes up, wherever the mouse is by then.
            platform::carbon::BeginMouseTracking({int16_t(y), int16_t(x)}, ControlWindowOf(this));
            while (platform::carbon::StillDown()) {
            }
            // The whole strip is repainted, since the old tab loses its selected look as well; 22
            // rows reach the bottom of a selected face.
            InvalidatePaneRect(mBounds.left, mBounds.top, mBounds.right, mBounds.top + 22, true);
            mCurrentTab = int(hit + 1);
        }
    }
    g->Release();
    // Reported last, when getValue already gives the new tab.
    if (mCurrentTab != before && mDelegate) mDelegate->tabPanelChanged(this);
    return true;
}
