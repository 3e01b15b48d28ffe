#include "core/entrypoints/AppleEventEntryPoints.h"

#include <ombrix/globals.h>

#include "core/entrypoints/NeighbourServices.h"
#include "text/TextEncoding.h"

uint32_t FourCharCodeOf(const string& text)
{
    if (text.Length() == 0) return 0x3F3F3F3F; // '????'
    const string roman = ConvertEncoding(text, kEncodingMacRoman);
    uint32_t code = 0;
    for (long i = 0; i < 4; ++i)
        code = (code << 8) | (i < roman.Length() ? static_cast<unsigned char>(roman[i]) : 0u);
    return code;
}

extern "C" OMBRIX_API RuntimeObject* getAppleEventTarget(stringStorage*, stringStorage*) { return nullptr; }

extern "C" OMBRIX_API RuntimeObject* newAppleEventTarget(stringStorage*, stringStorage*, stringStorage*,
                                                         stringStorage*)
{
    return nullptr;
}

extern "C" OMBRIX_API RuntimeObject* newAppleEventObject(stringStorage* eventClass, stringStorage* eventID,
                                                         stringStorage* signature)
{
    auto newAppleEvent = GetNeighbourServices().newAppleEvent;
    if (!newAppleEvent) return nullptr;
    const string target(signature);
    return newAppleEvent(FourCharCodeOf(string(eventClass)), FourCharCodeOf(string(eventID)),
                         target.Length() ? FourCharCodeOf(target) : 0);
}
