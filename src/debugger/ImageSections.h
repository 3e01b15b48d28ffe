// Where the application's code and zero-initialised global data are: from
// the program headers of the main executable as loaded (dl_iterate_phdr
// lists it first). The code section is its executable load segment; the
// global data start where its writable load segment's file contents end
// (the .bss part). A part that is not found stays zero.
#pragma once

#include <cstdint>

struct ImageSections {
    uintptr_t codeBase = 0;
    int64_t codeLength = 0;
    uintptr_t globalData = 0;
};

ImageSections LocateApplicationSections();
