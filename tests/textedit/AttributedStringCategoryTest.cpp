// The attributed-string category: a font record applied over a range (the
// font replaced only where it differs, then the underline by the record's
// flag), the two attribute codes, and an empty string left alone.
#include <gtest/gtest.h>

#include "cocoa/panes/CocoaFonts.h"
#include "cocoa/textedit/OXTextControlController.h"
#include "cocoa/textfields/NSMutableAttributedStringOXXtra.h"

namespace {

namespace appkit = platform::appkit;
using textfields::AddOXAttributeToRange;
using textfields::RemoveOXAttributeToRange;
using textfields::SetOXFontStructure;
using textfields::SetOXFontStructureToRange;

// Every record gets the same name and size, so two records differ only in the underline flag and
// must resolve to the same font.
FontStructure Record(bool underline)
{
    FontStructure f;
    f.name = string("System");
    f.size = 13;
    f.underline = underline;
    return f;
}

TEST(AttributedStringCategory, AFontRecordSetsTheFontThenTheUnderline)
{
    platform::objc::Ref<appkit::MutableAttributedString> s =
        appkit::MutableAttributedString::Make(u"hello", appkit::EmptyAttributes());
    const FontStructure plain = Record(false), underlined = Record(true);
    // Called with no range, it has to cover the whole string, which the range check below confirms
    // as 0+5.
    SetOXFontStructure(s.get(), &underlined);
    appkit::TextRange range;
    // Index 4 is the last character. Its effective range starting at 0 shows that the string is
    // still one run and was not split on the way.
    const appkit::AttributesRef& a = s->attributesAtIndex(4, &range);
    EXPECT_EQ(range, (appkit::TextRange{0, 5}));
    ASSERT_NE(a->GetAs<const platform::text::Font*>(appkit::NSFontAttributeName), nullptr);
    // This compares font addresses, not font contents. The record applied was the underlined one
    // and the lookup here uses the plain one, so the underline flag must not influence which font
    // object is returned.
    EXPECT_EQ(*a->GetAs<const platform::text::Font*>(appkit::NSFontAttributeName), &FontWithOXFontStructure(plain));
    EXPECT_NE(a->Get(appkit::NSUnderlineStyleAttributeName), nullptr);
    // The same font again: only the underline changes.
    SetOXFontStructureToRange(s.get(), &plain, {1, 2});
    // Underline off means that the attribute is gone, not that it is stored with a zero value.
    EXPECT_EQ(s->attributesAtIndex(1, &range)->Get(appkit::NSUnderlineStyleAttributeName), nullptr);
    // The cleared characters 1 and 2 form a run of their own, between the underlined 0+1 and 3+2.
    EXPECT_EQ(range, (appkit::TextRange{1, 2}));
    EXPECT_NE(s->attributesAtIndex(0, &range)->Get(appkit::NSUnderlineStyleAttributeName), nullptr);
}

TEST(AttributedStringCategory, AttributeCodesAndAnEmptyString)
{
    platform::objc::Ref<appkit::MutableAttributedString> s =
        appkit::MutableAttributedString::Make(u"ab", appkit::EmptyAttributes());
    AddOXAttributeToRange(s.get(), 2, {0, 2});
    AddOXAttributeToRange(s.get(), 9, {0, 2});  // no such code
    appkit::TextRange range;
    EXPECT_NE(s->attributesAtIndex(0, &range)->Get(kShadowAttributeName), nullptr);
    // Exactly one entry is present, so code 9 added nothing under some other name either.
    EXPECT_EQ(s->attributesAtIndex(0, &range)->size(), 1u);
    RemoveOXAttributeToRange(s.get(), 2, {0, 2});
    EXPECT_TRUE(s->attributesAtIndex(0, &range)->empty());

    platform::objc::Ref<appkit::MutableAttributedString> empty = appkit::MutableAttributedString::Make();
    const FontStructure f = Record(true);
    // An empty string has no character to carry the attributes, so the call must not leave a
    // zero-length run behind.
    SetOXFontStructure(empty.get(), &f);
    EXPECT_EQ(empty->length(), 0);
    EXPECT_EQ(empty->runCount(), 0);
}

} // namespace
