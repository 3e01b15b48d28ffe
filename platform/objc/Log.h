// NSLog: one line of printf-style text on standard error, where "%@" shows
// an object (its DescriptionText, "(null)" for nil). Tests replace where
// the lines go.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/objc/Object.h"

namespace platform::objc {

// Where log lines go; nullptr restores standard error. Returns the sink
// that was in place.
using LogSink = void (*)(std::string_view line);
LogSink SetLogSink(LogSink sink);

namespace detail {

void EmitLogLine(std::string_view line);
// The format with every "%@" turned into "%s".
std::string ObjectSpecsAsStrings(const char* format);
std::string FormatLogLine(const char* format, ...);

template <class T>
auto KeepLogArgument(const T& value)
{
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
        return value ? value->DescriptionText() : std::string("(null)");
    else
        return value;
}

template <class T>
auto PassLogArgument(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return value.c_str();
    else
        return value;
}

} // namespace detail

// Each object argument must stand where the format has "%@".
template <class... Args>
void NSLog(const char* format, const Args&... args)
{
    const std::string converted = detail::ObjectSpecsAsStrings(format);
    std::tuple kept{detail::KeepLogArgument(args)...};
    std::apply(
        [&](const auto&... values) {
            detail::EmitLogLine(detail::FormatLogLine(converted.c_str(), detail::PassLogArgument(values)...));
        },
        kept);
}

} // namespace platform::objc
