// A small program written the way compiled code uses the runtime: through the
// public entry points only. It prints each step it takes.
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdio>

namespace {

// The application's classes, registered at start-up as compiled code does.
RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t size)
{
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    return cls;
}

const char* ClassName(RuntimeObject* object) { return StringToCString(RuntimeClassOf(object)->name); }

void Finalize(RuntimeObject* object) { std::printf("  finalizer of %s runs\n", ClassName(object)); }

bool ReportUnhandled(RuntimeObject* exception)
{
    std::printf("  unhandled-exception hook: %s reached the top of the stack\n", ClassName(exception));
    return true;
}

// A library-style function: raises on a bad index and returns its neutral result.
int32_t ValueAt(int32_t index)
{
    if (index < 0 || index > 2) {
        RaiseOutOfBoundsException();
        return -1;
    }
    return index * 10;
}

} // namespace

int main()
{
    stringStorage* greeting = StringFromCString("Hello from the Ombrix runtime");
    std::printf("string: \"%s\" (%u bytes, encoding 0x%X, %d reference)\n", StringToCString(greeting),
                greeting->length, greeting->encoding, greeting->refCount);
    RuntimeLockString(greeting);
    std::printf("locked: %d references\n", greeting->refCount);
    RuntimeUnlockString(greeting);
    RuntimeUnlockString(greeting);
    std::printf("released\n");

    RuntimeClass* exception = MakeClass("RuntimeException", nullptr, sizeof(RuntimeExceptionObject));
    exception->initializer = RuntimeExceptionInitializer;
    exception->finalizer = RuntimeExceptionFinalizer;
    SetExceptionClass(exception);
    SetNilObjectExceptionClass(MakeClass("NilObjectException", exception, sizeof(RuntimeExceptionObject)));
    SetOutOfBoundsExceptionClass(MakeClass("OutOfBoundsException", exception, sizeof(RuntimeExceptionObject)));
    SetIllegalCastExceptionClass(MakeClass("IllegalCastException", exception, sizeof(RuntimeExceptionObject)));
    SetUnhandledExceptionHook(ReportUnhandled);

    RuntimeClass* shape = MakeClass("Shape", nullptr, sizeof(RuntimeObject));
    shape->finalizer = Finalize;
    RuntimeClass* circle = MakeClass("Circle", shape, sizeof(RuntimeObject) + 8);
    RuntimeObject* c = RuntimeNewObject(circle);
    std::printf("object: a %s, %d reference, %d live objects, a Shape: %s\n", ClassName(c), c->refCount,
                CountAllocatedObjects(), RuntimeObjectIsa(c, shape) ? "yes" : "no");
    RuntimeUnlockObject(c);
    std::printf("released: %d live objects\n", CountAllocatedObjects());

    std::printf("a raise with a handler:\n");
    int32_t value = 0;
    OMBRIX_TRY { value = ValueAt(5); }
    OMBRIX_CATCH(e) { std::printf("  handler caught %s (%d reference)\n", ClassName(e), e.get()->refCount); }
    std::printf("  value left as %d\n", value);

    std::printf("a raise without a handler:\n");
    value = ValueAt(7);
    std::printf("  the raise returned; ValueAt gave its neutral result %d\n", value);
    std::printf("%d live objects at the end\n", CountAllocatedObjects());
    return 0;
}
