/*
 * Checks the declaration text built from method, parameter and property records, and the yes-or-no
 * questions answered from the same data. The cases feed typed rows, ready-made text or both, which
 * shows which source wins. MethodOf and the local InstanceVariable objects stand alone, outside
 * any class, so a result depends on just the fields a case sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/classes/ClassDefinition.h"
#include "text/StringStorage.h"

namespace {

// A definition that stands as a class type in rows.
ObjectDefinition* PaneDefinition()
{
    // Static because parameter rows keep a bare pointer to it as their type.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) DefineClass(sDefinition, {.name = "Pane"});
    return &sDefinition;
}

// The last number differs, 1 against 2, yet both types are written with a plain pair of
// parentheses.
const PropertyType kIntegerArray = {kPropertyTypeArray, {.elementType = &integerType}, 1};
const PropertyType kStringMatrix = {kPropertyTypeArray, {.elementType = &stringType}, 2};

// The row is copied, but its params pointer still leads to the caller's array, which must outlive
// the method. The text fields stay empty, so prototypes come from the row.
std::unique_ptr<ObjectMethod> MethodOf(MethodRow row)
{
    auto method = std::make_unique<ObjectMethod>();
    method->name = string(row.name);
    method->row = row;
    return method;
}

// In extendsAssigns, 1 puts Extends on the first parameter, 2 puts Assigns on the last, and 3 does
// both, which for a single parameter gives both words in that order.
struct ParamCase {
    const char* what;
    std::vector<ParamRow> params;
    int32_t extendsAssigns;
    const char* text;
};

TEST(DeclarationText, ParameterLists)
{
    // A null string pointer is the empty string, so as a default it must print as a pair of quotes
    // and not as Nil.
    stringStorage* empty = nullptr;
    stringStorage* hello = StringFromCString("hi");
    // One integer field holds every default, and the parameter's type decides how it is read: 1 is
    // True for a Boolean, 0xFF0000 is padded to &h00FF0000 for a colour, 0 is Nil for a class, and
    // a string's value is a pointer to its storage.
    const std::vector<ParamCase> cases = {
        {"no parameters", {}, 0, ""},
        {"two plain", {{.name = "x", .parameterType = &integerType}, {.name = "y", .parameterType = &doubleType}}, 0,
         "x As Integer, y As Double"},
        {"empty string default",
         {{.name = "title", .parameterType = &stringType, .hasDefault = 1,
           .defaultValue = reinterpret_cast<intptr_t>(empty)}},
         0, "title As String=\"\""},
        {"string default",
         {{.name = "s", .parameterType = &stringType, .hasDefault = 1, .defaultValue = reinterpret_cast<intptr_t>(hello)}},
         0, "s As String=\"hi\""},
        {"boolean defaults",
         {{.name = "eraseBackground", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1},
          {.name = "b", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0}},
         0, "eraseBackground As Boolean=True, b As Boolean=False"},
        {"colour default", {{.name = "c", .parameterType = &colourType, .hasDefault = 1, .defaultValue = 0xFF0000}}, 0,
         "c As Color=&h00FF0000"},
        {"negative integer defaults",
         {{.name = "facing", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1},
          {.name = "w1", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -10000}},
         0, "facing As Integer=-1, w1 As Integer=-10000"},
        {"class default nil", {{.name = "p", .parameterType = PaneDefinition(), .hasDefault = 1, .defaultValue = 0}}, 0,
         "p As Pane=Nil"},
        {"arrays", {{.name = "values", .parameterType = &kIntegerArray}, {.name = "m", .parameterType = &kStringMatrix}}, 0,
         "values() As Integer, m() As String"},
        {"byref and paramarray",
         {{.name = "n", .parameterType = &integerType, .byRef = 1},
          {.name = "rest", .parameterType = &integerType, .byRef = 1, .paramArray = 1}},
         0, "ByRef n As Integer, ParamArray ByRef rest As Integer"},
        {"extends", {{.name = "a", .parameterType = &stringType}, {.name = "b", .parameterType = &integerType}}, 1,
         "Extends a As String, b As Integer"},
        {"assigns", {{.name = "a", .parameterType = &stringType}, {.name = "b", .parameterType = &integerType}}, 2,
         "a As String, Assigns b As Integer"},
        {"extends and assigns on one parameter", {{.name = "v", .parameterType = &integerType}}, 3,
         "Extends Assigns v As Integer"},
    };
    for (const ParamCase& c : cases) {
        // The copy is declared before the method that points into it, so the rows are still there
        // when the text is built.
        std::vector<ParamRow> params = c.params;
        auto method = MethodOf({.name = "M", .params = params.data(), .paramCount = static_cast<int32_t>(params.size()),
                                .extendsAssigns = c.extendsAssigns});
        EXPECT_EQ(method->BuildPrototypeParams(), c.text) << c.what;
    }
    // Released after the loop, since two of the rows' uses of the pointer end there and the rows
    // hold it as a plain integer without a reference.
    RuntimeUnlockString(hello);
}

TEST(DeclarationText, GivenParameterTextAndReturnTextSurviveWithoutRows)
{
    auto method = MethodOf({.name = "M"});
    EXPECT_EQ(method->BuildPrototypeParams(), "");
    EXPECT_EQ(method->BuildPrototypeReturn(), "");
    // With no rows to build from, the stored text is returned unchanged.
    method->paramText = string("a As Integer");
    method->returnText = string("Boolean");
    EXPECT_EQ(method->BuildPrototypeParams(), "a As Integer");
    EXPECT_EQ(method->BuildPrototypeReturn(), "Boolean");
    // A return type in the row takes precedence over the stored text, so Boolean gives way to
    // Integer().
    method->row.returnType = &kIntegerArray;
    EXPECT_EQ(method->BuildPrototypeReturn(), "Integer()");
}

TEST(DeclarationText, TypeNames)
{
    EXPECT_EQ(GetName(&integerType), "Integer");
    EXPECT_EQ(GetName(&kStringMatrix), "String()");
    EXPECT_EQ(GetName(PaneDefinition()), "Pane");
    // A named type without a name, and a kind that GetName has no text for, both give an empty
    // string.
    PropertyType unnamed = {kPropertyTypeNamed, {nullptr}, 0};
    EXPECT_EQ(GetName(&unnamed), "");
    PropertyType other = {7, {nullptr}, 0};
    EXPECT_EQ(GetName(&other), "");
}

TEST(DeclarationText, PropertyDeclarations)
{
    // Access 1 writes Protected and 32 writes Private; with both bits set, 33, Private wins. Given
    // source text replaces the name and type completely, and just the access word is put in front.
    struct Case {
        const char* source;
        uint32_t access;
        const char* declaration;
    } cases[] = {
        {nullptr, 0, "Width As Integer"},
        {nullptr, 1, "Protected Width As Integer"},
        {nullptr, 32, "Private Width As Integer"},
        {nullptr, 33, "Private Width As Integer"},
        {"w As Double = 2", 1, "Protected w As Double = 2"},
    };
    for (const Case& c : cases) {
        InstanceVariable ivar;
        ivar.name = string("Width");
        ivar.type = &integerType;
        ivar.access = c.access;
        if (c.source) ivar.declaration = string(c.source);
        EXPECT_EQ(ivar.BuildDeclaration(), c.declaration);
        // Having source text is what makes a property a user variable.
        EXPECT_EQ(ivar.IsUserVariable(), c.source != nullptr);
    }
}

TEST(DeclarationText, ArrayPropertiesFromSourceText)
{
    // Parentheses count just when they come before a comment, and both // and the apostrophe start
    // one: b and c have theirs after the marker and are not arrays.
    struct Case {
        const char* source;
        bool isArray;
    } cases[] = {
        {"a(3) As Integer // note", true},
        {"b As Integer // (x)", false},
        {"c As Integer ' (x)", false},
        {"d As Integer", false},
        {"e() As String", true},
    };
    for (const Case& c : cases) {
        // The type is left unset, so the answer comes from the text alone.
        InstanceVariable ivar;
        ivar.declaration = string(c.source);
        EXPECT_EQ(ivar.IsArray(), c.isArray) << c.source;
    }
    InstanceVariable typed;
    // Without source text, a record is an array when its type points to its own arrayType member;
    // another array type does not count.
    typed.type = &typed.arrayType;
    EXPECT_TRUE(typed.IsArray());
    typed.type = &kIntegerArray; // an array type that is not the record's own
    EXPECT_FALSE(typed.IsArray());
}

TEST(DeclarationText, VisibilityInTheDesigner)
{
    InstanceVariable plain;
    plain.type = &integerType;
    EXPECT_TRUE(plain.IsVisibleInIDE());
    // Read-only and hidden are set one at a time, so each bit is shown to be enough to hide the
    // property.
    plain.propertyBits = kPropertyReadOnly;
    EXPECT_FALSE(plain.IsVisibleInIDE());
    plain.propertyBits = kPropertyHidden;
    EXPECT_FALSE(plain.IsVisibleInIDE());
    // The bits are cleared first, so the array type is the sole reason left for hiding it.
    plain.propertyBits = 0;
    plain.type = &kIntegerArray;
    EXPECT_FALSE(plain.IsVisibleInIDE());

    // A property with source text starts from the other side: it is hidden until its access
    // includes kAccessPluginVisible.
    InstanceVariable user;
    user.declaration = string("x As Integer");
    user.type = &integerType;
    EXPECT_FALSE(user.IsVisibleInIDE());
    user.access = kAccessPluginVisible;
    EXPECT_TRUE(user.IsVisibleInIDE());
}

TEST(DeclarationText, OnlyDefaultParameters)
{
    ParamRow params[] = {{.name = "a", .parameterType = &integerType, .hasDefault = 1},
                         {.name = "b", .parameterType = &integerType}};
    // A method without parameters passes, as none of them lacks a default.
    EXPECT_TRUE(MethodOf({.name = "M"})->ContainsOnlyDefaultParameters());
    // The count of 1 stops before b, which has no default; the next check takes in both rows and
    // fails.
    EXPECT_TRUE(MethodOf({.name = "M", .params = params, .paramCount = 1})->ContainsOnlyDefaultParameters());
    EXPECT_FALSE(MethodOf({.name = "M", OX_PARAMS(params)})->ContainsOnlyDefaultParameters());
}

TEST(DeclarationText, ReadableInterfaceTexts)
{
    ObjectDefinition* readable = ReadableInterface();
    const ObjectMethod* read = readable->methods;
    // Stops the test here, because the lines below read through the pointer.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(TextOf(read->name), "Read");
    EXPECT_EQ(TextOf(read->returnText), "String");
    // The parameter text names TextEncoding, so it is compared just when that class exists; the
    // name and return checks above have run by then.
    if (!TextEncodingClass) GTEST_SKIP() << "the TextEncoding class is not part of this build yet";
    EXPECT_EQ(TextOf(read->paramText), "Count As Integer, encoding As TextEncoding=Nil");
}

} // namespace
