// The global functions that build object specifiers.
#include "AETestSupport.h"

#include <ombrix/appleevents.h>

#include "app/appleevents/AppleEventObject.h"
#include "common/HeldObject.h"
#include "platform/appleevents/AEDescriptors.h"
#include "text/TextEncoding.h"

namespace {

using namespace aetest;

stringStorage* S(const string& s) { return s.Storage(); }

class ObjectSpecifiers : public testing::Test {
protected:
    AppleEventRuntimeClasses classes_;

    static const ae::AEDesc& DescOf(const HeldObject& object) { return AEObjectFields(object.get())->event; }
    static HeldObject Built(RuntimeObject* object)
    {
        HeldObject held = HeldObject::Adopt(object);
        EXPECT_NE(held.get(), nullptr);
        if (held.get()) {
            EXPECT_EQ(std::string(StringToCString(RuntimeClassOf(held.get())->name)), "AppleEventObjectSpecifier");
            EXPECT_TRUE(AEObjectFields(held.get())->owns);
            EXPECT_EQ(DescOf(held).descriptorType, Code("obj "));
        }
        return held;
    }
    // The specifier's four parts.
    struct Parts {
        Stored want, from, form, seld;
    };
    static Parts PartsOf(const ae::AEDesc& spec)
    {
        return {StoredParam(spec, Code("want")), StoredParam(spec, Code("from")), StoredParam(spec, Code("form")),
                StoredParam(spec, Code("seld"))};
    }
};

TEST_F(ObjectSpecifiers, EachBuilderNamesItsKeyFormAndKeyData)
{
    struct Case {
        const char* name;
        RuntimeObject* built;
        const char* want;
        const char* form;
        const char* keyType;
        std::vector<uint8_t> keyData;
    };
    const string utf8Name = string::FromBytes("R\xC3\xA9sum\xC3\xA9", 8, kEncodingUTF8);
    const Case cases[] = {
        {"the first window", getIndexedObjectDescriptor(S("cwin"), nullptr, 1), "cwin", "indx", "long", BE32(1)},
        {"the last document", getOrdinalObjectDescriptor(S("docu"), nullptr, S("last")), "docu", "indx", "abso",
         BE32(Code("last"))},
        {"a property", getPropertyObjectDescriptor(nullptr, S("pnam")), "prop", "prop", "type", BE32(Code("pnam"))},
        {"by unique ID", getUniqueIDObjectDescriptor(S("cwin"), nullptr, S("id-7")), "cwin", "ID  ", "TEXT",
         Bytes("id-7")},
        {"by name, in the string's own encoding", getNamedObjectDescriptor(S("docu"), nullptr, S(utf8Name)), "docu",
         "name", "TEXT", Bytes("R\xC3\xA9sum\xC3\xA9")},
    };
    for (const Case& c : cases) {
        HeldObject spec = Built(c.built);
        if (!spec.get()) continue;
        const Parts parts = PartsOf(DescOf(spec));
        EXPECT_EQ(parts.want.type, Code("type")) << c.name;
        EXPECT_EQ(CodeText(uint32_t(parts.want.data.size() == 4 ? AELoad32(parts.want.data.data()) : 0)), c.want)
            << c.name;
        EXPECT_EQ(parts.from.type, Code("null")) << c.name << ": a nil container is the application";
        EXPECT_EQ(parts.form.type, Code("enum")) << c.name;
        EXPECT_EQ(CodeText(AELoad32(parts.form.data.data())), c.form) << c.name;
        EXPECT_EQ(CodeText(parts.seld.type), c.keyType) << c.name;
        EXPECT_EQ(parts.seld.data, c.keyData) << c.name;
    }
}

TEST_F(ObjectSpecifiers, AContainerIsNestedAsItsSpecifier)
{
    HeldObject window = Built(getIndexedObjectDescriptor(S("cwin"), nullptr, 2));
    HeldObject title = Built(getPropertyObjectDescriptor(window.get(), S("pnam")));
    Desc from;
    ASSERT_EQ(ae::AEGetParamDesc(&DescOf(title), Code("from"), Code("****"), &from.desc), ae::noErr);
    EXPECT_EQ(from.desc.descriptorType, Code("obj "));
    EXPECT_EQ(StoredParam(from.desc, Code("seld")).data, BE32(2));
    // The container object still owns its own descriptor.
    EXPECT_EQ(StoredParam(DescOf(window), Code("seld")).data, BE32(2));
}

TEST_F(ObjectSpecifiers, TestsRangesAndComparisons)
{
    EXPECT_EQ(getTestObjectDescriptor(S("cwin"), nullptr, nullptr), nullptr) << "a nil comparison";

    HeldObject comparison = HeldObject::Adopt(
        getStringComparisonObjectDescriptor(S("=   "), S("prop"), S("pnam"), S("Untitled")));
    ASSERT_NE(comparison.get(), nullptr);
    const ae::AEDesc& compDesc = DescOf(comparison);
    EXPECT_EQ(compDesc.descriptorType, Code("cmpd"));
    EXPECT_EQ(StoredParam(compDesc, Code("relo")).data, BE32(Code("=   ")));
    EXPECT_EQ(StoredParam(compDesc, Code("obj2")).data, Bytes("Untitled"));
    Desc examined;
    ASSERT_EQ(ae::AEGetParamDesc(&compDesc, Code("obj1"), Code("****"), &examined.desc), ae::noErr);
    const Parts parts = PartsOf(examined.desc);
    EXPECT_EQ(parts.want.data, BE32(Code("prop")));
    EXPECT_EQ(parts.from.type, Code("exmn"));
    EXPECT_TRUE(parts.from.data.empty());
    EXPECT_EQ(parts.form.data, BE32(Code("prop")));
    EXPECT_EQ(parts.seld.data, Bytes("pnam"));

    HeldObject test = Built(getTestObjectDescriptor(S("cwin"), nullptr, comparison.get()));
    EXPECT_EQ(PartsOf(DescOf(test)).form.data, BE32(Code("test")));
    EXPECT_EQ(PartsOf(DescOf(test)).seld.type, Code("cmpd"));

    HeldObject open = Built(getRangeObjectDescriptor(S("cpar"), nullptr, nullptr, nullptr));
    Desc range;
    ASSERT_EQ(ae::AEGetParamDesc(&DescOf(open), Code("seld"), Code("****"), &range.desc), ae::noErr);
    EXPECT_EQ(range.desc.descriptorType, Code("rang"));
    EXPECT_EQ(StoredParam(range.desc, Code("star")).type, Code("null"));
    EXPECT_EQ(StoredParam(range.desc, Code("stop")).type, Code("null"));

    HeldObject first = Built(getIndexedObjectDescriptor(S("cpar"), nullptr, 1));
    HeldObject bounded = Built(getRangeObjectDescriptor(S("cpar"), nullptr, first.get(), nullptr));
    Desc boundedRange;
    ae::AEGetParamDesc(&DescOf(bounded), Code("seld"), Code("****"), &boundedRange.desc);
    EXPECT_EQ(StoredParam(boundedRange.desc, Code("star")).type, Code("obj "));
}

} // namespace
