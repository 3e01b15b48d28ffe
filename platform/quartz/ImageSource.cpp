/*
 * Recognises image bytes by their leading signature and hands them to the matching codec, and
 * picks an encoder by type identifier in the other direction. Loading a file reads it whole into
 * memory and then takes the same path as bytes from a caller. The one piece of changeable shared
 * state is the pixel budget, an atomic that ImageSizeAllowed consults, so a new budget counts from
 * the next check on.
 */
#include "platform/quartz/ImageSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <strings.h>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz {

namespace {

std::atomic<int64_t> gPixelBudget{int64_t(16384) * 16384};

// Files larger than this are not read whole (the largest image under the
// caps fits well within it even uncompressed).
constexpr size_t kMaxFileBytes = size_t(1) << 31;

// The length is passed in because the TIFF signatures contain a zero byte, at which strlen would
// stop. The size test comes first so that memcmp stays within short input.
bool StartsWith(const uint8_t* bytes, size_t size, const char* signature, size_t length)
{
    return size >= length && std::memcmp(bytes, signature, length) == 0;
}

} // namespace

int64_t ImagePixelBudget() { return gPixelBudget.load(std::memory_order_relaxed); }
// The floor of 1 keeps a zero or negative setting from refusing even a 1 × 1 image.
void SetImagePixelBudget(int64_t pixels) { gPixelBudget.store(std::max<int64_t>(1, pixels), std::memory_order_relaxed); }

bool ImageSizeAllowed(int64_t width, int64_t height)
{
    // The sides are tested before the product, so the multiplication cannot overflow. Under the
    // default budget of 268435456, 32767 × 8192 passes and 32767 × 32767 does not.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= ImagePixelBudget();
}

std::string ImageSource::TypeOfData(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes) return "";
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return kTypePNG;
    if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return kTypeJPEG;
    if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) return kTypeGIF;
    if (StartsWith(bytes, size, "II*\0", 4) || StartsWith(bytes, size, "MM\0*", 4)) return kTypeTIFF;
    // Two bytes are weak evidence: any data starting with these letters is typed as BMP, and
    // DecodeBMP has to reject what is no bitmap.
    if (StartsWith(bytes, size, "BM", 2)) return kTypeBMP;
    return "";
}

DecodedImage ImageSource::Decode(const void* data, size_t size, size_t index)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string type = TypeOfData(bytes, size);
    if (type == kTypeGIF) return codecs::DecodeGIF(bytes, size, index);
    if (type == kTypeTIFF) return codecs::DecodeTIFF(bytes, size, index);
    // The remaining formats hold a single image, so any index but 0 gives an empty result.
    if (index != 0) return {};
    if (type == kTypePNG) return codecs::DecodePNG(bytes, size);
    if (type == kTypeJPEG) return codecs::DecodeJPEG(bytes, size);
    if (type == kTypeBMP) return codecs::DecodeBMP(bytes, size);
    return {};
}

size_t ImageSource::ImageCount(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::string type = TypeOfData(bytes, size);
    if (type == kTypeGIF) return codecs::CountGIF(bytes, size);
    if (type == kTypeTIFF) return codecs::CountTIFF(bytes, size);
    // Judged by the signature alone: a damaged PNG still counts as one image although decoding it
    // may fail.
    return type.empty() ? 0 : 1;
}

DecodedImage ImageSource::LoadFile(const std::string& path, size_t index)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes, kMaxFileBytes)) return {};
    return Decode(bytes.data(), bytes.size(), index);
}

const std::vector<std::string>& ImageSource::ImportTypes()
{
    static const std::vector<std::string> types{kTypeBMP, kTypePNG, kTypeJPEG, kTypeGIF, kTypeTIFF};
    return types;
}

bool ImageDestination::Encode(const Image& image, const std::string& type, std::vector<uint8_t>* out)
{
    // Cleared before the type is looked at, so an unknown type leaves an empty buffer and no stale
    // bytes.
    out->clear();
    const char* t = type.c_str();
    if (strcasecmp(t, kTypePNG) == 0) return codecs::EncodePNG(image, out);
    if (strcasecmp(t, kTypeJPEG) == 0) return codecs::EncodeJPEG(image, 90, out);
    if (strcasecmp(t, kTypeGIF) == 0) return codecs::EncodeGIF(image, out);
    if (strcasecmp(t, kTypeTIFF) == 0) return codecs::EncodeTIFF(image, out);
    if (strcasecmp(t, kTypeBMP) == 0) return codecs::EncodeBMP(image, out);
    return false;
}

const std::vector<std::string>& ImageDestination::ExportTypes()
{
    static const std::vector<std::string> types{kTypeBMP, kTypePNG, kTypeJPEG, kTypeGIF, kTypeTIFF};
    return types;
}

bool ImageDestination::CanEncode(const std::string& type)
{
    // Reads the same list that ExportTypes returns, so a new format must be added both there and
    // in Encode, or the two disagree.
    for (const std::string& known : ExportTypes())
        if (strcasecmp(known.c_str(), type.c_str()) == 0) return true;
    return false;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out, size_t cap)
{
    out->clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    // The size is compared with the cap before anything is allocated, and only regular files are
    // accepted, since st_size does not give the length of a pipe or device.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= cap;
    if (ok) {
        out->resize(size_t(info.st_size));
        size_t done = 0;
        while (done < out->size()) {
            ssize_t n = ::read(fd, out->data() + done, out->size() - done);
            // A signal can interrupt the read before any byte arrives; that is no end of file, so
            // the read is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        // A file that became shorter after fstat ends the loop early; trimming drops the zero
        // bytes that resize had put in the unread tail.
        out->resize(done);
    }
    ::close(fd);
    return ok;
}

} // namespace platform::quartz
