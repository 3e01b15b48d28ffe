// How the scrap's items meet the targets of the X CLIPBOARD selection:
// text as UTF8_STRING (and text/plain;charset=utf-8), Latin-1 as STRING,
// pictures as image/png, every item also under its own type name. The
// conversions read data of another client, so they take any bytes: an odd
// last byte of UTF-16 is dropped, bad UTF-8 and lone surrogates become
// U+FFFD, characters past Latin-1 become '?'.
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/Scrap.h"

namespace platform::appkit::x11 {

// A target name and the bytes offered under it.
struct TargetData {
    std::string target;
    std::string bytes;
};

// The targets the items are offered as, each name once, raw names first.
std::vector<TargetData> OfferedTargets(const std::vector<ScrapItem>& items);

// Of the targets another client offers, those to fetch, in order.
std::vector<std::string> WantedTargets(const std::vector<std::string>& offered);
// The scrap items of what was fetched (target and bytes, in the order of
// WantedTargets): each type once, the first one fetched winning.
std::vector<ScrapItem> ItemsFromTargets(const std::vector<TargetData>& fetched);

std::string Utf16BEToUtf8(const std::string& bytes);
std::string Utf8ToUtf16BE(const std::string& utf8);
std::string Latin1ToUtf16BE(const std::string& latin1);
std::string Utf16BEToLatin1(const std::string& bytes);

} // namespace platform::appkit::x11
