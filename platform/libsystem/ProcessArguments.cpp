#include "platform/libsystem/ProcessArguments.h"

namespace platform::libsystem {
namespace {

char* sEmptyVector[] = {nullptr};
int sArgc = 0;
char** sArgv = sEmptyVector;

// The C library calls the functions of .init_array with the program's
// arguments, before any static constructor of the program runs.
void CaptureArguments(int argc, char** argv, char**)
{
    if (!argv) return;
    sArgc = argc;
    sArgv = argv;
}

__attribute__((section(".init_array"), used)) void (*const kCaptureArguments)(int, char**, char**) =
    &CaptureArguments;

} // namespace

int* NSGetArgc() { return &sArgc; }

char*** NSGetArgv() { return &sArgv; }

} // namespace platform::libsystem
