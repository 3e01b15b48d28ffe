/*
 * Turns absolute paths into file URL objects and back, each object owning one CFURLRef that its
 * destructor releases.
 */
#include "platform/objc/URL.h"

#include <optional>
#include <string>

namespace platform::objc {

namespace cf = platform::corefoundation;

URL* URL::fileURLWithPath(String* path)
{
    if (!path) return nullptr;
    const std::string_view text = path->Text();
    // The emptiness test comes first so that text[0] exists. path() reads the result through
    // c_str(), where a zero byte would cut the path short.
    if (text.empty() || text[0] != '/' || text.find('\0') != std::string_view::npos) return nullptr;
    CFURLRef url = cf::CFURLCreateWithFileSystemPath(std::string(text), cf::kCFURLPOSIXPathStyle, false);
    if (!url) return nullptr;
    return static_cast<URL*>((new URL(url))->autorelease());
}

URL::~URL() { cf::CFRelease(url_); }

String* URL::path() const
{
    const std::optional<std::string> path = cf::CFURLGetFileSystemPath(url_);
    return path ? String::stringWithUTF8String(path->c_str()) : nullptr;
}

std::string URL::DescriptionText() const { return cf::CFURLGetText(url_); }

OX_OBJC_DEFINE_CLASS(URL, "NSURL");
OX_OBJC_CLASS_METHOD(URL, "fileURLWithPath:", &URL::fileURLWithPath);
OX_OBJC_METHOD(URL, "path", &URL::path);

} // namespace platform::objc
