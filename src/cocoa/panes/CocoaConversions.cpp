/*
 * Converts rectangles, points, modifier keys, characters, pasteboard types and colours between the
 * classic 16-bit forms and AppKit's. Coordinates going to the classic side are cut toward zero and
 * clamped rather than wrapped. Flipping mirrors y within a frame's height; some conversions take
 * the main screen when that frame is empty, while the Flip functions use the frame as given. The
 * functions keep no state.
 */
#include "cocoa/panes/CocoaConversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/appkit/Event.h"
#include "platform/appkit/Screen.h"
#include "platform/launchservices/TypeIdentifiers.h"

namespace {

// Infinities and NaN give 0, and large values stop at the 32-bit limits, since casting an
// out-of-range double is undefined.
int32_t ToInt(double v)
{
    if (!std::isfinite(v)) return 0;
    return int32_t(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

ns::Rect OrScreen(ns::Rect frame) { return frame.IsEmpty() ? ns::MainScreenFrame() : frame; }

} // namespace

int16_t TruncateTo16(double v)
{
    // Catches NaN only; an infinity passes on and is clamped. So 40000.7 gives 32767 and -3.9
    // gives -3.
    if (v != v) return 0;
    return int16_t(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

ns::Rect RectToNSRect(const Rect& r, ns::Rect frame, signed char flip)
{
    frame = OrScreen(frame);
    const double H = frame.size.height;
    const double height = double(r.bottom) - r.top;
    // The origin is the lower left corner. In a frame 1000 high, top 100 and bottom 300 become y =
    // 1000 - 300 = 700 with height 200.
    return ns::Rect{{double(r.left), flip ? H - r.bottom : double(r.bottom)}, {double(r.right) - r.left, height}};
}

Rect NSRectToRect(ns::Rect r, ns::Rect frame, signed char flip)
{
    frame = OrScreen(frame);
    // Position and size are truncated separately and then added: x 10.6 with width 20.6 gives 10
    // and 30, not 31.
    const int32_t left = ToInt(r.origin.x), right = left + ToInt(r.size.width);
    int32_t top, bottom;
    if (flip) {
        // Undoes the flip of RectToNSRect: y 700 and height 200 in a frame of 1000 give bottom 300
        // and top 100.
        bottom = ToInt(frame.size.height) - ToInt(r.origin.y);
        top = bottom - ToInt(r.size.height);
    } else {
        bottom = ToInt(r.origin.y);
        top = bottom + ToInt(r.size.height);
    }
    return Rect{TruncateTo16(top), TruncateTo16(left), TruncateTo16(bottom), TruncateTo16(right)};
}

ns::Rect MakeNSRectFromRect(const Rect& r, int originAtTop)
{
    return ns::Rect{{double(r.left), double(originAtTop ? r.top : r.bottom)},
                    {double(r.right) - r.left, double(r.bottom) - r.top}};
}

Rect MakeRectFromNSRect(ns::Rect r, int originAtTop)
{
    const int32_t left = ToInt(r.origin.x), right = left + ToInt(r.size.width);
    int32_t top, bottom;
    if (originAtTop) {
        top = ToInt(r.origin.y);
        bottom = top - ToInt(r.size.height);
    } else {
        bottom = ToInt(r.origin.y);
        top = bottom + ToInt(r.size.height);
    }
    return Rect{TruncateTo16(top), TruncateTo16(left), TruncateTo16(bottom), TruncateTo16(right)};
}

Rect FlipRectForRect(const Rect& r, ns::Rect frame)
{
    const int32_t H = ToInt(frame.size.height);
    // Mirrors each edge but does not swap them, so the order of top and bottom reverses: in 1000,
    // 100 and 300 become 900 and 700.
    return Rect{TruncateTo16(H - r.top), r.left, TruncateTo16(H - r.bottom), r.right};
}

ns::Rect FlipNSRectForRect(ns::Rect r, ns::Rect frame)
{
    r.origin.y = double(ToInt(frame.size.height) - ToInt(r.origin.y));
    return r;
}

ns::Point FlipNSPointForRect(ns::Point p, ns::Rect frame)
{
    // Only the frame's height loses its fraction; the point keeps its own: height 600.5 and y
    // 10.25 give 589.75.
    return {p.x, double(float(ToInt(frame.size.height))) - p.y};
}

XYPoint FlipPointForRect(XYPoint p, ns::Rect frame) { return {p.x, TruncateTo16(ToInt(frame.size.height) - p.y)}; }

XYPoint NSPointToPoint(ns::Point p, ns::Rect frame)
{
    frame = OrScreen(frame);
    // Subtracts before truncating, so y 100.5 in a frame of 1000 becomes 899. PointToNSPoint then
    // gives 101, so a round trip can shift a fractional point.
    const float flipped = float(ToInt(frame.size.height)) - float(p.y);
    return {TruncateTo16(p.x), TruncateTo16(flipped)};
}

ns::Point PointToNSPoint(XYPoint p, ns::Rect frame)
{
    frame = OrScreen(frame);
    return {double(p.x), frame.size.height - p.y};
}

int NSKeyMaskToCarbonKeyMask(unsigned long flags)
{
    int carbon = 0;
    // Each AppKit flag is tested by itself, so combinations add up: command with shift gives
    // 0x300. Other flags are dropped.
    if (flags & ns::kCommandKeyMask) carbon |= 0x100;
    if (flags & ns::kShiftKeyMask) carbon |= 0x200;
    if (flags & ns::kAlternateKeyMask) carbon |= 0x800;
    if (flags & ns::kControlKeyMask) carbon |= 0x1000;
    return carbon;
}

uint8_t NSCharacterToCarbonCharater(uint32_t c)
{
    switch (c) {
    case 0xF700: return 30;
    case 0xF701: return 31;
    case 0xF702: return 28;
    case 0xF703: return 29;
    // Backspace is AppKit's 0x7F and the classic 8; the forward delete keys
    // are the classic 127 (taken as they stood, the two would swap).
    case 0x7F: return 8;
    case 0xF728:
    case 0xF73E: return 127;
    case 0xF729: return 1;
    case 0xF72B: return 4;
    case 0xF72C: return 11;
    case 0xF72D: return 12;
    // Passes only the low byte, so AppKit's function key codes need their own cases above.
    default: return uint8_t(c & 0xFF);
    }
}

bool IsFunctionKeyCharacter(uint32_t c) { return c >= 0xF700 && c <= 0xF8FF; }

uint32_t FirstCharacter(const char* utf8)
{
    if (!utf8 || !*utf8) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    if (s[0] < 0x80) return s[0];
    // Counts the continuation bytes still to come; -1 marks a byte that can't lead. C3 A9 has one,
    // and gives 3 << 6 | 0x29 = 0xE9. Malformed text answers 0, the same as empty text.
    int n = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : s[0] >= 0xC0 ? 1 : -1;
    if (n < 0 || s[0] > 0xF4) return 0;
    uint32_t c = s[0] & (0x3F >> n);
    for (int i = 1; i <= n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating zero
        c = c << 6 | (s[i] & 0x3F);
    }
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return c;
}

std::string CocoaPasteboardTypeForCarbonFlavor(const std::string& type)
{
    uint8_t chars[4] = {0, 0, 0, 0};
    // Only the first four bytes count, and a shorter type is filled up with zeros. The first byte
    // ends up highest: "TEXT" becomes 0x54455854.
    for (size_t i = 0; i < 4 && i < type.size(); ++i) chars[i] = uint8_t(type[i]);
    const uint32_t osType = uint32_t(chars[0]) << 24 | uint32_t(chars[1]) << 16 | uint32_t(chars[2]) << 8 | chars[3];
    std::string identifier = platform::launchservices::PreferredIdentifierForOSType(osType);
    // A "dyn." identifier is a generated placeholder for an undeclared type, so it is passed over
    // for the name built from the bytes.
    if (!identifier.empty() && identifier.rfind("dyn.", 0) != 0) return identifier;
    char text[64];
    std::snprintf(text, sizeof text, "CorePasteboardFlavorType 0x%2X%2X%2X%2X", chars[0], chars[1], chars[2], chars[3]);
    return text;
}

platform::quartz::Color ColorWithOXColor(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

platform::quartz::Color ColorWithRGBColor(uint16_t red, uint16_t green, uint16_t blue)
{
    return {red / 65535.0, green / 65535.0, blue / 65535.0, 1.0};
}

uint32_t OXColorOf(const platform::quartz::Color& color)
{
    auto channel = [](double v) {
        if (!std::isfinite(v)) return 0u;
        // Scaling by just under 256 gives the 256 levels nearly equal shares and keeps 1.0 at 255.
        // A colour from ColorWithOXColor survives the trip: 128 / 255 scales to about 128.5 and is
        // cut to 128. Alpha is dropped.
        return uint32_t(std::clamp(float(v) * 255.99998f, 0.0f, 255.0f));
    };
    return channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}
