// A message sent by name from compiled code: CocoaObjectInvoke of a method
// taking two ints, with its arguments in an array of variants and its
// answer as a variant, against the same method called through libffi with
// a prepared call description, against libffi with the variants unboxed
// and the answer boxed as ours does, and against a direct call.
//
// The first two references do less than ours: the name lookups, the
// signature checks and the variant boxing are the call's own work, fixed by
// what compiled code hands over. The boxed row shows what the lookups and
// checks cost beyond that. Ours calls a method whose values all travel in
// registers by loading them (see platform/objc/RegisterCall.h), the
// references through libffi as a caller would.
#include <benchmark/benchmark.h>
#include <ffi.h>

#include <ombrix/cocoa.h>

#include "platform/objc/Invocation.h"
#include "platform/objc/Registration.h"
#include "tests/values/CompiledClasses.h"
#include "text/String.h"

namespace {

namespace objc = platform::objc;

class Adder final : public objc::Object {
    OX_OBJC_CLASS(Adder, objc::Object)
public:
    int add(int a, int b) { return a + b; }
};

OX_OBJC_DEFINE_CLASS(Adder, "BenchAdder");
OX_OBJC_METHOD(Adder, "add:to:", &Adder::add);

struct Setup {
    RuntimeClass* cocoaObjectClass;
    CocoaObject* object;
    RuntimeArray* arguments;
    stringStorage* selector;
    objc::Ref<Adder> adder = objc::MakeRef<Adder>();

    Setup()
    {
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        cocoaObjectClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        cocoaObjectClass->name = StringFromCString("CocoaObject");
        cocoaObjectClass->instanceSize = sizeof(CocoaObject);
        object = reinterpret_cast<CocoaObject*>(RuntimeNewObject(cocoaObjectClass));
        CocoaObjectConstructorWithHandle(object, adder.get());
        arguments = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayObject, 1));
        for (int32_t i = 0; i < 2; ++i) {
            RuntimeObject* value = Int32ToVariant(20 + i);
            RuntimeDirectWriteObjectArray(arguments, i, value);
            RuntimeUnlockObject(value);
        }
        selector = StringFromCString("add:to:");
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void BM_CocoaInvokeVsFfi_Ours(benchmark::State& state)
{
    Setup& setup = TheSetup();
    for (auto _ : state) {
        VariantObject* result = CocoaObjectInvoke(setup.object, setup.selector, setup.arguments);
        benchmark::DoNotOptimize(result);
        RuntimeUnlockObject(result);
    }
}
BENCHMARK(BM_CocoaInvokeVsFfi_Ours);

// The method's implementation through a prepared call description.
struct FfiCall {
    const objc::Method* method;
    Adder* target;
    objc::SEL selector;
    FfiCall()
        : method(Adder::StaticClass()->FindInstanceMethod(objc::SelectorFromString("add:to:"))),
          target(TheSetup().adder.get()), selector(method->selector)
    {
    }
    int Call(int a, int b)
    {
        void* self = target;
        void* values[] = {&self, &selector, &a, &b};
        ffi_arg result = 0;
        ffi_call(method->signature->CallInterface(), method->imp, &result, values);
        return int(result);
    }
};

void BM_CocoaInvokeVsFfi_Ref(benchmark::State& state)
{
    FfiCall call;
    int a = 20, b = 21;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        int result = call.Call(a, b);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CocoaInvokeVsFfi_Ref);

void BM_CocoaInvokeVsBoxedFfi_Ours(benchmark::State& state) { BM_CocoaInvokeVsFfi_Ours(state); }
BENCHMARK(BM_CocoaInvokeVsBoxedFfi_Ours);

void BM_CocoaInvokeVsBoxedFfi_Ref(benchmark::State& state)
{
    Setup& setup = TheSetup();
    FfiCall call;
    for (auto _ : state) {
        RuntimeObject* first = RuntimeDirectReadObjectArray(setup.arguments, 0);
        RuntimeObject* second = RuntimeDirectReadObjectArray(setup.arguments, 1);
        VariantObject* result = Int32ToVariant(call.Call(VariantToInt32(first), VariantToInt32(second)));
        RuntimeUnlockObject(first);
        RuntimeUnlockObject(second);
        benchmark::DoNotOptimize(result);
        RuntimeUnlockObject(result);
    }
}
BENCHMARK(BM_CocoaInvokeVsBoxedFfi_Ref);

void BM_CocoaInvokeVsDirect_Ours(benchmark::State& state) { BM_CocoaInvokeVsFfi_Ours(state); }
BENCHMARK(BM_CocoaInvokeVsDirect_Ours);

void BM_CocoaInvokeVsDirect_Ref(benchmark::State& state)
{
    Adder* adder = TheSetup().adder.get();
    int a = 20, b = 21;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        int result = adder->add(a, b);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CocoaInvokeVsDirect_Ref);

} // namespace

BENCHMARK_MAIN();
