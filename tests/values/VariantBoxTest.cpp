// Boxing scalars, VarType, the array queries and the hashes of variants.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/dates.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "VariantTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"
#include "text/StringStorage.h"
#include "values/VariantBoxes.h"
#include "values/dates/DateObject.h"
#include "values/VariantHash.h"

using namespace valuetest;

namespace {

class VariantBoxes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallValueClasses(); }
};

// Makes a Date through the class definition and sets it through the public setter, as compiled
// code would. The caller owns the reference that comes back and must release it.
RuntimeObject* NewDate(double totalSeconds)
{
    RuntimeObject* date = CreateInstance(DateClass());
    dateTotalSecondsSetter(date, 0, totalSeconds);
    return date;
}

// Checks the type queries against one table. An array's code is 0x1000 plus the code of its
// elements: a String is 8, so a String array is 0x1008, and a Structure is 36 (0x24), so a
// Structure array is 0x1024. UInt8 and Integer arrays share 0x1002, because the element's width is
// not part of the answer.
TEST_F(VariantBoxes, VarTypeOfEveryKind)
{
    static const char kCText[] = "c";
    static const wchar_t kWText[] = L"w";
    static const unsigned char kPText[] = "\x01p";
    // Shared by the Structure row and the Structure array row, so the test's own reference is
    // released after the loop has let go of both.
    stringStorage* name = StringFromCString("Point");
    struct Case {
        const char* label;
        RuntimeObject* variant;
        int32_t varType;
    } cases[] = {
        {"nil", nullptr, 0},
        {"Int32", Int32ToVariant(-5), 2},
        {"UInt32", UInt32ToVariant(5), 2},
        {"Int64", Int64ToVariant(5), 3},
        {"UInt64", UInt64ToVariant(5), 3},
        {"Single", SingleToVariant(1.5f), 4},
        {"Double", DoubleToVariant(1.5), 5},
        {"Currency", CurrencyToVariant(10000), 6},
        {"Date", NewDate(0), 7},
        {"String", StringVariant("x"), 8},
        {"Boolean", BooleanToVariant(1), 11},
        {"Color", ColorToVariant(0xFF), 16},
        {"CString", CStringToVariant(kCText), 18},
        {"WString", WStringToVariant(kWText), 19},
        {"PString", PStringToVariant(kPText), 20},
        {"CFStringRef", CFStringRefToVariant(nullptr), 21},
        {"WindowPtr", WindowPtrToVariant(nullptr), 22},
        {"OSType", OSTypeToVariant(0x54455854), 23},
        {"Ptr", PtrToVariant(nullptr), 26},
        {"Structure", StructureToVariant(name, nullptr), 36},
        {"Integer array", reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayInt32, 2)), 0x1002},
        {"UInt8 array", reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayUInt8, 2)), 0x1002},
        {"String array", reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayString, 2)), 0x1008},
        {"Int64 array", reinterpret_cast<RuntimeObject*>(CreateArray(2, kArrayInt64, 1, 1)), 0x1003},
        {"Structure array", reinterpret_cast<RuntimeObject*>(RuntimeCreateStructureArray(name, 1, 8, 1)), 0x1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VarType(c.variant), c.varType) << c.label;
        // Asked again, the cached answer is the same.
        EXPECT_EQ(VarType(c.variant), c.varType) << c.label;
        // The 0x1000 bit alone tells arrays from scalars, and the low twelve bits are the element
        // type. For 0x1003 the element type is 3; a variant that is no array, nil included,
        // answers -1.
        const bool isArray = c.varType & 0x1000;
        EXPECT_EQ(VariantIsArray(c.variant), isArray) << c.label;
        EXPECT_EQ(VariantGetArrayElementType(c.variant), isArray ? c.varType & 0xFFF : -1) << c.label;
        // Null means a nil variant, not a box around a nil pointer: the CFStringRef, WindowPtr and
        // Ptr rows hold nullptr and still answer false.
        EXPECT_EQ(IsNull(c.variant), c.variant == nullptr) << c.label;
        RuntimeUnlockObject(c.variant);
    }
    RuntimeUnlockString(name);
}

TEST_F(VariantBoxes, ObjectsOfOtherClassesAreTypeObject)
{
    RuntimeClass* plain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    plain->name = StringFromCString("VariantTestPlain");
    plain->instanceSize = sizeof(RuntimeObject);
    Var object(RuntimeNewObject(plain));
    EXPECT_EQ(VarType(object), 9);
    EXPECT_FALSE(VariantIsArray(object));
    // A subclass of Date is a Date.
    RuntimeClass* dateClass = LookupObjectDefinition(DateClass());
    // The subclass asks for as many method entries as Date has and takes Date's instance size,
    // because the Date code reads its fields from the same instance. A smaller size would leave
    // those fields outside the object.
    RuntimeClass* myDate = RuntimeNewClass(dateClass, dateClass->methods.count, 0, 0, 0, 0, 0);
    myDate->name = StringFromCString("VariantTestDate");
    myDate->instanceSize = dateClass->instanceSize;
    Var date(RuntimeNewObject(myDate));
    EXPECT_EQ(VarType(date), 7);
    // Nothing here calls the setter, so a value other than zero must come from the set-up of the
    // new object, which therefore has to work for a subclass too.
    EXPECT_NE(dateTotalSecondsGetter(date, 0), 0.0);
}

TEST_F(VariantBoxes, ArrayElementTypesMapToVarTypes)
{
    // Indexed by the array element code: code 3 gives 8 and code 12 gives 36. Codes 5 to 9 all
    // give 2, and 10 and 11 both give 3, so the mapping cannot be turned round.
    const int32_t expected[] = {2, 4, 5, 8, 9, 2, 2, 2, 2, 2, 3, 3, 36, 26, 16, 6, 11};
    for (int32_t code = 0; code <= 16; ++code) EXPECT_EQ(MapArrayElementTypeToVarType(code), expected[code]) << code;
    // Codes outside 0 to 16 come back unchanged, on both sides of the range.
    EXPECT_EQ(MapArrayElementTypeToVarType(17), 17);
    EXPECT_EQ(MapArrayElementTypeToVarType(-3), -3);
}

TEST_F(VariantBoxes, BoxesHoldTheirValues)
{
    Var b(BooleanToVariant(2));
    EXPECT_EQ(BoxOf<BooleanBox>(b)->value, 2); // the byte is kept unchanged
    Var c(CurrencyToVariant(-15000));
    // Currency is held as a whole number of ten-thousandths, so -15000 is -1.5, and boxing does
    // not rescale it.
    EXPECT_EQ(BoxOf<CurrencyBox>(c)->value, -15000);
    static const char kText[] = "abc";
    Var p(CStringToVariant(kText));
    // Both sides are char pointers, so this compares addresses and not text. The characters must
    // therefore outlive the box, which is why kText is static.
    EXPECT_EQ(BoxOf<CStringBox>(p)->value, kText); // not copied

    // DateToVariant and ObjectToVariant hand the object back with one more reference.
    Var date(NewDate(1));
    EXPECT_EQ(DateToVariant(date), date.get());
    EXPECT_EQ(date.get()->refCount, 2);
    // Gives back the extra reference DateToVariant added, which takes the count from 2 to 1.
    RuntimeUnlockObject(date);
    EXPECT_EQ(ObjectToVariant(nullptr), nullptr);
}

TEST_F(VariantBoxes, StringBoxesHoldAndReleaseTheirStorage)
{
    stringStorage* text = NewStringStorage("hello", 5, kEncodingUTF8);
    RuntimeObject* box = StringToVariant(text);
    // One reference is the test's and one is the box's. Releasing the box must bring the count
    // back to 1, or the storage would leak or be freed too early.
    EXPECT_EQ(text->refCount, 2);
    RuntimeUnlockObject(box);
    EXPECT_EQ(text->refCount, 1);
    // The wide form is made once and kept with the box (the conversion may
    // keep its own reference to the text for a while).
    box = StringToVariant(text);
    const wchar_t* wide = VariantToWString(box);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), L"hello");
    // The same address is expected, not just equal text. The pointer belongs to the box, so it
    // must not be used once the box is released.
    EXPECT_EQ(VariantToWString(box), wide);
    RuntimeUnlockObject(box);
    RuntimeUnlockString(text);

    // The empty string boxes a nil storage, and converts back to the empty string.
    Var empty(StringToVariant(nullptr));
    EXPECT_EQ(BoxOf<StringBox>(empty)->value, nullptr);
    EXPECT_EQ(VariantToString(empty), nullptr);
    // An empty String is still a box, so it does not count as Null even though the storage inside
    // it is nil.
    EXPECT_FALSE(IsNull(empty));

    stringStorage* name = StringFromCString("Rect");
    stringStorage* data = StringFromCString("\x01\x02");
    RuntimeObject* structure = StructureToVariant(name, data);
    EXPECT_EQ(name->refCount, 2);
    EXPECT_EQ(data->refCount, 2);
    stringStorage* named = StructureObjectName(structure);
    EXPECT_EQ(named, name);
    // StructureObjectName hands out a new reference. Without this release the name's count would
    // be 2 and not 1 at the check further down.
    RuntimeUnlockString(named);
    // Any other variant has no name field to read: nil.
    for (RuntimeObject* other : {StringToVariant(data), Int32ToVariant(7), DoubleToVariant(1.5)}) {
        EXPECT_EQ(StructureObjectName(other), nullptr);
        RuntimeUnlockObject(other);
    }
    RuntimeUnlockObject(structure);
    EXPECT_EQ(name->refCount, 1);
    EXPECT_EQ(data->refCount, 1);
    RuntimeUnlockString(name);
    RuntimeUnlockString(data);
}

// The copy takes the smaller of the buffer size and the text's length. The 0xEE filler shows where
// it stopped: with room for 3 of the 5 bytes out[3] is untouched, and with room for 8 out[5] is.
// The result is true when something was copied, so a short buffer still succeeds.
TEST_F(VariantBoxes, PluginStructures)
{
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    Var structure(PluginStructureToVariant(bytes, 5));
    EXPECT_EQ(VarType(structure), 36);
    unsigned char out[8];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_TRUE(PluginStructureFromVariant(structure, out, 3));
    EXPECT_EQ(std::memcmp(out, bytes, 3), 0);
    EXPECT_EQ(out[3], 0xEE);
    // A buffer larger than the text is filled only as far as the text goes.
    std::memset(out, 0xEE, sizeof out);
    EXPECT_TRUE(PluginStructureFromVariant(structure, out, 8));
    EXPECT_EQ(std::memcmp(out, bytes, 5), 0);
    EXPECT_EQ(out[5], 0xEE);

    // A nil variant, an empty String and a structure of no bytes have nothing to give, so each
    // answers false.
    EXPECT_FALSE(PluginStructureFromVariant(nullptr, out, 8));
    Var empty(StringToVariant(nullptr));
    EXPECT_FALSE(PluginStructureFromVariant(empty, out, 8));
    Var none(PluginStructureToVariant(nullptr, 0));
    EXPECT_FALSE(PluginStructureFromVariant(none, out, 8));
    // No room or no buffer: nothing copied, so false.
    EXPECT_FALSE(PluginStructureFromVariant(structure, out, 0));
    EXPECT_FALSE(PluginStructureFromVariant(structure, out, -1));
    EXPECT_FALSE(PluginStructureFromVariant(structure, nullptr, 8));
}

// Fixes the hash numbers themselves, so a change to the algorithm shows up here. Int32 258 lies in
// memory as 02 01 00 00; read most significant first that is 0x02010000, and with its 16-bit
// halves swapped 0x00000201, or 513. Double 1.0 matches its high word 0x3FF00000 swapped the same
// way, 0x3FF0 or 16368. Letter case does not change a String's hash, and a Structure hashes as its
// data does.
TEST_F(VariantBoxes, HashesOfTheBoxes)
{
    static const char kAbc[] = "abc";
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x escape.
    static const unsigned char kPAbc[] = "\x03" "abc";
    struct Case {
        const char* label;
        RuntimeObject* variant;
        uint32_t hash;
    } cases[] = {
        {"nil", nullptr, 0},
        {"Int32 1", Int32ToVariant(1), 256},
        {"Int32 258", Int32ToVariant(258), 513},
        {"UInt32 1", UInt32ToVariant(1), 256},
        {"Int64 1", Int64ToVariant(1), 256},
        {"UInt64 1", UInt64ToVariant(1), 256},
        {"Int64 2^32", Int64ToVariant(int64_t(1) << 32), 0x01000000u},
        {"Double 1.0", DoubleToVariant(1.0), 16368},
        {"Currency 1.0", CurrencyToVariant(10000), 10000},
        {"Single 1.0", SingleToVariant(1.0f), 16256},
        {"Color 1", ColorToVariant(1), 65536},
        {"OSType 1", OSTypeToVariant(1), 65536},
        {"Ptr 1", PtrToVariant(reinterpret_cast<void*>(1)), 65536},
        {"WindowPtr 1", WindowPtrToVariant(reinterpret_cast<void*>(1)), 65536},
        {"String abc", StringVariant("abc"), 64578},
        {"String ABC", StringVariant("ABC"), 64578},
        {"empty String", StringToVariant(nullptr), 0},
        {"String E9", StringVariant("\xE9", kEncodingMacRoman), uint32_t(-23)},
        {"True", BooleanToVariant(1), 1},
        {"False", BooleanToVariant(0), 0},
        // Word 0 of "abc" with its missing byte read as zero, rotated.
        {"CString abc", CStringToVariant(kAbc), 0x63006162u},
        {"PString abc", PStringToVariant(kPAbc), 0x62630361u},
        {"Structure", StructureToVariant(nullptr, string("abc").Storage()), 64578},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VariantHash(c.variant), c.hash) << c.label;
        RuntimeUnlockObject(c.variant);
    }
}

// Four bytes make the word 0x12345678, whose halves are then swapped to give 0x56781234. Later
// words are XORed in without the swap.
TEST_F(VariantBoxes, HashMemoryReadsWordsMostSignificantFirst)
{
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0xFF};
    EXPECT_EQ(HashMemory(bytes, 4), 0x56781234u);
    // Word 0 rotated, XOR the further whole words; the tail takes no part.
    EXPECT_EQ(HashMemory(bytes, 13), 0x56781234u ^ 0x9ABCDEF0u ^ 0x11223344u);
    EXPECT_EQ(HashMemory(bytes, 12), HashMemory(bytes, 15 - 3));
    // Less than one word is not dropped as a tail is: the missing bytes count as zero, so
    // 0x12340000 becomes 0x00001234.
    EXPECT_EQ(HashMemory(bytes, 2), 0x00001234u);
    EXPECT_EQ(HashMemory(bytes, 0), 0u);
    // A null pointer hashes to 0 whatever length comes with it, and the memory is not read.
    EXPECT_EQ(HashMemory(nullptr, 4), 0u);
}

TEST_F(VariantBoxes, EqualValuesHashAlike)
{
    // Two Single boxes of one value, and the same text in each text box.
    Var a(SingleToVariant(0.1f)), b(SingleToVariant(0.1f));
    EXPECT_EQ(VariantHash(a), VariantHash(b));
    // Two separate arrays, so equal hashes must come from the characters and not from the address
    // the box keeps. The wide texts below are set up the same way.
    char one[] = "xy", two[] = "xy";
    Var c(CStringToVariant(one)), d(CStringToVariant(two));
    EXPECT_EQ(VariantHash(c), VariantHash(d));
    const wchar_t w1[] = L"wide", w2[] = L"wide";
    Var e(WStringToVariant(w1)), f(WStringToVariant(w2));
    EXPECT_EQ(VariantHash(e), VariantHash(f));
    EXPECT_NE(VariantHash(e), 0u);
    // The Int32 1 and the Double 1.0 hash differently.
    Var i(Int32ToVariant(1)), x(DoubleToVariant(1.0));
    // The hash follows the box's type as well as its number: 256 for the Int32 and 16368 for the
    // Double. Code that wants 1 and 1.0 to meet under one hash cannot rely on VariantHash for it.
    EXPECT_NE(VariantHash(i), VariantHash(x));
    // A Date hashes by its TotalSeconds.
    Var d1(NewDate(3061152000.0)), d2(NewDate(3061152000.0));
    EXPECT_EQ(VariantHash(d1), VariantHash(d2));
    EXPECT_NE(VariantHash(d1), 0u);
}

// A compiled class that declares Operator_Hash is hashed by it.
extern "C" uint32_t VariantTestFixedHash(VariantObject*) { return 4242; }

// Builds a class by hand, as compiled code would, with the return type spelled after the first
// percent sign of each link name: s for the String entry, i4 for the Int32 one. A class without
// such a method falls back to a hash of the object's address.
TEST_F(VariantBoxes, CompiledOperatorHashIsUsed)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, 2, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("VariantTestHashed");
    cls->instanceSize = sizeof(RuntimeObject);
    cls->methods.entries[0].name = StringFromCString("Operator_Hash");
    cls->methods.entries[0].linkName = StringFromCString("Operator_Hash%s%o<VariantTestHashed>");
    cls->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&VariantTestFixedHash);
    cls->methods.entries[1].name = StringFromCString("operator_hash");
    cls->methods.entries[1].linkName = StringFromCString("Operator_Hash%i4%o<VariantTestHashed>");
    cls->methods.entries[1].function = reinterpret_cast<RuntimeCode>(&VariantTestFixedHash);
    Var object(RuntimeNewObject(cls));
    // The first entry returns a String, so the second one is the hash.
    EXPECT_EQ(VariantHash(object), 4242u);
    EXPECT_EQ(LookupHash(object), &VariantTestFixedHash);

    RuntimeClass* plain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    plain->name = StringFromCString("VariantTestUnhashed");
    plain->instanceSize = sizeof(RuntimeObject);
    Var other(RuntimeNewObject(plain));
    EXPECT_EQ(LookupHash(other), nullptr);
    const auto address = reinterpret_cast<uintptr_t>(other.get());
    // Folds the address to 32 bits, after which the halves are swapped. An address of 0x100002000
    // folds to 0x00002001 and hashes to 0x20010000. Widening to 64 bits first keeps the shift by
    // 32 defined where pointers have 32 bits. Such a hash identifies the object, not its contents.
    const uint32_t folded = uint32_t(address) ^ uint32_t(uint64_t(address) >> 32);
    EXPECT_EQ(VariantHash(other), (folded << 16) | (folded >> 16));
}

TEST_F(VariantBoxes, RegistrationEntersFifteenClassesWithTheirLinkNames)
{
    RegisterVariantClasses();
    for (const char* name : {"_VariantString", "_VariantInt32", "_VariantUInt32", "_VariantInt64", "_VariantUInt64",
                             "_VariantSingle", "_VariantDouble", "_VariantColor", "_VariantBoolean",
                             "_VariantStructure", "_VariantPtr", "_VariantCString", "_VariantWString",
                             "_VariantPString", "_VariantWindowPtr"})
        EXPECT_NE(getIntrinsicClass(string(name)), nullptr) << name;
    // These three have boxes and definitions but are not entered under their names, so a lookup
    // must answer nil.
    for (const char* name : {"_VariantCurrency", "_VariantOSType", "_VariantCFStringRef"})
        EXPECT_EQ(getIntrinsicClass(string(name)), nullptr) << name;
    // A link name must resolve to the very function, so the addresses are compared.
    EXPECT_EQ(ResolveLinkName(string("Int32ObjectToSingle")), reinterpret_cast<RuntimeCode>(&Int32ObjectToSingle));
    EXPECT_EQ(ResolveLinkName(string("StringObjectFinalizer")), reinterpret_cast<RuntimeCode>(&StringObjectFinalizer));

    // The rows: the String box's fifteen conversions, its hash and its destructor.
    int32_t rows = 0;
    for (ObjectMethod* m = StringClass()->methods; m; m = m->next, ++rows) EXPECT_EQ(m->row.flags, 0x4u);
    EXPECT_EQ(rows, 17);
    // The definition's size must match the C++ struct, since instances are allocated by it.
    EXPECT_EQ(StringClass()->objectSize, int32_t(sizeof(StringBox)));
    // The unsigned rows of Color name its signed converters.
    ObjectMethod* second = ColorClass()->methods->next;
    EXPECT_EQ(second->row.returnType, &uint32Type);
    EXPECT_EQ(second->row.method.toc, reinterpret_cast<RuntimeCode>(&ColorObjectToInt32));
}

} // namespace
