// TIFF files through libtiff over memory, pages counted: every image of the file, and the
// drawable the picture layer makes of it, under the caps.
#include <cstddef>
#include <cstdint>

#include "fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_image::DecodeEveryWay(data, size);
    return 0;
}
