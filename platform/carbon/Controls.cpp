/*
 * Keeps the controls of each window as a tree of records and draws, hit-tests and tracks them.
 * NewControl hangs a record under the window's root, embedding moves it within the tree, and
 * disposal takes a whole branch away. Setters change the record and then repaint through
 * Redisplay, which draws at once in the current port. TrackControl picks one of three polling
 * loops by the pressed part, and those loops use the same hit test and setters as outside callers.
 * The per-window table and the live count are shared, unlocked state.
 */
#include "platform/carbon/Controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/appkit/BarLook.h"
#include "platform/appkit/Clock.h"
#include "platform/carbon/ControlKinds.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/HIView.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/Regions.h"
#include "platform/carbon/TabsLook.h"
#include "platform/quartz/Context.h"
#include "platform/appkit/ControlLook.h"
#include "platform/text/FontManager.h"

namespace platform::carbon {

namespace appkit = platform::appkit;

class ControlTarget;

// The whole state of one control. The record is heap-allocated, is listed in its window's
// WindowControls and lives until DisposeControl; a ControlRef is a pointer to it, so a reference
// kept after disposal dangles.
struct ControlRecord {
    WindowRef window = nullptr;
    int16_t procID = 0;
    ControlKind kind = ControlKind::Unknown;
    QDRect bounds{0, 0, 0, 0};
    std::string title;  // UTF-8
    bool visible = true;
    bool active = true;
    // Kept between minimum and maximum by PinValue or FitTabs. For tabs it is the number of the
    // selected tab, with 0 when there are none.
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t viewSize = 0;
    intptr_t refCon = 0;
    ControlActionUPP action = nullptr;
    // Holds either the part shown as pressed or one of the two codes that disable the control, so
    // a control can't be both. For tabs a small positive number is the pressed tab.
    ControlPartCode hilite = 0;
    ControlFontStyleRec font;
    ControlRecord* parent = nullptr;
    // In drawing order: a later child is painted over an earlier one, and hit testing therefore
    // walks the list backwards.
    std::vector<ControlRecord*> children;
    // Raw bytes of the data set by tag, keyed by part and tag together, so one tag can hold
    // different bytes for different parts. Tabs keep their titles and enabled flags in the fields
    // below instead.
    std::map<std::pair<ControlPartCode, uint32_t>, std::vector<uint8_t>> data;
    // Animation step of an indeterminate progress bar, advanced by the idle message.
    int32_t phase = 0;
    uint32_t drawCount = 0;
    // The tabs control's tabs: titles (UTF-8) and enabled flags, one per tab.
    std::vector<std::string> tabTitles;
    std::vector<bool> tabEnabled;
    uint16_t tabSize = kControlTabSizeLarge;
    ControlTarget* target = nullptr;  // owned; made on first use
};

// A control's event target: its own handling of the draw event is drawing.
class ControlTarget final : public EventTarget {
public:
    explicit ControlTarget(ControlRecord* control) : control_(control) {}

protected:
    OSStatus HandleByDefault(CarbonEvent* event) override;

private:
    // Not owned. The record deletes this target when it is disposed of, so the pointer stays good
    // for the target's whole life.
    ControlRecord* control_;
};

namespace {

// The controls of one window. The two button pointers don't own anything; DisposeControl clears
// them when their control goes.
struct WindowControls {
    ControlRecord* root = nullptr;
    std::vector<ControlRecord*> all;  // in creation order, the root included
    ControlRecord* defaultButton = nullptr;
    ControlRecord* cancelButton = nullptr;
};

// The table sits inside the function, so it is built on first use. Indexing it with a window
// creates an entry, which is why code that only asks uses find and leaves unknown windows out of
// the table.
std::unordered_map<WindowRef, WindowControls>& Windows()
{
    static std::unordered_map<WindowRef, WindowControls> windows;
    return windows;
}

// Counts records, not just what callers made: the root that MakeRoot adds to a window is included.
// One NewControl in a fresh window raises it by 2.
size_t sLiveControls = 0;

constexpr OSStatus kParamErr = -50;

// Saturates rather than wraps, so a 32-bit value of 40000 reads as 32767 through the 16-bit calls
// and not as a negative number.
int16_t Pin16(int32_t value) { return int16_t(std::clamp<int32_t>(value, -32768, 32767)); }

// Mac Roman bytes of a length-prefixed string to UTF-8 and back; what has
// no Mac Roman form becomes '?'.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Writes one to three bytes, which covers code points up to 0xFFFF. Its caller passes only single
// bytes and 16-bit table entries, so no longer form arises. For 0xE9 the second branch gives 0xC0
// | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Byte 0 is the length and the text starts at byte 1. A null title gives an empty string, which
// NewControl relies on when CreateTabsControl passes none.
std::string PascalToUTF8(const uint8_t* title)
{
    std::string out;
    if (!title) return out;
    for (int i = 1; i <= title[0]; ++i) {
        uint8_t b = title[i];
        AppendUTF8(out, b < 0x80 ? char32_t(b) : char32_t(kMacRomanHigh[b - 0x80]));
    }
    return out;
}

// Decodes one UTF-8 sequence (bounded by end); a bad byte reads as U+FFFD.
char32_t NextUTF8(const std::string& s, size_t& i)
{
    auto byte = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t b = byte(i++);
    if (b < 0x80) return b;
    // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte
    // standing where a lead byte belongs. The mask below then keeps the payload bits: with two
    // extra bytes it is 0x3F >> 2 = 0x0F.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A missing or wrong continuation byte is not consumed, so the next call starts on it and
        // a cut-off sequence can't swallow the character behind it.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (byte(i++) & 0x3F);
    }
    return c;
}

// The buffer must have room for 256 bytes: the length and up to 255 characters. Longer text is
// cut, so 300 ASCII characters leave the first 255 and a length byte of 255.
void UTF8ToPascal(const std::string& text, uint8_t* out)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size() && n < 255;) {
        char32_t c = NextUTF8(text, i);
        uint8_t b = '?';
        if (c < 0x80) {
            b = uint8_t(c);
        } else {
            for (int k = 0; k < 128; ++k)
                if (kMacRomanHigh[k] == c) b = uint8_t(0x80 + k);
        }
        // The length is raised before the store, which keeps byte 0 free for the final count.
        out[++n] = b;
    }
    out[0] = uint8_t(n);
}

ControlPartCode PartOfBarPart(appkit::BarPart part)
{
    switch (part) {
    case appkit::BarPart::DecrementLine: return kControlUpButtonPart;
    case appkit::BarPart::IncrementLine: return kControlDownButtonPart;
    case appkit::BarPart::DecrementPage: return kControlPageUpPart;
    case appkit::BarPart::IncrementPage: return kControlPageDownPart;
    case appkit::BarPart::Knob: return kControlIndicatorPart;
    default: return kControlNoPart;
    }
}

// Inverse of PartOfBarPart for the five scroll-bar parts. Any other code, including the two
// disabling ones, becomes None, so StateOf can pass a highlight through unchecked.
appkit::BarPart BarPartOfPart(ControlPartCode part)
{
    switch (part) {
    case kControlUpButtonPart: return appkit::BarPart::DecrementLine;
    case kControlDownButtonPart: return appkit::BarPart::IncrementLine;
    case kControlPageUpPart: return appkit::BarPart::DecrementPage;
    case kControlPageDownPart: return appkit::BarPart::IncrementPage;
    case kControlIndicatorPart: return appkit::BarPart::Knob;
    default: return appkit::BarPart::None;
    }
}

appkit::Rect ToRect(const QDRect& r) { return {{double(r.left), double(r.top)}, {double(r.right - r.left), double(r.bottom - r.top)}}; }

// The longer side decides the direction; a square control counts as horizontal.
bool IsVertical(const ControlRecord* c) { return c->bounds.bottom - c->bounds.top > c->bounds.right - c->bounds.left; }

// Where the value lies in the range, in [0, 1]; the start for equal bounds.
double Position(const ControlRecord* c)
{
    // Subtracting in 64 bits matters at the extremes: from -2147483648 to 2147483647 the range is
    // 4294967295, which 32 bits can't hold signed.
    int64_t range = int64_t(c->maximum) - c->minimum;
    if (range <= 0) return 0;
    return double(int64_t(c->value) - c->minimum) / double(range);
}

// The value at a position in [0, 1], in 64 bits.
int32_t ValueAt(const ControlRecord* c, double position)
{
    int64_t range = int64_t(c->maximum) - c->minimum;
    if (range <= 0) return c->minimum;
    // Clamping first keeps a drag past either end inside the range. With a minimum of 10, a
    // maximum of 20 and a position of 0.26, the result is 10 + llround(2.6) = 13.
    return int32_t(c->minimum + std::llround(std::clamp(position, 0.0, 1.0) * double(range)));
}

bool SliderReversed(const ControlRecord* c) { return c->kind == ControlKind::Slider && (c->procID & kControlSliderReverseDirection); }

appkit::ScrollBarLayout BarLayout(const ControlRecord* c)
{
    int64_t range = int64_t(c->maximum) - c->minimum;
    // The thumb's share is the view over view plus range: a view size of 50 on a range of 150
    // gives 50 / 200 = 0.25. Without a view size the proportion is 0. The sum is done in doubles,
    // so large sizes don't overflow.
    double proportion = c->viewSize > 0 ? double(c->viewSize) / (double(c->viewSize) + double(std::max<int64_t>(range, 0))) : 0;
    return appkit::LayoutScrollBar(ToRect(c->bounds), IsVertical(c), Position(c), proportion);
}

appkit::SliderLayout SliderLayoutOf(const ControlRecord* c)
{
    double position = Position(c);
    // A reversed slider is mirrored in the layout alone, 0.25 becoming 0.75, while the stored
    // value keeps its direction. TrackIndicator has to mirror back when it turns a mouse position
    // into a value.
    if (SliderReversed(c)) position = 1 - position;
    return appkit::LayoutSlider(ToRect(c->bounds), IsVertical(c), position);
}

appkit::BarState StateOf(const ControlRecord* c)
{
    appkit::BarState state;
    state.enabled = c->hilite != kControlInactivePart && c->hilite != kControlDisabledPart;
    state.active = c->active;
    state.pressed = BarPartOfPart(c->hilite);
    return state;
}

// Reads a flag stored by SetControlData as true when its first byte is nonzero. It looks only
// under kControlEntireControl, so a flag set for another part has no effect here; a tag never set
// or set with no bytes reads as false.
bool DataFlag(const ControlRecord* c, uint32_t tag)
{
    auto found = c->data.find({kControlEntireControl, tag});
    return found != c->data.end() && !found->second.empty() && found->second[0];
}

TabsLayout TabsLayoutOf(const ControlRecord* c) { return LayoutTabs(c->bounds, c->tabTitles, c->tabSize); }

bool TabEnabled(const ControlRecord* c, int tab)
{
    // The range check also absorbs what a hit test returns for no tab, so callers needn't test the
    // number before asking.
    return tab >= 1 && size_t(tab) <= c->tabEnabled.size() && c->tabEnabled[size_t(tab - 1)];
}

// The tabs follow the maximum: one per value, numbered from 1.
void FitTabs(ControlRecord* c)
{
    if (c->kind != ControlKind::Tabs) return;
    // A maximum of 3 makes three slots, a minimum of 1 and a value within 1 to 3. Tabs that remain
    // keep their title and flag, added ones start untitled and enabled, and a maximum of 0 leaves
    // both minimum and value at 0.
    size_t n = size_t(std::max(0, c->maximum));
    c->tabTitles.resize(n);
    c->tabEnabled.resize(n, true);
    c->minimum = n ? 1 : 0;
    c->value = std::clamp(c->value, c->minimum, c->maximum);
}

// Tab-info records of version 1 came with Mac OS X 10.1.
bool TakesTabInfoVersion1()
{
    int32_t version = 0;
    // The system version is binary-coded decimal, so 0x1010 stands for 10.1.0. If the query fails,
    // the newer record is not taken.
    return Gestalt(0x73797376 /* 'sysv' */, &version) == 0 && version >= 0x1010;
}

std::string CFStringText(CFStringRef string)
{
    if (!string) return std::string();
    namespace cf = platform::corefoundation;
    const cf::CFIndex length = cf::CFStringGetLength(string);
    cf::CFIndex used = 0;
    // The first pass has no buffer and only measures the UTF-8 bytes; the second fills a string of
    // that size. The character count can't serve as the size, since one character may need several
    // bytes.
    cf::CFStringGetBytes(string, cf::CFRange{0, length}, cf::kCFStringEncodingUTF8, 0, false, nullptr, 0, &used);
    std::string out(size_t(used), '\0');
    cf::CFStringGetBytes(string, cf::CFRange{0, length}, cf::kCFStringEncodingUTF8, 0, false,
                         reinterpret_cast<uint8_t*>(out.data()), used, &used);
    out.resize(size_t(used));
    return out;
}

// Returns a newly created string. GetTabData passes it out without releasing it, so the reference
// belongs to whoever asked for the tab's record.
CFStringRef NewCFString(const std::string& text)
{
    namespace cf = platform::corefoundation;
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(text.data()), cf::CFIndex(text.size()),
                                       cf::kCFStringEncodingUTF8, false);
}

void SetColor(cairo_t* cr, const QDColor& color)
{
    // Scales 16-bit components to the 0 to 1 that cairo expects: 0xE8E8 is 59624, and 59624 /
    // 65535 is about 0.91.
    cairo_set_source_rgb(cr, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
}

// Clears the control's rectangle so that a redraw doesn't leave the old indicator, knob or title
// under the new one. The colour is the port's current background, so a container's special
// background has to be set in the port before its embedded controls draw.
void EraseToBackground(cairo_t* cr, const ControlRecord* c)
{
    SetColor(cr, GetPort()->backColor);
    appkit::Rect r = ToRect(c->bounds);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(cr);
}

const text::Font& FontOf(const ControlRecord* c)
{
    const text::Font& base = appkit::look::DefaultControlFont();
    // A style changes the font only if its size flag is set and the size is positive; the family
    // stays that of the default control font.
    if ((c->font.flags & kControlUseSizeMask) && c->font.size > 0) return text::FontWithName(base.Request().family, c->font.size);
    return base;
}

void DrawButtonLike(cairo_t* cr, const ControlRecord* c)
{
    namespace look = appkit::look;
    appkit::BarState state = StateOf(c);
    unsigned lookState = appkit::LookStateOf(state);
    appkit::Rect r = ToRect(c->bounds);
    // The three part codes are accepted for any of the button kinds, so a highlight set from
    // outside shows as pressed even if its code belongs to another kind.
    bool pressed = c->hilite == kControlButtonPart || c->hilite == kControlCheckBoxPart ||
                   c->hilite == kControlRadioButtonPart;
    if (pressed) lookState |= look::kPressed;
    switch (c->kind) {
    case ControlKind::PushButton:
    case ControlKind::BevelButton:
        if (c->kind == ControlKind::PushButton && DataFlag(c, kControlPushButtonDefaultTag)) lookState |= look::kDefault;
        if (c->kind == ControlKind::PushButton)
            look::DrawFace(cr, r, look::GetMetrics().cornerRadius, lookState);
        else
            appkit::DrawBevelFace(cr, r, pressed || c->value > 0, state);
        look::DrawTitle(cr, r, c->title, &FontOf(c), appkit::TextAlignment::Center, look::TextColor(lookState));
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        EraseToBackground(cr, c);
        double side = look::GetMetrics().indicatorSide;
        // Centres the indicator vertically and rounds down to a whole pixel: a height of 20 and a
        // side of 14 put it 3 down, a height of 17 puts it 1 down.
        appkit::Rect box{{r.origin.x, r.origin.y + std::floor((r.size.height - side) / 2)}, {side, side}};
        // A value of 2 is the mixed state, passed to the look as -1; other nonzero values count as
        // on.
        int value = c->value == 2 ? -1 : (c->value ? 1 : 0);
        if (c->kind == ControlKind::RadioButton)
            look::DrawRadioIndicator(cr, box, value, lookState);
        else
            look::DrawCheckBoxIndicator(cr, box, value, lookState);
        double gap = side + look::GetMetrics().indicatorGap;
        appkit::Rect label{{r.origin.x + gap, r.origin.y}, {std::max(0.0, r.size.width - gap), r.size.height}};
        // The pressed bit is taken out for the label, so only the indicator changes while the
        // mouse is held.
        look::DrawTitle(cr, label, c->title, &FontOf(c), appkit::TextAlignment::Left, look::TextColor(lookState & ~look::kPressed));
        break;
    }
    default: break;
    }
}

void DrawOne(ControlRecord* c)
{
    cairo_t* cr = GetPort()->context->Cairo();
    // Counts before the kind is looked at, so a root or user pane, which paints nothing here,
    // still counts its draws.
    ++c->drawCount;
    switch (c->kind) {
    case ControlKind::ScrollBar:
        appkit::DrawScrollBar(cr, BarLayout(c), StateOf(c));
        break;
    case ControlKind::Slider: {
        EraseToBackground(cr, c);
        int ticks = 0;
        if (c->procID & kControlSliderHasTickMarks) {
            int64_t range = int64_t(c->maximum) - c->minimum;
            // One tick per value, both ends included: a range of 4 gives 5 ticks. From a range of
            // 64 on, 0 ticks are asked for.
            ticks = range >= 1 && range < 64 ? int(range + 1) : 0;
        }
        appkit::DrawSlider(cr, SliderLayoutOf(c), StateOf(c), ticks, false);
        break;
    }
    case ControlKind::ProgressBar:
        appkit::DrawProgressBar(cr, ToRect(c->bounds), DataFlag(c, kControlProgressBarIndeterminateTag), Position(c),
                                c->phase, StateOf(c));
        break;
    case ControlKind::GroupBox:
        appkit::DrawGroupBox(cr, ToRect(c->bounds), c->title, std::string(),
                             (c->font.flags & kControlUseSizeMask) ? c->font.size : 0,
                             c->procID == kControlGroupBoxSecondaryTextTitleProc, StateOf(c));
        break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::BevelButton:
        DrawButtonLike(cr, c);
        break;
    case ControlKind::Tabs: {
        TabsLookState state;
        state.selected = c->value;
        // Only a highlight that names an existing tab counts as pressed, which keeps a highlight
        // beyond the last tab from reaching the look.
        state.pressed = c->hilite > 0 && c->hilite <= int16_t(c->tabTitles.size()) ? c->hilite : 0;
        state.enabled = c->hilite != kControlInactivePart && c->hilite != kControlDisabledPart;
        state.active = c->active;
        state.tabEnabled = c->tabEnabled;
        DrawTabs(cr, TabsLayoutOf(c), c->tabTitles, c->tabSize, state);
        break;
    }
    default: break;
    }
}

// Draws the control itself under the port's clip as it is now.
void DrawClipped(ControlRecord* c)
{
    // Clipping happens inside the save and restore pair, so the clip set for this control doesn't
    // carry over to the next one drawn in the same context.
    GrafPort* port = GetPort();
    cairo_t* cr = port->context->Cairo();
    cairo_save(cr);
    ClipCairoToPort(cr, port);
    DrawOne(c);
    cairo_restore(cr);
}

// The draw event goes to the control's handlers first; drawing is the
// control's own handling of it.
void DrawThroughHandlers(ControlRecord* c)
{
    // With no target or no handlers the event would change nothing, so it isn't created and the
    // control draws directly.
    if (!c->target || !c->target->CountHandlers()) {
        DrawClipped(c);
        return;
    }
    CarbonEvent* event = CarbonEvent::Create(kEventClassControl, kEventControlDraw, GetCurrentEventTime());
    ControlRecord* self = c;
    // The parameter is the reference itself, so its size is that of a pointer and the bytes are
    // taken from the local variable.
    event->SetParameter(kEventParamDirectObject, typeControlRef, sizeof self, &self);
    c->target->SendEvent(event);
    event->Release();
}

// A container is painted before what it embeds, otherwise its background would cover them. A
// hidden control ends the walk for its whole branch, even if its children are marked visible.
void DrawTree(ControlRecord* c)
{
    if (!c->visible) return;
    DrawThroughHandlers(c);
    for (ControlRecord* child : c->children) DrawTree(child);
}

// Draws the control in the current port when it can be seen there.
void Redisplay(ControlRecord* c)
{
    // The setters call this after the record has changed, and it paints immediately instead of
    // marking an area for later. It draws in whichever port is current, so the caller must have
    // made the control's port current first.
    if (c && PortCanDraw() && IsControlTrulyVisible(c)) DrawControlInCurrentPort(c);
}

// Takes the control out of its parent's list only. It stays in the window's full list and keeps
// its own children, so a branch can be moved as a whole. A root has no parent and is left alone.
void Detach(ControlRecord* c)
{
    if (!c->parent) return;
    auto& siblings = c->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), c), siblings.end());
    c->parent = nullptr;
}

// std::clamp requires the minimum not to exceed the maximum, so callers put the two bounds in
// order before pinning.
void PinValue(ControlRecord* c) { c->value = std::clamp(c->value, c->minimum, c->maximum); }

ControlRecord* InnermostEmbedder(ControlRecord* root, const QDRect& bounds, ControlRecord* except)
{
    // Walks from the last drawn child, so the frontmost container that holds the bounds wins and
    // the search goes on inside it. Touching edges count as inside. Skipping the excepted control
    // also skips its branch, so a control isn't offered itself or its own descendants as a
    // container.
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) {
        ControlRecord* child = *it;
        if (child == except) continue;
        if (!(ControlFeaturesOf(child->kind) & kControlSupportsEmbedding)) continue;
        const QDRect& r = child->bounds;
        if (bounds.left >= r.left && bounds.right <= r.right && bounds.top >= r.top && bounds.bottom <= r.bottom)
            return InnermostEmbedder(child, bounds, except);
    }
    return root;
}

ControlRecord* MakeRoot(WindowRef window)
{
    WindowControls& controls = Windows()[window];
    // Later calls return the same root, so NewControl, CreateRootControl and AutoEmbedControl may
    // each ask without checking first.
    if (controls.root) return controls.root;
    auto* root = new ControlRecord;
    ++sLiveControls;
    root->window = window;
    root->kind = ControlKind::Root;
    // The root spans the whole 16-bit coordinate range, so its rectangle doesn't restrict what can
    // be placed under it.
    root->bounds = {-32768, -32768, 32767, 32767};
    controls.root = root;
    controls.all.push_back(root);
    return root;
}

// Follows the thumb from the press until the release.
ControlPartCode TrackIndicator(ControlRecord* c, QDPoint start, ControlActionUPP action)
{
    bool vertical = IsVertical(c);
    bool live = ControlIsLive(c->kind, c->procID);
    double startAlong = vertical ? start.v : start.h;
    // Keeping the offset stops the thumb from jumping to the mouse at the press. If the knob
    // starts at 50 and is pressed at 55, the offset is 5, and a mouse at 75 later puts the knob's
    // edge at 70.
    double grab = 0;  // from the knob's leading edge (scroll bar) or centre (slider) to the press
    if (c->kind == ControlKind::ScrollBar) {
        appkit::ScrollBarLayout layout = BarLayout(c);
        grab = startAlong - (vertical ? layout.knob.origin.y : layout.knob.origin.x);
    } else {
        appkit::SliderLayout layout = SliderLayoutOf(c);
        grab = startAlong - (vertical ? layout.knob.origin.y + layout.knob.size.height / 2
                                      : layout.knob.origin.x + layout.knob.size.width / 2);
    }
    // Without live tracking the wanted value is kept here while the stored one stays as it was; it
    // is applied once, after the release.
    int32_t ghost = c->value;
    HiliteControl(c, kControlIndicatorPart);
    while (StillDown()) {
        QDPoint where;
        GetMouse(&where);
        double along = (vertical ? where.v : where.h) - grab;
        double position;
        if (c->kind == ControlKind::ScrollBar) {
            // The layout is made anew on each pass from the current record, since an action may
            // have changed the range or the view size.
            position = appkit::ScrollBarPositionForKnobOffset(BarLayout(c), along);
        } else {
            position = appkit::SliderPositionForOffset(SliderLayoutOf(c), along);
            if (SliderReversed(c)) position = 1 - position;
        }
        int32_t wanted = ValueAt(c, position);
        if (live) {
            if (wanted != c->value) SetControl32BitValue(c, wanted);
            // Runs on each pass, even if the value hasn't moved, and after the value is set, so an
            // action that reads the control sees the new one.
            if (action) action(c, kControlIndicatorPart);
        } else {
            ghost = wanted;
        }
    }
    if (!live && ghost != c->value) SetControl32BitValue(c, ghost);
    HiliteControl(c, kControlNoPart);
    return kControlIndicatorPart;
}

// Holds an arrow or a page part: the action at the press and each period.
ControlPartCode TrackRepeating(ControlRecord* c, ControlPartCode part, ControlActionUPP action)
{
    HiliteControl(c, part);
    if (action) action(c, part);
    // The first repeat waits for the longer delay and later ones for the period, so a short click
    // runs the action once.
    double next = appkit::MonotonicSeconds() + kControlRepeatDelay;
    bool inside = true;
    while (StillDownUntil(next)) {
        QDPoint where;
        GetMouse(&where);
        // The hit test sees the thumb as it moves. When paging brings the thumb under the mouse,
        // the part there is no longer the page part, so the repeating stops at the mouse.
        inside = TestControl(c, where) == part;
        if (GetControlHilite(c) != (inside ? part : 0)) HiliteControl(c, inside ? part : kControlNoPart);
        double now = appkit::MonotonicSeconds();
        if (now >= next) {
            if (inside && action) action(c, part);
            // The next time is counted from now, not from the time that was due, so a slow action
            // isn't followed by a burst of late repeats. The clock also runs on while the mouse is
            // outside, where only the action is withheld.
            next = now + kControlRepeatPeriod;
        }
    }
    QDPoint where;
    GetMouse(&where);
    // Tested again because the mouse may have moved since the last pass; the place of the release
    // decides the result.
    inside = TestControl(c, where) == part;
    HiliteControl(c, kControlNoPart);
    return inside ? part : kControlNoPart;
}

// Shows the part pressed while the mouse is over it.
ControlPartCode TrackPress(ControlRecord* c, ControlPartCode part, ControlActionUPP action)
{
    HiliteControl(c, part);
    bool inside = true;
    while (StillDown()) {
        QDPoint where;
        GetMouse(&where);
        inside = TestControl(c, where) == part;
        // The highlight follows the mouse in and out, and the comparison limits repainting to the
        // crossings. HiliteControl redraws through the same path as other state changes.
        if (GetControlHilite(c) != (inside ? part : 0)) HiliteControl(c, inside ? part : kControlNoPart);
        // Unlike the repeating loop, this one has no timer: the action runs on each pass and is
        // told whether the mouse is over the part, getting kControlNoPart while it is outside.
        if (action) action(c, inside ? part : kControlNoPart);
    }
    QDPoint where;
    GetMouse(&where);
    inside = TestControl(c, where) == part;
    HiliteControl(c, kControlNoPart);
    return inside ? part : kControlNoPart;
}

OSStatus SetTabData(ControlRecord* c, ControlPartCode part, uint32_t tag, size_t size, const void* data)
{
    if (tag == kControlSizeTag) return errDataNotSupported;  // the size is chosen at creation
    if (tag == kControlTabContentRectTag) return errDataNotSupported;  // read only
    // Tab parts are numbered from 1, so part 1 is index 0. The two tags refused above don't name a
    // tab and are turned away before this check.
    if (part < 1 || size_t(part) > c->tabTitles.size()) return errInvalidPartCode;
    const size_t index = size_t(part - 1);
    if (tag == kControlTabEnabledFlagTag) {
        if (size != sizeof(bool)) return errDataSizeMismatch;
        c->tabEnabled[index] = *static_cast<const bool*>(data);
    } else if (size == sizeof(ControlTabInfoRecV1) && TakesTabInfoVersion1() &&
               static_cast<const ControlTabInfoRecV1*>(data)->version == 1) {
        c->tabTitles[index] = CFStringText(static_cast<const ControlTabInfoRecV1*>(data)->name);
    } else if (size == sizeof(ControlTabInfoRec) && static_cast<const ControlTabInfoRec*>(data)->version == 0) {
        c->tabTitles[index] = PascalToUTF8(static_cast<const ControlTabInfoRec*>(data)->name);
    } else {
        return errDataNotSupported;
    }
    Redisplay(c);
    return noErr;
}

OSStatus GetTabData(ControlRecord* c, ControlPartCode part, uint32_t tag, size_t size, void* data, size_t* actualSize)
{
    // The content rectangle belongs to the whole control, so the part is ignored. A buffer that is
    // too small gets no data but still noErr; the caller learns the needed size from actualSize.
    if (tag == kControlTabContentRectTag) {
        const QDRect content = TabsLayoutOf(c).content;
        if (actualSize) *actualSize = sizeof content;
        if (data && size >= sizeof content) std::memcpy(data, &content, sizeof content);
        return noErr;
    }
    if (part < 1 || size_t(part) > c->tabTitles.size()) return errInvalidPartCode;
    const size_t index = size_t(part - 1);
    if (tag == kControlTabEnabledFlagTag) {
        if (actualSize) *actualSize = sizeof(bool);
        if (data && size >= sizeof(bool)) *static_cast<bool*>(data) = c->tabEnabled[index];
        return noErr;
    }
    // A tab-info record of the version the caller's buffer is made for.
    if (size == sizeof(ControlTabInfoRecV1) && data && TakesTabInfoVersion1() &&
        static_cast<ControlTabInfoRecV1*>(data)->version == 1) {
        auto* record = static_cast<ControlTabInfoRecV1*>(data);
        record->iconSuiteID = 0;
        record->name = NewCFString(c->tabTitles[index]);
        if (actualSize) *actualSize = sizeof *record;
        return noErr;
    }
    if (actualSize) *actualSize = sizeof(ControlTabInfoRec);
    // Without a buffer this is a size query and succeeds with the size of the version 0 record;
    // with a buffer that is too small it fails and writes nothing into it.
    if (!data || size < sizeof(ControlTabInfoRec)) return data ? errDataSizeMismatch : noErr;
    auto* record = static_cast<ControlTabInfoRec*>(data);
    record->version = 0;
    record->iconSuiteID = 0;
    UTF8ToPascal(c->tabTitles[index], record->name);
    return noErr;
}

} // namespace

OSStatus ControlTarget::HandleByDefault(CarbonEvent* event)
{
    // Other events are declined. A draw event counts as handled even when the port can't draw, and
    // only the control itself is painted, because DrawTree goes on to the children.
    if (event->Class() != kEventClassControl || event->Kind() != kEventControlDraw) return eventNotHandledErr;
    if (PortCanDraw()) DrawClipped(control_);
    return noErr;
}

// ---- Life

ControlRef NewControl(WindowRef window, const QDRect& bounds, const uint8_t* title, bool visible, int16_t value,
                      int16_t minimum, int16_t maximum, int16_t procID, intptr_t refCon)
{
    if (!window) return nullptr;
    ControlRecord* root = MakeRoot(window);
    auto* c = new ControlRecord;
    ++sLiveControls;
    c->window = window;
    c->procID = procID;
    c->kind = KindOfProcID(procID);
    c->bounds = bounds;
    c->title = PascalToUTF8(title);
    c->visible = visible;
    c->minimum = minimum;
    // A maximum below the minimum is raised to it, so 10 and 5 become 10 and 10. PinValue needs
    // that order. FitTabs follows it because tabs replace the minimum and value by their own.
    c->maximum = std::max(minimum, maximum);
    c->value = value;
    PinValue(c);
    FitTabs(c);
    c->refCon = refCon;
    // New controls start directly under the root, at the end of its list, and so in front of those
    // before them. Nothing is painted yet, even for a visible control.
    c->parent = root;
    root->children.push_back(c);
    Windows()[window].all.push_back(c);
    return c;
}

OSStatus CreateTabsControl(WindowRef window, const QDRect& bounds, uint16_t size, uint16_t direction,
                           uint16_t numTabs, const ControlTabEntry* tabEntries, ControlRef* outControl)
{
    // Cleared before the checks, so a refused call leaves a null reference and not whatever the
    // caller had there.
    if (outControl) *outControl = nullptr;
    if (!window || !outControl || direction != kControlTabDirectionNorth) return kParamErr;
    if (numTabs && !tabEntries) return kParamErr;
    ControlRef c = NewControl(window, bounds, nullptr, true, 0, 0, 0,
                              size == kControlTabSizeSmall ? kControlTabSmallProc : kControlTabLargeProc, 0);
    c->tabSize = size == kControlTabSizeSmall ? kControlTabSizeSmall : kControlTabSizeLarge;
    c->maximum = numTabs;
    // The slots must exist before the loop writes to them by index; NewControl made the control
    // with a maximum of 0 and so with none.
    FitTabs(c);
    for (uint16_t i = 0; i < numTabs; ++i) {
        c->tabTitles[i] = CFStringText(tabEntries[i].name);
        c->tabEnabled[i] = tabEntries[i].enabled;
    }
    c->value = numTabs ? 1 : 0;
    *outControl = c;
    return noErr;
}

OSStatus GetTabContentRect(ControlRef tabControl, QDRect* contentRect)
{
    if (!tabControl || !contentRect) return kParamErr;
    if (tabControl->kind != ControlKind::Tabs) return errDataNotSupported;
    *contentRect = TabsLayoutOf(tabControl).content;
    return noErr;
}

void DisposeControl(ControlRef control)
{
    if (!control) return;
    // Set while the embedded controls go with their container.
    static int sNested = 0;
    // While this is above 0, an inner call can't remove the root or the window's entry. Without
    // it, disposing of a root would let the call for its last child delete that root, and the
    // outer call would then delete it again.
    ++sNested;
    while (!control->children.empty()) DisposeControl(control->children.back());
    --sNested;
    Detach(control);
    // Looked up only after the children are gone. The entry is still there, as the inner calls
    // leave it, and the iterator then serves to the end of the function.
    auto found = Windows().find(control->window);
    if (found != Windows().end()) {
        auto& all = found->second.all;
        all.erase(std::remove(all.begin(), all.end(), control), all.end());
        if (found->second.root == control) found->second.root = nullptr;
        // The button pointers would otherwise dangle, and a later SetWindowDefaultButton would
        // write to the deleted record when it takes the mark off the old button.
        if (found->second.defaultButton == control) found->second.defaultButton = nullptr;
        if (found->second.cancelButton == control) found->second.cancelButton = nullptr;
    }
    delete control->target;
    delete control;
    --sLiveControls;
    // A root left with nothing in its window goes with the last control.
    if (found != Windows().end() && sNested == 0) {
        auto& all = found->second.all;
        ControlRecord* root = found->second.root;
        // After the last real control goes, the list holds just the root. It is deleted with the
        // window's entry, so a root reference obtained earlier is no longer valid; the next
        // NewControl makes another.
        if (all.size() == 1 && all.front() == root && root->children.empty()) {
            delete root;
            --sLiveControls;
            all.clear();
        }
        if (all.empty()) Windows().erase(found);
    }
}

void KillControls(WindowRef window)
{
    auto found = Windows().find(window);
    if (found == Windows().end()) return;
    // Top-level controls first, each taking its embedded ones along.
    while (true) {
        // Looked up afresh on each turn, because DisposeControl erases the entry along with the
        // last control and an older iterator would be invalid.
        found = Windows().find(window);
        if (found == Windows().end() || found->second.all.empty()) break;
        ControlRecord* c = found->second.all.front();
        while (c->parent) c = c->parent;
        DisposeControl(c);
    }
}

size_t CountLiveControls() { return sLiveControls; }

int16_t GetControlProcID(ControlRef control) { return control ? control->procID : 0; }
WindowRef GetControlOwner(ControlRef control) { return control ? control->window : nullptr; }

OSStatus GetControlFeatures(ControlRef control, uint32_t* features)
{
    if (!control) return errNilControl;
    if (features) *features = ControlFeaturesOf(control->kind);
    return noErr;
}

// ---- Values

int32_t GetControl32BitValue(ControlRef control) { return control ? control->value : 0; }
int32_t GetControl32BitMinimum(ControlRef control) { return control ? control->minimum : 0; }
int32_t GetControl32BitMaximum(ControlRef control) { return control ? control->maximum : 0; }

void SetControl32BitValue(ControlRef control, int32_t value)
{
    if (!control) return;
    int32_t old = control->value;
    control->value = value;
    PinValue(control);
    // Compared after pinning: with a maximum of 100 and a value of 100, setting 150 changes
    // nothing and doesn't repaint.
    if (control->value != old) Redisplay(control);
}

void SetControl32BitMinimum(ControlRef control, int32_t minimum)
{
    if (!control || control->kind == ControlKind::Tabs) return;  // the tabs start at 1
    control->minimum = minimum;
    // The bound set last wins and pushes the other one along. Raising the minimum to 30 over a
    // maximum of 20 makes both 30, and the value follows.
    if (control->maximum < minimum) control->maximum = minimum;
    PinValue(control);
    Redisplay(control);
}

void SetControl32BitMaximum(ControlRef control, int32_t maximum)
{
    if (!control) return;
    control->maximum = maximum;
    if (control->minimum > maximum) control->minimum = maximum;
    PinValue(control);
    // For tabs a new maximum means adding or dropping tabs. This also restores their minimum of 1
    // and must come before the redraw, which reads the titles.
    FitTabs(control);
    Redisplay(control);
}

int16_t GetControlValue(ControlRef control) { return Pin16(GetControl32BitValue(control)); }
int16_t GetControlMinimum(ControlRef control) { return Pin16(GetControl32BitMinimum(control)); }
int16_t GetControlMaximum(ControlRef control) { return Pin16(GetControl32BitMaximum(control)); }
void SetControlValue(ControlRef control, int16_t value) { SetControl32BitValue(control, value); }
void SetControlMinimum(ControlRef control, int16_t minimum) { SetControl32BitMinimum(control, minimum); }
void SetControlMaximum(ControlRef control, int16_t maximum) { SetControl32BitMaximum(control, maximum); }

int32_t GetControlViewSize(ControlRef control) { return control ? control->viewSize : 0; }

void SetControlViewSize(ControlRef control, int32_t size)
{
    if (!control || control->viewSize == size) return;
    control->viewSize = size;
    Redisplay(control);
}

intptr_t GetControlReference(ControlRef control) { return control ? control->refCon : 0; }
void SetControlReference(ControlRef control, intptr_t refCon)
{
    if (control) control->refCon = refCon;
}
ControlActionUPP GetControlAction(ControlRef control) { return control ? control->action : nullptr; }
void SetControlAction(ControlRef control, ControlActionUPP action)
{
    if (control) control->action = action;
}

// ---- Title and font

void SetControlTitle(ControlRef control, const uint8_t* title) { SetControlTitleWithCFString(control, PascalToUTF8(title)); }

void GetControlTitle(ControlRef control, uint8_t* title)
{
    if (!title) return;
    // Stored first, so a null control gives an empty title and the buffer is never left unset.
    title[0] = 0;
    if (control) UTF8ToPascal(control->title, title);
}

void SetControlTitleWithCFString(ControlRef control, const std::string& utf8)
{
    if (!control || control->title == utf8) return;
    control->title = utf8;
    Redisplay(control);
}

bool CopyControlTitleAsCFString(ControlRef control, std::string* utf8)
{
    if (!control || !utf8) return false;
    *utf8 = control->title;
    return true;
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec& style)
{
    if (!control) return errNilControl;
    control->font = style;
    Redisplay(control);
    return noErr;
}

ControlFontStyleRec GetControlFontStyle(ControlRef control) { return control ? control->font : ControlFontStyleRec{}; }

// ---- States

void HiliteControl(ControlRef control, ControlPartCode part)
{
    // The tracking loops and outside callers share this. Setting one of the two disabling codes
    // also makes TestControl refuse the control, until another part is set.
    if (!control || control->hilite == part) return;
    control->hilite = part;
    Redisplay(control);
}

ControlPartCode GetControlHilite(ControlRef control) { return control ? control->hilite : 0; }

OSStatus ActivateControl(ControlRef control)
{
    if (!control) return errNilControl;
    if (!control->active) {
        control->active = true;
        Redisplay(control);
    }
    return noErr;
}

OSStatus DeactivateControl(ControlRef control)
{
    if (!control) return errNilControl;
    if (control->active) {
        control->active = false;
        Redisplay(control);
    }
    return noErr;
}

bool IsControlActive(ControlRef control) { return control && control->active; }

void ShowControl(ControlRef control)
{
    if (!control || control->visible) return;
    control->visible = true;
    Redisplay(control);
}

void HideControl(ControlRef control)
{
    // Only the flag changes and nothing is painted, so what was drawn stays on screen until
    // something else covers it.
    if (control) control->visible = false;
}

bool IsControlVisible(ControlRef control) { return control && control->visible; }

bool IsControlTrulyVisible(ControlRef control)
{
    // A control is seen only if its whole chain of containers is visible. Its own flag is left
    // alone when a container is hidden, so showing the container brings it back as it was.
    for (ControlRecord* c = control; c; c = c->parent)
        if (!c->visible) return false;
    return control != nullptr;
}

// ---- Geometry

void GetControlBounds(ControlRef control, QDRect* bounds)
{
    if (bounds) *bounds = control ? control->bounds : QDRect{0, 0, 0, 0};
}

void SetControlBounds(ControlRef control, const QDRect& bounds)
{
    if (!control || control->bounds == bounds) return;
    control->bounds = bounds;
    Redisplay(control);
}

void MoveControl(ControlRef control, int16_t h, int16_t v)
{
    if (!control) return;
    QDRect r = control->bounds;
    // Both edges of each axis shift by the same distance, which keeps the size. Embedded controls
    // have bounds of their own in the same coordinates and are not moved along.
    int16_t dh = int16_t(h - r.left), dv = int16_t(v - r.top);
    SetControlBounds(control, {int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom + dv), int16_t(r.right + dh)});
}

void SizeControl(ControlRef control, int16_t width, int16_t height)
{
    if (!control) return;
    QDRect r = control->bounds;
    // A negative width or height is taken as 0, so the right and bottom edges don't pass the top
    // left corner.
    SetControlBounds(control, {r.top, r.left, int16_t(r.top + std::max<int16_t>(0, height)),
                               int16_t(r.left + std::max<int16_t>(0, width))});
}

OSStatus GetControlRegion(ControlRef control, ControlPartCode part, QDRect* region)
{
    if (!control) return errNilControl;
    if (!region) return errDataNotSupported;
    const QDRect& b = control->bounds;
    auto fromRect = [](const appkit::Rect& r) {
        return QDRect{int16_t(r.origin.y), int16_t(r.origin.x), int16_t(r.origin.y + r.size.height),
                      int16_t(r.origin.x + r.size.width)};
    };
    if (part == kControlStructureMetaPart || part == kControlEntireControl) {
        *region = b;
        return noErr;
    }
    if (part == kControlContentMetaPart) {
        if (!(ControlFeaturesOf(control->kind) & kControlSupportsEmbedding)) return errDataNotSupported;
        if (control->kind == ControlKind::Tabs) {
            *region = TabsLayoutOf(control).content;
            return noErr;
        }
        *region = control->kind == ControlKind::Root ? b : QDRect{int16_t(b.top + 1), int16_t(b.left + 1),
                                                                   int16_t(b.bottom - 1), int16_t(b.right - 1)};
        return noErr;
    }
    if (control->kind == ControlKind::ScrollBar) {
        appkit::ScrollBarLayout layout = BarLayout(control);
        switch (part) {
        case kControlUpButtonPart: *region = fromRect(layout.decrementArrow); return noErr;
        case kControlDownButtonPart: *region = fromRect(layout.incrementArrow); return noErr;
        case kControlIndicatorPart:
            // A scroll bar may be laid out without a thumb, and then there is no rectangle to
            // report.
            if (!layout.hasKnob) return errDataNotSupported;
            *region = fromRect(layout.knob);
            return noErr;
        default: break;
        }
    }
    if (control->kind == ControlKind::Slider && part == kControlIndicatorPart) {
        *region = fromRect(SliderLayoutOf(control).knob);
        return noErr;
    }
    return errDataNotSupported;
}

// ---- Embedding

OSStatus CreateRootControl(WindowRef window, ControlRef* root)
{
    if (!window) return errInvalidWindowRef;
    ControlRecord* made = MakeRoot(window);
    if (root) *root = made;
    return noErr;
}

OSStatus GetRootControl(WindowRef window, ControlRef* root)
{
    auto found = Windows().find(window);
    ControlRecord* existing = found != Windows().end() ? found->second.root : nullptr;
    if (root) *root = existing;
    return existing ? noErr : errInvalidWindowRef;
}

OSStatus EmbedControl(ControlRef control, ControlRef container)
{
    if (!control || !container) return errNilControl;
    if (!(ControlFeaturesOf(container->kind) & kControlSupportsEmbedding)) return errControlIsNotEmbedder;
    // Walks up from the container. If the control is met on the way, embedding would close a loop,
    // and the functions that follow parents or children would not end.
    for (ControlRecord* c = container; c; c = c->parent)
        if (c == control) return errControlIsNotEmbedder;  // into itself or its own child
    if (control->parent == container) return noErr;
    Detach(control);
    control->parent = container;
    // Joining at the end puts the control in front of its new siblings, both for drawing and for
    // hit testing.
    container->children.push_back(control);
    return noErr;
}

OSStatus AutoEmbedControl(ControlRef control, WindowRef window)
{
    if (!control) return errNilControl;
    if (!window) return errInvalidWindowRef;
    return EmbedControl(control, InnermostEmbedder(MakeRoot(window), control->bounds, control));
}

OSStatus GetSuperControl(ControlRef control, ControlRef* parent)
{
    if (!control) return errNilControl;
    if (parent) *parent = control->parent;
    // A control without a parent, such as a root, reports an error, but the output is written as
    // null all the same.
    return control->parent ? noErr : errControlIsNotEmbedder;
}

OSStatus CountSubControls(ControlRef control, uint16_t* count)
{
    if (!control) return errNilControl;
    if (count) *count = uint16_t(control->children.size());
    return noErr;
}

OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* sub)
{
    if (!control) return errNilControl;
    if (index < 1 || index > control->children.size()) return errDataNotSupported;
    if (sub) *sub = control->children[index - 1];
    return noErr;
}

// ---- Hit testing and tracking

ControlPartCode TestControl(ControlRef control, QDPoint point)
{
    if (!control || !IsControlTrulyVisible(control) || !control->active) return kControlNoPart;
    if (control->hilite == kControlInactivePart || control->hilite == kControlDisabledPart) return kControlNoPart;
    if (!PtInQDRect(point, control->bounds)) return kControlNoPart;
    // Moves from the pixel's corner to its centre, so a point of 10 is tested as 10.5 and doesn't
    // fall on the border between two parts.
    appkit::Point p{point.h + 0.5, point.v + 0.5};
    switch (control->kind) {
    case ControlKind::ScrollBar:
        if (control->maximum <= control->minimum) return kControlNoPart;  // nothing to scroll
        return PartOfBarPart(appkit::HitScrollBar(BarLayout(control), p));
    case ControlKind::Slider: {
        appkit::SliderLayout layout = SliderLayoutOf(control);
        if (appkit::HitSliderKnob(layout, p)) return kControlIndicatorPart;
        double knobStart = layout.vertical ? layout.knob.origin.y : layout.knob.origin.x;
        bool before = (layout.vertical ? p.y : p.x) < knobStart;
        // Paging follows the value, not the screen: with the knob starting at 50, a press at 30
        // pages up on a plain slider and down on a reversed one.
        if (SliderReversed(control)) before = !before;
        return before ? kControlPageUpPart : kControlPageDownPart;
    }
    case ControlKind::PushButton:
    case ControlKind::BevelButton: return kControlButtonPart;
    case ControlKind::CheckBox: return kControlCheckBoxPart;
    case ControlKind::RadioButton: return kControlRadioButtonPart;
    case ControlKind::Tabs: {
        int16_t tab = HitTab(TabsLayoutOf(control), point);
        return TabEnabled(control, tab) ? tab : kControlNoPart;
    }
    case ControlKind::ProgressBar:
    case ControlKind::GroupBox:
    case ControlKind::UserPane: return kControlNoPart;
    default: return kControlNoPart;
    }
}

ControlPartCode FindControl(QDPoint point, WindowRef window, ControlRef* control)
{
    if (control) *control = nullptr;
    auto found = Windows().find(window);
    if (found == Windows().end() || !found->second.root) return kControlNoPart;
    // The frontmost: the last drawn, innermost first.
    ControlRecord* hit = nullptr;
    ControlPartCode part = kControlNoPart;
    auto search = [&](auto&& self, ControlRecord* c) -> void {
        for (auto it = c->children.rbegin(); it != c->children.rend() && !hit; ++it) {
            ControlRecord* child = *it;
            // A child is reached only through containers that hold the point, so one lying outside
            // its container's bounds isn't found there.
            if (!child->visible || !PtInQDRect(point, child->bounds)) continue;
            self(self, child);
            if (hit) return;
            ControlPartCode p = TestControl(child, point);
            // A control that gives no part, such as a group box or a disabled button, doesn't end
            // the search; what lies behind it can still be hit.
            if (p) {
                hit = child;
                part = p;
            }
        }
    };
    search(search, found->second.root);
    if (control) *control = hit;
    return part;
}

ControlPartCode TrackControl(ControlRef control, QDPoint start, ControlActionUPP action)
{
    ControlPartCode part = TestControl(control, start);
    if (!part) return kControlNoPart;
    // An action of -1 is the caller's way of asking for the one set by SetControlAction. The
    // control must survive the action, since the loops read the record again after it returns.
    if (action == reinterpret_cast<ControlActionUPP>(-1)) action = control->action;
    BeginMouseTracking(start, control->window);
    if (part == kControlIndicatorPart && (control->kind == ControlKind::ScrollBar || control->kind == ControlKind::Slider))
        return TrackIndicator(control, start, action);
    // Comes before the range test below, because a tab's part is its number and a high number
    // could be taken for an arrow or page part.
    if (control->kind == ControlKind::Tabs) {
        // Released on the tab it was pressed on: that tab is selected.
        ControlPartCode released = TrackPress(control, part, action);
        if (released) SetControl32BitValue(control, released);
        return released;
    }
    if (part >= kControlUpButtonPart && part <= kControlPageDownPart) return TrackRepeating(control, part, action);
    return TrackPress(control, part, action);
}

// ---- Messages and data

intptr_t SendControlMessage(ControlRef control, int16_t message, void* param)
{
    if (!control) return errNilControl;
    switch (message) {
    case drawCntl:
        Redisplay(control);
        return noErr;
    case testCntl:
        return param ? TestControl(control, *static_cast<QDPoint*>(param)) : 0;
    case kControlMsgIdle:
        if (!(ControlFeaturesOf(control->kind) & kControlWantsIdle)) return errMessageNotSupported;
        if (DataFlag(control, kControlProgressBarIndeterminateTag)) {
            // Steps through 0, 4, 8 and 12 and back to 0. The phase moves only while the
            // indeterminate flag is set, so a plain progress bar takes the message without
            // repainting.
            control->phase = (control->phase + 4) % 16;
            Redisplay(control);
        }
        return noErr;
    case kControlMsgSetUpBackground:
        if (!(ControlFeaturesOf(control->kind) & kControlHasSpecialBackground)) return errMessageNotSupported;
        // Changes the port's background colour and leaves it so; controls that erase themselves
        // afterwards pick it up.
        RGBBackColor(control->kind == ControlKind::Tabs ? TabPaneColor(control->active) : kControlSpecialBackground);
        return noErr;
    default: return errMessageNotSupported;
    }
}

OSStatus SetControlData(ControlRef control, ControlPartCode part, uint32_t tag, size_t size, const void* data)
{
    if (!control) return errNilControl;
    if (!ControlSupportsData(control->kind, tag)) return errDataNotSupported;
    if (size && !data) return errDataNotSupported;
    if (control->kind == ControlKind::Tabs) return SetTabData(control, part, tag, size, data);
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint8_t>& stored = control->data[{part, tag}];
    // The sizes are compared first, so the byte comparison never runs past the caller's data.
    // Storing the same bytes again doesn't repaint.
    bool changed = stored.size() != size || !std::equal(stored.begin(), stored.end(), bytes);
    stored.assign(bytes, bytes + size);
    if (changed) Redisplay(control);
    return noErr;
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, uint32_t tag, size_t size, void* data,
                        size_t* actualSize)
{
    if (!control) return errNilControl;
    if (!ControlSupportsData(control->kind, tag)) return errDataNotSupported;
    if (control->kind == ControlKind::Tabs && tag != kControlSizeTag)
        return GetTabData(control, part, tag, size, data, actualSize);
    auto found = control->data.find({part, tag});
    if (found == control->data.end()) return errDataNotSupported;
    if (actualSize) *actualSize = found->second.size();
    // Copies no more than the buffer holds, while actualSize reports the full length: 4 stored
    // bytes read into a buffer of 2 give the first 2, a size of 4 and noErr.
    if (data) std::memcpy(data, found->second.data(), std::min(size, found->second.size()));
    return noErr;
}

OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, uint32_t tag, size_t* size)
{
    // Asking with no buffer makes GetControlData report the size only, so both calls fail for the
    // same tags and parts.
    return GetControlData(control, part, tag, 0, nullptr, size);
}

void IdleControls(WindowRef window)
{
    auto found = Windows().find(window);
    if (found == Windows().end()) return;
    std::vector<ControlRecord*> all = found->second.all;  // idle may not change the list, but be safe
    for (ControlRecord* c : all)
        if (ControlFeaturesOf(c->kind) & kControlWantsIdle) SendControlMessage(c, kControlMsgIdle, nullptr);
}

int32_t GetControlAnimationPhase(ControlRef control) { return control ? control->phase : 0; }

// ---- Event target

EventTarget* GetControlEventTarget(ControlRef control)
{
    if (!control) return nullptr;
    // Made once and then reused, so handlers installed on it stay. The control owns it, and the
    // pointer is good until DisposeControl.
    if (!control->target) control->target = new ControlTarget(control);
    return control->target;
}

// ---- The window's default and cancel buttons

namespace {

// Looks without creating an entry. The pointer leads into the table and is valid only until the
// window's entry is erased.
WindowControls* ControlsOfWindow(WindowRef window)
{
    auto found = Windows().find(window);
    return found == Windows().end() ? nullptr : &found->second;
}

void ShowDefault(ControlRecord* c, bool isDefault)
{
    // Only push buttons show the mark; a control of another kind can still be recorded as the
    // default. Storing the flag through SetControlData also repaints the button if it changed.
    if (!c || c->kind != ControlKind::PushButton) return;
    const bool flag = isDefault;
    SetControlData(c, kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag);
}

} // namespace

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef control)
{
    if (!window) return errInvalidWindowRef;
    if (control && control->window != window) return kParamErr;
    // Clearing the button of a window without controls must not add an empty entry to the table,
    // so the entry is created only when there is a control to record.
    WindowControls* controls = control ? &Windows()[window] : ControlsOfWindow(window);
    if (!controls || controls->defaultButton == control) return noErr;
    // The mark comes off the old button before the new one gets it, so two buttons never carry it
    // together. Either may be null, which ShowDefault ignores.
    ShowDefault(controls->defaultButton, false);
    controls->defaultButton = control;
    ShowDefault(control, true);
    return noErr;
}

OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* control)
{
    if (!window || !control) return kParamErr;
    WindowControls* controls = ControlsOfWindow(window);
    *control = controls ? controls->defaultButton : nullptr;
    return noErr;
}

OSStatus SetWindowCancelButton(WindowRef window, ControlRef control)
{
    if (!window) return errInvalidWindowRef;
    if (control && control->window != window) return kParamErr;
    WindowControls* controls = control ? &Windows()[window] : ControlsOfWindow(window);
    // Recorded only; a cancel button has no look of its own, so nothing is repainted.
    if (controls) controls->cancelButton = control;
    return noErr;
}

OSStatus GetWindowCancelButton(WindowRef window, ControlRef* control)
{
    if (!window || !control) return kParamErr;
    WindowControls* controls = ControlsOfWindow(window);
    *control = controls ? controls->cancelButton : nullptr;
    return noErr;
}

// ---- Drawing

void DrawControlInCurrentPort(ControlRef control)
{
    if (!control || !IsControlTrulyVisible(control) || !PortCanDraw()) return;
    // Each control is clipped as it draws: a draw handler may change the clip.
    DrawTree(control);
}

void Draw1Control(ControlRef control) { DrawControlInCurrentPort(control); }

void DrawControls(WindowRef window)
{
    ControlRef root = nullptr;
    // A window without a root gives an error here and draws nothing; drawing doesn't create a
    // root.
    if (GetRootControl(window, &root) == noErr) DrawControlInCurrentPort(root);
}

uint32_t GetControlDrawCount(ControlRef control) { return control ? control->drawCount : 0; }

} // namespace platform::carbon
