// What the movie stand-in tells from a movie's first bytes and from a URL
// before handing them to GStreamer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::quicktime {

enum class MovieContainer { Unknown, AVI, QuickTime };

// AVI: "RIFF", a length, then "AVI"; QuickTime / MPEG-4: a first atom of a
// known type ('ftyp', 'moov', 'mdat', 'free', 'skip', 'wide', 'pnot')
// whose size is 0, 1 or at least 8 and not beyond the bytes when they are
// all there (complete).
MovieContainer SniffMovie(const uint8_t* bytes, size_t length, bool complete);
// The extension a temporary movie file of the bytes takes: ".avi" for AVI, else ".mov".
const char* MovieFileExtension(const uint8_t* bytes, size_t length);

// Whether the URL may be opened as a movie: a scheme of http, https or
// file (any case), "://" after it, and no control characters or spaces.
bool IsAcceptedMovieURL(std::string_view url);

} // namespace platform::quicktime
