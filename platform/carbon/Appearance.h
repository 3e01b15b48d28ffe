// The Appearance Manager: the application registers as a client, saves and
// restores the theme drawing state of the current port around its drawing,
// sets theme backgrounds, asks theme text colours and draws theme buttons
// in the look of the platform's controls into the current port.
#pragma once

#include <cstdint>

#include "platform/carbon/Controls.h"
#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

OSStatus RegisterAppearanceClient();
OSStatus UnregisterAppearanceClient();
bool IsAppearanceClient();

// The drawing state of the current port: its colours and pen.
using ThemeDrawingState = struct ThemeDrawingStateRecord*;
OSStatus GetThemeDrawingState(ThemeDrawingState* state);
// Sets the current port's state back; disposes of the state when asked.
OSStatus SetThemeDrawingState(ThemeDrawingState state, bool disposeNow);
OSStatus DisposeThemeDrawingState(ThemeDrawingState state);
// Saved states not disposed of yet (tests).
size_t CountLiveThemeDrawingStates();

// Theme brushes and text colours.
enum : int16_t {
    kThemeBrushDialogBackgroundActive = 1,
    kThemeBrushDocumentWindowBackground = 15,
    kThemeBrushWhite = -3,
};
enum : int16_t {
    kThemeTextColorBevelButtonActive = 14,
    kThemeTextColorBevelButtonInactive = 15,
    kThemeTextColorBlack = -2,
};
// Sets the current port's background colour to the brush's colour.
OSStatus SetThemeBackground(int16_t brush, int16_t depth, bool colorDevice);
OSStatus GetThemeBrushAsColor(int16_t brush, int16_t depth, bool colorDevice, QDColor* color);
OSStatus GetThemeTextColor(int16_t textColor, int16_t depth, bool colorDevice, QDColor* color);

// Theme backgrounds of the areas controls sit on.
enum : uint32_t { kThemeBackgroundTabPane = 1, kThemeBackgroundPlacard = 2, kThemeBackgroundWindowHeader = 3 };
// Sets the current port's background colour to the theme's colour for the
// area (inactive: the dimmed one); paramErr for an unknown kind.
OSStatus ApplyThemeBackground(uint32_t kind, const QDRect& bounds, uint16_t state, int16_t depth, bool colorDevice);

// Theme buttons.
enum : uint16_t { kThemeBevelButton = 0, kThemeListHeaderButton = 10 };
enum : uint16_t { kThemeStateInactive = 0, kThemeStateActive = 1, kThemeStatePressed = 2 };
enum : uint16_t { kThemeButtonOff = 0, kThemeButtonOn = 1, kThemeButtonMixed = 2 };
enum : uint16_t {
    kThemeAdornmentNone = 0,
    kThemeAdornmentArrowDoubleArrow = 0x80,
    kThemeAdornmentHeaderButtonNoShadow = 0x400,
    kThemeAdornmentHeaderButtonSortUp = 0x100,
};
struct ThemeButtonDrawInfo {
    uint16_t state = kThemeStateActive;
    uint16_t value = kThemeButtonOff;
    uint16_t adornment = kThemeAdornmentNone;
};
// Draws the button into the current port; the previous info is ignored.
OSStatus DrawThemeButton(const QDRect& bounds, uint16_t kind, const ThemeButtonDrawInfo& info);

// The frame of an edit-text area: a line just outside the rectangle, in
// the look's border colour (dimmed when inactive); and the keyboard focus
// ring just outside a rectangle (nothing when hasFocus is false). Both draw
// into the current port.
OSStatus DrawThemeEditTextFrame(const QDRect& rect, uint16_t state);
OSStatus DrawThemeFocusRect(const QDRect& rect, bool hasFocus);

// Theme metrics, in pixels, of the control look.
constexpr int32_t kThemeMetricListHeaderHeight = 20;
// The metric's value; paramErr (-50) for a metric the look does not define.
OSStatus GetThemeMetric(int32_t metric, int32_t* value);

// Theme cursors: the arrow 0, the I-beam 4, resize left 15, resize right
// 16, resize left-right 17. SetThemeCursor makes the AppKit cursor of the
// kind current; paramErr for a kind it does not know.
enum : int32_t {
    kThemeArrowCursor = 0,
    kThemeIBeamCursor = 4,
    kThemeResizeLeftCursor = 15,
    kThemeResizeRightCursor = 16,
    kThemeResizeLeftRightCursor = 17,
};
OSStatus SetThemeCursor(int32_t cursor);

} // namespace platform::carbon
