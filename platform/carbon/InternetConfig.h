// Internet Config: the system's helper applications for URLs. Opening a URL
// runs the desktop's opener ("xdg-open", found on PATH) with the URL as its
// one argument, never through a shell, and only for the schemes a web link
// may name; the opener's failure is reported.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::carbon {

using ICInstance = struct ICInstanceRecord*;
using OSStatus = int32_t;

constexpr OSStatus kICNoErr = 0;
constexpr OSStatus kICParamErr = -50;          // no instance, or a URL that is empty or of a refused scheme
constexpr OSStatus kICHelperNotFoundErr = -43; // the opener could not be started
constexpr OSStatus kICLaunchFailedErr = -1;    // the opener reported a failure

// Starts an instance for the application of that creator signature.
OSStatus ICStart(ICInstance* instance, uint32_t creator);
// Stops it; a nil instance is ignored.
OSStatus ICStop(ICInstance instance);

// Opens the URL in the bytes between selectionStart and selectionEnd (the
// hint names a default scheme and is not used). Returns when the opener
// has finished.
OSStatus ICLaunchURL(ICInstance instance, std::string_view hint, const char* data, long length,
                     long* selectionStart, long* selectionEnd);

// The schemes opened: http, https, ftp and mailto (in any letter case).
bool ICSchemeIsOpened(std::string_view url);

} // namespace platform::carbon
