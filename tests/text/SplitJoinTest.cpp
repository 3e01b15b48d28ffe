// Split, SplitB and Join over String arrays.
#include <ombrix/arrays.h>
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include <vector>

#include "TextInEncodings.h"
#include "text/FieldFunctions.h"

using namespace texttest;

namespace {

// Reads the array through its bounds rather than its memory. An empty array has an upper bound of
// -1, so the loop does not run and the vector stays empty.
std::vector<string> Elements(RuntimeArray* array)
{
    std::vector<string> out;
    const int32_t upper = RuntimeUBound(array);
    // Adopt takes over the reference that the read hands back instead of adding another.
    // Constructing a string from the pointer would add one and leave the first unreleased.
    for (int32_t i = 0; i <= upper; ++i) out.push_back(string::Adopt(RuntimeDirectReadStringArray(array, i)));
    return out;
}

// Brings the elements to UTF-8, so that pieces in whatever encoding can be compared with the UTF-8
// literals of the tables.
std::vector<std::string> Texts(const std::vector<string>& elements)
{
    std::vector<std::string> out;
    for (const string& s : elements) out.push_back(Utf8(s));
    return out;
}

// A new one-dimensional String array of the strings.
RuntimeArray* ArrayOf(const std::vector<string>& elements)
{
    // The argument is the upper bound, not the count: three strings pass 2, and no strings pass
    // -1, which makes an empty array.
    auto* array = reinterpret_cast<RuntimeArray*>(
        RuntimeArrayCreateSingleDimBoundedArray(kArrayString, int32_t(elements.size()) - 1));
    // The array gives its setter as an untyped procedure, so the cast has to match the setter of a
    // String array: array, storage, index. Callers pass temporary vectors and read the array
    // later, so these tests rely on the array keeping its own reference to each element.
    auto set = reinterpret_cast<void (*)(RuntimeArray*, stringStorage*, int32_t)>(RuntimeArrayDirectGetSetProc(array));
    for (size_t i = 0; i < elements.size(); ++i) set(array, elements[i].Storage(), int32_t(i));
    return array;
}

// One row of the table, written in UTF-8 and converted to the encoding under test. The two lists
// differ only where letter case matters: Split finds "x" in "aXbxc" twice, SplitB once.
struct SplitCase {
    const char* source;
    const char* delimiter;
    std::vector<std::string> pieces;
    std::vector<std::string> piecesB;
};

TEST(Split, PiecesInEveryEncoding)
{
    // The rows fix the edge rules. An empty source has no pieces at all, while an empty delimiter
    // cuts between characters. Delimiters at the ends or side by side leave empty pieces. Matches
    // are taken from the left without overlap, so "aaa" at "aa" is one match at the start, then
    // "a".
    const SplitCase cases[] = {
        {"a  b", " ", {"a", "", "b"}, {"a", "", "b"}},
        {"", ",", {}, {}},
        {"abc", "", {"a", "b", "c"}, {"a", "b", "c"}},
        {",a,", ",", {"", "a", ""}, {"", "a", ""}},
        {"aXbxc", "x", {"a", "b", "c"}, {"aXb", "c"}},
        {"a::b::::c", "::", {"a", "b", "", "c"}, {"a", "b", "", "c"}},
        {"abc", ";", {"abc"}, {"abc"}},
        {"aaa", "aa", {"", "a"}, {"", "a"}},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const SplitCase& c : cases) {
            const string source = In(c.source, e.encoding);
            const string delimiter = In(c.delimiter, e.encoding);
            SCOPED_TRACE(testing::Message() << e.name << ": Split(" << c.source << ", " << c.delimiter << ")");
            RuntimeArray* pieces = StringSplit(source.Storage(), delimiter.Storage());
            ASSERT_NE(pieces, nullptr);
            // Three pieces give an upper bound of 2, and the empty source gives -1 with an array
            // that is still not null.
            EXPECT_EQ(RuntimeUBound(pieces), int32_t(c.pieces.size()) - 1);
            const std::vector<string> elements = Elements(pieces);
            EXPECT_EQ(Texts(elements), c.pieces);
            for (const string& piece : elements) {
                // An empty piece is nil and has no storage to carry a label, so it reports ASCII
                // whatever the source was. Only pieces with text can show that the label was kept.
                if (piece.Length()) {
                    EXPECT_EQ(piece.Encoding(), e.encoding);
                }
            }
            RuntimeUnlockArray(pieces);
            if (e.encoding == kEncodingUTF16) continue;  // SplitB's pieces are bytes
            RuntimeArray* bytes = StringSplitB(source.Storage(), delimiter.Storage());
            EXPECT_EQ(Texts(Elements(bytes)), c.piecesB);
            RuntimeUnlockArray(bytes);
        }
    }
}

// Calls split directly with a delimiter in UTF-8 whatever the source is in, so the two often
// disagree and must be brought together before the search. The pieces still carry the encoding of
// the source.
TEST(Split, CharactersAndDelimitersOfMultiByteText)
{
    struct Case {
        const char* source;
        uint32_t encoding;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    // In Shift-JIS the second byte of ソ is 5C, the same as a backslash. A plain byte search would
    // cut that character in half, so matches have to start on character boundaries. The accented
    // and full-width rows check that letter case is ignored beyond ASCII too, and the emoji that
    // four UTF-8 bytes stay one piece.
    const Case cases[] = {
        {"日本語", kEncodingUTF8, "", {"日", "本", "語"}},     {"日本語", kEncodingUTF16, "", {"日", "本", "語"}},
        {"日本語", kShiftJIS, "", {"日", "本", "語"}},         {"aé", kMacRoman, "", {"a", "é"}},
        {"ソ\\a", kShiftJIS, "\\", {"ソ", "a"}},              {"aÉbéc", kEncodingUTF8, "é", {"a", "b", "c"}},
        {"aÉbéc", kEncodingUTF16, "é", {"a", "b", "c"}},      {"aＸbｘc", kShiftJIS, "ｘ", {"a", "b", "c"}},
        {"x😀y", kEncodingUTF8, "", {"x", "😀", "y"}},
    };
    for (const Case& c : cases) {
        SimpleVector<string> pieces;
        split(In(c.source, c.encoding), In(c.delimiter, kEncodingUTF8), pieces);
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < pieces.size(); ++i) {
            texts.push_back(Utf8(pieces[i]));
            EXPECT_EQ(pieces[i].Encoding(), c.encoding);
        }
        EXPECT_EQ(texts, c.pieces) << c.source << " " << std::hex << c.encoding;
    }
    // A lone lead byte at the end is a piece of its own; SplitB into bytes labels them unknown.
    SimpleVector<stringStorage*> out;
    splitHelper(Labelled("a\x93", kShiftJIS), string(), out, false);
    ASSERT_EQ(out.size(), 2u);
    // Wrapping the raw pointer adds a reference and drops it again at the end of the statement, so
    // the one held by the vector is left for the next call to release.
    EXPECT_EQ(Bytes(string(out[1])), "\x93");
    // The vector still holds two pieces from the call before. A size of 2 afterwards shows that
    // splitHelper replaces the contents, where split appends.
    splitHelper(In("ab", kEncodingASCII), string(), out, true);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->encoding, kEncodingUnknown);
    splitHelper(string(), string(","), out, false);
    EXPECT_EQ(out.size(), 0u) << "emptied, releasing what it held";
}

// The pieces of text between the occurrences of one byte, as a plain loop
// finds them; none for the empty text.
std::vector<std::string> PlainPieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t from = 0;
    // Each search starts just past the last separator. In "a,,b" the hits are at 1 and 2, so the
    // second piece runs from 2 to 2 and is empty.
    for (size_t p = text.find(separator); p != std::string::npos; p = text.find(separator, from)) {
        out.push_back(text.substr(from, p - from));
        from = p + 1;
    }
    // The rest after the last separator is a piece even when it is empty, so "," gives two empty
    // pieces and a text without the separator gives itself.
    out.push_back(text.substr(from));
    return out;
}

TEST(Split, OneByteSeparatorsAgreeWithAPlainScanAndHandOverTheirPieces)
{
    // One exact byte is found without the general search: Split, SplitB and
    // NthField over sources with the byte first, last, doubled and absent,
    // raw bytes and multi-byte text among them.
    struct Case {
        // A std::string with its length, because two of the rows contain zero bytes at which a C
        // string would end.
        std::string source;
        uint32_t encoding;
        char separator;
    };
    const Case cases[] = {
        {",", kEncodingASCII, ','},
        {",,", kEncodingASCII, ','},
        {"a", kEncodingASCII, ','},
        {",a,,b,", kEncodingASCII, ','},
        {"one two  three ", kMacRoman, ' '},
        {"caf\xC3\xA9;\xE6\x97\xA5;;\xF0\x9F\x98\x80", kEncodingUTF8, ';'},
        {std::string("\xFF\x00|\x00\xFE|", 6), kEncodingUnknown, '|'},
        {std::string("a\0b\0\0", 5), kEncodingUnknown, '\0'},
    };
    for (const Case& c : cases) {
        const string source = Labelled(c.source, c.encoding);
        // The separator is labelled ASCII even when the source is not. None of the separators is a
        // letter, so ignoring case changes nothing and one expected list serves Split, SplitB and
        // the field functions.
        const string separator = Labelled(std::string(1, c.separator), kEncodingASCII);
        const std::vector<std::string> expected = PlainPieces(c.source, c.separator);
        SCOPED_TRACE(testing::Message() << "'" << c.source << "' at '" << c.separator << "'");
        for (bool bytes : {false, true}) {
            RuntimeArray* pieces = (bytes ? StringSplitB : StringSplit)(source.Storage(), separator.Storage());
            // Must stop the test on a mismatch, since the loop below indexes the array's memory by
            // the expected count.
            ASSERT_EQ(RuntimeUBound(pieces) + 1, int32_t(expected.size()));
            // The pointers are read straight from the array's data. Going through Elements would
            // add a reference to each piece and spoil the counts checked below.
            auto* const* elements = static_cast<stringStorage* const*>(pieces->data);
            for (size_t k = 0; k < expected.size(); ++k) {
                // The array holds the only reference to each piece it made;
                // a piece that is all of the source shares the source's storage.
                if (elements[k]) {
                    // For "a" without a comma the single piece is the source's storage, held by
                    // the source and by the array, which makes 2. A piece cut from a longer text
                    // is held by the array alone, which makes 1.
                    EXPECT_EQ(elements[k]->refCount, elements[k] == source.Storage() ? 2 : 1) << k;
                    // SplitB keeps the label of the source here. The unknown label checked in the
                    // test above comes from splitting into bytes with an empty delimiter.
                    EXPECT_EQ(elements[k]->encoding, c.encoding) << k;
                }
                EXPECT_EQ(Bytes(string(elements[k])), expected[k]) << k;
            }
            RuntimeUnlockArray(pieces);
        }
        // Fields are counted from 1, hence k + 1. The loop goes one step past the last piece,
        // where a field that does not exist must read as empty: "," has fields 1 and 2, and 3 is
        // asked for as well.
        for (size_t k = 0; k <= expected.size(); ++k) {
            const std::string field = k < expected.size() ? expected[k] : "";
            EXPECT_EQ(Bytes(Take(StringNthField(source.Storage(), separator.Storage(), int32_t(k + 1)))), field) << k;
            EXPECT_EQ(Bytes(Take(StringNthFieldB(source.Storage(), separator.Storage(), int32_t(k + 1)))), field) << k;
        }
    }
}

// Split and SplitB make the pieces at a one-byte separator straight into
// the array; the general walk (splitHelper) must give the same pieces:
// bytes, labels, nil for empty pieces, and the source's own storage for a
// piece that is all of it. The table mixes separators with and without
// letter case, a separator that is a trail byte of double-byte text, one
// that becomes two bytes in UTF-16, one that is not in the source's
// encoding, and raw bytes.
TEST(Split, OneByteSeparatorPiecesAgreeWithTheGeneralWalk)
{
    struct Case {
        std::string source;
        uint32_t encoding;
        std::string separator;
        // The separator has a label of its own because the two may differ, which decides whether
        // it has to be converted before it can be searched for.
        uint32_t separatorEncoding;
    };
    // These bytes are 83 5C 5C 61 83 5C. Only the second 5C is a backslash; the other two are the
    // trail bytes of ソ and must not split the text.
    const std::string shiftJIS = Bytes(In("ソ\\aソ", kShiftJIS));
    std::string longText(1000, 'x');
    // Ten separators, so eleven pieces. They sit on both sides of 240 and 480, where a miscount at
    // a boundary would lose or double a piece, and at both ends of the text.
    for (size_t at : {0, 1, 238, 239, 240, 241, 479, 480, 481, 999}) longText[at] = ';';
    const Case cases[] = {
        {"a,b,,c,", kEncodingASCII, ",", kEncodingASCII},
        {"no separator", kEncodingASCII, ",", kEncodingASCII},
        {",", kEncodingUTF8, ",", kEncodingUTF8},
        {"aXbxcX", kEncodingASCII, "x", kEncodingASCII},
        {"aXbxcX", kMacRoman, "X", kMacRoman},
        {"caf\xC3\xA9 na\xC3\xAFve  x", kEncodingUTF8, " ", kEncodingASCII},
        {"caf\xC3\xA9,\xE2\x82\xAC", kEncodingUTF8, ",", kMacRoman},
        {"a\x8E" "b\x8E" "c", kMacRoman, "\x8E", kMacRoman},
        {shiftJIS, kShiftJIS, "\\", kEncodingASCII},
        {Bytes(In("a;b;", kEncodingUTF16)), kEncodingUTF16, ";", kEncodingASCII},
        {std::string("\xFF\x00|\x80|", 5), kEncodingUnknown, "|", kEncodingUnknown},
        {std::string("a\0b\0", 4), kEncodingUnknown, std::string(1, '\0'), kEncodingUnknown},
        {"a\xC3" "b", kEncodingUTF8, "\xC3", kEncodingUnknown},
        {"abc", kEncodingASCII, "\xE9", kMacRoman},
        // Past the blocks the separator is counted in: all separators, and
        // separators about every block boundary.
        {std::string(500, ','), kEncodingASCII, ",", kEncodingASCII},
        {longText, kEncodingASCII, ";", kEncodingASCII},
    };
    for (const Case& c : cases) {
        const string source = Labelled(c.source, c.encoding);
        const string separator = Labelled(c.separator, c.separatorEncoding);
        for (bool bytes : {false, true}) {
            SCOPED_TRACE(testing::Message() << (bytes ? "SplitB" : "Split") << " of '" << c.source << "' in "
                                            << std::hex << c.encoding << " at '" << c.separator << "'");
            SimpleVector<stringStorage*> general;
            // The general walk supplies the expected pieces, so nothing is written out by hand.
            // Its vector holds raw pointers, each with a reference that has to be given back
            // below.
            splitHelper(source, separator, general, bytes);
            RuntimeArray* pieces = (bytes ? StringSplitB : StringSplit)(source.Storage(), separator.Storage());
            ASSERT_EQ(RuntimeUBound(pieces) + 1, int32_t(general.size()));
            auto* const* elements = static_cast<stringStorage* const*>(pieces->data);
            for (uint32_t k = 0; k < general.size(); ++k) {
                // Nil is compared first and stops the test on a difference. After the skip on the
                // next line both pointers are known to be set, so reading their labels cannot go
                // through null.
                ASSERT_EQ(elements[k] == nullptr, general[k] == nullptr) << k;
                if (!elements[k]) continue;
                EXPECT_EQ(Bytes(string(elements[k])), Bytes(string(general[k]))) << k;
                EXPECT_EQ(elements[k]->encoding, general[k]->encoding) << k;
                // Compares the sharing, not the text: with "no separator" both ways must return
                // the source's own storage rather than an equal copy.
                EXPECT_EQ(elements[k] == source.Storage(), general[k] == source.Storage()) << k;
            }
            RuntimeUnlockArray(pieces);
            // Unlocking the array released only the array's references. The vector of raw pointers
            // does not release its own, so they are dropped one by one.
            for (uint32_t k = 0; k < general.size(); ++k) RuntimeUnlockString(general[k]);
        }
    }
}

TEST(Split, SplitAppendsToTheVector)
{
    SimpleVector<string> pieces;
    pieces.push_back(string("first"));
    // Two pieces join the one already there, which makes three: "first" stays at 0 and "b" lands
    // at 2.
    split(string("a,b"), string(","), pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(Bytes(pieces[0]), "first");
    EXPECT_EQ(Bytes(pieces[2]), "b");
}

TEST(Join, ElementsWithTheDelimiter)
{
    // An array without elements and no array at all both join to nil.
    RuntimeArray* empty = ArrayOf({});
    EXPECT_EQ(StringJoin(empty, string(",").Storage()), nullptr);
    RuntimeUnlockArray(empty);
    EXPECT_EQ(StringJoin(nullptr, string(",").Storage()), nullptr);

    const string only = In("é", kMacRoman);
    RuntimeArray* one = ArrayOf({only});
    stringStorage* joined = StringJoin(one, In(",", kEncodingUTF8).Storage());
    EXPECT_EQ(joined, only.Storage()) << "one element is returned itself, unconverted";
    // The result carries a reference for the caller even when it is the element's own storage, so
    // it is unlocked apart from the array.
    RuntimeUnlockString(joined);
    RuntimeUnlockArray(one);

    // A nil element adds no text but keeps its place: three elements always have two delimiters
    // between them, which gives "a,,b".
    RuntimeArray* three = ArrayOf({string("a"), string(), string("b")});
    EXPECT_EQ(Bytes(Take(StringJoin(three, string(",").Storage()))), "a,,b");
    EXPECT_EQ(Bytes(Take(StringJoin(three, nullptr))), "ab");
    RuntimeUnlockArray(three);

    RuntimeArray* blanks = ArrayOf({string(), string()});
    // Without any text or delimiter the result is nil, not an allocated empty string. With a
    // delimiter, two nil elements give exactly one "-".
    EXPECT_EQ(StringJoin(blanks, nullptr), nullptr);
    EXPECT_EQ(Bytes(Take(StringJoin(blanks, string("-").Storage()))), "-");
    RuntimeUnlockArray(blanks);
}

TEST(Join, ElementsOfDifferentEncodingsMeetInOne)
{
    // Three encodings and a delimiter in a fourth meet in UTF-8, which can hold them all. The
    // UTF-16 delimiter does not pull the result to UTF-16.
    RuntimeArray* mixed = ArrayOf({In("é", kMacRoman), In("ü", kEncodingUTF8), In("日", kShiftJIS)});
    const string joined = Take(StringJoin(mixed, In("·", kEncodingUTF16).Storage()));
    EXPECT_EQ(joined.Encoding(), kEncodingUTF8);
    EXPECT_EQ(Utf8(joined), "é·ü·日");
    RuntimeUnlockArray(mixed);

    // An ASCII delimiter does not count as a different encoding here, so the result stays Mac
    // Roman.
    RuntimeArray* same = ArrayOf({In("a", kMacRoman), In("é", kMacRoman)});
    const string macRoman = Take(StringJoin(same, In(", ", kEncodingASCII).Storage()));
    EXPECT_EQ(macRoman.Encoding(), kMacRoman);
    EXPECT_EQ(Utf8(macRoman), "a, é");
    RuntimeUnlockArray(same);

    // One UTF-16 element beside ASCII makes the whole result UTF-16, with the ASCII element and
    // the delimiter widened to two bytes a character.
    RuntimeArray* units = ArrayOf({In("x", kEncodingUTF16), In("y", kEncodingASCII)});
    const string utf16 = Take(StringJoin(units, In("+", kEncodingASCII).Storage()));
    EXPECT_EQ(utf16.Encoding(), kEncodingUTF16);
    EXPECT_EQ(Utf8(utf16), "x+y");
    RuntimeUnlockArray(units);
}

// Holds because Split keeps empty pieces: "a,b,,c," becomes five pieces, and joining them puts
// back four commas. Dropping the empty ones would lose two.
TEST(Join, UndoesSplit)
{
    for (const NamedEncoding& e : AllEncodings()) {
        for (const char* text : {"a,b,,c,", ",", "plain", "x,,y"}) {
            const string source = In(text, e.encoding);
            const string comma = In(",", e.encoding);
            RuntimeArray* pieces = StringSplit(source.Storage(), comma.Storage());
            EXPECT_EQ(Utf8(Take(StringJoin(pieces, comma.Storage()))), text) << e.name;
            RuntimeUnlockArray(pieces);
        }
    }
}

TEST(Join, ElementsCopiedAsTheyAreAgreeWithConvertedOnes)
{
    // The same texts joined once all in one encoding (copied as they are)
    // and once with one element in another (converted on the way), with
    // nil elements first, inside and last, and delimiters of every length.
    const std::vector<const char*> texts = {"", "a", "", "éd", "日本", "", "xyz", ""};
    const std::vector<const char*> delimiters = {"", ",", ", ", "::-", "·", "本"};
    const uint32_t encodings[] = {kEncodingASCII, kMacRoman, kEncodingUTF8, kEncodingUTF16, kShiftJIS};
    // Whether the encoding holds the text (ASCII: no byte above 127).
    auto holds = [](uint32_t e, const char* text) {
        if (e == kEncodingASCII) {
            for (const char* p = text; *p; ++p)
                if (static_cast<unsigned char>(*p) > 127) return false;
            return true;
        }
        // Converts the text to the encoding and back to UTF-8; a character that the encoding lacks
        // does not survive the trip, as with "日本" in Mac Roman. The empty text is held by every
        // encoding.
        return !*text || Utf8(ConvertEncoding(Labelled(text, kEncodingUTF8), e)) == text;
    };
    for (uint32_t e : encodings) {
        for (const char* d : delimiters) {
            for (bool mixed : {false, true}) {
                SCOPED_TRACE(testing::Message() << std::hex << e << " '" << d << "'" << (mixed ? " mixed" : ""));
                std::vector<string> elements;
                std::string expected;
                for (size_t k = 0; k < texts.size(); ++k) {
                    // A text that the encoding cannot hold becomes an empty element but keeps its
                    // place. In ASCII with "," the expected text is ",a,,,,,xyz,", eight elements
                    // and seven commas.
                    const char* text = holds(e, texts[k]) ? texts[k] : "";
                    if (k) expected += d;
                    expected += text;
                    // The second encoding has to differ from the one under test, so UTF-8 is
                    // paired with UTF-16 and the others with UTF-8. Element 1 is "a", which all of
                    // them hold, so the mix is real even where "éd" was emptied.
                    const uint32_t other = e == kEncodingUTF8 ? kEncodingUTF16 : kEncodingUTF8;
                    elements.push_back(In(text, mixed && (k == 1 || k == 3) ? other : e));
                }
                // A delimiter the encoding cannot hold comes in UTF-8.
                const string delimiter = holds(e, d) ? In(d, e) : In(d, kEncodingUTF8);
                RuntimeArray* array = ArrayOf(elements);
                const string joined = Take(StringJoin(array, delimiter.Storage()));
                EXPECT_EQ(Utf8(joined), expected);
                // The label is certain only when the elements and the delimiter all came in this
                // encoding. A converted element or a UTF-8 delimiter may move the result to
                // another, so then only the text is compared.
                if (!mixed && holds(e, d) && !expected.empty()) {
                    EXPECT_EQ(joined.Encoding(), e);
                }
                RuntimeUnlockArray(array);
            }
        }
    }
}

} // namespace
