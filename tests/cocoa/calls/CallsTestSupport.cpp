/*
 * Supplies the calls-by-name tests with values to send, a target that counts its calls, and ways
 * to look at what came back. A test wraps variants in Args, sends them through a named entry point
 * to OXCallCounter, whose methods raise sCalls before answering, and decodes the result with
 * helpers such as BlockBytes. CocoaCalls::SetUp must run before a CocoaObject or CocoaParameter is
 * made, because it registers their classes; TearDown destroys these and fails the test on reports
 * left untaken. The call count and the log lines are process-wide statics.
 */
#include "CallsTestSupport.h"

#include "cocoa/CompiledClassesOnce.h"

#include <ombrix/arrays.h>
#include <ombrix/memoryblock.h>

#include "cocoa/calls/CocoaParameterClass.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Geometry.h"
#include "platform/objc/Log.h"
#include "platform/objc/Registration.h"
#include "tests/values/CompiledClasses.h"
#include "text/String.h"

namespace calls_test {
namespace {

// One list for the process, reached by the log sink and by the LogLines methods alike, so two
// LogLines alive at once would share and clear the same lines.
std::vector<std::string>& Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void KeepLine(std::string_view line) { Lines().emplace_back(line); }

void InstallValueClassesOnce() { cocoa_test::InstallCompiledClassesOnce(); }

// Runs on from test to test and is not set back, so a test compares the values before and after a
// call instead of expecting an absolute number.
int sCalls = 0;

// The test class "OXCallCounter": methods of the signatures the library's
// own test class lacks, each counting its call.
class CallCounter final : public platform::objc::Object {
    OX_OBJC_CLASS(CallCounter, platform::objc::Object)
public:
    static CallCounter* counter()
    {
        // The new object's reference goes to the autorelease pool; a caller that wants to keep the
        // object past the pool has to retain it. The cast restores the type that autorelease gives
        // up.
        ++sCalls;
        return static_cast<CallCounter*>((new CallCounter)->autorelease());
    }
    // The comma operator counts the call first and then yields the answer, so the methods stay
    // one-liners with a plain return type.
    static int addInt(int a, int b) { return ++sCalls, a + b; }
    static long long twice64(long long value) { return ++sCalls, value * 2; }
    static double half(double value) { return ++sCalls, value / 2; }
    static double doubleAnswer(double value) { return ++sCalls, value; }
    static float floatAnswer(float value) { return ++sCalls, value; }
    static unsigned char byteAnswer(int value) { return ++sCalls, (unsigned char)value; }
    // Reduced to 0 or 1 before it is returned: an argument of 5 answers 1.
    static platform::objc::BOOL boolAnswer(int value) { return ++sCalls, platform::objc::BOOL(value != 0); }
    static bool plainBool() { return ++sCalls, true; }
    // The address of the counter serves as a pointer that is not null and stays valid for the
    // whole process.
    static void* pointerAnswer() { return ++sCalls, &sCalls; }
    static int* intPointerAnswer() { return ++sCalls, &sCalls; }
    static platform::objc::SEL selectorAnswer() { return ++sCalls, platform::objc::SelectorFromString("counter"); }
    static short shortOf(short value) { return ++sCalls, value; }
    static unsigned long long unsignedOf(unsigned long long value) { return ++sCalls, value; }
    // Counts bytes, not characters: "héllo" in UTF-8 gives 6. A null pointer gives -1, which keeps
    // it apart from empty text, which gives 0.
    static int lengthOf(const char* text) { return ++sCalls, text ? int(std::strlen(text)) : -1; }
    static int textBytes(const char* text) { return ++sCalls, text ? (unsigned char)text[1] : -1; }
    static platform::objc::Object* same(platform::objc::Object* object) { return ++sCalls, object; }
    static void* samePointer(void* pointer) { return ++sCalls, pointer; }
    static platform::objc::SEL sameSelector(platform::objc::SEL selector) { return ++sCalls, selector; }
    // Shows what was put into a pointer-sized argument by answering its low 32 bits; the upper
    // half is dropped.
    static int lowWord(void* pointer) { return ++sCalls, int(uint32_t(reinterpret_cast<uintptr_t>(pointer))); }
    // The by-reference methods change the slot in place, so a test can tell a value copied back
    // after the call from one that was left alone: a slot of 1 << 40 becomes 1 << 41.
    static void twice64Ref(long long* value) { ++sCalls, *value *= 2; }
    static void halfRef(double* value) { ++sCalls, *value /= 2; }
    static void thirdRef(float* value) { ++sCalls, *value /= 3; }
    static void shortRef(short* value) { ++sCalls, *value = short(*value - 1); }
    static void flipRef(platform::objc::BOOL* value) { ++sCalls, *value = !*value; }
    // The parameter is an untyped pointer, yet four bytes are read and written, so the caller's
    // slot must hold at least an int32_t.
    static void bumpWord(void* word) { ++sCalls, ++*static_cast<int32_t*>(word); }
    static void growRect(platform::appkit::Rect* rect) { ++sCalls, rect->size.width += 1, rect->size.height += 2; }
    // Leaves the slot untouched, so what the parameter holds afterwards is exactly what the call
    // put there.
    static void keepPointerRef(void** pointer) { ++sCalls, (void)pointer; }
    static void keepObjectRef(platform::objc::Object** object) { ++sCalls, (void)object; }
    static platform::appkit::Rect grow(platform::appkit::Rect rect, double by)
    {
        ++sCalls;
        return {{rect.origin.x, rect.origin.y}, {rect.size.width + by, rect.size.height + by}};
    }
    static void nothing() { ++sCalls; }
    static int classArg(platform::objc::Class* cls) { return ++sCalls, cls ? 1 : 0; }
    static int boolArg(bool value) { return ++sCalls, int(static_cast<unsigned char>(value)); }
    // Raise NilObjectException from inside the call, one with its arguments
    // in registers and one with a structure that goes through libffi.
    static int raiseWith(int value)
    {
        // Counted before the raise, so a test can tell a method that was entered and raised from a
        // call that was not sent.
        ++sCalls;
        RaiseNilObjectException();
        return value;
    }
    static double raiseWithRect(platform::appkit::Rect rect)
    {
        ++sCalls;
        RaiseNilObjectException();
        return rect.size.width;
    }
};

OX_OBJC_DEFINE_CLASS(CallCounter, "OXCallCounter");
// The colons in each selector match the number of parameters of its function: "addInt:to:" has
// two, "plainBool" none. The argument count a call must supply follows from this.
OX_OBJC_CLASS_METHOD(CallCounter, "counter", &CallCounter::counter);
OX_OBJC_CLASS_METHOD(CallCounter, "raiseWith:", &CallCounter::raiseWith);
OX_OBJC_CLASS_METHOD(CallCounter, "raiseWithRect:", &CallCounter::raiseWithRect);
OX_OBJC_CLASS_METHOD(CallCounter, "addInt:to:", &CallCounter::addInt);
OX_OBJC_CLASS_METHOD(CallCounter, "twice64:", &CallCounter::twice64);
OX_OBJC_CLASS_METHOD(CallCounter, "half:", &CallCounter::half);
OX_OBJC_CLASS_METHOD(CallCounter, "doubleAnswer:", &CallCounter::doubleAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "floatAnswer:", &CallCounter::floatAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "byteAnswer:", &CallCounter::byteAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "boolAnswer:", &CallCounter::boolAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "plainBool", &CallCounter::plainBool);
OX_OBJC_CLASS_METHOD(CallCounter, "pointerAnswer", &CallCounter::pointerAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "intPointerAnswer", &CallCounter::intPointerAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "selectorAnswer", &CallCounter::selectorAnswer);
OX_OBJC_CLASS_METHOD(CallCounter, "shortOf:", &CallCounter::shortOf);
OX_OBJC_CLASS_METHOD(CallCounter, "unsignedOf:", &CallCounter::unsignedOf);
OX_OBJC_CLASS_METHOD(CallCounter, "lengthOf:", &CallCounter::lengthOf);
OX_OBJC_CLASS_METHOD(CallCounter, "textBytes:", &CallCounter::textBytes);
OX_OBJC_CLASS_METHOD(CallCounter, "same:", &CallCounter::same);
OX_OBJC_CLASS_METHOD(CallCounter, "samePointer:", &CallCounter::samePointer);
OX_OBJC_CLASS_METHOD(CallCounter, "sameSelector:", &CallCounter::sameSelector);
OX_OBJC_CLASS_METHOD(CallCounter, "lowWord:", &CallCounter::lowWord);
OX_OBJC_CLASS_METHOD(CallCounter, "twice64Ref:", &CallCounter::twice64Ref);
OX_OBJC_CLASS_METHOD(CallCounter, "halfRef:", &CallCounter::halfRef);
OX_OBJC_CLASS_METHOD(CallCounter, "thirdRef:", &CallCounter::thirdRef);
OX_OBJC_CLASS_METHOD(CallCounter, "shortRef:", &CallCounter::shortRef);
OX_OBJC_CLASS_METHOD(CallCounter, "flipRef:", &CallCounter::flipRef);
OX_OBJC_CLASS_METHOD(CallCounter, "bumpWord:", &CallCounter::bumpWord);
OX_OBJC_CLASS_METHOD(CallCounter, "growRect:", &CallCounter::growRect);
OX_OBJC_CLASS_METHOD(CallCounter, "keepPointerRef:", &CallCounter::keepPointerRef);
OX_OBJC_CLASS_METHOD(CallCounter, "keepObjectRef:", &CallCounter::keepObjectRef);
OX_OBJC_CLASS_METHOD(CallCounter, "grow:by:", &CallCounter::grow);
OX_OBJC_CLASS_METHOD(CallCounter, "nothing", &CallCounter::nothing);
OX_OBJC_CLASS_METHOD(CallCounter, "classArg:", &CallCounter::classArg);
OX_OBJC_CLASS_METHOD(CallCounter, "boolArg:", &CallCounter::boolArg);

} // namespace

int CounterCalls() { return sCalls; }

RuntimeObject* Int(int32_t value) { return Int32ToVariant(value); }
RuntimeObject* Long(int64_t value) { return Int64ToVariant(value); }
RuntimeObject* Real(double value) { return DoubleToVariant(value); }
RuntimeObject* Bool(bool value) { return BooleanToVariant(value); }
RuntimeObject* Pointer(const void* value) { return PtrToVariant(const_cast<void*>(value)); }

RuntimeObject* Text(const std::string& utf8)
{
    // The length is passed along with the bytes, so a zero byte inside the text does not end it.
    const string text = string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8);
    return StringToVariant(text.Storage());
}

RuntimeObject* Structure(const void* bytes, size_t length) { return PluginStructureToVariant(bytes, int32_t(length)); }

// The array is created by its upper bound, not its size: three values give 2, and an empty list
// gives -1, which is an empty array.
Args::Args(const std::vector<RuntimeObject*>& values)
    : mArray(reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayObject, int32_t(values.size()) - 1)))
{
    int32_t i = 0;
    for (RuntimeObject* value : values) {
        RuntimeDirectWriteObjectArray(mArray, i++, value);
        // The array keeps its own reference to the element, so the one the caller handed over is
        // given up here; a test must not release a value after passing it to Args.
        RuntimeUnlockObject(value);
    }
}

Args::~Args() { RuntimeUnlockArray(mArray); }

// The storage is taken out of the temporary string with its reference, which the destructor gives
// back. A Str written as an argument lives to the end of the full call expression.
Str::Str(const std::string& utf8) : mStorage(string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8).ExtractStringStorage()) {}

Str::~Str() { RuntimeUnlockString(mStorage); }

int32_t TypeOf(RuntimeObject* variant) { return VarType(variant); }

std::string ClassName(RuntimeObject* object)
{
    // Nil, an object without a class and a class without a name all give "", so a wrong result
    // shows as a failed comparison and not as a crash.
    return object && object->classPtr && object->classPtr->name ? StringToCString(object->classPtr->name) : "";
}

void* PtrOf(RuntimeObject* variant) { return VariantToPtr(variant); }

std::vector<uint8_t> BlockBytes(RuntimeObject* memoryBlock)
{
    // Nothing here checks the class, so the caller must know that the object is a MemoryBlock. The
    // bytes are copied and may be used after the block is released; nil or a block without data
    // gives an empty vector.
    auto* block = reinterpret_cast<MemoryBlockObject*>(memoryBlock);
    if (!block || !block->mData) return {};
    const auto* bytes = static_cast<const uint8_t*>(block->mData);
    return std::vector<uint8_t>(bytes, bytes + block->mSize);
}

std::string NSStringText(RuntimeObject* ptrVariant)
{
    auto* object = static_cast<platform::objc::Object*>(VariantToPtr(ptrVariant));
    // The kind is checked before the downcast. Null and objects that are not strings give a marker
    // text that a comparison can report, but a pointer that is not null must point at a live
    // object.
    if (!object || !object->isKindOfClass(platform::objc::String::StaticClass())) return "<not a string>";
    return std::string(static_cast<platform::objc::String*>(object)->Text());
}

LogLines::LogLines()
{
    // Cleared before the sink is installed, so lines left from an earlier test do not count for
    // this one.
    Lines().clear();
    platform::objc::SetLogSink(KeepLine);
}

LogLines::~LogLines() { platform::objc::SetLogSink(nullptr); }

std::vector<std::string> LogLines::Take()
{
    std::vector<std::string> taken;
    // The swap leaves the shared list empty, so each Take covers the lines since the last one.
    taken.swap(Lines());
    return taken;
}

// Matches a whole line, not a part of one, and leaves the lines in place for a later Take.
bool LogLines::Contains(const std::string& line) const
{
    for (const std::string& l : Lines())
        if (l == line) return true;
    return false;
}

void CocoaCalls::SetUp()
{
    InstallValueClassesOnce();
    cocoaObjectClass_ = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    cocoaObjectClass_->name = StringFromCString("CocoaObject");
    cocoaObjectClass_->instanceSize = sizeof(CocoaObject);
    // Releasing the last reference runs the destructor entry point, which lets go of the handle.
    // The lambda captures nothing, as it has to convert to a plain function pointer.
    cocoaObjectClass_->finalizer = [](RuntimeObject* object) {
        Entry<void (*)(CocoaObject*)>("CocoaObjectDestructor")(reinterpret_cast<CocoaObject*>(object));
    };
    cocoaParameterClass_ = valuetest::RegisterLikeCompiledCode(CocoaParameterClass());
}

void CocoaCalls::TearDown()
{
    // A test may destroy a class itself, provided it sets the member to null; otherwise the class
    // would be destroyed twice.
    for (RuntimeClass* cls : {cocoaObjectClass_, cocoaParameterClass_})
        if (cls) RuntimeDestroyClass(cls);
    // A report that the test did not take through Reports() fails it here, so tests that expect a
    // refusal must collect its message. front() is evaluated only on failure, when the list is not
    // empty.
    EXPECT_TRUE(reports_.messages.empty()) << "unexpected report: " << reports_.messages.front();
}

CocoaObject* CocoaCalls::NewCocoaObject() { return reinterpret_cast<CocoaObject*>(RuntimeNewObject(cocoaObjectClass_)); }

CocoaParameter* CocoaCalls::NewParameter(RuntimeObject* value)
{
    auto* param = reinterpret_cast<CocoaParameter*>(RuntimeNewObject(cocoaParameterClass_));
    // The parameter keeps its own reference to the value; the caller's is released on the next
    // line, so the caller must not release it again.
    Entry<void (*)(CocoaParameter*, VariantObject*)>("CocoaParameterConstructorWithValue")(param, value);
    RuntimeUnlockObject(value);
    return param;
}

std::vector<std::string> CocoaCalls::Reports()
{
    std::vector<std::string> taken;
    taken.swap(reports_.messages);
    reports_.conditions.clear();
    return taken;
}

} // namespace calls_test
