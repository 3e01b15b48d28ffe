// DatabaseQuery's "%1" substitution over arbitrary statements and
// parameters: the first byte splits the input. Whatever the parameter
// holds, it never changes where the statement's quotes and comments end:
// scanning the result ends in the same state as scanning the statement
// with every "%1" taken out (outside quotes, a '…' literal stands there).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "db/SqlText.h"

namespace {

// 0 plain, 1 in '…', 2 in a quoted name, 3 line comment, 4 block comment.
int EndState(std::string_view text)
{
    int in = 0;
    char nameEnd = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        switch (in) {
        case 0:
            if (c == '\'') in = 1;
            else if (c == '"' || c == '`' || c == '[') in = 2, nameEnd = c == '[' ? ']' : c;
            else if (c == '-' && next == '-') in = 3, ++i;
            else if (c == '/' && next == '*') in = 4, ++i;
            break;
        case 1: if (c == '\'') in = 0; break;
        case 2: if (c == nameEnd) in = 0; break;
        case 3: if (c == '\n') in = 0; break;
        case 4: if (c == '*' && next == '/') in = 0, ++i; break;
        }
    }
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t split = data[0] % size;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view statement = rest.substr(0, split);
    const std::string_view parameter = rest.substr(split);
    std::string out;
    if (!SubstituteQueryParameter(statement, parameter, out)) return 0;
    std::string withoutMarks;
    if (!SubstituteQueryParameter(statement, "", withoutMarks)) abort();
    if (EndState(out) != EndState(withoutMarks)) abort();
    return 0;
}
