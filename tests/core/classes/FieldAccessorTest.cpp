/*
 * Exercises the typed field getters and setters, first on raw bytes and then on real strings and
 * objects whose reference counts matter. The numeric tests store values in a zeroed buffer and
 * read them back at aligned and odd offsets. The string, object and array tests follow refCount
 * through every store and read, and balance each reference a getter hands out with an unlock. The
 * Nil tests pass a null object and identify the raised exception by its class name or by its
 * stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <ombrix/classes.h>

#include "core/ObjectTestSupport.h"

using namespace testsupport;

namespace {

// Returns the class name of whatever the call raises. The result stays empty when nothing is
// raised, so a comparison with a class name also fails if the call simply returns.
template <typename F>
std::string RaisedBy(F call)
{
    std::string raised;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e) { raised = ClassName(e); }
    return raised;
}

// A stand-in for an object: the accessors only see bytes at object + offset.
struct alignas(8) Fields {
    // The zero fill lets a test see whether a store spilled into nearby bytes. With the struct
    // aligned to 8, an odd offset is also an odd address.
    unsigned char bytes[64] = {};
    RuntimeObject* object() { return reinterpret_cast<RuntimeObject*>(bytes); }
};

TEST(FieldAccessor, IntegerWidthsAndSigns)
{
    Fields f;
    f.bytes[3] = 0xFF;
    // The same 0xFF byte reads as -1 here because the boolean getter extends the sign, and as 255
    // through the byte getter, which does not.
    EXPECT_EQ(boolGetter(f.object(), 3), -1);
    EXPECT_EQ(byteGetter(f.object(), 3), 255);
    // Only the low eight bits are stored, so 0x1234 leaves 0x34.
    byteSetter(f.object(), 3, 0x1234);
    EXPECT_EQ(f.bytes[3], 0x34);
    boolSetter(f.object(), 3, 1);
    EXPECT_EQ(boolGetter(f.object(), 3), 1);

    // The low 16 bits of 0x18000 are 0x8000, which a signed 16-bit read turns into -32768.
    shortSetter(f.object(), 10, 0x18000);
    EXPECT_EQ(shortGetter(f.object(), 10), -32768);
    intSetter(f.object(), 12, -5);
    EXPECT_EQ(intGetter(f.object(), 12), -5);
    // Wide fields at odd offsets.
    int64Setter(f.object(), 17, INT64_MIN + 3);
    EXPECT_EQ(int64Getter(f.object(), 17), INT64_MIN + 3);
    doubleSetter(f.object(), 29, -2.5e300);
    EXPECT_EQ(doubleGetter(f.object(), 29), -2.5e300);
    // The neighbours stay untouched.
    EXPECT_EQ(f.bytes[16], 0);
    // The 64-bit store covers bytes 17 to 24, so 16 and 25 lie directly beside it. The int at 12
    // ends at byte 15 and the double starts at 29, so neither of them reaches these two.
    EXPECT_EQ(f.bytes[25], 0);
}

TEST(FieldAccessor, SingleRoundsToTheNearestSingle)
{
    Fields f;
    singleSetter(f.object(), 5, 0.1);
    float stored;
    // Offset 5 is not aligned for a float, so the bytes are copied out instead of being read
    // through a float pointer.
    std::memcpy(&stored, f.bytes + 5, sizeof stored);
    EXPECT_EQ(stored, 0.1f);
    EXPECT_EQ(singleGetter(f.object(), 5), static_cast<double>(0.1f));
    // 0.1 has no exact binary form, and the nearest single differs from the nearest double. A
    // field that kept the full double would fail here.
    EXPECT_NE(singleGetter(f.object(), 5), 0.1);
}

TEST(FieldAccessor, StringFieldsHoldOneReference)
{
    Fields f;
    stringStorage* a = StringFromCString("alpha");
    stringStorage* b = StringFromCString("beta");

    stringSetter(f.object(), 8, a);
    // One reference belongs to this test and one to the field.
    EXPECT_EQ(a->refCount, 2);
    stringStorage* got = stringGetter(f.object(), 8);
    EXPECT_EQ(got, a);
    EXPECT_EQ(a->refCount, 3);
    RuntimeUnlockString(got);

    // Storing what the field holds, even as its only reference, keeps it.
    RuntimeUnlockString(a);
    EXPECT_EQ(a->refCount, 1);
    // Only the field's reference is left at this point. A setter that released the old value
    // before locking the new one would take the count to zero and free the string it is about to
    // store.
    stringSetter(f.object(), 8, a);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_STREQ(StringToCString(a), "alpha");

    // This drops the last reference to a, so a must not be read from here on.
    stringSetter(f.object(), 8, b);
    EXPECT_EQ(b->refCount, 2);
    stringSetter(f.object(), 8, nullptr); // releases b's field reference; a is already gone
    EXPECT_EQ(b->refCount, 1);
    EXPECT_EQ(stringGetter(f.object(), 8), nullptr);
    RuntimeUnlockString(b);
}

TEST(FieldAccessor, AbsoluteStringFields)
{
    EXPECT_EQ(StringToSSGetter(nullptr, 0), nullptr);
    SSToStringSetter(nullptr, 0, nullptr); // nothing to write to, and no crash

    stringStorage* field = nullptr;
    stringStorage* s = StringFromCString("x");
    // With a null object the second argument is the whole address of the field, so a local
    // variable can serve as the field.
    auto address = reinterpret_cast<intptr_t>(&field);
    SSToStringSetter(nullptr, address, s);
    EXPECT_EQ(field, s);
    EXPECT_EQ(s->refCount, 2);
    stringStorage* got = StringToSSGetter(nullptr, address);
    EXPECT_EQ(got, s);
    RuntimeUnlockString(got);
    SSToStringSetter(nullptr, address, nullptr);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(s->refCount, 1);
    RuntimeUnlockString(s);
}

TEST(FieldAccessor, ObjectAndArrayFieldsHoldOneReference)
{
    InstallExceptionClasses();
    ClassScope scope;
    RuntimeClass* cls = MakeClass({"Holder", nullptr, 16, false});
    RuntimeObject* holder = RuntimeNewObject(cls);
    RuntimeObject* a = RuntimeNewObject(cls);
    RuntimeObject* b = RuntimeNewObject(cls);
    const intptr_t field = sizeof(RuntimeObject);
    // Counted after holder, a and b exist, so the count falls by one when a is freed and by three
    // once all are gone.
    const int32_t before = CountAllocatedObjects();

    objSetter(holder, field, a);
    EXPECT_EQ(a->refCount, 2);
    RuntimeObject* got = objGetter(holder, field);
    EXPECT_EQ(got, a);
    EXPECT_EQ(a->refCount, 3);
    RuntimeUnlockObject(got);

    // The field's reference is the only one left; storing the same object again keeps it alive.
    RuntimeUnlockObject(a);
    objSetter(holder, field, a);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(CountAllocatedObjects(), before);

    // Replacing it releases it.
    objSetter(holder, field, b);
    EXPECT_EQ(CountAllocatedObjects(), before - 1);
    EXPECT_EQ(b->refCount, 2);

    // Arrays are objects held the same way.
    auto* asArray = reinterpret_cast<RuntimeArray*>(b);
    arraySetter(holder, field + 8, asArray);
    // The three references are the test's own, the object field's and the array field's.
    EXPECT_EQ(b->refCount, 3);
    RuntimeArray* gotArray = arrayGetter(holder, field + 8);
    EXPECT_EQ(gotArray, asArray);
    EXPECT_EQ(b->refCount, 4);
    // Releases what arrayGetter added; b and gotArray point at the same object.
    RuntimeUnlockObject(b);
    // Both fields are emptied before holder goes, so the counts checked below do not rest on what
    // freeing holder does with its fields.
    arraySetter(holder, field + 8, nullptr);
    objSetter(holder, field, nullptr);
    EXPECT_EQ(b->refCount, 1);
    RuntimeUnlockObject(b);
    RuntimeUnlockObject(holder);
    EXPECT_EQ(CountAllocatedObjects(), before - 3);
}

TEST(FieldAccessor, PropertyOfNilRaisesNilObjectException)
{
    InstallExceptionClasses();
    stringStorage* s = StringFromCString("kept");
    EXPECT_EQ(RaisedBy([&] { (void)intGetter(nullptr, 24); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { stringSetter(nullptr, 24, s); }), "NilObjectException");
    // The setter raised without keeping a reference to the string it was given.
    EXPECT_EQ(s->refCount, 1);
    EXPECT_EQ(RaisedBy([&] { doubleSetter(nullptr, 24, 1.0); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { (void)objGetter(nullptr, 24); }), "NilObjectException");
    RuntimeUnlockString(s);
}

// Each accessor's last act on Nil is the raise; it must still be named in
// the Stack, right after the raising helpers.
TEST(FieldAccessor, AnAccessorThatRaisesIsNamedInTheStack)
{
    InstallExceptionClasses();
    struct Case {
        const char* name;
        void (*call)();
    };
    const Case cases[] = {
        {"byteSetter", [] { byteSetter(nullptr, 0, 1); }},
        {"boolSetter", [] { boolSetter(nullptr, 0, 1); }},
        {"shortSetter", [] { shortSetter(nullptr, 0, 1); }},
        {"intSetter", [] { intSetter(nullptr, 0, 1); }},
        {"int64Setter", [] { int64Setter(nullptr, 0, 1); }},
        {"singleSetter", [] { singleSetter(nullptr, 0, 1.0); }},
        {"doubleSetter", [] { doubleSetter(nullptr, 0, 1.0); }},
        {"stringSetter", [] { stringSetter(nullptr, 0, nullptr); }},
        {"objSetter", [] { objSetter(nullptr, 0, nullptr); }},
        {"arraySetter", [] { arraySetter(nullptr, 0, nullptr); }},
        {"intGetter", [] { (void)intGetter(nullptr, 0); }},
        {"objGetter", [] { (void)objGetter(nullptr, 0); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> stack;
        OMBRIX_TRY { c.call(); }
        OMBRIX_CATCH(e) { stack = StackOf(e); }
        // The comparison below reads up to begin() + 3, so a shorter stack has to end the test
        // here.
        ASSERT_GE(stack.size(), 3u) << c.name;
        EXPECT_EQ(std::vector<std::string>(stack.begin(), stack.begin() + 3),
                  (std::vector<std::string>{"RaiseExceptionClass", "RaiseNilObjectException", c.name}));
    }
}

} // namespace
