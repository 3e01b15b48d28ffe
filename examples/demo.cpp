// A small program written the way compiled code uses the runtime: through the
// public entry points only. It prints each step it takes.
#include <ombrix/strings.h>

#include <cstdio>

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
    return 0;
}
