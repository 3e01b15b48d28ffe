// The record behind a CFTimeZoneRef, shared by the calendar and the date
// formatters of the stand-in.
#pragma once

#include <unicode/timezone.h>

#include <memory>

namespace platform::corefoundation {

struct OXCFTimeZone {
    std::unique_ptr<icu::TimeZone> zone;
};

} // namespace platform::corefoundation
