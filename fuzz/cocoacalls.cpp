// Calls by name with arbitrary argument arrays against methods of many
// signatures. A method runs only when the array has its argument count,
// and it reads and writes each argument at the full width of its type
// (by-reference slots too), so a slot smaller than its encoding, or a call
// with a wrong count, stops the run.
#include <ombrix/cocoa.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cocoa/calls/CocoaParameterClass.h"
#include "fuzz/FuzzSupport.h"
#include "platform/appkit/Geometry.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Registration.h"
#include "tests/values/CompiledClasses.h"
#include "text/String.h"

namespace {

namespace objc = platform::objc;
using platform::appkit::Rect;
using fuzz_support::Check;

fuzz_support::QuietAssert gAsserts;
RuntimeClass* gParameterClass = nullptr;
RuntimeClass* gPlainClass = nullptr;

// Where Ptr arguments point: a buffer every pointer-taking method may use.
alignas(16) unsigned char gScratch[64];

int gCalls = 0;
size_t gArity = 0;  // the argument count of the method being sent

// Each method counts its call, checks that it was sent with its own
// argument count, and touches every byte its arguments hold.
volatile unsigned char gSink;
void Touch(const void* p, size_t n)
{
    const auto* bytes = static_cast<const volatile unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) gSink = bytes[i];
}
void Called(size_t arity)
{
    ++gCalls;
    Check(arity == gArity);
}

class Target final : public objc::Object {
    OX_OBJC_CLASS(Target, objc::Object)
public:
    static int ints(int a, long long b, short c, unsigned char d)
    {
        Called(4);
        return int(uint32_t(a) + uint32_t(b) + uint32_t(c) + d);
    }
    static double reals(float a, double b) { return Called(2), a + b; }
    static Rect rect(Rect r, double d) { return Called(2), Touch(&r, sizeof r), r.size.width += d, r; }
    static float text(const char* s, objc::Object* o)
    {
        Called(2);
        return (s ? float(std::strlen(s)) : 0) + float(o != nullptr);
    }
    static void* pointers(void* p, objc::SEL s, objc::Class* c) { return Called(3), (void)s, (void)c, p; }
    // A Ptr argument may be nil; every other pointer is a slot of the call's own.
    static void refs(int* i, long long* q, double* d, float* f)
    {
        Called(4);
        if (i) *i = int(uint32_t(*i) + 1);
        if (q) *q = (long long)(uint64_t(*q) + 1);
        if (d) *d += 1;
        if (f) *f += 1;
    }
    // An untyped pointer may carry a number in the classic four-byte forms: it is not read.
    static void structRef(Rect* r, void* word)
    {
        Called(2);
        if (r) r->size.height += 1;
        gSink = (unsigned char)reinterpret_cast<uintptr_t>(word);
    }
    static void objectRefs(objc::Object** o, short* s, objc::BOOL* b)
    {
        Called(3);
        if (o) Touch(o, sizeof *o);
        if (s) *s = short(*s + 1);
        if (b) *b = !*b;
    }
    static void none() { Called(0); }
    static unsigned long long wide(unsigned long long v) { return Called(1), v; }
};

OX_OBJC_DEFINE_CLASS(Target, "FuzzTarget");
OX_OBJC_CLASS_METHOD(Target, "ints::::", &Target::ints);
OX_OBJC_CLASS_METHOD(Target, "reals:b:", &Target::reals);
OX_OBJC_CLASS_METHOD(Target, "rect:by:", &Target::rect);
OX_OBJC_CLASS_METHOD(Target, "text:object:", &Target::text);
OX_OBJC_CLASS_METHOD(Target, "pointers:sel:cls:", &Target::pointers);
OX_OBJC_CLASS_METHOD(Target, "refs:q:d:f:", &Target::refs);
OX_OBJC_CLASS_METHOD(Target, "structRef:word:", &Target::structRef);
OX_OBJC_CLASS_METHOD(Target, "objectRefs:s:b:", &Target::objectRefs);
OX_OBJC_CLASS_METHOD(Target, "none", &Target::none);
OX_OBJC_CLASS_METHOD(Target, "wide:", &Target::wide);

struct Selector {
    const char* name;
    size_t arity;
};
constexpr Selector kSelectors[] = {
    {"ints::::", 4}, {"reals:b:", 2}, {"rect:by:", 2}, {"text:object:", 2}, {"pointers:sel:cls:", 3},
    {"refs:q:d:f:", 4}, {"structRef:word:", 2}, {"objectRefs:s:b:", 3}, {"none", 0}, {"wide:", 1},
};

void Setup()
{
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        gParameterClass = valuetest::RegisterLikeCompiledCode(CocoaParameterClass());
        gPlainClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        gPlainClass->name = StringFromCString("FuzzPlain");
        gPlainClass->instanceSize = sizeof(RuntimeObject) + 16;
        return true;
    }();
    (void)done;
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    uint64_t Word()
    {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w |= uint64_t(Byte()) << (8 * i);
        return w;
    }
    std::string Bytes(size_t n)
    {
        std::string s;
        while (n-- && mPos < mSize) s += char(mData[mPos++]);
        return s;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// A value of a kind the input picks (one reference); a parameter holds one
// of the same kinds.
RuntimeObject* Value(Input& in, int depth)
{
    switch (in.Byte() % 13) {
    case 0: return Int32ToVariant(int32_t(in.Word()));
    case 1: return Int64ToVariant(int64_t(in.Word()));
    case 2: {
        const uint64_t bits = in.Word();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return DoubleToVariant(d);
    }
    case 3: {
        const std::string bytes = in.Bytes(in.Byte() % 24);
        const string text = string::FromBytes(bytes.data(), bytes.size(), in.Byte() & 1 ? 0x08000100 : 0);
        return StringToVariant(text.Storage());
    }
    case 4: return BooleanToVariant(in.Byte() & 1);
    case 5: return PtrToVariant(in.Byte() & 1 ? gScratch : nullptr);
    case 6: {
        const std::string bytes = in.Bytes(in.Byte() % 48);
        return PluginStructureToVariant(bytes.data(), int32_t(bytes.size()));
    }
    case 7: {
        if (depth > 0) return nullptr;
        auto* param = reinterpret_cast<CocoaParameter*>(RuntimeNewObject(gParameterClass));
        RuntimeObject* value = Value(in, depth + 1);
        CocoaParameterConstructorWithValue(param, value);
        RuntimeUnlockObject(value);
        return &param->header;
    }
    case 8: return RuntimeNewObject(gPlainClass);
    case 9: return SingleToVariant(1.5f);
    case 10: return ColorToVariant(uint32_t(in.Word()));
    case 11: return CurrencyToVariant(int64_t(in.Word()));
    default: return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    objc::AutoreleaseScope pool;
    Input in(data, size);
    const Selector& selector = kSelectors[in.Byte() % std::size(kSelectors)];
    const int32_t count = in.Byte() % 6;
    RuntimeArray* arguments =
        reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayObject, count - 1));
    for (int32_t i = 0; i < count; ++i) {
        RuntimeObject* value = Value(in, 0);
        RuntimeDirectWriteObjectArray(arguments, i, value);
        RuntimeUnlockObject(value);
    }
    gArity = selector.arity;
    const int before = gCalls;
    stringStorage* framework = StringFromCString("");
    stringStorage* cls = StringFromCString("FuzzTarget");
    stringStorage* name = StringFromCString(selector.name);
    fuzz_support::Raised([&] { RuntimeUnlockObject(CocoaObjectSharedInvoke(framework, cls, name, arguments)); });
    if (size_t(count) != selector.arity) Check(gCalls == before);
    for (stringStorage* s : {framework, cls, name}) RuntimeUnlockString(s);
    RuntimeUnlockArray(arguments);
    return 0;
}
