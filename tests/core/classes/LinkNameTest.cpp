/*
 * Checks the text names that tell methods apart by name, return type, owner and parameters. The
 * first tests fix the short code of each type, and the later ones fix how those codes are joined
 * for a method and for its setter. An AssertRecorder collects the reports, so a test can demand
 * one or show that there was none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/classes/ClassDefinition.h"

namespace {

// Defines the class on first use and returns the same object after that. The static type tables
// below keep its address, so it has to last as long as they do.
ObjectDefinition* PaneDefinition()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) DefineClass(sDefinition, {.name = "Pane"});
    return &sDefinition;
}

TEST(LinkName, TypeCodes)
{
    static const PropertyType intArray = {kPropertyTypeArray, {.elementType = &integerType}, 1};
    static const PropertyType paneMatrix = {kPropertyTypeArray, {.elementType = PaneDefinition()}, 2};
    // These rows carry nothing but a name, so the code must be found from the text, whatever its
    // case: "BOOLEAN" gives b and "string" gives s.
    static const PropertyType named[] = {
        {0, {"Int32"}, 0}, {0, {"Short"}, 0}, {0, {"Byte"}, 0}, {0, {"string"}, 0}, {0, {"BOOLEAN"}, 0},
    };
    struct Case {
        const PropertyType* type;
        const char* code;
    } cases[] = {
        {&stringType, "s"},    {&integerType, "i4"},  {&uint32Type, "u4"},     {&int64Type, "i8"},
        {&uint64Type, "u8"},   {&int16Type, "i2"},    {&uint16Type, "u2"},     {&int8Type, "i1"},
        {&uint8Type, "u1"},    {&booleanType, "b"},   {&singleType, "f4"},     {&doubleType, "f8"},
        {&currencyType, "e"},  {&colourType, "c"},    {&externalPtrType, "p"}, {&externalCStringType, "z"},
        {&externalPStringType, "l"}, {&externalWindowPtrType, "w"}, {&classType, "x"}, {&externalShortType, "i2"},
        {&named[0], "i4"},     {&named[1], "i2"},     {&named[2], "u1"},       {&named[3], "s"},
        {&named[4], "b"},      {&intArray, "a1i4"},   {&paneMatrix, "a2o<Pane>"}, {PaneDefinition(), "o<Pane>"},
    };
    AssertRecorder recorder;
    for (const Case& c : cases) EXPECT_EQ(BuildLinkNameTypeCode(c.type), c.code) << GetName(c.type);
    EXPECT_TRUE(recorder.conditions.empty());
}

TEST(LinkName, TypesWithoutACodeAreReported)
{
    for (const PropertyType* type : {&externalOSTypeType, &externalWStringType, &externalCFStringType, &formType}) {
        // A new recorder for each type keeps the count at one report per type.
        AssertRecorder recorder;
        EXPECT_EQ(BuildLinkNameTypeCode(type), "");
        ASSERT_EQ(recorder.conditions.size(), 1u);
        EXPECT_EQ(recorder.messages[0], std::string("Unknown type name: ") + type->name);
    }
    // A kind the builder does not know also gives an empty code, but without a report.
    PropertyType unknownKind = {5, {nullptr}, 0};
    AssertRecorder recorder;
    EXPECT_EQ(BuildLinkNameTypeCode(&unknownKind), "");
    EXPECT_TRUE(recorder.conditions.empty());
}

// The link name is the name, %, the return code, %, then the owner and the parameters, with &
// before a by-reference one. The setter form starts with =, leaves the return part empty and adds
// the return type as a last parameter. An owned Move that returns i4 and takes i4 and a
// by-reference string gives "Move%i4%o<Pane>i4&s" and "=Move%%o<Pane>i4&si4".
struct MethodCase {
    const char* name;
    const PropertyType* returns;
    std::vector<ParamRow> params;
    bool owned;
    const char* alternative;
    const char* link;
    const char* setterLink;
};

TEST(LinkName, MethodsAndSetters)
{
    const std::vector<MethodCase> cases = {
        {"Move", &integerType,
         {{.name = "x", .parameterType = &integerType}, {.name = "name", .parameterType = &stringType, .byRef = 1}},
         true, nullptr, "Move%i4%o<Pane>i4&s", "=Move%%o<Pane>i4&si4"},
        {"Refresh", nullptr, {}, false, nullptr, "Refresh%%", "=Refresh%%"},
        {"Refresh", nullptr, {}, true, nullptr, "Refresh%%o<Pane>", "=Refresh%%o<Pane>"},
        {"Text", &stringType, {}, true, "Caption", "Caption%s%o<Pane>", "=Caption%%o<Pane>s"},
        {"Child", PaneDefinition(), {{.name = "i", .parameterType = &int64Type}}, false, nullptr, "Child%o<Pane>%i8",
         "=Child%%i8o<Pane>"},
    };
    for (const MethodCase& c : cases) {
        // The row points into this copy, so it must outlive both BuildLinkName calls.
        std::vector<ParamRow> params = c.params;
        ObjectMethod method;
        method.name = string(c.name);
        // An alternative name takes the place of the method's own: Text is linked as Caption.
        if (c.alternative) method.alternativeName = string(c.alternative);
        method.row = {.name = c.name, .returnType = c.returns, .params = params.data(),
                      .paramCount = static_cast<int32_t>(params.size())};
        const ObjectDefinition* owner = c.owned ? PaneDefinition() : nullptr;
        EXPECT_EQ(method.BuildLinkName(owner, false), c.link);
        EXPECT_EQ(method.BuildLinkName(owner, true), c.setterLink);
    }
}

TEST(LinkName, ParameterWithoutATypeIsReportedAndLeftOut)
{
    ParamRow params[] = {{.name = "a", .parameterType = &integerType}, {.name = "b", .byRef = 1},
                         {.name = "c", .parameterType = &booleanType}};
    ObjectMethod method;
    method.name = string("Odd");
    method.row = {.name = "Odd", OX_PARAMS(params)};
    AssertRecorder recorder;
    // The last letter is the boolean code of parameter c, not the name of parameter b, which adds
    // nothing.
    EXPECT_EQ(method.BuildLinkName(nullptr, false), "Odd%%i4b");
    ASSERT_EQ(recorder.conditions.size(), 1u);
    EXPECT_EQ(recorder.conditions[0], "param->parameterType");
    EXPECT_EQ(recorder.messages[0], "Odd has a null parameter type ptr");
}

} // namespace
