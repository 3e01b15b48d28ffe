#include "cocoa/textfields/NSMutableAttributedStringOXXtra.h"

#include "cocoa/panes/CocoaFonts.h"
#include "cocoa/textedit/OXTextControlController.h"

namespace appkit = platform::appkit;

namespace textfields {

void SetOXFontStructure(MutableAttributedString* string, const FontStructure* font)
{
    if (string) SetOXFontStructureToRange(string, font, {0, string->length()});
}

void SetOXFontStructureToRange(MutableAttributedString* string, const FontStructure* font, TextRange range)
{
    if (!string || !font) return;
    const platform::text::Font* f = &FontWithOXFontStructure(*font);
    if (string->length() > 0) {
        TextRange longest;
        const appkit::AttributeValue* now = string->attributeAtIndex(appkit::NSFontAttributeName, 0, &longest, range);
        const platform::text::Font* const* current = now ? std::get_if<const platform::text::Font*>(now) : nullptr;
        if (!current || *current != f) {
            string->removeAttribute(appkit::NSFontAttributeName, range);
            string->addAttribute(appkit::NSFontAttributeName, f, range);
        }
    }
    if (font->underline) AddOXAttributeToRange(string, 1, range);
    else RemoveOXAttributeToRange(string, 1, range);
}

void AddOXAttributeToRange(MutableAttributedString* string, int code, TextRange range)
{
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    if (string && name) string->addAttribute(*name, AttributeValueOfCode(code), range);
}

void RemoveOXAttributeToRange(MutableAttributedString* string, int code, TextRange range)
{
    const appkit::AttributeName* name = AttributeNameOfCode(code);
    if (string && name) string->removeAttribute(*name, range);
}

} // namespace textfields

OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "setOXFontStructure:", &textfields::SetOXFontStructure);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "setOXFontStructure:toRange:",
                        &textfields::SetOXFontStructureToRange);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "addOXAttribute:toRange:", &textfields::AddOXAttributeToRange);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "removeOXAttribute:toRange:",
                        &textfields::RemoveOXAttributeToRange);
