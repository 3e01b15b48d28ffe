/*
 * Looks nothing up: the table name is ignored and cannot change the answer.
 */
#include "platform/corefoundation/LocalizedString.h"

namespace platform::corefoundation {

std::string CFBundleCopyLocalizedString(const std::string& key, const std::string& value, const std::string&)
{
    return value.empty() ? key : value;
}

} // namespace platform::corefoundation
