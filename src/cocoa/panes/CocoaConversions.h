// The stateless conversions between the portable forms and AppKit's:
// 16-bit top-left rectangles and points against float bottom-left
// geometry, Carbon modifier bits and character codes against AppKit's,
// four-character flavour types against pasteboard type names, and packed
// or 16-bit colours against device colours.
//
// A conversion that flips is given a reference frame whose height H it
// flips within; where said, an empty frame stands for the main screen's.
// Float to integer conversions truncate toward zero and are stored in
// 16 bits (values beyond the range are clamped).
#pragma once

#include <cstdint>
#include <string>

#include "core/util/Rect.h"
#include "platform/appkit/Geometry.h"
#include "platform/quartz/Color.h"

namespace ns = platform::appkit;

// A Point handed to AppKit code holds x in its first field and y in its
// second (the reverse of the portable (v, h) order); these take that form.
struct XYPoint {
    int16_t x;
    int16_t y;
};

// A float coordinate truncated toward zero into 16 bits, clamped; NaN gives 0.
int16_t TruncateTo16(double v);

ns::Rect RectToNSRect(const Rect& r, ns::Rect frame, signed char flip);
Rect NSRectToRect(ns::Rect r, ns::Rect frame, signed char flip);
ns::Rect MakeNSRectFromRect(const Rect& r, int originAtTop);
Rect MakeRectFromNSRect(ns::Rect r, int originAtTop);
Rect FlipRectForRect(const Rect& r, ns::Rect frame);
ns::Rect FlipNSRectForRect(ns::Rect r, ns::Rect frame);
ns::Point FlipNSPointForRect(ns::Point p, ns::Rect frame);
XYPoint FlipPointForRect(XYPoint p, ns::Rect frame);
XYPoint NSPointToPoint(ns::Point p, ns::Rect frame);
ns::Point PointToNSPoint(XYPoint p, ns::Rect frame);

// AppKit modifier flags to Carbon modifier bits (command, shift, option, control).
int NSKeyMaskToCarbonKeyMask(unsigned long modifierFlags);
// AppKit's function-key characters to Carbon codes; any other character keeps its low byte.
uint8_t NSCharacterToCarbonCharater(uint32_t c);
// Whether the character is one of AppKit's function-key characters (U+F700 to U+F8FF).
bool IsFunctionKeyCharacter(uint32_t c);
// The first character of UTF-8 text; 0 for empty or broken text.
uint32_t FirstCharacter(const char* utf8);

// The preferred type identifier of the four-character type, or the
// "CorePasteboardFlavorType 0x..." name when it has none.
std::string CocoaPasteboardTypeForCarbonFlavor(const std::string& fourCharType);

// Colours: packed 0x00RRGGBB and 16-bit channels to device colours, and back.
platform::quartz::Color ColorWithOXColor(uint32_t rgb);
platform::quartz::Color ColorWithRGBColor(uint16_t red, uint16_t green, uint16_t blue);
uint32_t OXColorOf(const platform::quartz::Color& color);
