// The application's version, from its information list: the numbers of
// "CFBundleVersion" and the texts of "CFBundleShortVersionString" and
// "CFBundleGetInfoString".
#pragma once

#include <cstdint>
#include <string_view>

#include "text/String.h"

// The numbers of the first five fields of a version text split at every
// character that is not a decimal digit: major, minor, bug, stage and
// non-release revision. An empty field counts as 0; the stage is 3 (final)
// when the text has fewer than four fields.
struct VersionNumbers {
    int32_t numbers[5] = {0, 0, 0, 3, 0};
};
VersionNumbers ParseVersionNumbers(std::string_view text);

// Number index 0 to 4 of "CFBundleVersion", read once; -1 for other indexes.
int32_t MacNonIDEIntVer(int32_t index);
// 0 "CFBundleShortVersionString", 1 "CFBundleGetInfoString", else empty; in
// the system's text encoding.
string MacNonIDEStringVer(int32_t index);

// Reads "CFBundleVersion" again at the next use.
void ForgetApplicationVersion();

// The nine version properties that Application and ConsoleApplication
// share, as rows of a property table in their order: six numbers read by
// AppIntegerVersionStuffGetter, three texts by AppStringVersionStuffGetter.
#define OX_VERSION_NUMBER_ROW(label, index) \
    {.name = label, .type = &integerType, OX_GETTER(AppIntegerVersionStuffGetter), .param = index}
#define OX_VERSION_TEXT_ROW(label, index) \
    {.name = label, .type = &stringType, OX_GETTER(AppStringVersionStuffGetter), .param = index}
#define OX_APPLICATION_VERSION_ROWS                                                                   \
    OX_VERSION_NUMBER_ROW("MajorVersion", 0), OX_VERSION_NUMBER_ROW("MinorVersion", 1),              \
        OX_VERSION_NUMBER_ROW("BugVersion", 2), OX_VERSION_NUMBER_ROW("StageCode", 3),               \
        OX_VERSION_NUMBER_ROW("NonReleaseVersion", 4), OX_VERSION_NUMBER_ROW("RegionCode", 5),       \
        OX_VERSION_TEXT_ROW("ShortVersion", 0), OX_VERSION_TEXT_ROW("LongVersion", 1),               \
        OX_VERSION_TEXT_ROW("PackageInfo", 2)
