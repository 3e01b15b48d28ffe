// The system library's accessors of the process's argument count and
// vector, as the program's entry received them.
#pragma once

namespace platform::libsystem {

// Pointers to the count and to the vector; never null. Both are captured
// when the library is loaded (0 and an empty vector before that).
int* NSGetArgc();
char*** NSGetArgv();

} // namespace platform::libsystem
