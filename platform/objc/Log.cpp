/*
 * Formats a log line in two passes, after turning object specifiers into string ones, and hands it
 * to the installed sink or else to standard error.
 */
#include "platform/objc/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace platform::objc {
namespace {

LogSink sSink = nullptr;

} // namespace

LogSink SetLogSink(LogSink sink)
{
    LogSink previous = sSink;
    sSink = sink;
    return previous;
}

namespace detail {

void EmitLogLine(std::string_view line)
{
    if (sSink) {
        sSink(line);
        return;
    }
    // The precision bounds the output, since a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

std::string ObjectSpecsAsStrings(const char* format)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        out += *p;
        if (*p != '%') continue;
        if (p[1] == '%') {
            // Both signs are consumed together, so "%%@" keeps its "@" as literal text.
            out += *++p;
        } else if (p[1] == '@') {
            out += 's';
            ++p;
        }
    }
    return out;
}

std::string FormatLogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the pass that writes needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(size_t(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        line.assign(buffer.data(), size_t(length));
    }
    va_end(again);
    return line;
}

} // namespace detail
} // namespace platform::objc
