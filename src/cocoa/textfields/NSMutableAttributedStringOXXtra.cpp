#include "cocoa/textfields/NSMutableAttributedStringOXXtra.h"

#include "cocoa/panes/CocoaFonts.h"

namespace appkit = platform::appkit;

namespace textfields {

const appkit::AttributeName kShadowAttributeName{"NSShadow"};

const char* ShadowAttributeValue() { return "2.0,-2.0,3.0,0.0,0.7"; }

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
    if (!string) return;
    if (code == 1) string->addAttribute(appkit::NSUnderlineStyleAttributeName, int64_t(1), range);
    else if (code == 2) string->addAttribute(kShadowAttributeName, std::string(ShadowAttributeValue()), range);
}

void RemoveOXAttributeToRange(MutableAttributedString* string, int code, TextRange range)
{
    if (!string) return;
    if (code == 1) string->removeAttribute(appkit::NSUnderlineStyleAttributeName, range);
    else if (code == 2) string->removeAttribute(kShadowAttributeName, range);
}

} // namespace textfields

OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "setOXFontStructure:", &textfields::SetOXFontStructure);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "setOXFontStructure:toRange:",
                        &textfields::SetOXFontStructureToRange);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "addOXAttribute:toRange:", &textfields::AddOXAttributeToRange);
OX_OBJC_CATEGORY_METHOD(appkit::MutableAttributedString, "removeOXAttribute:toRange:",
                        &textfields::RemoveOXAttributeToRange);
