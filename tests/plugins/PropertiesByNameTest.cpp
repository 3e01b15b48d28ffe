// Properties and methods of any object by name: a class laid out as compiled
// code lays one out, with properties of many declared types, and the
// conversions between them and the plug-in's types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "plugins/ClassListing.h"
#include "plugins/PropertyAccess.h"
#include "plugins/TypeCodes.h"
#include "text/String.h"

namespace {

// An instance as the accessors see it. The header comes first, so a RuntimeObject pointer and a
// Sample pointer have the same address and S can simply cast. The accessors reach the other fields
// by their offsetof values, so fields may be reordered but the header must stay in front.
struct Sample {
    RuntimeObject header;
    int32_t left;
    double ratio;
    uint64_t big;
    // Currency as a scaled integer: 15000 stands for 1.5.
    int64_t money;
    uint16_t narrow;
    stringStorage* caption;
    int64_t wide;
    // Shared by the properties Child, Peer and Stranger, which differ in their declared class
    // alone.
    RuntimeObject* child;
    int32_t level;
    int32_t probes;
};

Sample* S(RuntimeObject* o)
{
    return reinterpret_cast<Sample*>(o);
}

// A getter for one field. The offset is a template argument, so each property gets a function of
// its own and the accessor parameter can go unused. The type must match the property's type code,
// because the caller picks the function's signature by that code.
template <typename T, size_t Offset>
T Read(RuntimeObject* o, intptr_t)
{
    T value;
    std::memcpy(&value, reinterpret_cast<char*>(o) + Offset, sizeof value);
    return value;
}
// The matching setter. The value comes after the accessor parameter, which is ignored here too.
template <typename T, size_t Offset>
void Write(RuntimeObject* o, intptr_t, T value)
{
    std::memcpy(reinterpret_cast<char*>(o) + Offset, &value, sizeof value);
}

// Hands the caller a reference of its own, which the test releases with OMBRUnlockString.
stringStorage* Title(RuntimeObject*)
{
    return string("Computed").ExtractStringStorage();
}
// Takes the object and the value with no accessor parameter between them, since it is entered in
// the method table and not as a property setter.
void SetLevel(RuntimeObject* o, int32_t value)
{
    S(o)->level = value;
}
// Has no effect; the tests need just its address. It stands behind two method rows, Resize and
// Make.
void Resize(RuntimeObject*, int32_t, int32_t*) {}

// A class of the compiled application: its tables filled as compiled code fills them.
class SampleClass : public testing::Test {
protected:
    void SetUp() override
    {
        // The rows are collected first because RuntimeNewClass wants the property count when it
        // makes the table. Their order matters: the tests address them by index, so Left is 0,
        // Narrow 4 and Child 9.
        AddProperty("Left", "i4", reinterpret_cast<RuntimeCode>(&Read<int32_t, offsetof(Sample, left)>),
                    reinterpret_cast<RuntimeCode>(&Write<int32_t, offsetof(Sample, left)>));
        AddProperty("Ratio", "f8", reinterpret_cast<RuntimeCode>(&Read<double, offsetof(Sample, ratio)>),
                    reinterpret_cast<RuntimeCode>(&Write<double, offsetof(Sample, ratio)>));
        AddProperty("Big", "u8", reinterpret_cast<RuntimeCode>(&Read<uint64_t, offsetof(Sample, big)>),
                    reinterpret_cast<RuntimeCode>(&Write<uint64_t, offsetof(Sample, big)>));
        AddProperty("Money", "e", reinterpret_cast<RuntimeCode>(&Read<int64_t, offsetof(Sample, money)>),
                    reinterpret_cast<RuntimeCode>(&Write<int64_t, offsetof(Sample, money)>));
        AddProperty("Narrow", "u2", reinterpret_cast<RuntimeCode>(&Read<uint16_t, offsetof(Sample, narrow)>),
                    reinterpret_cast<RuntimeCode>(&Write<uint16_t, offsetof(Sample, narrow)>));
        // The library's string accessors serve any string field, so they are told the field's
        // offset through the accessor parameter.
        AddProperty("Caption", "s", reinterpret_cast<RuntimeCode>(&stringGetter),
                    reinterpret_cast<RuntimeCode>(&stringSetter), offsetof(Sample, caption));
        AddProperty("Wide", "i8", reinterpret_cast<RuntimeCode>(&Read<int64_t, offsetof(Sample, wide)>),
                    reinterpret_cast<RuntimeCode>(&Write<int64_t, offsetof(Sample, wide)>));
        // An array and an unknown type code. Both borrow Left's getter, so a conversion that
        // overlooked the declared type would succeed and fail the test.
        AddProperty("Samples", "a2i4", reinterpret_cast<RuntimeCode>(&Read<int32_t, offsetof(Sample, left)>), nullptr);
        AddProperty("Strange", "z", reinterpret_cast<RuntimeCode>(&Read<int32_t, offsetof(Sample, left)>), nullptr);
        AddProperty("Child", "o<Object>", reinterpret_cast<RuntimeCode>(&objGetter),
                    reinterpret_cast<RuntimeCode>(&objSetter), offsetof(Sample, child));
        AddProperty("left", "s", nullptr, nullptr);  // a second of the name: the first is found
        AddProperty("Peer", "o<OXSample>", reinterpret_cast<RuntimeCode>(&objGetter),
                    reinterpret_cast<RuntimeCode>(&objSetter), offsetof(Sample, child));
        AddProperty("Stranger", "o<OXOther>", reinterpret_cast<RuntimeCode>(&objGetter),
                    reinterpret_cast<RuntimeCode>(&objSetter), offsetof(Sample, child));

        // No superclass, four methods and the thirteen properties collected above. The counts fix
        // the table sizes, so SetMethod may be given 0 to 3.
        cls_ = RuntimeNewClass(nullptr, 4, 0, 0, 0, int32_t(props_.size()), 0);
        cls_->name = string("OXSample").ExtractStringStorage();
        // Has to be set before RuntimeNewObject, or the instance would have no room for the fields
        // after the header.
        cls_->instanceSize = sizeof(Sample);
        for (size_t i = 0; i < props_.size(); ++i) {
            RuntimeProperty& entry = cls_->properties.entries[i];
            entry.name = string(props_[i].name.c_str()).ExtractStringStorage();
            entry.typeCode = string(props_[i].code.c_str()).ExtractStringStorage();
            entry.getter = props_[i].getter;
            entry.setter = props_[i].setter;
            entry.accessorParameter = props_[i].param;
        }
        // A link name reads name%result%parameters. "Title%s%" returns a String and takes nothing,
        // while "Level%%i4" returns nothing and takes an Int32. In the parameters "&" marks ByRef
        // and "a1" an array of one dimension.
        SetMethod(0, "Title", "Title%s%", 0, reinterpret_cast<RuntimeCode>(&Title));
        // Flag 4 makes the parameter an Assigns one, which lets the method act as a setter.
        SetMethod(1, "Level", "Level%%i4", 4, reinterpret_cast<RuntimeCode>(&SetLevel));
        SetMethod(2, "Resize", "Resize%%i4&i4", 0, reinterpret_cast<RuntimeCode>(&Resize));
        // Flag 2 marks a shared method.
        SetMethod(3, "Make", "Make%o<Object>%a1s", 2, reinterpret_cast<RuntimeCode>(&Resize));
        object_ = RuntimeNewObject(cls_);
    }
    // The string and the child are released here and their fields cleared, so the dying object
    // holds no pointers to them. The object goes before its class, which it still refers to.
    void TearDown() override
    {
        RuntimeUnlockString(S(object_)->caption);
        S(object_)->caption = nullptr;
        RuntimeUnlockObject(S(object_)->child);
        S(object_)->child = nullptr;
        RuntimeUnlockObject(object_);
        RuntimeDestroyClass(cls_);
    }
    // A property row waiting for its table. The parameter is zero for accessors with the offset
    // built in.
    struct Prop {
        std::string name, code;
        RuntimeCode getter, setter;
        intptr_t param;
    };
    void AddProperty(const char* name, const char* code, RuntimeCode getter, RuntimeCode setter, intptr_t param = 0)
    {
        props_.push_back({name, code, getter, setter, param});
    }
    void SetMethod(int i, const char* name, const char* link, int32_t flags, RuntimeCode function)
    {
        RuntimeMethod& entry = cls_->methods.entries[i];
        entry.name = string(name).ExtractStringStorage();
        entry.linkName = string(link).ExtractStringStorage();
        entry.flags = flags;
        entry.function = function;
    }
    std::vector<Prop> props_;
    RuntimeClass* cls_ = nullptr;
    RuntimeObject* object_ = nullptr;
};

TEST_F(SampleClass, DeclarationsOfTheTables)
{
    const struct {
        int index;
        const char* text;
    } properties[] = {{0, "Left As Int32"}, {4, "Narrow As UInt16"}, {7, "Samples(,) As Int32"},
                      {8, "Strange As "},   {9, "Child As Object"}};
    // A two-dimensional array shows one comma, so "a2i4" becomes "Samples(,) As Int32". The
    // unknown code "z" has no name, which leaves the text ending after "As ".
    for (const auto& p : properties) {
        stringStorage* text = nullptr;
        ASSERT_TRUE(OMBRGetClassProperty(cls_, p.index, nullptr, nullptr, nullptr, &text));
        EXPECT_STREQ(StringGetCString(text), p.text);
        OMBRUnlockString(text);
    }
    // An index past the table and a null class both give false, and results the caller does not
    // want may be null pointers.
    EXPECT_FALSE(OMBRGetClassProperty(cls_, 99, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(OMBRGetClassProperty(nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(OMBRCountClassProperties(nullptr), 0);
    EXPECT_EQ(OMBRCountClassMethods(cls_), 4);
    EXPECT_EQ(OMBRCountClassMethods(nullptr), 0);
    // The four methods have the indexes 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(OMBRGetClassMethod(cls_, 4, nullptr, nullptr));
    EXPECT_FALSE(OMBRGetClassMethod(nullptr, 0, nullptr, nullptr));

    const char* methods[] = {"Function Title() As String", "Sub Level(Assigns param0 As Int32)",
                             "Sub Resize(param0 As Int32, ByRef param1 As Int32)",
                             "Shared Function Make(param0() As String) As Object"};
    for (int i = 0; i < 4; ++i) {
        stringStorage* text = nullptr;
        OMBRproc function = nullptr;
        ASSERT_TRUE(OMBRGetClassMethod(cls_, i, &function, &text));
        EXPECT_STREQ(StringGetCString(text), methods[i]);
        EXPECT_NE(function, nullptr);
        OMBRUnlockString(text);
    }
}

TEST(TypeCodes, Unmangling)
{
    const struct {
        const char* code;
        const char* name;
        size_t left;
    } cases[] = {{"b", "Boolean", 0},    {"i4s", "Int32", 1}, {"u8", "UInt64", 0}, {"f4", "Single", 0},
                 {"f3", "", 0},          {"o<Pane>i4", "Pane", 2}, {"a3u1", "UInt8(,,)", 0}, {"z", "", 0},
                 {"o<Unclosed", "Unclosed", 0}, {"", "", 0}, {"i", "", 0}};
    for (const auto& c : cases) {
        // UnmangleTypeCode takes the view by reference and cuts off what it has read. From "i4s"
        // it takes "i4" and leaves one character; from "o<Pane>i4" it leaves two. An unknown width
        // such as "f3" is used up as well, though it yields no name.
        std::string_view code = c.code;
        EXPECT_EQ(UnmangleTypeCode(code), c.name) << c.code;
        EXPECT_EQ(code.size(), c.left) << c.code;
    }
}

TEST_F(SampleClass, NumericConversions)
{
    // The fraction is dropped and the low 16 bits are kept: 70000.6 becomes 70000, and 70000 -
    // 65536 = 4464.
    S(object_)->ratio = 70000.6;
    int16_t i16 = 0;
    ASSERT_TRUE(OMBRGetPropValueInt16(object_, "Ratio", &i16));
    EXPECT_EQ(i16, 4464);
    // Too large for an Int32, so the result stops at the maximum, 2147483647, and does not wrap as
    // the Int16 above does.
    S(object_)->ratio = 3.0e10;
    int32_t i32 = 0;
    ASSERT_TRUE(OMBRGetPropValueInt(object_, "ratio", &i32));
    EXPECT_EQ(i32, 2147483647);
    // A negative value wraps in an unsigned result, so -1 becomes 4294967295.
    S(object_)->ratio = -1.0;
    uint32_t u32 = 0;
    ASSERT_TRUE(OMBRGetPropValueUInt32(object_, "Ratio", &u32));
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    // Not a number has no integer value; the conversion gives the smallest Int32 and still reports
    // success.
    S(object_)->ratio = NAN;
    ASSERT_TRUE(OMBRGetPropValueInt(object_, "Ratio", &i32));
    EXPECT_EQ(i32, INT32_MIN);

    // A narrow field keeps the low bits, so -1 is stored as 65535. In the 64-bit fields below the
    // sign is extended and the value stays -1.
    ASSERT_TRUE(OMBRSetPropValueInt(object_, "Narrow", -1));
    EXPECT_EQ(S(object_)->narrow, 65535);
    ASSERT_TRUE(OMBRSetPropValueInt(object_, "Wide", -1));
    EXPECT_EQ(S(object_)->wide, -1);
    ASSERT_TRUE(OMBRSetPropValueInt(object_, "Money", -1));
    EXPECT_EQ(S(object_)->money, -1);

    // 2^64 - 1 has no exact double and rounds up to 2^64. Reading the field as signed would give
    // -1 instead.
    S(object_)->big = UINT64_MAX;
    double d = 0;
    ASSERT_TRUE(OMBRGetPropValueDouble(object_, "Big", &d));
    EXPECT_EQ(d, 18446744073709551616.0);
    S(object_)->money = 15000;  // 1.5 as Currency
    // The raw scaled integer is converted, with no division by 10000. The -1 stored into Money
    // above was not scaled either.
    ASSERT_TRUE(OMBRGetPropValueDouble(object_, "Money", &d));
    EXPECT_EQ(d, 15000.0);
    // Conversion to an integer cuts toward zero, so 2.9 is stored as 2 and not rounded to 3.
    ASSERT_TRUE(OMBRSetPropValueDouble(object_, "Left", 2.9));
    EXPECT_EQ(S(object_)->left, 2);
    ASSERT_TRUE(OMBRSetPropValueUInt8(object_, "Narrow", 200));
    EXPECT_EQ(S(object_)->narrow, 200);
    float f = 0;
    ASSERT_TRUE(OMBRGetPropValueSingle(object_, "Narrow", &f));
    EXPECT_EQ(f, 200.0f);
}

TEST_F(SampleClass, DeclaredTypeDecidesAndNothingElseIsTried)
{
    S(object_)->caption = string("Hi").ExtractStringStorage();
    int32_t i32 = 12345;
    // A refused read leaves the caller's variable alone, which the odd starting value 12345 makes
    // visible.
    EXPECT_FALSE(OMBRGetPropValueInt(object_, "Caption", &i32));
    EXPECT_EQ(i32, 12345);
    stringStorage* text = nullptr;
    ASSERT_TRUE(OMBRGetPropValueString(object_, "CAPTION", &text));
    EXPECT_STREQ(StringGetCString(text), "Hi");
    OMBRUnlockString(text);
    EXPECT_FALSE(OMBRGetPropValueString(object_, "Left", &text));
    // The temporary string is gone by the next line, yet the field reads "New", so the setter must
    // take a reference of its own. TearDown releases that one.
    EXPECT_TRUE(OMBRSetPropValueString(object_, "Caption", string("New").Storage()));
    EXPECT_STREQ(StringGetCString(S(object_)->caption), "New");
    EXPECT_FALSE(OMBRSetPropValueString(object_, "Left", string("New").Storage()));
    // The first "left" in the table is the Int32 one.
    ASSERT_TRUE(OMBRGetPropValueInt(object_, "left", &i32));
    // Neither arrays nor nameless codes are objects.
    RuntimeObject* out = nullptr;
    EXPECT_FALSE(OMBRGetPropValueObject(object_, "Samples", &out));
    EXPECT_FALSE(OMBRGetPropValueObject(object_, "Strange", &out));
    EXPECT_FALSE(OMBRGetPropValueInt(object_, "Samples", &i32));
    // A missing name, a null object and a null name all give false, with or without a place for
    // the result.
    EXPECT_FALSE(OMBRGetPropValueInt(object_, "Missing", nullptr));
    EXPECT_FALSE(OMBRGetPropValueInt(nullptr, "Left", &i32));
    EXPECT_FALSE(OMBRGetPropValueInt(object_, nullptr, &i32));
}

TEST_F(SampleClass, MethodsStandInForMissingProperties)
{
    stringStorage* text = nullptr;
    // No property is called Title, so the method without parameters that returns a String is
    // called in its place.
    ASSERT_TRUE(OMBRGetPropValueString(object_, "Title", &text));
    EXPECT_STREQ(StringGetCString(text), "Computed");
    OMBRUnlockString(text);
    // Level likewise is no property; its method with one Assigns parameter takes the value.
    ASSERT_TRUE(OMBRSetPropValueInt(object_, "Level", 9));
    EXPECT_EQ(S(object_)->level, 9);
    EXPECT_FALSE(OMBRSetPropValueString(object_, "Title", nullptr));  // no method fallback for strings

    // Parameter names do not count and Integer matches Int32, but ByRef is part of the match, so
    // the next line fails without it. The "Super." form fails because the class has no superclass.
    EXPECT_NE(OMBRLoadObjectMethod(object_, "Resize(a As Integer, ByRef b As Int32)"), nullptr);
    EXPECT_EQ(OMBRLoadObjectMethod(object_, "Resize(a As Integer, b As Int32)"), nullptr);
    EXPECT_EQ(OMBRLoadObjectMethod(object_, "Super.Resize(a As Integer, ByRef b As Int32)"), nullptr);
    // Shared methods are described with "Shared ", which does not parse.
    EXPECT_EQ(OMBRLoadObjectMethod(object_, "Make(x() As String) As Object"), nullptr);
    EXPECT_EQ(OMBRLoadObjectMethod(nullptr, "Resize()"), nullptr);
    EXPECT_EQ(OMBRLoadGlobalMethod("ignored", "NoSuchGlobal() As Integer"), nullptr);
}

TEST_F(SampleClass, ObjectsByDeclaredClass)
{
    // The test keeps this reference to the end, so the object outlives its stays in the shared
    // child field.
    RuntimeObject* other = RuntimeNewObject(cls_);
    EXPECT_TRUE(OMBRSetPropValueObject(object_, "Child", other));  // "Object" takes any object
    // The object is an OXSample and the property is declared OXOther, so it is refused. A null
    // object on the next line fits any declared class and empties the field.
    EXPECT_FALSE(OMBRSetPropValueObject(object_, "Stranger", other));
    EXPECT_TRUE(OMBRSetPropValueObject(object_, "Stranger", nullptr));  // the three share one field
    EXPECT_TRUE(OMBRSetPropValueObject(object_, "Peer", other));
    RuntimeObject* held = nullptr;
    // The getter returns an additional reference, which is released below after the comparison.
    ASSERT_TRUE(OMBRGetPropValueObject(object_, "Peer", &held));
    EXPECT_EQ(held, other);
    RuntimeUnlockObject(held);
    // A String property refuses the object call even for null: the declared type is tested, not
    // the value.
    EXPECT_FALSE(OMBRSetPropValueObject(object_, "Caption", nullptr));
    RuntimeObject* out = nullptr;
    // The table has no row of this name. The object itself is returned, again with a reference to
    // release.
    ASSERT_TRUE(OMBRGetPropValueObject(object_, "Value", &out));
    EXPECT_EQ(out, object_);
    RuntimeUnlockObject(out);
    // Unlike Left, the names ObjectValue and Type are answered for a null object as well: the
    // first gives null, the second 0, and both report success.
    ASSERT_TRUE(OMBRGetPropValueObject(nullptr, "ObjectValue", &out));
    EXPECT_EQ(out, nullptr);
    int32_t type = -1;
    ASSERT_TRUE(OMBRGetPropValueInt(nullptr, "Type", &type));
    EXPECT_EQ(type, 0);
    RuntimeUnlockObject(other);
}

TEST_F(SampleClass, MissesAreCachedPerClass)
{
    string type;
    // This first lookup fails and leaves the miss in the cache of the class.
    EXPECT_FALSE(GetObjectProperty(object_, "Absent", &type, nullptr, nullptr, nullptr));
    // The table changes behind the cache's back: the cached miss stands.
    RuntimeUnlockString(cls_->properties.entries[0].name);
    // Row 0, until now Left, carries the missing name from here on. A fresh search would find it,
    // so the false below comes from the cache.
    cls_->properties.entries[0].name = string("Absent").ExtractStringStorage();
    EXPECT_FALSE(GetObjectProperty(object_, "Absent", &type, nullptr, nullptr, nullptr));
    // With row 0 renamed, the row that answers is the second one, "left", as names match in any
    // letter case.
    EXPECT_TRUE(GetObjectProperty(object_, "Left", &type, nullptr, nullptr, nullptr));  // cached before? no: found now
}

TEST(PluginProperties, PluginClassMembersByName)
{
    plugin_test::LoadApplication();
    // The same calls work on a class that a plug-in registered, whose properties were not laid out
    // by the compiled tables above.
    RuntimeObject* square = PluginNewInstance("OXTestSquare");
    ASSERT_NE(square, nullptr);
    int32_t width = 0;
    ASSERT_TRUE(OMBRGetPropValueInt(square, "width", &width));
    EXPECT_EQ(width, 10);
    ASSERT_TRUE(OMBRSetPropValueDouble(square, "Scale", 2.5));
    ASSERT_TRUE(OMBRSetPropValueInt(square, "Side", 4));
    double area = 0;
    ASSERT_TRUE(OMBRGetPropValueDouble(square, "Area", &area));
    EXPECT_DOUBLE_EQ(area, 25.0);
    // Starts at a value other than the one written, so a read that reported success without
    // storing anything would be noticed.
    uint8_t visible = 7;
    ASSERT_TRUE(OMBRSetPropValueUInt8(square, "Visible", 1));
    ASSERT_TRUE(OMBRGetPropValueUInt8(square, "Visible", &visible));
    EXPECT_EQ(visible, 1);
    OMBRUnlockObject(square);
}

} // namespace
