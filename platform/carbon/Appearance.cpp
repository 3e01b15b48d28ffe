/*
 * Maps theme requests onto the current QuickDraw port and the platform's control look. Colour
 * calls look up a palette colour, widen it to 16 bits per channel and either return it or make it
 * the port's background. Drawing calls share one pattern: skip quietly when the port cannot draw,
 * then save the Cairo state, clip to the port, draw in port coordinates and restore. Saved drawing
 * states are heap records owned by the caller, with a running count of those still alive.
 */
#include "platform/carbon/Appearance.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/BarLook.h"
#include "platform/appkit/ControlLook.h"
#include "platform/carbon/Regions.h"
#include "platform/carbon/TabsLook.h"
#include "platform/appkit/Cursor.h"
#include "platform/quartz/Context.h"

namespace platform::carbon {

// A plain copy of values that does not remember its port, so restoring writes to whichever port is
// current at that time.
struct ThemeDrawingStateRecord {
    QDColor foreColor;
    QDColor backColor;
    int32_t penLevel;
};

namespace {

// A count rather than a flag, so nested registrations stay in force until the last one is undone.
int sClients = 0;
size_t sLiveStates = 0;

QDColor Wide(const platform::quartz::Color& c)
{
    // Rounds to 8 bits, then multiplies by 257 to repeat the byte: 0.5 becomes 128 and then
    // 0x8080, and 1.0 becomes 0xFFFF. The clamp keeps out-of-range input from wrapping.
    auto channel = [](double v) { return uint16_t(std::lround(std::clamp(v, 0.0, 1.0) * 255) * 257); };
    return {channel(c.red), channel(c.green), channel(c.blue)};
}

} // namespace

OSStatus RegisterAppearanceClient()
{
    ++sClients;
    return noErr;
}

OSStatus UnregisterAppearanceClient()
{
    // An unmatched call is harmless: the count stops at zero, so a later registration still takes
    // effect.
    if (sClients > 0) --sClients;
    return noErr;
}

bool IsAppearanceClient() { return sClients > 0; }

// Without a port the record holds black on white and pen level 0. The caller must pass it to
// DisposeThemeDrawingState, or to SetThemeDrawingState with disposeNow, exactly once.
OSStatus GetThemeDrawingState(ThemeDrawingState* state)
{
    if (!state) return errDataNotSupported;
    GrafPort* port = GetPort();
    *state = new ThemeDrawingStateRecord{port ? port->foreColor : QDColor{0, 0, 0},
                                         port ? port->backColor : QDColor{0xFFFF, 0xFFFF, 0xFFFF},
                                         port ? port->penLevel : 0};
    ++sLiveStates;
    return noErr;
}

OSStatus SetThemeDrawingState(ThemeDrawingState state, bool disposeNow)
{
    if (!state) return errDataNotSupported;
    if (GrafPort* port = GetPort()) {
        port->foreColor = state->foreColor;
        port->backColor = state->backColor;
        port->penLevel = state->penLevel;
    }
    // Runs even when there is no current port, so the record is released although nothing was
    // restored. The handle is invalid afterwards.
    if (disposeNow) DisposeThemeDrawingState(state);
    return noErr;
}

OSStatus DisposeThemeDrawingState(ThemeDrawingState state)
{
    if (!state) return errDataNotSupported;
    delete state;
    // Nil was turned away above, so the count falls just for a real record.
    --sLiveStates;
    return noErr;
}

size_t CountLiveThemeDrawingStates() { return sLiveStates; }

// Depth and device kind do not affect the result. For an unknown brush the output colour is left
// untouched.
OSStatus GetThemeBrushAsColor(int16_t brush, int16_t, bool, QDColor* color)
{
    if (!color) return errDataNotSupported;
    switch (brush) {
    case kThemeBrushDialogBackgroundActive: *color = Wide(appkit::look::GetPalette().windowBackground); return noErr;
    case kThemeBrushDocumentWindowBackground:
    case kThemeBrushWhite: *color = {0xFFFF, 0xFFFF, 0xFFFF}; return noErr;
    default: return errDataNotSupported;
    }
}

OSStatus SetThemeBackground(int16_t brush, int16_t depth, bool colorDevice)
{
    QDColor color;
    OSStatus err = GetThemeBrushAsColor(brush, depth, colorDevice, &color);
    // The colour is unset after an error, so the port keeps its old background in that case.
    if (err == noErr) RGBBackColor(color);
    return err;
}

// Paints nothing: it sets the background colour that later erasing in the port uses.
OSStatus ApplyThemeBackground(uint32_t kind, const QDRect&, uint16_t state, int16_t, bool)
{
    const bool active = state != kThemeStateInactive;
    switch (kind) {
    case kThemeBackgroundTabPane: RGBBackColor(TabPaneColor(active)); return noErr;
    case kThemeBackgroundPlacard:
    case kThemeBackgroundWindowHeader: RGBBackColor(Wide(appkit::look::GetPalette().face)); return noErr;
    default: return -50;  // paramErr
    }
}

OSStatus GetThemeTextColor(int16_t textColor, int16_t, bool, QDColor* color)
{
    if (!color) return errDataNotSupported;
    const appkit::look::Palette& p = appkit::look::GetPalette();
    switch (textColor) {
    case kThemeTextColorBevelButtonActive:
    case kThemeTextColorBlack: *color = Wide(p.text); return noErr;
    case kThemeTextColorBevelButtonInactive: *color = Wide(p.textDisabled); return noErr;
    default: return errDataNotSupported;
    }
}

OSStatus DrawThemeButton(const QDRect& bounds, uint16_t kind, const ThemeButtonDrawInfo& info)
{
    if (kind != kThemeBevelButton && kind != kThemeListHeaderButton) return errDataNotSupported;
    // An unsupported kind is reported before this test, while a port that cannot draw counts as
    // success. The test must come before the context is used.
    if (!PortCanDraw()) return noErr;
    GrafPort* port = GetPort();
    cairo_t* cr = port->context->Cairo();
    cairo_save(cr);
    ClipCairoToPort(cr, port);
    appkit::Rect r{{double(bounds.left), double(bounds.top)},
                   {double(bounds.right - bounds.left), double(bounds.bottom - bounds.top)}};
    appkit::BarState state;
    state.active = info.state != kThemeStateInactive;
    // A button that is on looks pressed in; the mixed value draws like off.
    bool pushed = info.state == kThemeStatePressed || info.value == kThemeButtonOn;
    appkit::DrawBevelFace(cr, r, pushed, state);
    // A sort arrow at the right of a header button that is on, unless the
    // adornment says otherwise.
    if (kind == kThemeListHeaderButton && info.value == kThemeButtonOn && r.size.width > 16) {
        bool up = info.adornment & kThemeAdornmentHeaderButtonSortUp;
        // Centres an 8 by 6 arrow 10 pixels from the right edge. A header 100 wide and 20 high at
        // (0, 0) gives centre (90, 10), so the arrow covers x 86 to 94 and y 7 to 13.
        double cx = r.origin.x + r.size.width - 10, cy = r.origin.y + r.size.height / 2;
        appkit::look::DrawArrow(cr, {{cx - 4, cy - 3}, {8, 6}}, up ? appkit::look::Direction::Up : appkit::look::Direction::Down,
                                appkit::look::GetPalette().text);
    }
    cairo_restore(cr);
    return noErr;
}

namespace {

// Runs draw with the current port's Cairo context clipped to the port.
template <typename Draw>
OSStatus DrawInPort(Draw&& draw)
{
    if (!PortCanDraw()) return noErr;
    GrafPort* port = GetPort();
    cairo_t* cr = port->context->Cairo();
    // The save and restore pair keeps the clip and any changes made by draw from leaking into
    // later drawing on the same context.
    cairo_save(cr);
    ClipCairoToPort(cr, port);
    draw(cr);
    cairo_restore(cr);
    return noErr;
}

// QuickDraw stores edges, the look takes origin and size: left 10 and right 110 become x 10 and
// width 100.
appkit::Rect ToLookRect(const QDRect& r)
{
    return {{double(r.left), double(r.top)}, {double(r.right - r.left), double(r.bottom - r.top)}};
}

} // namespace

OSStatus DrawThemeEditTextFrame(const QDRect& rect, uint16_t state)
{
    return DrawInPort([&](cairo_t* cr) {
        // QDRect lists top, left, bottom, right. Growing by one pixel keeps the line off the text
        // area: (10, 10, 30, 110) becomes (9, 9, 31, 111).
        const QDRect outer{int16_t(rect.top - 1), int16_t(rect.left - 1), int16_t(rect.bottom + 1),
                           int16_t(rect.right + 1)};
        const unsigned look = state == kThemeStateInactive ? appkit::look::kDisabled : appkit::look::kNormal;
        appkit::look::StrokeRoundedRect(cr, ToLookRect(outer), 0, appkit::look::BorderColor(look), 1);
    });
}

OSStatus DrawThemeFocusRect(const QDRect& rect, bool hasFocus)
{
    // Returns without erasing, so a ring drawn earlier stays until the caller repaints that area.
    if (!hasFocus) return noErr;
    return DrawInPort([&](cairo_t* cr) { appkit::look::DrawFocusRing(cr, ToLookRect(rect), 0); });
}

OSStatus GetThemeMetric(int32_t metric, int32_t* value)
{
    if (!value) return -50;
    switch (metric) {
    case kThemeMetricListHeaderHeight:
        *value = 20;  // a header button's face with its title, as the look draws it
        return 0;
    default:
        return -50;
    }
}

OSStatus SetThemeCursor(int32_t cursor)
{
    appkit::Cursor* c = nullptr;
    switch (cursor) {
    case kThemeArrowCursor: c = appkit::Cursor::arrowCursor(); break;
    case kThemeIBeamCursor: c = appkit::Cursor::IBeamCursor(); break;
    case kThemeResizeLeftCursor: c = appkit::Cursor::resizeLeftCursor(); break;
    case kThemeResizeRightCursor: c = appkit::Cursor::resizeRightCursor(); break;
    case kThemeResizeLeftRightCursor: c = appkit::Cursor::resizeLeftRightCursor(); break;
    default: return -50;
    }
    // A missing cursor object leaves the current cursor in place and still reports success.
    if (c) c->set();
    return 0;
}

} // namespace platform::carbon
