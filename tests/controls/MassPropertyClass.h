// A compiled class with one writable property per type letter of the mass
// property setter (Flag b, Tint c, Ratio d, Size f, Count i twice, Title s,
// Odd with an unknown letter) and a read-only Fixed; its setters record
// what they were given.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace mass_test {

struct Set {
    std::string property;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const Set&) const = default;
};

// A new object of the class (one reference); the record of sets cleared.
RuntimeObject* NewObject();
// The sets since the last NewObject, in order.
const std::vector<Set>& Sets();
// The class itself.
RuntimeClass* Class();

} // namespace mass_test
