// Codecs still to come.
#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

// An empty DecodedImage is also what the header promises for a bad file, so callers meet no new
// kind of answer.
DecodedImage DecodeJPEG(const uint8_t*, size_t) { return {}; }
DecodedImage DecodeGIF(const uint8_t*, size_t, size_t) { return {}; }
// Zero frames, so no index is in range.
size_t CountGIF(const uint8_t*, size_t) { return 0; }
DecodedImage DecodeTIFF(const uint8_t*, size_t, size_t) { return {}; }
size_t CountTIFF(const uint8_t*, size_t) { return 0; }
DecodedImage DecodeBMP(const uint8_t*, size_t) { return {}; }
bool EncodeJPEG(const Image&, int, std::vector<uint8_t>*) { return false; }
bool EncodeGIF(const Image&, std::vector<uint8_t>*) { return false; }
bool EncodeTIFF(const Image&, std::vector<uint8_t>*) { return false; }
bool EncodeBMP(const Image&, std::vector<uint8_t>*) { return false; }

} // namespace platform::quartz::codecs
