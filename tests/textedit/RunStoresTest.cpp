// One table of operations run on both run stores, each with the answers of
// its own rules: the attributed-string store reads the character at a
// range's start and keeps alignment per character; the portable store reads
// the whole span (mixed values), keeps alignment per run and resets it on
// the pieces of a split. Both reject bad ranges and run indexes alike.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "StyledTextTestSupport.h"
#include "core/util/Assert.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextBaseImp.h"

namespace {

using namespace sttest;

// Writes the runs as text followed by their style in braces, such as "ab cde{b} fgh". The order is
// fixed: b, i, u, then c with the colour in hex, f with the font name and s with the size. Plain
// runs get no braces. Reading the runs can itself change a store, since the portable one merges at
// this point.
std::string Describe(StyledTextDelegate& store)
{
    std::string out;
    const long n = store.StyleRunCount();
    for (long i = 0; i < n; ++i) {
        StyleRunData* data = store.GetStyleRun(i);
        // The run is adopted before the null check, so its reference is released on every way out
        // of the loop body.
        HeldObject held = HeldObject::Adopt(data ? &data->header : nullptr);
        if (!data) return out + " <nil>";
        if (!out.empty()) out += ' ';
        // The text and font also come back as references that the caller owns. Each is passed to
        // string::Adopt below, which must happen exactly once.
        stringStorage* text = StyleRunGetText(held.get(), 0);
        stringStorage* font = StyleRunGetFont(held.get(), 0);
        out += Std(string::Adopt(text));
        std::string flags;
        if (data->bold) flags += 'b';
        if (data->italic) flags += 'i';
        if (data->underline) flags += 'u';
        char buffer[64];
        // Colour 0, an empty font name and size 0 count as not set and are left out, so black text
        // looks the same as text without a colour.
        if (data->textColor) std::snprintf(buffer, sizeof buffer, "c%06x", data->textColor), flags += buffer;
        const std::string fontName = Std(string::Adopt(font));
        if (!fontName.empty()) flags += "f" + fontName;
        if (data->size != 0) std::snprintf(buffer, sizeof buffer, "s%g", double(data->size)), flags += buffer;
        if (!flags.empty()) out += "{" + flags + "}";
    }
    return out;
}

std::string Bool(bool b) { return b ? "1" : "0"; }

// One row: the runs to append, an operation that works on the store through its base class, and
// the expected result. An empty portable column means that both stores must agree, so a portable
// result that is really empty cannot be expressed.
struct Case {
    const char* name;
    std::vector<RunSpec> runs;
    std::function<std::string(StyledTextDelegate&)> operation;
    std::string attributed;
    std::string portable;  // empty: as attributed
};

const RunSpec kPlain8{.text = "abcdefgh"};

// Builds the rows. Two differences between the stores show without further setup. A new portable
// store already counts one run, though its text is empty, while the attributed one counts none.
// For a range over two colours the attributed store gives the colour of the first character,
// 16711680 or 0xFF0000, and the portable one gives 4294967295, all bits set, to signal a mixture.
std::vector<Case> Cases()
{
    return {
        {"new store", {}, [](auto& s) { return std::to_string(s.StyleRunCount()) + "|" + Describe(s); }, "0|", "1|"},
        {"append", {{.text = "abc"}},
         [](auto& s) {
             // The range object is returned with a reference for the caller. Adopting it keeps it
             // alive while its fields are read and releases it afterwards.
             HeldObject r = HeldObject::Adopt(&s.MakeTextRangeForStyle(0)->header);
             auto* range = reinterpret_cast<RangeObject*>(r.get());
             // The end position is exclusive: a run of three characters at 0 ends at 3.
             return std::to_string(s.StyleRunCount()) + " " + std::to_string(range->startPos) + "," +
                    std::to_string(range->length) + "," + std::to_string(range->endPos);
         },
         "1 0,3,3", ""},
        {"bold in the middle", {kPlain8}, [](auto& s) { s.SetBoldRange(2, 3, true); return Describe(s); },
         "ab cde{b} fgh", ""},
        {"bold everywhere merges", {{.text = "ab"}, {.text = "cd", .bold = true}, {.text = "ef"}},
         [](auto& s) { s.SetBoldRange(0, 6, true); return Describe(s); }, "abcdef{b}", ""},
        {"start decides / span decides", {{.text = "abc"}, {.text = "def", .bold = true}},
         [](auto& s) {
             // The text is "abc" plain and "def" bold. Range 2+2 covers "c" and "d": the
             // attributed store looks at "c" and says no, the portable one sees a mixture and says
             // yes. The empty range at 3 is the reverse: the attributed store reads "d", while the
             // portable one answers for the run ending there.
             return Bool(s.GetBoldRange(3, 2, nullptr)) + Bool(s.GetBoldRange(3, 0, nullptr)) +
                    Bool(s.GetBoldRange(2, 2, nullptr)) + Bool(s.GetBoldRange(1, 3, nullptr));
         },
         "1100", "1011"},
        {"two colours", {{.text = "ab", .color = 0xFF0000}, {.text = "cd", .color = 0x00FF00}},
         [](auto& s) { return std::to_string(s.GetColorRange(0, 4, nullptr)); }, "16711680", "4294967295"},
        {"red reads back", {{.text = "ab", .color = 0xFF0000}},
         [](auto& s) { return std::to_string(s.GetColorRange(1, 1, nullptr)) + " " + Describe(s); },
         "16711680 ab{cff0000}", ""},
        {"colour over a range", {kPlain8},
         [](auto& s) { s.SetColorRange(0, 2, 0x0000FF); return Describe(s); }, "ab{c0000ff} cdefgh", ""},
        {"range past the end changes nothing",
         {kPlain8},
         [](auto& s) {
             // Range 4+8 would end at 12 in a text of 8 characters. It is refused as a whole, not
             // cut down to the four characters that exist.
             std::string raised = RaisedBy([&] { s.SetBoldRange(4, 8, true); });
             return raised + " " + Describe(s);
         },
         "OutOfBoundsException abcdefgh", ""},
        {"bad ranges raise",
         {kPlain8},
         [](auto& s) {
             // The two ranges with INT32_MAX as length check that start plus length is not
             // computed in a way that wraps round and looks valid. The last range, 8+0, is empty
             // and lies exactly at the end, which is allowed, while 9+0 starts beyond it.
             std::string out;
             for (auto [start, length] : std::vector<std::pair<long, long>>{
                      {-1, 1}, {0, -1}, {9, 0}, {INT32_MAX, INT32_MAX}, {1, INT32_MAX}, {8, 0}})
                 out += RaisedBy([&] { s.GetBoldRange(start, length, nullptr); }).empty() ? "." : "x";
             return out;
         },
         "xxxxx.", ""},
        {"getter at the end", {{.text = "ab"}, {.text = "cd", .bold = true, .font = "DejaVu Serif", .size = 14}},
         [](auto& s) {
             // Position 4 is behind the last character. Both stores answer with the style of the
             // last run there instead of a default.
             return Bool(s.GetBoldRange(4, 0, nullptr)) + " " + Std(s.GetFontRange(4, 0, nullptr)) + " " +
                    std::to_string(int(s.GetSizeRange(4, 0, nullptr)));
         },
         "1 DejaVu Serif 14", ""},
        {"getter of empty text", {},
         [](auto& s) {
             // With no text there is no run to borrow from, so the getters give false, an empty
             // name and 0 without raising.
             return Bool(s.GetBoldRange(0, 0, nullptr)) + "[" + Std(s.GetFontRange(0, 0, nullptr)) + "]" +
                    std::to_string(int(s.GetSizeRange(0, 0, nullptr))) + Std(s.GetText());
         },
         "0[]0", ""},
        {"alignment", {kPlain8},
         [](auto& s) {
             s.SetAlignmentRange(0, 8, 3);
             std::string out = std::to_string(s.GetAlignmentRange(0, 8));
             s.SetAlignmentRange(0, 8, 0);
             return out + std::to_string(s.GetAlignmentRange(0, 8));
         },
         "30", ""},
        {"a split resets the pieces' alignment", {kPlain8},
         [](auto& s) {
             // In the portable store, making 2+2 bold cuts the run into three pieces whose
             // alignment falls back to 0, so the first digit is 0. The second time, bold covers
             // every run completely, nothing is cut, and 3 survives. The attributed store keeps 3
             // in both cases.
             s.SetAlignmentRange(0, 8, 3);
             s.SetBoldRange(2, 2, true);
             std::string out = std::to_string(s.GetAlignmentRange(0, 1));
             s.SetAlignmentRange(0, 8, 3);
             s.SetBoldRange(0, 8, true);  // every run wholly inside
             return out + std::to_string(s.GetAlignmentRange(0, 1));
         },
         "33", "03"},
        {"bad run indexes", {{.text = "ab"}, {.text = "cd", .bold = true}},
         [](auto& s) {
             // With two runs, index 2 is one past the last. Inserting there is refused as well, so
             // a run can be added at the end by AppendStyleRun only. The description at the end
             // shows that none of the refused calls left a trace.
             HeldObject run = MakeRun({.text = "x"});
             std::string out;
             out += RaisedBy([&] { EXPECT_EQ(s.GetStyleRun(-1), nullptr); }) == "OutOfBoundsException" ? "x" : ".";
             out += RaisedBy([&] { EXPECT_EQ(s.GetStyleRun(2), nullptr); }) == "OutOfBoundsException" ? "x" : ".";
             out += RaisedBy([&] { EXPECT_EQ(s.MakeTextRangeForStyle(2), nullptr); }) == "OutOfBoundsException" ? "x"
                                                                                                               : ".";
             out += RaisedBy([&] { s.InsertStyleRun(AsRun(run), 2); }) == "OutOfBoundsException" ? "x" : ".";
             out += RaisedBy([&] { s.RemoveStyleRun(-1); }) == "OutOfBoundsException" ? "x" : ".";
             return out + " " + Describe(s);
         },
         "xxxxx ab cd{b}", ""},
        {"nil runs", {{.text = "ab"}},
         [](auto& s) {
             // A null run raises in both calls, and the text "ab" stays as it was.
             return RaisedBy([&] { s.AppendStyleRun(nullptr); }) + " " +
                    RaisedBy([&] { s.InsertStyleRun(nullptr, 0); }) + " " + Describe(s);
         },
         "NilObjectException NilObjectException ab", ""},
        {"insert and remove runs", {{.text = "ab"}, {.text = "cd", .bold = true}, {.text = "ef"}},
         [](auto& s) {
             // The inserted run takes index 1 and pushes "cd" to 2. After the first removal "cd"
             // is back at index 1, so removing index 1 again takes it out. That leaves "ab" and
             // "ef" side by side in equal style, and they read as the single run "abef".
             HeldObject run = MakeRun({.text = "XY", .italic = true});
             s.InsertStyleRun(AsRun(run), 1);
             std::string out = Describe(s) + " / ";
             s.RemoveStyleRun(1);
             s.RemoveStyleRun(1);
             return out + Describe(s) + " " + std::to_string(s.StyleRunCount());
         },
         "ab XY{i} cd{b} ef / abef 1", ""},
        {"fonts and sizes read back as set", {kPlain8},
         [](auto& s) {
             s.SetFontRange(0, 3, UTF8("DejaVu Serif"));
             // The name of a font that cannot be found is still kept and read back as given,
             // without a substitute taking its place.
             s.SetFontRange(3, 2, UTF8("No Such Font"));
             s.SetSizeRange(5, 3, 10.5f);
             return Describe(s);
         },
         "abc{fDejaVu Serif} de{fNo Such Font} fgh{s10.5}", ""},
        {"underline on and off", {kPlain8},
         [](auto& s) {
             s.SetUnderlineRange(0, 3, true);
             // Clearing the middle character of an underlined range cuts it in three. The outer
             // pieces keep their underline and do not join across the gap.
             s.SetUnderlineRange(1, 1, false);
             return Describe(s) + " " + Bool(s.GetUnderlineRange(1, 1, nullptr));
         },
         "a{u} b c{u} defgh 0", ""},
        {"styles change one property each", {{.text = "abcd", .bold = true, .font = "DejaVu Serif", .size = 9}},
         [](auto& s) {
             // The pieces of a split inherit everything except the property being set: all three
             // still carry bold, the font and size 9.
             s.SetItalicRange(1, 2, true);
             return Describe(s);
         },
         "a{bfDejaVu Serifs9} bc{bifDejaVu Serifs9} d{bfDejaVu Serifs9}", ""},
        {"text joins the runs", {{.text = "ab"}, {.text = "cd", .bold = true}, {.text = "é€"}},
         [](auto& s) { return Std(s.GetText()); }, "abcdé€", ""},
    };
}

TEST(RunStores, OneTableOfOperationsOnBothStores)
{
    UseStyledTextClasses();
    for (const Case& c : Cases()) {
        for (StoreKind kind : {StoreKind::Attributed, StoreKind::Portable}) {
            // Each row gets a fresh store of each kind, as the operations change the store and
            // would otherwise affect one another.
            auto store = MakeStore(kind);
            for (const RunSpec& spec : c.runs) {
                // The test drops its reference to the run at the end of each round, so the store
                // cannot rely on the caller to keep the run alive.
                HeldObject run = MakeRun(spec);
                store->AppendStyleRun(AsRun(run));
            }
            const std::string& expected =
                kind == StoreKind::Portable && !c.portable.empty() ? c.portable : c.attributed;
            EXPECT_EQ(c.operation(*store), expected) << c.name << " on the " << KindName(kind) << " store";
        }
    }
}

TEST(RunStores, ThePortableStoreReportsMixedRangesAndTheAttributedNever)
{
    UseStyledTextClasses();
    auto portable = MakeStore(StoreKind::Portable);
    auto attributed = MakeStore(StoreKind::Attributed);
    for (auto* store : {portable.get(), attributed.get()}) {
        HeldObject a = MakeRun({.text = "abc"}), b = MakeRun({.text = "def", .bold = true, .size = 12});
        store->AppendStyleRun(AsRun(a));
        store->AppendStyleRun(AsRun(b));
    }
    struct Probe {
        long start, length;
        bool mixed;
    } probes[] = {{3, 2, false}, {3, 0, false}, {2, 2, true}, {0, 6, true}};
    for (const Probe& p : probes) {
        // The flag starts as the opposite of the expected value, so a getter that never writes to
        // it fails the check.
        bool mixed = !p.mixed;
        portable->GetBoldRange(p.start, p.length, &mixed);
        EXPECT_EQ(mixed, p.mixed) << p.start << "," << p.length;
        // The attributed store must leave the flag alone altogether. It starts as true and stays
        // true even for 3+2, which is uniform and would be written as false.
        bool untouched = true;
        attributed->GetBoldRange(p.start, p.length, &untouched);
        EXPECT_TRUE(untouched);
    }
    bool mixed = false;
    // The sizes are 0 and 12, and a mixed size is signalled by -1, which differs from the 0 of a
    // size not set.
    EXPECT_EQ(portable->GetSizeRange(0, 6, &mixed), -1.0f);
    EXPECT_TRUE(mixed);
    // The flag is still true from the call before, so the false below proves that the portable
    // store also writes it for a uniform range.
    EXPECT_EQ(Std(portable->GetFontRange(0, 6, &mixed)), "");
    EXPECT_FALSE(mixed);  // both runs have no font name
}

TEST(RunStores, ThePortableStoreMergesOnlyAtTheNextRead)
{
    UseStyledTextClasses();
    // The concrete class is used here because the test looks at Entries, the stored pieces, and
    // not only at the merged view.
    StyledTextBaseImp store;
    HeldObject run = MakeRun({.text = "abcdef"});
    store.AppendStyleRun(AsRun(run));
    EXPECT_EQ(store.StyleRunCount(), 1);
    store.SetBoldRange(2, 2, true);
    ASSERT_EQ(store.Entries().size(), 3u);
    EXPECT_EQ(store.Entries()[1].start, 2);
    EXPECT_EQ(store.Entries()[1].length, 2);
    // All three pieces are now bold and equal, yet they stay separate. StyleRunCount then joins
    // them and gives 1, so the order of the two checks below matters: asking for the count first
    // would hide the pieces.
    store.SetBoldRange(0, 6, true);
    EXPECT_EQ(store.Entries().size(), 3u);  // split eagerly, merged lazily
    EXPECT_EQ(store.StyleRunCount(), 1);
    EXPECT_EQ(Std(store.GetText()), "abcdef");
}

TEST(RunStores, ThePortableStoreCountsCharactersOfEachEncoding)
{
    UseStyledTextClasses();
    StyledTextBaseImp store;
    HeldObject run = MakeRun({.text = "héllo wörld"});
    store.AppendStyleRun(AsRun(run));
    // Range 1+4 covers "éllo" by characters. Counted in bytes, "é" would take two and the last "o"
    // would be missed.
    store.SetBoldRange(1, 4, true);
    EXPECT_EQ(Describe(store), "h éllo{b}  wörld");
    const char16_t units[] = u"xyz";
    string utf16;
    // The new run holds three UTF-16 units behind eleven UTF-8 characters. The total of 14 is a
    // sum of characters across both encodings.
    utf16.ConstructFromUTF16String(reinterpret_cast<const uint16_t*>(units), 3);
    HeldObject wide = MakeRun({});
    SetRunText(AsRun(wide), utf16);
    store.AppendStyleRun(AsRun(wide));
    EXPECT_EQ(store.TextLength(), 14);
    // The new text occupies positions 11 to 13, so 12+2 is "yz". The remaining "x" has the same
    // style as " wörld" and joins it, although the two were stored in different encodings. The
    // double space in the result is the separator of Describe plus the text's own space.
    store.SetItalicRange(12, 2, true);
    EXPECT_EQ(Describe(store), "h éllo{b}  wörldx yz{i}");
}

TEST(RunStores, AnUnknownAttributeIsReportedAndChangesNothing)
{
    UseStyledTextClasses();
    // Records the messages of failed assertions so that they can be compared in order.
    struct Recorder final : AssertDelegate {
        std::vector<std::string> messages;
        bool AssertFired(const char*, long, const char*, const char* message) override
        {
            messages.push_back(message ? message : "");
            return true;
        }
    } recorder;
    // The recorder lives on the stack, so the previous delegate has to be put back before the test
    // ends. Otherwise a later assertion would call a destroyed object.
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    // Keeps anything written to stderr during the calls out of the test's output. Each capture
    // must be closed by GetCapturedStderr before another one can start.
    testing::internal::CaptureStderr();
    StyledTextBaseImp store;
    HeldObject run = MakeRun({.text = "abc"});
    store.AppendStyleRun(AsRun(run));
    const bool value = true;
    // The value 9 matches no attribute of a run. The setter reports it and returns without
    // splitting or changing anything.
    store.SetVoidRange(0, 2, &value, styleRunAttr(9));
    // Each getter is asked for an attribute of another type. It reports the mismatch and gives the
    // empty value of its own type: false, 0, 0.0 or an empty string. The messages are expected in
    // the order of these calls.
    EXPECT_EQ(store.GetBoolRange(0, 2, nullptr, kStyleTextColor), false);
    EXPECT_EQ(store.GetUInt32Range(0, 2, nullptr, kStyleBold), 0u);
    EXPECT_EQ(store.GetFloatRange(0, 2, nullptr, kStyleBold), 0.0f);
    EXPECT_EQ(Std(store.GetStringRange(0, 2, nullptr, kStyleBold)), "");
    testing::internal::GetCapturedStderr();
    InstallAssertDelegate(previous);
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"Trying to set a range with an unknown attribute.",
                                                           "Trying to get a boolean range on a non-boolean attribute",
                                                           "Trying to get a UInt32 range on a non-UInt32 attribute",
                                                           "Trying to get a Float range on a non-Float attribute",
                                                           "Trying to get a string range on a non-string attribute"}));
    // The text is still a single run without style, so the refused setter did not leave a cut at 2
    // either.
    EXPECT_EQ(Describe(store), "abc");
}

} // namespace
