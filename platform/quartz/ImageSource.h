// Image sources and destinations by type identifier ("CGImageSource",
// "CGImageDestination"): files and bytes in memory decoded into images,
// images encoded into bytes. The codecs are well-kept libraries (libpng,
// libjpeg-turbo, giflib, libtiff) and our own BMP; each bounds what it
// reads, caps every side to 32767 pixels and the pixel count to the
// budget below, and gives nil for a bad or oversized file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/quartz/Image.h"

namespace platform::quartz {

// One decoded image: the pixels (ARGB32 when the file has alpha, XRGB32
// otherwise) and the bits per pixel the file stores.
struct DecodedImage {
    ImageRef image;
    int bitsPerPixel = 0;
    explicit operator bool() const { return image != nullptr; }
};

// The largest side a decoder accepts (the 16-bit rectangles of the pictures).
constexpr int kMaxImageSide = 32767;

// The most pixels one decoded image may have; a setting (the default
// allows a 16384 × 16384 image, 1 GiB of pixels).
int64_t ImagePixelBudget();
void SetImagePixelBudget(int64_t pixels);
// Whether an image of the size may be decoded under the caps.
bool ImageSizeAllowed(int64_t width, int64_t height);

// The type identifiers.
inline constexpr const char* kTypePNG = "public.png";
inline constexpr const char* kTypeJPEG = "public.jpeg";
inline constexpr const char* kTypeGIF = "com.compuserve.gif";
inline constexpr const char* kTypeTIFF = "public.tiff";
inline constexpr const char* kTypeBMP = "com.microsoft.bmp";
inline constexpr const char* kTypePICT = "com.apple.pict";

class ImageSource {
public:
    // The type identifier that the bytes' signature names; "" for none.
    static std::string TypeOfData(const void* bytes, size_t size);
    // Image index of the bytes, decoded by their signature; nil when the
    // bytes are no image we read (PICT is read by the picture layer).
    static DecodedImage Decode(const void* bytes, size_t size, size_t index = 0);
    // How many images the bytes hold (pages of a TIFF, frames of a GIF).
    static size_t ImageCount(const void* bytes, size_t size);
    // Image index of a file.
    static DecodedImage LoadFile(const std::string& path, size_t index = 0);
    // The identifiers we decode.
    static const std::vector<std::string>& ImportTypes();
};

class ImageDestination {
public:
    // Encodes the image as the type; false for a type we do not write.
    // Masked-out and transparent pixels keep their alpha where the format
    // has one (PNG, TIFF, GIF's transparent index) and are laid over white
    // where it has none.
    static bool Encode(const Image& image, const std::string& typeIdentifier, std::vector<uint8_t>* out);
    // The identifiers we encode (PICT is encoded by the picture layer).
    static const std::vector<std::string>& ExportTypes();
    static bool CanEncode(const std::string& typeIdentifier);
};

// Reads a whole file, refusing one larger than the cap; false when unreadable.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out, size_t cap);

} // namespace platform::quartz
