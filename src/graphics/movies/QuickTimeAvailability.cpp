// Whether QuickTime is there, as the sound, picture and movie code ask it:
// installed (the 'qtim' Gestalt answer), loaded (the movie toolbox entered,
// once per process), of a version, and with a graphics exporter for PICT.
#include <ombrix/movies.h>

#include "platform/carbon/Components.h"
#include "platform/carbon/Gestalt.h"
#include "platform/quicktime/Movie.h"

namespace carbon = platform::carbon;

namespace {

constexpr int32_t kVersion25 = 0x02500000;
constexpr int32_t kLastBefore30 = 0x02FFFFFF;

bool QuickTimeVersion(int32_t& version) { return carbon::Gestalt(carbon::FourCharCode("qtim"), &version) == 0; }

} // namespace

extern "C" {

OMBRIX_API bool IsQuicktimeInstalled(unsigned char, long* version)
{
    int32_t answer = 0;
    if (!QuickTimeVersion(answer)) return false;
    if (version) *version = answer;
    return true;
}

OMBRIX_API bool IsQuicktimeLoaded(void)
{
    // Entering the movie toolbox is starting the movie stand-in; the first
    // success is kept, so it happens once.
    static bool sLoaded = false;
    if (!sLoaded && IsQuicktimeInstalled(0, nullptr)) sLoaded = platform::quicktime::QuickTimePresent();
    return sLoaded;
}

OMBRIX_API bool IsQT25Installed(void)
{
    int32_t version = 0;
    return QuickTimeVersion(version) && version >= kVersion25 && IsQuicktimeLoaded();
}

OMBRIX_API bool IsQT30Installed(void)
{
    int32_t version = 0;
    return QuickTimeVersion(version) && version > kLastBefore30 && IsQuicktimeLoaded();
}

OMBRIX_API bool IsQuicktimeExportersAvailable(void)
{
    // A yes is kept; a no is asked again, since an exporter may be registered later.
    static bool sAvailable = false;
    if (sAvailable) return true;
    carbon::ComponentInstance exporter =
        carbon::OpenDefaultComponent(carbon::FourCharCode("grex"), carbon::FourCharCode("PICT"));
    if (!exporter) return false;
    carbon::CloseComponent(exporter);
    sAvailable = true;
    return true;
}

} // extern "C"
