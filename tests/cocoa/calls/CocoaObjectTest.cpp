// Calls by name: class and instance methods of the platform's classes sent
// with arrays of variants through the named entry points, results by their
// type encodings, values by reference, and calls refused with nothing sent.
#include "CallsTestSupport.h"

#include <ombrix/arrays.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/appkit/Geometry.h"

namespace {

using namespace calls_test;
using Values = std::vector<RuntimeObject*>;
namespace objc = platform::objc;

using SharedInvokeFn = VariantObject* (*)(stringStorage*, stringStorage*, stringStorage*, RuntimeArray*);
using SharedNoResultFn = void (*)(stringStorage*, stringStorage*, stringStorage*, RuntimeArray*);
using ConstructorFn = void (*)(CocoaObject*, stringStorage*, stringStorage*, stringStorage*, RuntimeArray*);
using WithHandleFn = void (*)(CocoaObject*, void*);
using InvokeFn = VariantObject* (*)(CocoaObject*, stringStorage*, RuntimeArray*);
using InvokeNoResultFn = void (*)(CocoaObject*, stringStorage*, RuntimeArray*);
using DestructorFn = void (*)(CocoaObject*);
using GetHandleFn = void* (*)(CocoaObject*);

// Wraps the entry points so that a test reads as one call. Results are adopted into a HeldObject,
// which takes over the returned reference, and the Str temporaries stay alive until the entry
// point has returned.
class CocoaObjects : public CocoaCalls {
protected:
    HeldObject Shared(const char* cls, const char* selector, RuntimeArray* args, const char* framework = "")
    {
        return HeldObject::Adopt(
            Entry<SharedInvokeFn>("CocoaObjectSharedInvoke")(Str(framework), Str(cls), Str(selector), args));
    }
    HeldObject Invoke(CocoaObject* self, const char* selector, RuntimeArray* args)
    {
        return HeldObject::Adopt(Entry<InvokeFn>("CocoaObjectInvoke")(self, Str(selector), args));
    }
    // Runs on an object that already exists, so it may be called more than once on the same one; a
    // test below uses that to see what a second answer does to the handle.
    void Construct(CocoaObject* self, const char* cls, const char* selector, RuntimeArray* args,
                   const char* framework = "")
    {
        Entry<ConstructorFn>("CocoaObjectConstructor")(self, Str(framework), Str(cls), Str(selector), args);
    }
    static objc::Object* HandleOf(CocoaObject* self) { return static_cast<objc::Object*>(self->handle); }
};

// The 32 bytes of a rectangle as four doubles in the order x, y, width, height, used both as an
// argument and as the expected content of a result.
std::vector<uint8_t> RectBytes(double x, double y, double w, double h)
{
    const double values[4] = {x, y, w, h};
    const auto* bytes = reinterpret_cast<const uint8_t*>(values);
    return std::vector<uint8_t>(bytes, bytes + sizeof values);
}

TEST_F(CocoaObjects, ClassMethodsAnswerByTheirTypeEncoding)
{
    // An "i" result arrives as an Integer variant, with no conversion needed.
    HeldObject number = Shared("OXDeclareTest", "getInt", Args{});
    EXPECT_EQ(TypeOf(number.get()), kVarTypeInteger);
    EXPECT_EQ(VariantToInt32(number.get()), 110);

    // An object result stays a Ptr to the NSString; it is not turned into a String variant.
    HeldObject text = Shared("OXDeclareTest", "getStr", Args{});
    EXPECT_EQ(TypeOf(text.get()), kVarTypePtr);
    EXPECT_EQ(NSStringText(text.get()), "The test string I'm returning");

    HeldObject rect = Shared("OXDeclareTest", "getRect", Args{});
    EXPECT_EQ(ClassName(rect.get()), "MemoryBlock") << "a structure result is a copy of its bytes";
    EXPECT_EQ(BlockBytes(rect.get()), RectBytes(10, 20, 110, 220));

    HeldObject made = Shared("OXDeclareTest", "test", Args{});
    ASSERT_EQ(TypeOf(made.get()), kVarTypePtr);
    EXPECT_STREQ(static_cast<objc::Object*>(PtrOf(made.get()))->className(), "OXDeclareTest");
    // Take covers every line since the fixture was built, so the exact match also shows that
    // getInt, getStr and getRect logged nothing.
    EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OXDeclareTest test was called", "OXDeclareTest init"}));
}

TEST_F(CocoaObjects, ArgumentsReachTheMethodAtTheTypesItTakes)
{
    const std::vector<uint8_t> rect = RectBytes(1, 2, 3, 4);
    struct Case {
        const char* selector;
        // A function rather than ready values, because Args consumes the references it is given
        // and the values should exist only for the call that uses them.
        std::function<std::vector<RuntimeObject*>()> args;
        std::vector<std::string> lines;
    };
    // The log lines show each value after conversion: Long(7) and Real(2.0) reach int parameters
    // as 7 and 2, and Int(2) reaches a float parameter as 2.000000.
    const std::vector<Case> cases = {
        {"testWithInt:andInt:", [] { return Values{Int(3), Int(-4)}; }, {"OXDeclareTest testWithInt:3  andInt:-4"}},
        {"testWithInt:andInt:", [] { return Values{Long(7), Real(2.0)}; }, {"OXDeclareTest testWithInt:7  andInt:2"}},
        {"testWithFloat:andFloat:", [] { return Values{Real(1.5), Int(2)}; },
         {"OXDeclareTest testWithInt:1.500000  andFloat:2.000000"}},
        {"testWithString:", [] { return Values{Text("h\xC3\xA9llo")}; },
         {"OXDeclareTest testWithString:h\xC3\xA9llo  was called"}},
        {"testWithFloat:withString:", [] { return Values{Real(0.25), Text("x")}; },
         {"OXDeclareTest testWithFoat:0.250000  withString:x", "OXDeclareTest setFloat:0.250000",
          "OXDeclareTest setString:x"}},
        {"testWithRect:", [&] { return Values{Structure(rect.data(), rect.size())}; },
         {"OXDeclareTest testWithRect:x=1.000000 y=2.000000 w=3.000000 h=4.000000",
          "OXDeclareTest setRect: x=1.000000 y=2.000000 w=3.000000 h=4.000000"}},
        {"textWithInt:withLong:withFloat:withDouble:withBool:withVoid:withNSObj:",
         [] { return Values{Int(1), Long(2), Real(3), Real(4), Bool(true), Pointer(nullptr), Pointer(nullptr)}; },
         {"OXDeclareTest big method"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        HeldObject result = Shared("OXDeclareTest", c.selector, Args(c.args()));
        std::vector<std::string> lines = log_.Take();
        // Some of these methods create an object and log its init; the expected lists leave that
        // line out, so it is removed before comparing.
        std::erase(lines, "OXDeclareTest init");
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(TypeOf(result.get()), kVarTypePtr);
        // This method answers a nil object, which still comes back as a Ptr variant, one that
        // holds null.
        if (c.lines[0] == "OXDeclareTest big method") {
            EXPECT_EQ(PtrOf(result.get()), nullptr);
        }
    }
}

TEST_F(CocoaObjects, ResultsConvertByTheirTypeEncoding)
{
    // BOOL ("c") is a byte of memory, unsigned char ("C") a Boolean, bool ("B") a byte again.
    HeldObject boolByte = Shared("OXCallCounter", "boolAnswer:", Args{Int(5)});
    // boolAnswer: reduces 5 to 1, so the block holds the single byte 1.
    EXPECT_EQ(ClassName(boolByte.get()), "MemoryBlock");
    EXPECT_EQ(BlockBytes(boolByte.get()), std::vector<uint8_t>{1});
    HeldObject yes = Shared("OXCallCounter", "byteAnswer:", Args{Int(1)});
    EXPECT_EQ(TypeOf(yes.get()), kVarTypeBoolean);
    EXPECT_TRUE(VariantToBoolean(yes.get()));
    HeldObject no = Shared("OXCallCounter", "byteAnswer:", Args{Int(0)});
    EXPECT_EQ(TypeOf(no.get()), kVarTypeBoolean);
    EXPECT_FALSE(VariantToBoolean(no.get()));
    HeldObject plain = Shared("OXCallCounter", "plainBool", Args{});
    EXPECT_EQ(BlockBytes(plain.get()), std::vector<uint8_t>{1});

    // Floating-point results are truncated to an Integer; a "d" is read as a double.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both widths go through the same values. Truncation is toward zero, so -2.9 gives -2 and not
    // -3; 1e12 does not fit an Integer and stops at INT32_MAX, and a NaN gives INT32_MIN.
    for (const char* selector : {"floatAnswer:", "doubleAnswer:"}) {
        SCOPED_TRACE(selector);
        for (auto [value, expected] : std::vector<std::pair<double, int32_t>>{
                 {2.9, 2}, {-2.9, -2}, {0.5, 0}, {1e12, INT32_MAX}, {nan, INT32_MIN}}) {
            HeldObject result = Shared("OXCallCounter", selector, Args{Real(value)});
            EXPECT_EQ(TypeOf(result.get()), kVarTypeInteger);
            EXPECT_EQ(VariantToInt32(result.get()), expected) << value;
        }
    }

    HeldObject pointer = Shared("OXCallCounter", "pointerAnswer", Args{});
    EXPECT_EQ(TypeOf(pointer.get()), kVarTypePtr);
    EXPECT_NE(PtrOf(pointer.get()), nullptr);
    // An int* is encoded "^i", so the result is the pointer's own bytes in a block, not a Ptr and
    // not the int it points at.
    HeldObject typedPointer = Shared("OXCallCounter", "intPointerAnswer", Args{});
    EXPECT_EQ(ClassName(typedPointer.get()), "MemoryBlock") << "only \"^v\" is a Ptr";
    EXPECT_EQ(BlockBytes(typedPointer.get()).size(), sizeof(void*));
    // The two bytes of a short in little-endian order: 7 is stored as 7, 0.
    HeldObject shortResult = Shared("OXCallCounter", "shortOf:", Args{Int(7)});
    EXPECT_EQ(BlockBytes(shortResult.get()), (std::vector<uint8_t>{7, 0}));
    // The value needs more than 32 bits: cut to an int, (1 << 40) + 3 would be 3 and the doubled
    // answer 6, without the high bit.
    HeldObject wide = Shared("OXCallCounter", "twice64:", Args{Long((int64_t(1) << 40) + 3)});
    const std::vector<uint8_t> wideBytes = BlockBytes(wide.get());
    // Must hold before the memcpy, which reads eight bytes whatever the size of the vector.
    ASSERT_EQ(wideBytes.size(), 8u);
    int64_t twice = 0;
    std::memcpy(&twice, wideBytes.data(), 8);
    EXPECT_EQ(twice, (int64_t(1) << 41) + 6) << "an Int64 travels at its full width";

    // A selector result and no result both answer nil, and neither is an error: a report would
    // fail the test in TearDown.
    EXPECT_EQ(Shared("OXCallCounter", "selectorAnswer", Args{}).get(), nullptr);
    EXPECT_EQ(Shared("OXCallCounter", "nothing", Args{}).get(), nullptr);
    // The Integer 10 is converted to the double the method takes. Only the size grows, from 3 by 4
    // to 13 by 14; the origin stays 1, 2.
    HeldObject grown = Shared("OXCallCounter", "grow:by:",
                              Args{Structure(RectBytes(1, 2, 3, 4).data(), 32), Int(10)});
    EXPECT_EQ(BlockBytes(grown.get()), RectBytes(1, 2, 13, 14));
}

TEST_F(CocoaObjects, TextPointersAndObjectsTakeTheirPositions)
{
    // "*" gets the UTF-8 bytes, "@" an NSString, "^v" the classic four-byte forms.
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "lengthOf:", Args{Text("h\xC3\xA9llo")}).get()), 6);
    HeldObject same = Shared("OXCallCounter", "same:", Args{Text("abc")});
    EXPECT_EQ(NSStringText(same.get()), "abc");
    int local = 0;
    EXPECT_EQ(PtrOf(Shared("OXCallCounter", "samePointer:", Args{Pointer(&local)}).get()), &local);
    EXPECT_EQ(PtrOf(Shared("OXCallCounter", "same:", Args{Pointer(same.get())}).get()), same.get())
        << "a Ptr passes as the object it points at";
    // lowWord: takes a "^v", and its answer shows the 32 bits each kind of value leaves there. The
    // Double 1.0 goes in as a float, whose bits are 0x3F800000, and the Int64 -2 reads back as -2
    // from its low half.
    for (auto [value, low] : std::vector<std::pair<RuntimeObject*, int32_t>>{
             {Int(7), 7}, {Real(1.0), 0x3F800000}, {Bool(true), 1}, {Long(-2), -2}}) {
        EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "lowWord:", Args{value}).get()), low);
    }
    // A Boolean is accepted where an int is taken and counts as 1, hence 1 + 2.
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "addInt:to:", Args{Bool(true), Int(2)}).get()), 3);
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "boolArg:", Args{Int(5)}).get()), 1) << "a bool holds 0 or 1";
    // The low byte of 256 is zero, so cutting the value to a byte would give 0; the answer 1 shows
    // that the whole value is compared with zero.
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "boolArg:", Args{Int(256)}).get()), 1);
    // A nil Ptr is accepted in a class position and arrives as a null class, for which the method
    // answers 0.
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "classArg:", Args{Pointer(nullptr)}).get()), 0);
}

TEST_F(CocoaObjects, AConstructorKeepsAnObjectAnswerAsItsHandle)
{
    CocoaObject* object = NewCocoaObject();
    // The method answers an autoreleased object, and the constructor retains it for the handle,
    // which makes the count of 2 checked below.
    Construct(object, "OXDeclareTest", "test", Args{});
    ASSERT_NE(HandleOf(object), nullptr);
    EXPECT_STREQ(HandleOf(object)->className(), "OXDeclareTest");
    EXPECT_EQ(HandleOf(object)->retainCount(), 2u) << "the pool's reference and the handle's";
    EXPECT_TRUE(log_.Contains("Return Type @"));
    EXPECT_EQ(Entry<GetHandleFn>("CocoaObjectGetHandle")(object), object->handle);

    // Later calls go to the object kept in the handle, so the 42 set here is still there when
    // getInt is sent.
    Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("setInt:"), Args{Int(42)});
    EXPECT_EQ(VariantToInt32(Invoke(object, "getInt", Args{}).get()), 42);
    Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("runSomething"), Args{});
    EXPECT_TRUE(log_.Contains("OXDeclareTest setInt:42"));
    EXPECT_TRUE(log_.Contains("OXDeclareTest getInt:42"));
    EXPECT_TRUE(log_.Contains("OXDeclareTest runSomething"));

    // A non-object answer leaves the handle as it was; it is only logged.
    objc::Object* handle = HandleOf(object);
    // Drops the lines so far, so that the next Take shows only what the second construction logs.
    log_.Take();
    Construct(object, "OXDeclareTest", "getInt", Args{});
    EXPECT_EQ(HandleOf(object), handle);
    EXPECT_EQ(log_.Take(), std::vector<std::string>{"Return Type i"});

    // Called directly, the destructor releases the handle and sets it to nil, leaving the pool's
    // reference. The finalizer calls the same entry point again when the object is released below,
    // and then finds a nil handle.
    Entry<DestructorFn>("CocoaObjectDestructor")(object);
    EXPECT_EQ(object->handle, nullptr);
    EXPECT_EQ(handle->retainCount(), 1u);
    RuntimeUnlockObject(&object->header);
}

TEST_F(CocoaObjects, AHandleIsRetainedWhileTheObjectHoldsIt)
{
    // Adopt takes over the reference the string was created with, so the count starts at 1 and a 2
    // below can only be the handle's.
    objc::Ref<objc::String> text = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("held"));
    CocoaObject* object = NewCocoaObject();
    // A null handle is allowed and leaves the object without one; the second construction then
    // sets the string.
    Entry<WithHandleFn>("CocoaObjectConstructorWithHandle")(object, nullptr);
    EXPECT_EQ(object->handle, nullptr);
    Entry<WithHandleFn>("CocoaObjectConstructorWithHandle")(object, text.get());
    EXPECT_EQ(text->retainCount(), 2u);
    // length answers an unsigned long: its bytes, not an Integer.
    HeldObject length = Invoke(object, "length", Args{});
    // The text "held" has four characters, and an unsigned long takes eight bytes, lowest first.
    EXPECT_EQ(BlockBytes(length.get()), (std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 0}));
    RuntimeUnlockObject(&object->header);  // the finalizer gives the handle back
    EXPECT_EQ(text->retainCount(), 1u);
}

TEST_F(CocoaObjects, InstanceValuesRoundTrip)
{
    CocoaObject* object = NewCocoaObject();
    Construct(object, "OXDeclareTest", "test", Args{});
    // The property keeps the fraction, but the float result is cut to an Integer on the way back,
    // toward zero for both signs.
    for (auto [value, expected] : std::vector<std::pair<double, int32_t>>{{2.9, 2}, {-2.9, -2}}) {
        Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("setFloat:"), Args{Real(value)});
        EXPECT_EQ(VariantToInt32(Invoke(object, "getFloat", Args{}).get()), expected);
    }
    Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("setString:"), Args{Text("gr\xC3\xBC\xC3\x9F")});
    EXPECT_EQ(NSStringText(Invoke(object, "getString", Args{}).get()), "gr\xC3\xBC\xC3\x9F");
    const std::vector<uint8_t> rect = RectBytes(5, 6, 7, 8);
    Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("setRect:"),
                                                              Args{Structure(rect.data(), rect.size())});
    EXPECT_EQ(BlockBytes(Invoke(object, "getRect", Args{}).get()), rect);
    // The value is 1099511627776 + 5; the logged digits show that all 64 bits reached the setter.
    Entry<InvokeNoResultFn>("CocoaObjectInvokeNoReturnValue")(object, Str("setLong:"),
                                                              Args{Long((int64_t(1) << 40) + 5)});
    EXPECT_TRUE(log_.Contains("OXDeclareTest setLong:1099511627781"));
    RuntimeUnlockObject(&object->header);
}

// Each value is wrapped in a CocoaParameter and passed to a method that takes a pointer. The
// method works on a slot filled from the value, and after the call the parameter holds what the
// slot contains.
TEST_F(CocoaObjects, ValuesByReferenceComeBackIntoTheirParameters)
{
    const std::vector<uint8_t> rect = RectBytes(1, 2, 3, 4);
    struct Case {
        const char* cls;
        const char* selector;
        std::function<RuntimeObject*()> value;
        std::function<void(RuntimeObject*)> check;
    };
    // Builds a check for an expected Integer. The type is tested as well as the number, since
    // conversion would hide a value that came back as another kind.
    auto integer = [](int32_t expected) {
        return [expected](RuntimeObject* v) {
            EXPECT_EQ(TypeOf(v), kVarTypeInteger);
            EXPECT_EQ(VariantToInt32(v), expected);
        };
    };
    auto real = [](double expected) {
        return [expected](RuntimeObject* v) {
            EXPECT_EQ(TypeOf(v), kVarTypeDouble);
            EXPECT_DOUBLE_EQ(VariantToDouble(v), expected);
        };
    };
    int local = 0;
    // The type that comes back follows the slot, not the value put in: Int(5) sent to halfRef:
    // returns as the Double 2.5. A short slot returns as an Integer, and a String sent as an
    // object reference returns as a Ptr.
    const std::vector<Case> cases = {
        {"OXCallCounter", "bumpWord:", [] { return Int(41); }, integer(42)},
        {"OXCallCounter", "shortRef:", [] { return Int(10); }, integer(9)},
        {"OXCallCounter", "twice64Ref:", [] { return Long(int64_t(1) << 40); },
         [](RuntimeObject* v) {
             EXPECT_EQ(TypeOf(v), kVarTypeLong);
             EXPECT_EQ(VariantToInt64(v), int64_t(1) << 41);
         }},
        {"OXCallCounter", "halfRef:", [] { return Real(5.0); }, real(2.5)},
        {"OXCallCounter", "halfRef:", [] { return Int(5); }, real(2.5)},
        {"OXCallCounter", "thirdRef:", [] { return Real(3.0); }, real(1.0)},
        {"OXCallCounter", "flipRef:", [] { return Bool(true); },
         [](RuntimeObject* v) {
             EXPECT_EQ(TypeOf(v), kVarTypeBoolean);
             EXPECT_FALSE(VariantToBoolean(v));
         }},
        {"OXCallCounter", "growRect:", [&] { return Structure(rect.data(), rect.size()); },
         [](RuntimeObject* v) {
             EXPECT_EQ(ClassName(v), "MemoryBlock");
             EXPECT_EQ(BlockBytes(v), RectBytes(1, 2, 4, 6));
         }},
        {"OXCallCounter", "keepPointerRef:", [&] { return Pointer(&local); },
         [&](RuntimeObject* v) { EXPECT_EQ(PtrOf(v), &local); }},
        {"OXCallCounter", "keepObjectRef:", [] { return Text("old"); },
         [](RuntimeObject* v) {
             EXPECT_EQ(TypeOf(v), kVarTypePtr) << "the parameter now holds the NSString's address";
             EXPECT_EQ(NSStringText(v), "old");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        // This reference keeps the parameter alive after the call, when the argument array has let
        // go of its own; the value is read from it before the release at the end of the loop.
        CocoaParameter* param = NewParameter(c.value());
        const int calls = CounterCalls();
        Shared(c.cls, c.selector, Args{ObjectToVariant(&param->header)});
        // The method ran exactly once, so the changed value is not the result of a repeated call.
        EXPECT_EQ(CounterCalls(), calls + 1);
        c.check(param->value);
        RuntimeUnlockObject(&param->header);
    }

    // The test class's own by-reference methods.
    CocoaObject* object = NewCocoaObject();
    Construct(object, "OXDeclareTest", "test", Args{});
    CocoaParameter* number = NewParameter(Int(5));
    // An instance method gets the same treatment as a class method: 5 is doubled in the slot and
    // 10 comes back.
    Invoke(object, "modifyIntRef:", Args{ObjectToVariant(&number->header)});
    EXPECT_EQ(TypeOf(number->value), kVarTypeInteger);
    EXPECT_EQ(VariantToInt32(number->value), 10);
    CocoaParameter* text = NewParameter(Text("old"));
    // Here the method replaces the object in the slot, so the parameter ends up pointing at a
    // different NSString from the one made of "old".
    Invoke(object, "modifyRef:", Args{ObjectToVariant(&text->header)});
    EXPECT_EQ(TypeOf(text->value), kVarTypePtr);
    EXPECT_EQ(NSStringText(text->value), "The new string value");
    for (CocoaParameter* p : {number, text}) RuntimeUnlockObject(&p->header);
    RuntimeUnlockObject(&object->header);
}

TEST_F(CocoaObjects, ACallThatCannotBeMadeSendsNothingAndSaysWhy)
{
    // Constructed without a handle, it plays two parts: an argument that has no Objective-C form,
    // and at the end a receiver with nothing to send to.
    CocoaObject* languageObject = NewCocoaObject();
    // Sixteen bytes, half of the 32 a rectangle needs.
    const std::vector<uint8_t> shortRect(16, 0);
    // Gives a variant as the only owner of a new parameter: the variant takes its own reference,
    // so the local one can go, and the parameter disappears with the argument array.
    auto parameter = [this](RuntimeObject* value) {
        CocoaParameter* param = NewParameter(value);
        RuntimeObject* variant = ObjectToVariant(&param->header);
        RuntimeUnlockObject(&param->header);
        return variant;
    };
    struct Case {
        const char* cls;
        const char* selector;
        std::function<Values()> args;
        std::string report;
    };
    // The rows run from lookup to conversion: no class, no class method, a wrong count, then
    // values that do not fit. runSomething is refused although instances answer it, because only
    // class methods are considered here. Arguments are numbered from 0 in the messages.
    const std::vector<Case> cases = {
        {"NoSuchClass", "test", [] { return Values{}; }, "There is no Objective-C class named \"NoSuchClass\"."},
        {"OXDeclareTest", "noSuchSelector", [] { return Values{}; },
         "class OXDeclareTest does not respond to the selector \"noSuchSelector\"."},
        {"OXDeclareTest", "runSomething", [] { return Values{}; },
         "class OXDeclareTest does not respond to the selector \"runSomething\"."},
        {"OXCallCounter", "", [] { return Values{}; }, "class OXCallCounter does not respond to the selector \"\"."},
        {"OXCallCounter", "addInt:to:", [] { return Values{Int(1)}; }, "\"addInt:to:\" takes 2 arguments; 1 were given."},
        {"OXCallCounter", "addInt:to:", [] { return Values{Int(1), Int(2), Int(3)}; },
         "\"addInt:to:\" takes 2 arguments; 3 were given."},
        {"OXCallCounter", "addInt:to:", [] { return Values{Text("1"), Int(2)}; },
         "Argument 0 of \"addInt:to:\" (String) cannot be passed as \"i\": its value cannot be passed as that type."},
        {"OXCallCounter", "addInt:to:", [] { return Values{Int(1), Pointer(nullptr)}; },
         "Argument 1 of \"addInt:to:\" (Ptr) cannot be passed as \"i\": its value cannot be passed as that type."},
        {"OXCallCounter", "same:", [] { return Values{Int(1)}; },
         "Argument 0 of \"same:\" (Integer) cannot be passed as \"@\": its value cannot be passed as that type."},
        {"OXCallCounter", "same:", [&] { return Values{ObjectToVariant(&languageObject->header)}; },
         "Argument 0 of \"same:\" (Object) cannot be passed as \"@\": its value cannot be passed as that type."},
        {"OXCallCounter", "classArg:", [] { return Values{Text("NSString")}; },
         "Argument 0 of \"classArg:\" (String) cannot be passed as \"#\": its value cannot be passed as that type."},
        {"OXCallCounter", "lengthOf:", [] { return Values{Real(1)}; },
         "Argument 0 of \"lengthOf:\" (Double) cannot be passed as \"*\": its value cannot be passed as that type."},
        {"OXCallCounter", "half:", [] { return Values{Bool(true)}; },
         "Argument 0 of \"half:\" (Boolean) cannot be passed as \"d\": its value cannot be passed as that type."},
        {"OXCallCounter", "grow:by:", [&] { return Values{Structure(shortRect.data(), shortRect.size()), Real(1)}; },
         "Argument 0 of \"grow:by:\" (Structure) cannot be passed as \"{CGRect={CGPoint=dd}{CGSize=dd}}\": "
         "a structure of 16 bytes where the method takes 32."},
        {"OXCallCounter", "twice64Ref:", [&] { return Values{parameter(Text("x"))}; },
         "Argument 0 of \"twice64Ref:\" (Object) cannot be passed as \"^q\": a by-reference value: its value cannot "
         "fill the slot."},
        {"OXCallCounter", "keepObjectRef:", [&] { return Values{parameter(Int(1))}; },
         "Argument 0 of \"keepObjectRef:\" (Object) cannot be passed as \"^@\": a by-reference value: its value "
         "cannot fill the slot."},
        {"OXCallCounter", "growRect:", [&] { return Values{parameter(Structure(shortRect.data(), 16))}; },
         "Argument 0 of \"growRect:\" (Object) cannot be passed as \"^{CGRect={CGPoint=dd}{CGSize=dd}}\": a "
         "by-reference value: its structure of 16 bytes does not fill the slot of 32."},
        {"OXCallCounter", "twice64:", [&] { return Values{parameter(Long(1))}; },
         "Argument 0 of \"twice64:\" (Object) cannot be passed as \"q\": its value cannot be passed as that type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        const int calls = CounterCalls();
        EXPECT_EQ(Shared(c.cls, c.selector, Args(c.args())).get(), nullptr);
        EXPECT_EQ(CounterCalls(), calls) << "nothing is sent";
        // The whole list is compared, so a refused call makes one report and no more. Taking it
        // also empties the list for the next row and for TearDown.
        EXPECT_EQ(Reports(), std::vector<std::string>{c.report});
    }
    // OXDeclareTest does not raise the call counter, but its methods log; the empty log shows that
    // the rows naming that class sent nothing either.
    EXPECT_TRUE(log_.Take().empty());

    // Kinds of value no position takes: the classic report, nothing sent.
    for (RuntimeObject* value : {SingleToVariant(1.5f), CurrencyToVariant(10000), ColorToVariant(0xFF0000),
                                 static_cast<RuntimeObject*>(nullptr)}) {
        const int calls = CounterCalls();
        // Standard output is captured because this refusal prints a line besides making its
        // report. Each capture has to be ended before the next one begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Shared("OXCallCounter", "addInt:to:", Args{value, Int(1)}).get(), nullptr);
        // Finding the text at position 0 means the output starts with it; the rest depends on the
        // kind of value and is not compared.
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Data type ", 0), 0u);
        EXPECT_EQ(CounterCalls(), calls);
        EXPECT_EQ(Reports(), std::vector<std::string>{"Data type not supported for param"});
        testing::internal::CaptureStdout();
        // The same refusal applies to a value inside a CocoaParameter, where the slot cannot be
        // filled.
        EXPECT_EQ(Shared("OXCallCounter", "bumpWord:", Args{parameter(ColorToVariant(1))}).get(), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Data type 16 not supported for param");
        EXPECT_EQ(Reports(), std::vector<std::string>{"Data type not supported for param"});
    }

    // A CocoaObject without an object.
    EXPECT_EQ(Invoke(languageObject, "length", Args{}).get(), nullptr);
    // The receiver is checked before the selector is sent, and the message names the selector that
    // had nowhere to go.
    EXPECT_EQ(Reports(), std::vector<std::string>{"The CocoaObject has no Objective-C object to send \"length\" to."});
    RuntimeUnlockObject(&languageObject->header);
}

// A name sent again is not looked up again: each call must still reach the
// selector its own bytes spell, whatever name came before it.
TEST_F(CocoaObjects, EachCallReachesTheSelectorItsOwnNameSpells)
{
    // The explicit length of 11 keeps the final zero byte as part of the name: the visible text is
    // 10 characters long.
    const std::string zero("addInt:to:\0", 11);
    // The right name alternates with near misses: one zero byte longer, one colon shorter, and one
    // letter in another case. A lookup that remembered the last name but compared it as a C
    // string, by prefix or without case would send one of these.
    const std::vector<std::pair<std::string, bool>> names = {
        {"addInt:to:", true}, {"addInt:to:", true}, {zero, false},       {"addInt:to:", true},
        {"addInt:to", false}, {"addInt:to:", true}, {"addInt:tO:", false}, {"addInt:to:", true},
    };
    for (const auto& [name, sent] : names) {
        SCOPED_TRACE(name);
        const int calls = CounterCalls();
        // Called without the Shared helper, which takes a const char* and would cut the name at
        // its zero byte.
        HeldObject answer = HeldObject::Adopt(Entry<SharedInvokeFn>("CocoaObjectSharedInvoke")(
            Str(""), Str("OXCallCounter"), Str(name), Args{Int(20), Int(22)}));
        // The counter moves by one for the exact name and not at all for the others, so a near
        // miss cannot pass by giving the wrong answer.
        EXPECT_EQ(CounterCalls(), calls + (sent ? 1 : 0));
        if (sent) {
            EXPECT_EQ(VariantToInt32(answer.get()), 42);
            EXPECT_TRUE(Reports().empty());
        } else {
            EXPECT_EQ(answer.get(), nullptr);
            EXPECT_EQ(Reports().size(), 1u);
        }
    }
}

// Class methods put in place by the tests themselves.
int32_t PlusOne(objc::Class*, objc::SEL, int32_t value) { return value + 1; }
// An implementation receives the class and the selector ahead of its own arguments. The functions
// give clearly different answers to one input, so a test can tell which of them ran: 4 gives 5
// from PlusOne and 40 from this one.
int32_t TimesTen(objc::Class*, objc::SEL, int32_t value) { return value * 10; }
double Halved(objc::Class*, objc::SEL, double value) { return value / 2; }
float Negated(objc::Class*, objc::SEL, float value) { return -value; }
platform::appkit::Size Square(objc::Class*, objc::SEL, double side) { return {side, side}; }
// Note has no result to check, so it leaves its argument here.
int32_t Noted = 0;
void Note(objc::Class*, objc::SEL, int32_t value) { Noted = value; }

// The cast drops the signature, and nothing here compares it with the encoding given to
// AddClassMethod; the two must be kept in step by hand, or the arguments are passed wrongly.
template <class F>
objc::IMP Imp(F* function)
{
    return reinterpret_cast<objc::IMP>(function);
}

// A class of its own for each use, so that a repeated run starts afresh.
objc::Class* FreshClass(const std::string& stem, objc::Class* superclass = nullptr)
{
    static int serial = 0;
    return objc::RegisterClass(stem + std::to_string(++serial), superclass);
}

// The 16 bytes of a size as two doubles, width first.
std::vector<uint8_t> SizeBytes(double w, double h)
{
    const double values[2] = {w, h};
    const auto* bytes = reinterpret_cast<const uint8_t*>(values);
    return std::vector<uint8_t>(bytes, bytes + sizeof values);
}

// What compiled code sees of a method must follow the class as it is at each
// call: a method replaced by one of another signature, or swapped with
// another, after the first call.
TEST_F(CocoaObjects, EachCallTakesTheMethodAsItIsThen)
{
    objc::Class* cls = FreshClass("OXChanging");
    const std::string name = cls->Name();
    const objc::SEL value = objc::SelectorFromString("value:");
    const objc::SEL other = objc::SelectorFromString("other:");
    // In the encoding, the first letter is the result, "#" the class, ":" the selector, and the
    // rest are the arguments: "i#:i" takes and returns an int.
    ASSERT_TRUE(cls->AddClassMethod(value, "i#:i", Imp(PlusOne)));
    ASSERT_TRUE(cls->AddClassMethod(other, "i#:i", Imp(TimesTen)));
    EXPECT_EQ(VariantToInt32(Shared(name.c_str(), "value:", Args{Int(4)}).get()), 5);
    EXPECT_EQ(VariantToInt32(Shared(name.c_str(), "other:", Args{Int(4)}).get()), 40);

    // Swapped implementations.
    ASSERT_TRUE(cls->AddClassMethod(value, "i#:i", Imp(TimesTen)));
    ASSERT_TRUE(cls->AddClassMethod(other, "i#:i", Imp(PlusOne)));
    EXPECT_EQ(VariantToInt32(Shared(name.c_str(), "value:", Args{Int(4)}).get()), 40);
    EXPECT_EQ(VariantToInt32(Shared(name.c_str(), "other:", Args{Int(4)}).get()), 5);

    // Other signatures under the same selector: a double, a float, a
    // structure and no result, each converted by its own type.
    ASSERT_TRUE(cls->AddClassMethod(value, "d#:d", Imp(Halved)));
    HeldObject halved = Shared(name.c_str(), "value:", Args{Real(9)});
    EXPECT_EQ(TypeOf(halved.get()), kVarTypeInteger);
    EXPECT_EQ(VariantToInt32(halved.get()), 4);
    ASSERT_TRUE(cls->AddClassMethod(value, "f#:f", Imp(Negated)));
    EXPECT_EQ(VariantToInt32(Shared(name.c_str(), "value:", Args{Int(7)}).get()), -7);
    // The result is now a structure of two doubles, which has to be returned as 16 bytes in a
    // MemoryBlock although the selector is the same.
    ASSERT_TRUE(cls->AddClassMethod(value, "{CGSize=dd}#:d", Imp(Square)));
    EXPECT_EQ(BlockBytes(Shared(name.c_str(), "value:", Args{Real(1.5)}).get()), SizeBytes(1.5, 1.5));
    ASSERT_TRUE(cls->AddClassMethod(value, "v#:i", Imp(Note)));
    // With no result the answer is nil, so the only sign that the method ran is the argument it
    // left in Noted.
    EXPECT_EQ(Shared(name.c_str(), "value:", Args{Int(12)}).get(), nullptr);
    EXPECT_EQ(Noted, 12);
    // And a value the new signature does not take is refused.
    ASSERT_TRUE(cls->AddClassMethod(value, "d#:d", Imp(Halved)));
    // The earlier "i" signatures did not take text either, but the double one is in force again
    // here, and it is checked before the call. Taking the report keeps TearDown from failing the
    // test.
    EXPECT_EQ(Shared(name.c_str(), "value:", Args{Text("9")}).get(), nullptr);
    EXPECT_EQ(Reports().size(), 1u);
}

// A subclass that gains its own method after a call reached the
// superclass's; and one selector of two signatures on two classes, sent in
// turn.
TEST_F(CocoaObjects, EachCallFindsTheMethodOfItsOwnClass)
{
    // The derived class has no method of its own at first, so its call climbs to the base: 1 + 1
    // is 2.
    objc::Class* base = FreshClass("OXBase");
    objc::Class* derived = FreshClass("OXDerived", base);
    const objc::SEL value = objc::SelectorFromString("value:");
    ASSERT_TRUE(base->AddClassMethod(value, "i#:i", Imp(PlusOne)));
    EXPECT_EQ(VariantToInt32(Shared(derived->Name().c_str(), "value:", Args{Int(1)}).get()), 2);
    ASSERT_TRUE(derived->AddClassMethod(value, "i#:i", Imp(TimesTen)));
    // The method added to the subclass now wins, 1 * 10, while the base class keeps its own and
    // still answers 2 on the next line.
    EXPECT_EQ(VariantToInt32(Shared(derived->Name().c_str(), "value:", Args{Int(1)}).get()), 10);
    EXPECT_EQ(VariantToInt32(Shared(base->Name().c_str(), "value:", Args{Int(1)}).get()), 2);

    objc::Class* reals = FreshClass("OXReals");
    ASSERT_TRUE(reals->AddClassMethod(value, "d#:d", Imp(Halved)));
    // Repeated so that each class is also met right after the other one. The same selector must
    // switch between an int and a double signature: 5 + 1 is 6, 5 / 2 is cut to 2, and the Integer
    // 9 is converted first and gives 4.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(VariantToInt32(Shared(base->Name().c_str(), "value:", Args{Int(5)}).get()), 6);
        EXPECT_EQ(VariantToInt32(Shared(reals->Name().c_str(), "value:", Args{Real(5)}).get()), 2);
        EXPECT_EQ(VariantToInt32(Shared(reals->Name().c_str(), "value:", Args{Int(9)}).get()), 4);
    }
    EXPECT_TRUE(Reports().empty());
}

// A language exception raised by the method travels out of the call to the
// caller's handler, whichever way the call was made.
TEST_F(CocoaObjects, AnExceptionTheMethodRaisesReachesTheCaller)
{
    // The arguments are made by functions because each belongs to the one call that consumes it.
    for (auto [selector, argument] : std::vector<std::pair<const char*, std::function<RuntimeObject*()>>>{
             {"raiseWith:", [] { return Int(1); }},
             {"raiseWithRect:", [] { return Structure(RectBytes(1, 2, 3, 4).data(), 32); }}}) {
        SCOPED_TRACE(selector);
        const int calls = CounterCalls();
        EXPECT_EQ(RaisedBy([&] { Shared("OXCallCounter", selector, Args{argument()}); }), "NilObjectException");
        // The count shows that the method was entered, so the exception came from inside it and
        // not from a check made before the call.
        EXPECT_EQ(CounterCalls(), calls + 1);
    }
    EXPECT_EQ(VariantToInt32(Shared("OXCallCounter", "addInt:to:", Args{Int(1), Int(2)}).get()), 3)
        << "calls go on as before";
}

TEST_F(CocoaObjects, ABadArgumentArrayRaisesBeforeAnythingIsSent)
{
    const int calls = CounterCalls();
    // "nothing" takes no arguments, yet an array must still be given: nil raises an exception
    // instead of counting as empty.
    EXPECT_EQ(RaisedBy([&] { Shared("OXCallCounter", "nothing", nullptr); }), "NilObjectException");
    // An empty array of Int32, with an upper bound of -1. The element type alone is enough to
    // raise, even with no element to convert.
    RuntimeArray* numbers = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, -1));
    EXPECT_EQ(RaisedBy([&] { Shared("OXCallCounter", "nothing", numbers); }), "TypeMismatchException");
    RuntimeUnlockArray(numbers);
    EXPECT_EQ(CounterCalls(), calls);
    // A nil receiver raises too, unlike a CocoaObject that merely has no handle, which is refused
    // with a report.
    EXPECT_EQ(RaisedBy([&] { Entry<InvokeFn>("CocoaObjectInvoke")(nullptr, Str("x"), Args{}); }), "NilObjectException");
}

TEST_F(CocoaObjects, FrameworksLoadOrTheCallStops)
{
    // A framework may be given by bare name, with its suffix, or by full path; in each form the
    // call goes on and is counted once.
    for (const char* framework : {"AppKit", "Foundation", "Cocoa.framework", "/System/Library/Frameworks/Carbon.framework",
                                  "CoreFoundation", "ApplicationServices"}) {
        SCOPED_TRACE(framework);
        const int calls = CounterCalls();
        Shared("OXCallCounter", "nothing", Args{}, framework);
        EXPECT_EQ(CounterCalls(), calls + 1);
    }
    const int calls = CounterCalls();
    EXPECT_EQ(Shared("OXCallCounter", "counter", Args{}, "NoSuchFramework").get(), nullptr);
    // Each of the three entry points that take a framework name is tried with one that cannot be
    // loaded. Their targets exist and would raise the counter, so an unchanged count shows that
    // the call stopped before sending.
    Entry<SharedNoResultFn>("CocoaObjectSharedInvokeNoReturnValue")(Str("NoSuchFramework"), Str("OXCallCounter"),
                                                                    Str("nothing"), Args{});
    CocoaObject* object = NewCocoaObject();
    Construct(object, "OXCallCounter", "counter", Args{}, "NoSuchFramework");
    EXPECT_EQ(object->handle, nullptr);
    EXPECT_EQ(CounterCalls(), calls);
    // One report from each of the three calls, all with the same text.
    EXPECT_EQ(Reports(), std::vector<std::string>(3, "Unable to load framework"));
    RuntimeUnlockObject(&object->header);
}

TEST_F(CocoaObjects, WithoutACocoaParameterClassAnObjectPassesAsItsAddress)
{
    RuntimeDestroyClass(cocoaParameterClass_);
    // Set to null so that TearDown does not destroy the class a second time.
    cocoaParameterClass_ = nullptr;
    CocoaObject* object = NewCocoaObject();
    // Without the class the argument cannot be recognised as a by-reference parameter, so a
    // pointer position gets the object's own address. lowWord: answers only its low 32 bits, so
    // the expected address is cut in the same way.
    HeldObject low = Shared("OXCallCounter", "lowWord:", Args{ObjectToVariant(&object->header)});
    EXPECT_EQ(uint32_t(VariantToInt32(low.get())), uint32_t(reinterpret_cast<uintptr_t>(object)));
    const std::vector<std::string> reports = Reports();
    // Must hold before reports[0] is read. The missing class is reported, but unlike the refusals
    // above the call is still made.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("The object we're looking for is: CocoaParameter"), std::string::npos);
    RuntimeUnlockObject(&object->header);
}

} // namespace
