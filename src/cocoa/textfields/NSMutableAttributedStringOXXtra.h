// The attributed-string category that applies the library's font records:
// a FontStructure's font and underline over a range, and the two attribute
// codes (1 underline, 2 shadow) added or removed over a range. The popup
// button controller styles its menu items' titles with it. The codes and
// their attributes are the edit controllers' (AttributeNameOfCode).
#pragma once

#include "core/util/FontStructure.h"
#include "platform/appkit/AttributedString.h"

namespace textfields {

using platform::appkit::MutableAttributedString;
using platform::appkit::TextRange;

// "setOXFontStructure:": over the whole string.
void SetOXFontStructure(MutableAttributedString* string, const FontStructure* font);
// "setOXFontStructure:toRange:": the structure's font over the range unless
// the string's first character already has it, then its underline flag.
void SetOXFontStructureToRange(MutableAttributedString* string, const FontStructure* font, TextRange range);
// "addOXAttribute:toRange:" and "removeOXAttribute:toRange:"; other codes do nothing.
void AddOXAttributeToRange(MutableAttributedString* string, int code, TextRange range);
void RemoveOXAttributeToRange(MutableAttributedString* string, int code, TextRange range);

} // namespace textfields
