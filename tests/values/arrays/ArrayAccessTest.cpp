// Element access and search: neutral results of out-of-range access, byte
// widths and their extension, floating-point and case-insensitive matching.
#include <cmath>
#include <cstring>

#include "ArrayTestSupport.h"
#include "text/StringStorage.h"

using namespace arraytest;

namespace {

using Access = ArrayTest;

TEST_F(Access, OutOfRangeReadsGiveZeroAndWritesChangeNothing)
{
    // The 4 is the upper bound, so indexes 0 to 4 are valid. Set takes the value before the index:
    // 9 goes into the last element.
    Owned a(CreateArray(1, kArrayInt32, 4));
    Call<void>(a->methods->Set, a.get(), 9, 4);
    // Starts at 1 so that the 0 below shows that the call returned a neutral value even though it
    // raised.
    int32_t read = 1;
    EXPECT_EQ(RaisedUnhandled([&] { read = Call<int32_t>(a->methods->Get, a.get(), 5); }),
              std::vector<std::string>{"OutOfBoundsException"});
    EXPECT_EQ(read, 0);
    EXPECT_EQ(RaisedUnhandled([&] { Call<void>(a->methods->Set, a.get(), 7, 5); }).size(), 1u);
    EXPECT_EQ(RaisedUnhandled([&] { Call<void>(a->methods->Set, a.get(), 7, -1); }).size(), 1u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Call<int32_t>(a->methods->Get, a.get(), i), 0);
    EXPECT_EQ(Call<int32_t>(a->methods->Get, a.get(), 4), 9);

    stringStorage* s = Str("kept");
    Owned strings(CreateArray(1, kArrayString, 0));
    Call<void>(strings->methods->Set, strings.get(), s, 0);
    stringStorage* got = s;
    EXPECT_EQ(RaisedUnhandled([&] { got = Call<stringStorage*>(strings->methods->Get, strings.get(), 1); }).size(),
              1u);
    EXPECT_EQ(got, nullptr);
    // One reference is the test's and one the array's; the failed read has added none.
    EXPECT_EQ(Refs(s), 2);
    RuntimeUnlockString(s);

    Owned doubles(CreateArray(2, kArrayDouble, 1, 1));
    double d = 1;
    EXPECT_EQ(RaisedUnhandled([&] { d = Call<double>(doubles->methods->Get, doubles.get(), 0, 2); }).size(), 1u);
    EXPECT_EQ(d, 0.0);
}

TEST_F(Access, PlanarAndGeneralPositions)
{
    // Bounds 2 and 1 mean 3 by 2 elements, so (2, 1) is the last of six, at position 5.
    Owned p(CreateArray(2, kArrayInt32, 2, 1));
    static_cast<int32_t*>(p->data)[5] = 55;
    EXPECT_EQ(Call<int32_t>(p->methods->Get, p.get(), 2, 1), 55);
    EXPECT_EQ(Call<int32_t>(p->methods->GetFast, p.get(), 2, 1), 55);

    Owned g(CreateArray(3, kArrayInt32, 1, 2, 3));
    static_cast<int32_t*>(g->data)[23] = 23;
    // The first index varies fastest. Bounds 1, 2, 3 mean sizes 2, 3, 4, so the steps are 1, 2 and
    // 2 * 3 = 6, and (1, 2, 1) lies at 1 + 4 + 6 = 11.
    static_cast<int32_t*>(g->data)[1 + 2 * 2 + 6 * 1] = 11;
    using GetFn = int32_t (*)(RuntimeArray*, ...);
    // The slot is called through a variadic type because the number of indexes follows the number
    // of dimensions.
    EXPECT_EQ(SlotAs<GetFn>(g->methods->Get)(g.get(), 1, 2, 3), 23);
    EXPECT_EQ(SlotAs<GetFn>(g->methods->Get)(g.get(), 1, 2, 1), 11);

    // An array of no dimension holds one element, read without indexes.
    Owned none(CreateArray(0, kArrayInt32));
    static_cast<int32_t*>(none->data)[0] = 5;
    EXPECT_EQ(SlotAs<GetFn>(none->methods->Get)(none.get()), 5);
}

TEST_F(Access, NarrowElementsExtendBySignedness)
{
    // The same byte 0xFF reads as -1 from Int8 and Boolean, which extend the sign, and as 255 from
    // UInt8.
    struct Case {
        int32_t type;
        unsigned char byte0, byte1;
        int32_t read;
    } cases[] = {
        {kArrayInt8, 0xFF, 0, -1},     {kArrayBoolean, 0xFF, 0, -1}, {kArrayUInt8, 0xFF, 0, 255},
        {kArrayInt16, 0xFF, 0xFF, -1}, {kArrayUInt16, 0xFF, 0xFF, 65535},
    };
    for (const Case& c : cases) {
        Owned a(CreateArray(1, c.type, 0));
        auto* bytes = static_cast<unsigned char*>(a->data);
        bytes[0] = c.byte0;
        // A one-byte array of one element has no second byte to write.
        if (Call<int32_t>(a->methods->ElementSize, a.get()) == 2) bytes[1] = c.byte1;
        EXPECT_EQ(Call<int32_t>(a->methods->Get, a.get(), 0), c.read) << c.type;
        // Writes keep the element's own width.
        Call<void>(a->methods->Set, a.get(), 0x12345601, 0);
        // A one-byte element keeps 0x01 of 0x12345601, a two-byte one 0x5601, whose low byte comes
        // first in memory.
        EXPECT_EQ(bytes[0], 0x01) << c.type;
    }
}

TEST_F(Access, FloatingPointSearchUsesIeeeEquality)
{
    Owned d(CreateArray(1, kArrayDouble, 2));
    Call<void>(d->methods->Set, d.get(), NAN, 0);
    Call<void>(d->methods->Set, d.get(), -0.0, 1);
    Call<void>(d->methods->Set, d.get(), 2.5, 2);
    auto find = [&](double v) { return Call<int32_t>(d->methods->IndexOf, d.get(), v, 0); };
    // -0.0 equals 0.0 though their bits differ, and the NaN at 0 does not equal even another NaN,
    // so comparing bytes would not do for this search.
    EXPECT_EQ(find(0.0), 1);
    EXPECT_EQ(find(NAN), -1);
    EXPECT_EQ(find(2.5), 2);

    Owned s(CreateArray(1, kArraySingle, 1));
    Call<void>(s->methods->Set, s.get(), 0.1f, 1);
    EXPECT_EQ(Call<int32_t>(s->methods->IndexOf, s.get(), 0.1f, 0), 1);
    // Element 0 was never set and holds 0.0, which -0.0f equals.
    EXPECT_EQ(Call<int32_t>(s->methods->IndexOf, s.get(), -0.0f, 0), 0);
}

TEST_F(Access, StringSearchIgnoresCaseAndHoldsTheSearchedString)
{
    stringStorage* upper = Str("HELLO");
    stringStorage* other = Str("world");
    Owned a(CreateArray(1, kArrayString, 2));
    Call<void>(a->methods->Set, a.get(), other, 0);
    Call<void>(a->methods->Set, a.get(), upper, 2);
    stringStorage* lower = Str("hello");
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), lower, 0), 2);
    EXPECT_EQ(Refs(lower), 1);
    // Element 1 was never set and is null, so a search for null finds it.
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), static_cast<stringStorage*>(nullptr), 0), 1);
    stringStorage* missing = Str("hell");
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), missing, 0), -1);
    // Start 3 lies past the bound of 2. The count checked next shows that a search that raises
    // also leaves the string's references as they were.
    EXPECT_EQ(Raised([&] { Call<int32_t>(a->methods->IndexOf, a.get(), lower, 3); }), "OutOfBoundsException");
    EXPECT_EQ(Refs(lower), 1);
    for (stringStorage* s : {upper, other, lower, missing}) RuntimeUnlockString(s);
}

TEST_F(Access, StringSearchFoldsLettersByTheTextsEncoding)
{
    auto utf8 = [](const char* text) { return NewStringStorage(text, std::strlen(text), kEncodingUTF8); };
    stringStorage* near = utf8("обрект");  // р where the searched word has ъ
    stringStorage* upper = utf8("ОБЪЕКТ");
    Owned a(CreateArray(1, kArrayString, 1));
    // The near miss stands first, so folding that confused the two letters would answer 0 instead
    // of 1.
    Call<void>(a->methods->Set, a.get(), near, 0);
    Call<void>(a->methods->Set, a.get(), upper, 1);
    stringStorage* word = utf8("объект");
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), word, 0), 1);
    stringStorage* absent = utf8("ъбъект");
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), absent, 0), -1);
    for (stringStorage* s : {near, upper, word, absent}) RuntimeUnlockString(s);
}

TEST_F(Access, ObjectSearchIsByIdentity)
{
    // Both objects have the same class and id, so only their identity tells them apart.
    RuntimeObject* a1 = NewObject(ThingClass(), 1);
    RuntimeObject* a2 = NewObject(ThingClass(), 1);
    Owned a(CreateArray(1, kArrayObject, 1));
    Call<void>(a->methods->Set, a.get(), a1, 1);
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), a1, 0), 1);
    EXPECT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), a2, 0), -1);
    RuntimeUnlockObject(a1);
    RuntimeUnlockObject(a2);
}

TEST_F(Access, StoringReleasesTheOldValueOnlyAfterStoringTheNew)
{
    // The destructor of the replaced object looks at the array: it must
    // already find the new value in place.
    Owned a(CreateArray(1, kArrayObject, 0));
    RuntimeObject* first = NewObject(ThingClass(), 1);
    RuntimeObject* second = NewObject(ThingClass(), 2);
    Call<void>(a->methods->Set, a.get(), first, 0);
    // Leaves the array as the only owner, so replacing the element destroys the object and runs
    // the hook.
    RuntimeUnlockObject(first);
    // Neither object has this id, so a -2 left at the end would mean that the hook never saw the
    // first object die.
    int32_t seen = -2;
    SetThingDestructorHook([&](RuntimeObject* dying) {
        // The id test keeps the later end of the second object from reading the array or changing
        // seen.
        if (IdOf(dying) == 1) seen = IdOf(static_cast<RuntimeObject**>(a->data)[0]);
    });
    Call<void>(a->methods->Set, a.get(), second, 0);
    EXPECT_EQ(seen, 2);
    RuntimeUnlockObject(second);
}

} // namespace
