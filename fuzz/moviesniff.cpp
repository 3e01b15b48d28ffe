// Movie sniffing: the container read from a movie's first bytes and the
// URLs OpenURLMovie accepts. Reads stay inside the bytes; an accepted URL
// has a web or file scheme and no spaces or control characters.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/quicktime/MovieSniff.h"

using fuzz_support::Check;
namespace qt = platform::quicktime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const qt::MovieContainer whole = qt::SniffMovie(data, size, true);
    const qt::MovieContainer prefix = qt::SniffMovie(data, size, false);
    if (whole != qt::MovieContainer::Unknown) Check(prefix == whole);
    const char* extension = qt::MovieFileExtension(data, size);
    Check(std::strcmp(extension, prefix == qt::MovieContainer::AVI ? ".avi" : ".mov") == 0);

    const std::string_view url(reinterpret_cast<const char*>(data), size);
    if (qt::IsAcceptedMovieURL(url)) {
        const size_t colon = url.find("://");
        Check(colon == 4 || colon == 5);
        for (char c : url) Check(static_cast<unsigned char>(c) > 0x20 && c != 0x7F);
    }
    return 0;
}
