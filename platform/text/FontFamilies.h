// The installed font families ("NSFontManager"'s list, sorted) and the
// Font Manager's numbers for them ("GetFNum"): each family gets a number
// from 2 to 32767 derived from its name, stable as long as the same
// families are installed; an unknown name gets 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::text {

// The family names, sorted without regard to case; fetched once per font map.
const std::vector<std::string>& FamilyNames();

// The number of a family by name (without regard to case); 0 for none.
int16_t GetFNum(const std::string& family);

} // namespace platform::text
