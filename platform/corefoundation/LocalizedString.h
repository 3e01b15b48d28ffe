// Stand-in for the main bundle's localized strings. The bundles of this
// platform carry no string tables, so every key answers as a key missing
// from the table does: the value given, or the key when the value is empty.
#pragma once

#include <string>

namespace platform::corefoundation {

// table empty: the default table.
std::string CFBundleCopyLocalizedString(const std::string& key, const std::string& value, const std::string& table);

} // namespace platform::corefoundation
