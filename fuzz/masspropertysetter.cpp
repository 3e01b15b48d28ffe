// RuntimeMassPropertySetter on arbitrary bytes, against a class with a
// writable property of every type letter (and one of an unknown letter):
// nothing is read past the data, and every string handed to a setter lies
// within it.
#include <ombrix/controls.h>
#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "FuzzSupport.h"
#include "text/String.h"

using fuzz_support::Check;

namespace {

// Size of the current input. The entry point sets it before each call, since StringSetter gets
// only the value and has no other bound to compare its length with.
size_t gLimit = 0;

void IntSetter(RuntimeObject*, intptr_t, int32_t) {}
void DoubleSetter(RuntimeObject*, intptr_t, double) {}
void FloatSetter(RuntimeObject*, intptr_t, float) {}
// Besides checking the length, this reads each byte, so a string whose length runs past its memory
// can show up under a memory checker. The volatile sink keeps the compiler from dropping the loop.
void StringSetter(RuntimeObject*, intptr_t, stringStorage* value)
{
    const string text(value);
    Check(size_t(text.Length()) <= gLimit);
    volatile char sink = 0;
    for (long i = 0; i < text.Length(); ++i) sink = char(sink ^ text.CString()[i]);
}

// Built on the first call and reused by later inputs. Each setter's parameters must fit its type
// code, because the cast to RuntimeCode drops the signature: "d" needs a double, "f4" a float. "R"
// has a known type but a null setter, so the call also meets a property without one.
RuntimeClass* TargetClass()
{
    static RuntimeClass* cls = [] {
        struct Row {
            const char* name;
            const char* code;
            RuntimeCode setter;
        } const rows[] = {
            {"B", "b", RuntimeCode(&IntSetter)},     {"C", "c", RuntimeCode(&IntSetter)},
            {"D", "d", RuntimeCode(&DoubleSetter)},  {"F", "f4", RuntimeCode(&FloatSetter)},
            {"I", "i4", RuntimeCode(&IntSetter)},    {"S", "s", RuntimeCode(&StringSetter)},
            {"X", "x", RuntimeCode(&IntSetter)},     {"R", "i4", nullptr},
        };
        const int32_t count = int32_t(std::size(rows));
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, count, 0);
        c->name = StringFromCString("MassTarget");
        c->instanceSize = int32_t(sizeof(RuntimeObject));
        for (int32_t i = 0; i < count; ++i) {
            c->properties.entries[i].name = StringFromCString(rows[i].name);
            c->properties.entries[i].typeCode = StringFromCString(rows[i].code);
            c->properties.entries[i].setter = rows[i].setter;
        }
        return c;
    }();
    return cls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    gLimit = size;
    RuntimeObject* object = RuntimeNewObject(TargetClass());
    // The storage stays held here during the call and is unlocked only after it returns.
    stringStorage* bytes = string::FromBytes(data, size, kEncodingUTF8).ExtractStringStorage();
    RuntimeMassPropertySetter(object, bytes);
    RuntimeUnlockString(bytes);
    RuntimeUnlockObject(object);
    return 0;
}
