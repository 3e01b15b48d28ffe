// The library's category on attributed strings ("NSAttributedStringOXXtra"):
// the width of a one-line attributed string, and the title of a header cut
// to a width with a trailing ellipsis.
#pragma once

#include <string>

#include "platform/appkit/AttributedString.h"
#include "platform/quartz/Context.h"

// "size".width: the single-line width of the text in the font of its first
// character (the system font when it has none), in points.
double AttributedStringWidth(const platform::appkit::MutableAttributedString& text);

// "truncateForWidth:". Nil below a width of 6; the receiver itself (one more
// reference) when it fits; otherwise a copy whose tail is cut and replaced
// by one U+2026, keeping the longest prefix that fits, but never shorter
// than its first character followed by the ellipsis. A text of one or two
// characters is answered unchanged even when too wide. Characters are code
// points: a surrogate pair is never split.
platform::objc::Ref<platform::appkit::MutableAttributedString>
TruncateForWidth(platform::appkit::MutableAttributedString* text, int width);

// "drawInRect:" of a one-line text in its first character's font, colour
// and paragraph alignment: its top-left at the rectangle's top-left (the
// greatest y unless flipped), aligned across the width, clipped to it.
void DrawAttributedStringInRect(platform::quartz::Context& context, bool flipped,
                                const platform::appkit::MutableAttributedString& text, platform::quartz::Rect rect);

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string UTF16FromUTF8(std::string_view utf8);
