// Uniform type identifiers of four-character OSTypes
// ("UTTypeCreatePreferredIdentifierForTag" with the OSType tag class), from
// a small table of the types the library exchanges.
#pragma once

#include <cstdint>
#include <string>

namespace platform::launchservices {

// The preferred identifier of the OSType; empty when the table has none.
std::string PreferredIdentifierForOSType(uint32_t osType);

} // namespace platform::launchservices
