// The keychain file reader on arbitrary bytes: it refuses or accepts without
// reading out of bounds, and what it accepts writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/keychain/KeychainStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platform::keychain;
    std::optional<KeychainFile> file = ParseKeychainFile(data, size);
    if (!file) return 0;
    const std::vector<uint8_t> written = SerializeKeychainFile(*file);
    // Attributes are kept by tag, so only a file written in tag order comes
    // back byte for byte; it must parse again in any case, to the same file.
    std::optional<KeychainFile> again = ParseKeychainFile(written.data(), written.size());
    if (!again || SerializeKeychainFile(*again) != written) std::abort();
    return 0;
}
