// Apple-event text templates: the line grammar, bound values, and filling
// an event from an AppleEventTemplate object.
#include "AETestSupport.h"

#include <ombrix/appleevents.h>

#include <map>

#include "app/appleevents/AETemplateParser.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/appleevents/AppleEventTemplate.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "common/HeldObject.h"
#include "platform/appleevents/AEDescriptors.h"

namespace {

using namespace aetest;
using Data = std::vector<uint8_t>;

// Stands in for whatever supplies `$name` values. An unknown name gives nullopt, which the parser
// answers by storing nothing for that line (the "unknown binding" case below).
class MapBindings final : public TemplateBindings {
public:
    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> integers;
    std::optional<std::string_view> StringValue(std::string_view name) const override
    {
        auto found = strings.find(std::string(name));
        if (found == strings.end()) return std::nullopt;
        // The view points into the map's own string, so it holds only while that entry is left
        // unchanged and the bindings object lives.
        return std::string_view(found->second);
    }
    std::optional<int32_t> IntegerValue(std::string_view name) const override
    {
        auto found = integers.find(std::string(name));
        if (found == integers.end()) return std::nullopt;
        return found->second;
    }
};

// A record filled from the template.
struct Filled {
    Desc record;
    // The default bindings are a temporary that dies at the end of the full expression creating
    // the Filled. That is long enough because the reference is used only in this constructor and
    // not kept.
    explicit Filled(const std::string& text, const TemplateBindings& bindings = MapBindings())
    {
        // The `true` asks for a record rather than a plain list, since template lines are stored
        // by keyword.
        ae::AECreateList(nullptr, 0, true, &record.desc);
        buildTemplateFromStream(&record.desc, text, bindings);
    }
    long Count()
    {
        long n = 0;
        ae::AECountItems(&record.desc, &n);
        return n;
    }
};

struct LineCase {
    const char* name;
    std::string text;
    const char* keyword;
    const char* type;  // nil: nothing is stored
    Data data;
};

TEST(AETemplate, EachValueFormStoresItsBytesWithTheDeclaredType)
{
    // Worked values: 70000 is 0x11170, whose low 16 bits are 0x1170, or 4464. In hex data a
    // character that is no upper-case digit still fills its place as 0, so `4a` gives 0x40 and `4
    // 1` pairs as `4`+blank and `1`+nothing, giving 0x40 0x10. Likewise `414` gives 0x41 0x40.
    const LineCase cases[] = {
        {"double-quoted text", "---- TEXT \"Hello\"", "----", "TEXT", Bytes("Hello")},
        {"extra blanks", "  ----   long  \t  #42  ", "----", "long", BE32(42)},
        {"a short keeps the low 16 bits", "numb shor #70000", "numb", "shor", BE16(4464)},
        {"a negative number", "numb long #-5", "numb", "long", BE32(uint32_t(-5))},
        {"digits stop at the first other character", "numb long # +7x9", "numb", "long", BE32(7)},
        {"no digits", "numb long #abc", "numb", "long", BE32(0)},
        {"a point", "posn QDpt <10,20>", "posn", "QDpt", {0x00, 0x0A, 0x00, 0x14}},
        {"a point with one field", "posn QDpt <-1>", "posn", "QDpt", {0xFF, 0xFF, 0x00, 0x00}},
        {"a code", "kind type 'cwin'", "kind", "type", BE32(Code("cwin"))},
        {"a short code is padded", "kind enum 'ab'", "kind", "enum", {'a', 'b', 0, 0}},
        {"a lone quote is the empty code", "kind type '", "kind", "type", BE32(Code("????"))},
        {"no value", "none null", "none", "null", {}},
        {"binary bytes", "data TEXT $BINARY\n48656C\n6C6F\n$END", "data", "TEXT", Bytes("Hello")},
        {"lower-case hex counts as 0", "data rdat $binary\n4a\n$end", "data", "rdat", {0x40}},
        {"an odd last digit is a high half", "data rdat $BINARY\n414", "data", "rdat", {0x41, 0x40}},
        {"blanks in hex are not skipped", "data rdat $BINARY\n4 1\n$END", "data", "rdat", {0x40, 0x10}},
        {"a later line wins", "kwd1 long #1\rkwd1 long #2", "kwd1", "long", BE32(2)},
        {"a value of no form", "kwd1 long whatever", "kwd1", nullptr, {}},
        {"an unknown binding", "kwd1 TEXT $nobody", "kwd1", nullptr, {}},
    };
    for (const LineCase& c : cases) {
        Filled filled(c.text);
        // Read without coercion, so the type compared below is the one the line declared and not
        // one the getter asked for.
        const Stored stored = StoredParam(filled.record.desc, CodeOf(c.keyword));
        if (!c.type) {
            // Type 0 is StoredParam's answer for a missing keyword. It differs from a stored
            // 'null' descriptor, which has a type but no data.
            EXPECT_EQ(stored.type, 0u) << c.name;
            continue;
        }
        EXPECT_EQ(CodeText(stored.type), c.type) << c.name;
        EXPECT_EQ(stored.data, c.data) << c.name;
    }
}

TEST(AETemplate, LinesEndAtCRLFOrCRLFAndBlankLinesAreSkipped)
{
    // One text mixes the three line ends, an empty line and a line of blanks only. The last line
    // has no end at all and must still be stored.
    Filled filled("kwd1 long #1\r\nkwd2 long #2\rkwd3 long #3\n\n   \t\nkwd4 long #4");
    EXPECT_EQ(filled.Count(), 4);
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(StoredParam(filled.record.desc, CodeOf("kwd" + std::to_string(i))).data, BE32(i));
}

TEST(AETemplate, NestedRecordsAreCoercedToTheirDeclaredType)
{
    Filled filled(
        "----  obj  {\n"
        "  want type 'cwin'\n"
        "  form enum 'indx'\n"
        "  seld long #1\n"
        "  from null\n"
        "}\n"
        "reco reco {\n"
        "  kwd1 TEXT \"in\"\n"
        "  deep reco {\n"
        "    kwd2 long #2\n"
        "  }\n"
        "}\n"
        "aftr long #3\n");
    // Counts the outermost lines only: `----`, `reco` and `aftr`. Lines inside braces belong to
    // their own record.
    EXPECT_EQ(filled.Count(), 3);
    Desc spec;
    // The wild card "****" fetches the value as it is stored. Asking for 'obj ' instead would let
    // a coercion on reading hide a record that was never converted on filling.
    ASSERT_EQ(ae::AEGetParamDesc(&filled.record.desc, Code("----"), Code("****"), &spec.desc), ae::noErr);
    EXPECT_EQ(spec.desc.descriptorType, Code("obj "));
    EXPECT_EQ(StoredParam(spec.desc, Code("want")).data, BE32(Code("cwin")));
    EXPECT_EQ(StoredParam(spec.desc, Code("seld")).data, BE32(1));
    EXPECT_EQ(StoredParam(spec.desc, Code("from")).type, Code("null"));

    Desc record, deep;
    ASSERT_EQ(ae::AEGetParamDesc(&filled.record.desc, Code("reco"), Code("****"), &record.desc), ae::noErr);
    EXPECT_EQ(record.desc.descriptorType, Code("reco"));
    EXPECT_EQ(StoredParam(record.desc, Code("kwd1")).data, Bytes("in"));
    ASSERT_EQ(ae::AEGetParamDesc(&record.desc, Code("deep"), Code("****"), &deep.desc), ae::noErr);
    EXPECT_EQ(StoredParam(deep.desc, Code("kwd2")).data, BE32(2));
    // This line follows two closing braces in a row, so it is found here only if each brace closed
    // exactly one level.
    EXPECT_EQ(StoredParam(filled.record.desc, Code("aftr")).data, BE32(3));
}

TEST(AETemplate, AMissingBraceEndsTheRecordAtTheEndAndAnOuterBraceEndsTheTemplate)
{
    // The text stops two levels deep with no brace at all. Both open records must still be put
    // into their parents, the inner one first, or `outr` would lack `innr`.
    Filled open("outr reco {\n  kwd1 long #1\n  innr reco {\n    kwd2 long #2");
    Desc outer;
    ASSERT_EQ(ae::AEGetParamDesc(&open.record.desc, Code("outr"), Code("reco"), &outer.desc), ae::noErr);
    EXPECT_EQ(StoredParam(outer.desc, Code("kwd1")).data, BE32(1));
    EXPECT_EQ(StoredParam(outer.desc, Code("innr")).type, Code("reco"));

    // At the outermost level there is no record to close, so the brace ends the parse and `kwd2`
    // is never read.
    Filled closed("kwd1 long #1\n}\nkwd2 long #2");
    EXPECT_EQ(closed.Count(), 1);
}

// Levels beyond the limit are dropped, but their braces must still be counted. The `}` inside the
// $BINARY block is data: taken as a brace it would make 101 closers for 100 openers, and the
// surplus one would end the template before `last`.
TEST(AETemplate, RecordsNestedTooDeepAreDroppedWithTheirLines)
{
    std::string text;
    for (int i = 0; i < 100; ++i) text += "nest reco {\n";
    text += "leaf long #1\n";
    text += "data TEXT $BINARY\n}\n$END\n";
    for (int i = 0; i < 100; ++i) text += "}\n";
    text += "last long #2\n";
    Filled filled(text);
    // The two items are the outermost `nest` and `last`.
    EXPECT_EQ(filled.Count(), 2);
    EXPECT_EQ(StoredParam(filled.record.desc, Code("last")).data, BE32(2));
    // The kept levels go 64 deep; the leaf was below them.
    Desc level;
    ae::AEGetParamDesc(&filled.record.desc, Code("nest"), Code("****"), &level.desc);
    // Starts at 1 because `level` already holds the first `nest`. Each further one found inside
    // adds 1, until the lookup fails in the deepest kept record.
    int depth = 1;
    for (;;) {
        Desc inner;
        if (ae::AEGetParamDesc(&level.desc, Code("nest"), Code("****"), &inner.desc) != ae::noErr) break;
        // The swap hands the old level to `inner`, whose destructor disposes of it at the end of
        // this pass. A plain assignment would leave two owners of one descriptor.
        std::swap(level.desc, inner.desc);
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    EXPECT_EQ(StoredParam(level.desc, Code("leaf")).type, 0u);
}

TEST(AETemplate, BoundStringsAndIntegersAreStoredByName)
{
    MapBindings bindings;
    bindings.strings["title"] = "Report";
    // One binding serves two lines: `long` keeps 70000 whole, while `shor` keeps the low 16 bits,
    // 4464, just as a literal number does.
    bindings.integers["count"] = 70000;
    Filled filled(
        "name TEXT $title\n"
        "wide long $count\n"
        "shrt shor $count\n",
        bindings);
    EXPECT_EQ(StoredParam(filled.record.desc, Code("name")).data, Bytes("Report"));
    EXPECT_EQ(StoredParam(filled.record.desc, Code("wide")).data, BE32(70000));
    EXPECT_EQ(StoredParam(filled.record.desc, Code("shrt")).data, BE16(4464));
}

// The run-time classes are a fixture member, so they exist before a test body makes its objects
// and are destroyed only after the body's own HeldObjects have gone.
class AETemplateObject : public testing::Test {
protected:
    AppleEventRuntimeClasses classes_;

    // A template object as the compiled application makes one: it sets the text.
    static HeldObject NewTemplate(const char* text)
    {
        HeldObject object = HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(AppleEventTemplateClass())));
        auto* fields = reinterpret_cast<AppleEventTemplateObject*>(object.get());
        fields->text = string(text).ExtractStringStorage();
        return object;
    }
    static AppleEventTemplateObject* Fields(const HeldObject& object)
    {
        // The cast is unchecked, so the object must have been made from the template class, as
        // NewTemplate does.
        return reinterpret_cast<AppleEventTemplateObject*>(object.get());
    }
};

// Traces one name through both lists: "name" is bound as a string, then "NAME" as an integer. The
// string list ends up empty and the integer list holds one entry, so a lookup can't find two
// values for a name.
TEST_F(AETemplateObject, ANameIsBoundOnceAndFoundWithoutRegardToCase)
{
    HeldObject tmpl = NewTemplate("kwd1 TEXT $Name\nkwd2 long $Number\n");
    aeTemplateSetStringParam(tmpl.get(), string("name").Storage(), string("first").Storage());
    aeTemplateSetIntParam(tmpl.get(), string("NAME").Storage(), 5);
    EXPECT_EQ(Fields(tmpl)->strings, nullptr) << "the integer binding replaced the string";
    ASSERT_NE(Fields(tmpl)->integers, nullptr);
    EXPECT_EQ(Fields(tmpl)->integers->next, nullptr);
    aeTemplateSetIntParam(tmpl.get(), string("number").Storage(), 9);
    // No line of the template asks for `$other`, and the final count of 2 shows that an unused
    // binding adds nothing.
    aeTemplateSetStringParam(tmpl.get(), string("other").Storage(), string("x").Storage());

    HeldObject record = HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(AppleEventRecordClass())));
    appleEventLoadFromTemplate(record.get(), tmpl.get());
    // A reference to the record's own descriptor, not a copy, so the count taken after the second
    // load sees the record as it is then.
    const ae::AEDesc& desc = AEObjectFields(record.get())->event;
    EXPECT_EQ(StoredParam(desc, Code("kwd1")).type, Code("TEXT"));
    // The declared type is only a label here: the integer goes in as four big-endian bytes, 00 00
    // 00 05, and is not turned into the text "5".
    EXPECT_EQ(StoredParam(desc, Code("kwd1")).data, BE32(5)) << "an integer bound under the name, with the type";
    EXPECT_EQ(StoredParam(desc, Code("kwd2")).data, BE32(9));

    appleEventLoadFromTemplate(record.get(), nullptr);  // a nil template does nothing
    long count = 0;
    ae::AECountItems(&desc, &count);
    EXPECT_EQ(count, 2);
}

TEST_F(AETemplateObject, AnEventIsFilledFromItsTemplate)
{
    HeldObject tmpl = NewTemplate("---- TEXT \"Hello\"\rkeyw long #42");
    HeldObject event = HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(AppleEventClass())));
    appleEventNewConstructor(event.get(), string("test").Storage(), string("tmpl").Storage(), nullptr);
    appleEventLoadFromTemplate(event.get(), tmpl.get());
    // Reads back through the AppleEvent getters instead of the raw descriptor, which shows that
    // the same load function works on an event as on a record.
    EXPECT_EQ(Take(appleEventGetStringParam(event.get(), string("----").Storage())), "Hello");
    EXPECT_EQ(appleEventGetIntParam(event.get(), string("keyw").Storage()), 42);
}

} // namespace
