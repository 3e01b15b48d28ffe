#include "files/PathText.h"

#include <cstring>

#include "text/String.h"

bool PathBytes(const string& path, std::string& bytes)
{
    // Unlabelled bytes are taken as they are; labelled text becomes UTF-8.
    const string utf8 = path.Encoding() == kEncodingUnknown || path.Encoding() == kEncodingASCII
                            ? path
                            : path.GetUTF8String();
    bytes.assign(utf8.CString(), size_t(utf8.Length()));
    return std::memchr(bytes.data(), 0, bytes.size()) == nullptr;
}
