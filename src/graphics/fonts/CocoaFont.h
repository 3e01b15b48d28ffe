// Fonts and text attributes of a FontStructure, shared by the drawing
// context and the styled-text store: the platform font (the system fonts
// for their names, any other font by name, bold and italic as traits,
// slanted when the family has no italic face), the size converted from the
// structure's text unit for a view, and the attribute dictionary that keeps
// the font exactly as the caller named it beside the platform font.
#pragma once

#include <memory>
#include <string_view>

#include "core/util/FontStructure.h"
#include "platform/appkit/TextAttributes.h"
#include "platform/text/Font.h"

namespace platform::appkit {
class View;
}

// The private attributes stored next to the font, over the same characters.
inline const platform::appkit::AttributeName OXFontNameAttributeName = "com.ombrixsoft.font";      // the name as given
inline const platform::appkit::AttributeName OXFontSizeAttributeName = "com.ombrixsoft.textsize";  // the size in the unit (double)
inline const platform::appkit::AttributeName OXFontUnitAttributeName = "com.ombrixsoft.textunit";  // the unit (integer)
inline const platform::appkit::AttributeName OXFontBoldAttributeName = "com.ombrixsoft.bold";
inline const platform::appkit::AttributeName OXFontItalicAttributeName = "com.ombrixsoft.italic";

// The point size for a size in a text unit, shown in the view (nil: none):
// 1 pixels of the window's base space, 3 inches at the dots per inch of the
// screen under the view's window (72 when the screen does not report its
// physical size), 4 millimetres (the inch value / 25.4); 0, 2 and any other
// unit are points as they are.
float ConvertPointsToTextUnit(const platform::appkit::View* view, float size, uint8_t unit);

const platform::text::Font& CocoaFontFromFontStruct(const platform::appkit::View* view, const FontStructure& font);

// A new dictionary: the underline (when set), the platform font and the five private attributes.
std::shared_ptr<platform::appkit::AttributeDictionary> AttributesDictionaryFromFont(const platform::appkit::View* view,
                                                                                    const FontStructure& font);

// The font a dictionary describes: the private attributes where present,
// else what the platform font says (its family, its size, unit 2, its traits);
// underline from the underline style.
FontStructure FontFromAttributesDictionary(const platform::appkit::AttributeDictionary& attributes);

// What drawing takes of a dictionary: the font and the underline.
struct TextAttributes {
    const platform::text::Font* font;
    bool underline;
};
TextAttributes DrawingAttributesOf(const platform::appkit::AttributeDictionary& attributes);
