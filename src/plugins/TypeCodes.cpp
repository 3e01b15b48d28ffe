/*
 * Turns type codes into type names by recursive descent over a string_view that shrinks as it is
 * read. UnmangleTypeCode chooses by the first character and leaves the caller's view at the next
 * code, so codes standing in a row can be read by repeated calls. For an array it hands over to
 * UnmangleArrayCode, which reads the dimension count and calls back for the element, and
 * DimensionText supplies the suffix.
 */
#include "plugins/TypeCodes.h"

#include "core/util/Assert.h"

namespace {

// Beyond this a dimension count is not a count but damage.
constexpr int32_t kMaxDimensions = 64;

// Gives 0 at the end of the code, so a cut-off "i" finds no size and yields an empty name.
char Take(std::string_view& code)
{
    if (code.empty()) return 0;
    const char c = code.front();
    code.remove_prefix(1);
    return c;
}

} // namespace

std::string DimensionText(int32_t dimensions)
{
    std::string text = "(";
    for (int32_t i = 1; i < dimensions && i < kMaxDimensions; ++i) text += ',';
    return text + ")";
}

void UnmangleArrayCode(std::string_view& code, int32_t* dimensions, std::string* element)
{
    Take(code); // "a" or "A"
    int32_t count = 0;
    while (!code.empty() && code.front() >= '0' && code.front() <= '9') {
        // Stops adding digits once count reaches 640, so a long run cannot overflow, yet still
        // consumes them: 999999 stops at 999 and is then capped at 64.
        if (count < kMaxDimensions * 10) count = count * 10 + (code.front() - '0');
        code.remove_prefix(1);
    }
    if (count > kMaxDimensions) count = kMaxDimensions;
    if (dimensions) *dimensions = count;
    // Read even when element is null, since the code must be consumed either way.
    std::string name = UnmangleTypeCode(code);
    if (element) *element = std::move(name);
}

std::string UnmangleTypeCode(std::string_view& code)
{
    if (code.empty()) return {};
    const char first = code.front();
    switch (first) {
    case 'b':
        code.remove_prefix(1);
        return "Boolean";
    case 'c':
        code.remove_prefix(1);
        return "Color";
    case 'e':
        code.remove_prefix(1);
        return "Currency";
    case 's':
        code.remove_prefix(1);
        return "String";
    case 'p':
        code.remove_prefix(1);
        return "Ptr";
    case 'v':
        code.remove_prefix(1);
        return "Variant";
    case 'f':
    case 'i':
    case 'u': {
        code.remove_prefix(1);
        const char size = Take(code);
        if (first == 'f') return size == '4' ? "Single" : size == '8' ? "Double" : "";
        const char* const kSigned[] = {"Int8", "Int16", "Int32", "Int64"};
        const char* const kUnsigned[] = {"UInt8", "UInt16", "UInt32", "UInt64"};
        const int index = size == '1' ? 0 : size == '2' ? 1 : size == '4' ? 2 : size == '8' ? 3 : -1;
        if (index < 0) return {};
        return first == 'i' ? kSigned[index] : kUnsigned[index];
    }
    case 'o':
    case 't': {
        // Drops the letter and the "<" after it, or just the letter when nothing follows.
        code.remove_prefix(code.size() < 2 ? code.size() : 2);
        const size_t close = code.find('>');
        std::string name(code.substr(0, close));
        // Without a closing ">" the name takes the whole rest and the code ends up empty.
        code.remove_prefix(close == std::string_view::npos ? code.size() : close + 1);
        return name;
    }
    case 'a':
    case 'A': {
        int32_t dimensions = 0;
        std::string element;
        UnmangleArrayCode(code, &dimensions, &element);
        // An array code without digits ends here with an empty name, its element already consumed.
        if (!OX_CHECK_TEXT(dimensions > 0, "dimensions > 0")) return {};
        return element + DimensionText(dimensions);
    }
    default:
        code.remove_prefix(1);
        return {};
    }
}
