/*
 * Makes and reads immutable URL objects whose text is checked once, at creation. The three create
 * functions all end in Make, the one place that allocates an OXCFURL, so a non-nil reference holds
 * text that passed IsLegalURL. The readers lean on that: the path reader decodes escapes without
 * checking them, and the data reader copies the text as ASCII. File paths are escaped here on the
 * way in; other text must already be escaped when it arrives.
 */
#include "platform/corefoundation/CFURL.h"

#include <cstring>
#include <string_view>

struct OXCFURL {
    mutable long retainCount = 1;
    std::string text;
};

namespace platform::corefoundation {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool IsLegalCharacter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // The test for 0 is needed because strchr also finds the terminating zero, which would make a
    // NUL byte legal.
    return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr;
}

bool IsLegalURL(const std::string& text)
{
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the percent sign is at 1, and 1 + 2
            // reaches the size of 3, so it is refused.
            if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
            i += 2;
        } else if (!IsLegalCharacter(c)) {
            return false;
        }
    }
    return true;
}

// With keepEscapes a percent sign that starts a valid escape stays, so "a%20b%" becomes
// "a%20b%25". Without it each percent sign is escaped, and "%20" becomes "%2520".
std::string Escaped(const std::string& bytes, bool keepEscapes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool escape = c == '%' ? !(keepEscapes && i + 2 < bytes.size() && IsHex(bytes[i + 1]) &&
                                         IsHex(bytes[i + 2]))
                                     : !IsLegalCharacter(c);
        if (escape) {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::optional<std::string> BytesOf(CFStringRef string, CFStringEncoding encoding)
{
    if (!string) return std::nullopt;
    const CFIndex length = CFStringGetLength(string);
    CFIndex needed = 0;
    // Measuring pass without a buffer. The loss byte of 0 stops at the first character the
    // encoding lacks, so a count below length means failure. An empty string passes, with 0 of 0
    // units.
    if (CFStringGetBytes(string, {0, length}, encoding, 0, false, nullptr, 0, &needed) != length) return std::nullopt;
    std::string bytes(size_t(needed), '\0');
    CFStringGetBytes(string, {0, length}, encoding, 0, false, reinterpret_cast<uint8_t*>(bytes.data()), needed,
                     &needed);
    return bytes;
}

CFURLRef Make(std::string text)
{
    if (!IsLegalURL(text)) return nullptr;
    auto* url = new OXCFURL;
    url->text = std::move(text);
    return url;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

} // namespace

CFURLRef CFURLCreateWithBytes(const uint8_t* bytes, CFIndex length, CFStringEncoding encoding, CFURLRef baseURL)
{
    if (baseURL || length < 0 || (!bytes && length)) return nullptr;
    // An unknown encoding gives a null string, which CFURLCreateWithString answers with nil.
    // Invalid bytes arrive as U+FFFD, whose UTF-8 bytes are not legal in a URL, so they give nil
    // too.
    CFStringRef string = CFStringCreateWithBytes(bytes, length, encoding, false);
    CFURLRef url = CFURLCreateWithString(string, nullptr);
    if (string) CFRelease(string);
    return url;
}

CFURLRef CFURLCreateWithString(CFStringRef string, CFURLRef baseURL)
{
    if (baseURL) return nullptr;
    std::optional<std::string> text = BytesOf(string, kCFStringEncodingUTF8);
    return text ? Make(std::move(*text)) : nullptr;
}

CFURLRef CFURLCreateWithFileSystemPath(const std::string& path, CFURLPathStyle style, bool isDirectory)
{
    if (style != kCFURLPOSIXPathStyle || path.empty() || path[0] != '/') return nullptr;
    std::string text = "file://" + Escaped(path, false);
    if (isDirectory && text.back() != '/') text += '/';
    return Make(std::move(text));
}

CFStringRef CFURLCreateStringByAddingPercentEscapes(CFStringRef string, CFStringEncoding encoding)
{
    std::optional<std::string> bytes = BytesOf(string, encoding);
    if (!bytes) return nullptr;
    const std::string escaped = Escaped(*bytes, true);
    return CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(escaped.data()), CFIndex(escaped.size()),
                                   kCFStringEncodingASCII, false);
}

std::optional<std::vector<uint8_t>> CFURLCreateData(CFURLRef url, CFStringEncoding, bool)
{
    // The text is all ASCII and has no blanks, so every encoding and either
    // treatment of blanks give the same bytes.
    if (!url) return std::nullopt;
    return std::vector<uint8_t>(url->text.begin(), url->text.end());
}

std::string CFURLGetText(CFURLRef url) { return url ? url->text : std::string(); }

std::optional<std::string> CFURLGetFileSystemPath(CFURLRef url)
{
    constexpr std::string_view kScheme = "file://";
    if (!url || url->text.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
    std::string path;
    const std::string& text = url->text;
    for (size_t i = kScheme.size(); i < text.size(); ++i) {
        if (text[i] == '%') {
            // Make has ensured two hex digits after the percent sign, so these reads stay in
            // range: "%4a" gives 4 * 16 + 10 = 74, the letter J.
            path += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            path += text[i];
        }
    }
    // Undoes the final slash of a directory URL; the root path "/" must keep its only character.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

CFURLRef CFRetain(CFURLRef url)
{
    if (url) ++url->retainCount;
    return url;
}

void CFRelease(CFURLRef url)
{
    if (url && --url->retainCount == 0) delete url;
}

} // namespace platform::corefoundation
