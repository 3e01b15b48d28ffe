// The attributed-string stand-in: merged runs, effective and longest
// ranges, characters replaced with their attributes, runs read in order,
// font traits, and the edit notifications between beginEditing and endEditing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyledTextTestSupport.h"
#include "platform/appkit/AttributedString.h"
#include "platform/text/FontManager.h"

namespace {

namespace appkit = platform::appkit;
using appkit::TextRange;

// Builds a dictionary with a single entry, to be handed to Make as the attributes of a whole
// string.
appkit::AttributesRef With(const appkit::AttributeName& name, appkit::AttributeValue value)
{
    auto d = std::make_shared<appkit::AttributeDictionary>();
    d->Set(name, std::move(value));
    return d;
}

// "text:start+length,..." of the runs.
std::string Runs(const appkit::MutableAttributedString& s)
{
    // The result has one "start+length" per run with a space between, such as "0+2 2+3 5+3".
    // Reading through runAt means that run joining is checked as a caller sees it.
    std::string out;
    for (long i = 0; i < s.runCount(); ++i) {
        TextRange r;
        s.runAt(i, &r);
        out += (i ? " " : "") + std::to_string(r.location) + "+" + std::to_string(r.length);
    }
    return out;
}

TEST(AttributedString, EqualNeighboursAreJoined)
{
    auto s = appkit::MutableAttributedString::Make(u"abcdefgh", nullptr);
    s->addAttribute("k", int64_t(1), {2, 3});
    EXPECT_EQ(Runs(*s), "0+2 2+3 5+3");
    TextRange effective;
    s->attributesAtIndex(3, &effective);
    EXPECT_EQ(effective, (TextRange{2, 3}));
    // Characters 0 and 1 now carry the same value as the run 2+3, so the two join into 0+5. An
    // equal value counts, even though it was set by a separate call.
    s->addAttribute("k", int64_t(1), {0, 2});
    EXPECT_EQ(Runs(*s), "0+5 5+3");
    s->removeAttribute("k", {0, 8});
    EXPECT_EQ(Runs(*s), "0+8");
    // An index equal to the length is allowed and answers with an empty range at the end, here
    // 8+0.
    s->attributesAtIndex(8, &effective);
    EXPECT_EQ(effective, (TextRange{8, 0}));
}

TEST(AttributedString, LongestEffectiveRangeOfOneAttributeSpansRuns)
{
    auto s = appkit::MutableAttributedString::Make(u"abcdefgh", With("a", int64_t(1)));
    s->addAttribute("b", int64_t(2), {3, 2});
    TextRange longest;
    // Index 4 lies in the run 3+2, which also carries "b". The search looks at "a" alone, so it
    // crosses the run borders at 3 and 5 and reaches 0+8.
    const appkit::AttributeValue* v = s->attributeAtIndex("a", 4, &longest, {0, 8});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(longest, (TextRange{0, 8}));
    // The last argument limits the search: the same stretch is cut down to 1+5.
    s->attributeAtIndex("a", 4, &longest, {1, 5});
    EXPECT_EQ(longest, (TextRange{1, 5}));
    // A missing attribute gives null but still sets the range, here to the stretch that lacks it:
    // characters 0 to 2, up to where "b" begins.
    EXPECT_EQ(s->attributeAtIndex("b", 0, &longest, {0, 8}), nullptr);
    EXPECT_EQ(longest, (TextRange{0, 3}));
}

TEST(AttributedString, ReplacedCharactersTakeTheirNeighboursAttributes)
{
    auto s = appkit::MutableAttributedString::Make(u"abcdef", nullptr);
    s->addAttribute("k", int64_t(1), {2, 2});  // ab [cd] ef
    // "c" goes and "XYZ" takes its "k", so the run 2+2 loses one character and gains three, giving
    // 2+4.
    s->replaceCharacters({2, 1}, u"XYZ");       // the first replaced character's attributes
    EXPECT_EQ(s->string(), u"abXYZdef");
    EXPECT_EQ(Runs(*s), "0+2 2+4 6+2");
    // With nothing replaced there is no first replaced character. Position 6 lies between "d" and
    // "e", and the text joins the run of "d", so 2+4 grows to 2+5.
    s->replaceCharacters({6, 0}, u"!");  // the one before
    EXPECT_EQ(Runs(*s), "0+2 2+5 7+2");
    // The whole first run disappears, and the runs after it move down by two.
    s->deleteCharactersInRange({0, 2});
    EXPECT_EQ(Runs(*s), "0+5 5+2");
    s->deleteCharactersInRange({0, 7});
    EXPECT_EQ(s->length(), 0);
    EXPECT_EQ(s->runCount(), 0);
    // An emptied string has no neighbour to take attributes from, yet the new text must still get
    // a run covering all of it.
    s->replaceCharacters({0, 0}, u"new");
    EXPECT_EQ(Runs(*s), "0+3");
}

TEST(AttributedString, InsertAndAppendKeepTheOtherStringsRuns)
{
    auto s = appkit::MutableAttributedString::Make(u"abef", nullptr);
    auto middle = appkit::MutableAttributedString::Make(u"cd", With("k", true));
    s->insertAttributedString(*middle, 2);
    EXPECT_EQ(s->string(), u"abcdef");
    EXPECT_EQ(Runs(*s), "0+2 2+2 4+2");
    s->appendAttributedString(*middle);
    EXPECT_EQ(Runs(*s), "0+2 2+2 4+2 6+2");
    // The string is its own source here, so the append must not read runs or characters that it
    // has just added. Eight characters in four runs become sixteen in eight.
    s->appendAttributedString(*s);
    EXPECT_EQ(s->string(), u"abcdefcdabcdefcd");
    EXPECT_EQ(s->runCount(), 8);  // cd (k) then ab (plain): nothing to join
}

TEST(AttributedString, RunsReadInOrderAndOutOfOrderAgree)
{
    auto s = appkit::MutableAttributedString::Make(std::u16string(100, u'x'), nullptr);
    // Marking every second character leaves no equal neighbours, so run i is exactly the character
    // i, which makes the expected range easy to state.
    for (long i = 0; i < 100; i += 2) s->addAttribute("k", int64_t(1), {i, 1});
    ASSERT_EQ(s->runCount(), 100);
    // The indexes jump between both ends and the middle and step forwards and backwards, so an
    // answer must not depend on which run was read before.
    for (long i : {0L, 99L, 50L, 51L, 49L, 3L, 97L, 50L}) {
        TextRange r;
        ASSERT_NE(s->runAt(i, &r), nullptr);
        EXPECT_EQ(r, (TextRange{i, 1}));
    }
    // One past the last run and a negative index both give null, and the range pointer may be null
    // as well.
    EXPECT_EQ(s->runAt(100, nullptr), nullptr);
    EXPECT_EQ(s->runAt(-1, nullptr), nullptr);
}

TEST(AttributedString, FontTraitsAndAlignmentApplyOverTheRange)
{
    sttest::UseStyledTextClasses();
    namespace text = platform::text;
    auto s = appkit::MutableAttributedString::Make(
        u"abcd", With(appkit::NSFontAttributeName, &text::FontWithName("DejaVu Serif", 12)));
    s->applyFontTraits(text::kBoldFontMask, {1, 2});
    const auto* font = s->attributesAtIndex(1, nullptr)->GetAs<const text::Font*>(appkit::NSFontAttributeName);
    ASSERT_NE(font, nullptr);
    // Masking compares the bold bit only, since the font found may report other traits too.
    EXPECT_EQ(text::TraitsOfFont(**font) & text::kBoldFontMask, text::kBoldFontMask);
    // The alignment is stored directly as the value of the paragraph style attribute, so it is
    // read back as a TextAlignment.
    s->setAlignment(appkit::TextAlignment::Center, {0, 4});
    EXPECT_EQ(*s->attributesAtIndex(3, nullptr)->GetAs<appkit::TextAlignment>(appkit::NSParagraphStyleAttributeName),
              appkit::TextAlignment::Center);
}

TEST(AttributedString, EditsInsideBeginAndEndEditingAreReportedOnce)
{
    auto s = appkit::MutableAttributedString::Make(u"abcdef", nullptr);
    std::vector<std::pair<TextRange, long>> reports;
    // The handler receives the edited range and the change in length. It captures the vector by
    // reference, so the vector must outlive the edits.
    s->setEditedHandler([&](TextRange r, long delta) { reports.push_back({r, delta}); });
    // Outside beginEditing and endEditing an edit is reported at once.
    s->addAttribute("k", int64_t(1), {1, 2});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, (TextRange{1, 2}));
    // The calls nest: two begins need two ends, and the first endEditing below must stay silent.
    s->beginEditing();
    s->beginEditing();
    // One character becomes two, a change of +1. The attribute edit that follows changes no
    // length, so the joint report carries 1 and starts at 0, the lowest position touched.
    s->replaceCharacters({0, 1}, u"XY");
    s->addAttribute("k", int64_t(2), {4, 2});
    s->endEditing();
    EXPECT_EQ(reports.size(), 1u);
    s->endEditing();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].second, 1);
    EXPECT_EQ(reports[1].first.location, 0);
    s->endEditing();  // unbalanced: nothing
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
