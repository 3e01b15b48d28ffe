/*
 * Turns a string into Mac Roman bytes and hands them to the Internet Config instance that
 * ToolboxHelpers keeps.
 */
#include "core/entrypoints/URLs.h"

#include <ombrix/globals.h>

#include "core/entrypoints/ToolboxHelpers.h"
#include "platform/carbon/InternetConfig.h"
#include "text/TextEncoding.h"

int32_t LaunchURL(const string& url, bool)
{
    // Without Internet Config nothing can open the URL, and that is a failure.
    if (!ConnectToInternetConfig()) return platform::carbon::kICLaunchFailedErr;
    const string roman = ConvertEncoding(url, kEncodingMacRoman);
    // The range covers the whole text, counted in converted bytes, whose number can differ from
    // that of url.
    long start = 0;
    long end = roman.Length();
    return platform::carbon::ICLaunchURL(InternetConfigInstance(), "", roman.CString(), roman.Length(), &start,
                                         &end);
}

extern "C" OMBRIX_API void GlobalShowURL(stringStorage* url) { LaunchURL(string(url), true); }
