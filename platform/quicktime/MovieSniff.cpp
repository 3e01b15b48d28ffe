/*
 * Judges movie data and URLs by their form alone, without opening anything. SniffMovie looks for
 * an AVI header first, then for a known first atom with a plausible size, and MovieFileExtension
 * builds on its answer.
 */
#include "platform/quicktime/MovieSniff.h"

#include <cctype>
#include <cstring>

namespace platform::quicktime {

namespace {

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool IsAtomType(const uint8_t* p)
{
    static const char* const kTypes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"};
    for (const char* type : kTypes)
        if (std::memcmp(p, type, 4) == 0) return true;
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative values other than EOF, which a
    // signed char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

MovieContainer SniffMovie(const uint8_t* bytes, size_t length, bool complete)
{
    if (!bytes || length < 8) return MovieContainer::Unknown;
    if (length >= 11 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "AVI", 3) == 0)
        return MovieContainer::AVI;
    if (!IsAtomType(bytes + 4)) return MovieContainer::Unknown;
    // The size counts the 8 header bytes too, so 00 00 00 14 before 'ftyp' means 20 bytes in all.
    // Sizes 2 to 7 cannot hold the header and are refused; 0 is accepted as it stands.
    const uint32_t size = BigEndian32(bytes);
    if (size == 1) {
        // A 64-bit size follows the type.
        if (length < 16) return MovieContainer::Unknown;
        const uint64_t large = uint64_t(BigEndian32(bytes + 8)) << 32 | BigEndian32(bytes + 12);
        // The header is 16 bytes long in this form, hence the larger minimum.
        if (large < 16 || (complete && large > length)) return MovieContainer::Unknown;
    } else if (size != 0 && (size < 8 || (complete && size > length))) {
        return MovieContainer::Unknown;
    }
    return MovieContainer::QuickTime;
}

const char* MovieFileExtension(const uint8_t* bytes, size_t length)
{
    return SniffMovie(bytes, length, false) == MovieContainer::AVI ? ".avi" : ".mov";
}

bool IsAcceptedMovieURL(std::string_view url)
{
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https") &&
        !EqualsIgnoringCase(scheme, "file"))
        return false;
    if (url.size() == colon + 3) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace platform::quicktime
