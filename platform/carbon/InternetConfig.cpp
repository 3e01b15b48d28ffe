/*
 * Cuts a URL out of the caller's text, checks it and hands it to the desktop's opener, then turns
 * the opener's wait status into an error code. The checks all come first, so refused text starts
 * no process.
 */
#include "platform/carbon/InternetConfig.h"

#include <sys/wait.h>

#include <cctype>
#include <string>

#include "platform/libsystem/Processes.h"

namespace platform::carbon {

struct ICInstanceRecord {
    uint32_t creator;
};
namespace {

constexpr std::string_view kOpenedSchemes[] = {"http", "https", "ftp", "mailto"};

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// The caller owns the new record until it passes it to ICStop, after which the pointer must not be
// used again.
OSStatus ICStart(ICInstance* instance, uint32_t creator)
{
    if (!instance) return kICParamErr;
    *instance = new ICInstanceRecord{creator};
    return kICNoErr;
}

OSStatus ICStop(ICInstance instance)
{
    delete instance;
    return kICNoErr;
}

bool ICSchemeIsOpened(std::string_view url)
{
    // A text with no colon, or with one at the very start, has no scheme: "example.org" and ":80"
    // are both refused.
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view scheme = url.substr(0, colon);
    for (std::string_view opened : kOpenedSchemes)
        if (EqualIgnoringCase(scheme, opened)) return true;
    return false;
}

OSStatus ICLaunchURL(ICInstance instance, std::string_view, const char* data, long length, long* selectionStart,
                     long* selectionEnd)
{
    if (!instance || !data || length < 0) return kICParamErr;
    long start = selectionStart ? *selectionStart : 0;
    long end = selectionEnd ? *selectionEnd : length;
    // Out-of-range selections are clamped, not refused: with length 20, -3 to 99 becomes 0 to 20.
    // A start past the end then fails the next test.
    if (start < 0) start = 0;
    if (end > length) end = length;
    if (start >= end) return kICParamErr;
    std::string url(data + start, static_cast<size_t>(end - start));
    // Bytes below a space would be read by the opener as more than one URL,
    // or as none; such a text is no URL to open.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return kICParamErr;
    if (!ICSchemeIsOpened(url)) return kICParamErr;

    const libsystem::ProcessResult run = libsystem::RunProcess({"xdg-open", {url}, true}, false);
    if (!run.Started()) return kICHelperNotFoundErr;
    const int status = run.status;
    // Exit code 127 is the convention for a command that was not found, so it is told apart from
    // an opener that ran and failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return kICHelperNotFoundErr;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kICNoErr : kICLaunchFailedErr;
}

} // namespace platform::carbon
