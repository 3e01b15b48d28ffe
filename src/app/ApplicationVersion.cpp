/*
 * Answers the App object's version properties from the application bundle's information
 * dictionary. Numbers come from CFBundleVersion, parsed once and kept until
 * ForgetApplicationVersion; texts are read afresh on each call and converted from UTF-8 to the
 * system encoding.
 */
#include "app/ApplicationVersion.h"

#include <ombrix/application.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/corefoundation/Bundle.h"
#include "text/TextEncoding.h"

namespace {

std::optional<VersionNumbers> sVersion;

} // namespace

VersionNumbers ParseVersionNumbers(std::string_view text)
{
    VersionNumbers version;
    size_t field = 0;
    int64_t value = 0;
    auto finish = [&] {
        // Fields after the fifth are counted but dropped.
        if (field < 5) version.numbers[field] = int32_t(value);
        ++field;
        value = 0;
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Digits beyond the Integer range keep the largest value.
            value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
        } else {
            // Any other character ends a field, so 1.0b2 gives 1, 0, 2.
            finish();
        }
    }
    // The last number has no separator behind it: 1.2.3 stores 1 and 2 at the dots and 3 here.
    if (!text.empty()) finish();
    return version;
}

int32_t MacNonIDEIntVer(int32_t index)
{
    if (!sVersion) {
        std::optional<std::string> text =
            platform::corefoundation::CFBundleGetValueForInfoDictionaryKey("CFBundleVersion");
        // A missing entry is kept as well, so the dictionary is not asked again.
        sVersion = text ? ParseVersionNumbers(*text) : VersionNumbers{};
    }
    return index >= 0 && index < 5 ? sVersion->numbers[index] : -1;
}

string MacNonIDEStringVer(int32_t index)
{
    const char* key = index == 0 ? "CFBundleShortVersionString" : index == 1 ? "CFBundleGetInfoString" : nullptr;
    std::optional<std::string> text;
    if (key) text = platform::corefoundation::CFBundleGetValueForInfoDictionaryKey(key);
    if (!text || text->empty()) return string();
    return ConvertEncoding(string::FromBytes(text->data(), text->size(), kEncodingUTF8), GetSystemEncoding());
}

void ForgetApplicationVersion() { sVersion.reset(); }

extern "C" OMBRIX_API int32_t AppIntegerVersionStuffGetter(RuntimeObject*, intptr_t index)
{
    return MacNonIDEIntVer(int32_t(index));
}

extern "C" OMBRIX_API stringStorage* AppStringVersionStuffGetter(RuntimeObject*, intptr_t index)
{
    return MacNonIDEStringVer(int32_t(index)).ExtractStringStorage();
}
