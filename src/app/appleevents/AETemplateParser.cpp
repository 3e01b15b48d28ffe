#include "app/appleevents/AETemplateParser.h"

#include <vector>

#include "app/appleevents/AEValues.h"
#include "core/util/NumberText.h"
#include "platform/appleevents/AECoercion.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The lines of the text: they end at CR, LF or CR LF. (The byte stores and
// line streams of the files subsystem sit above this one, so the template
// reads its lines itself, by the same rule.)
class Lines {
public:
    explicit Lines(std::string_view text) : mText(text) {}
    bool Next(std::string_view& line)
    {
        if (mPos >= mText.size()) return false;
        size_t end = mText.find_first_of("\r\n", mPos);
        if (end == std::string_view::npos) end = mText.size();
        line = mText.substr(mPos, end - mPos);
        mPos = end;
        if (mPos < mText.size() && mText[mPos] == '\r') ++mPos;
        if (mPos < mText.size() && mText[mPos] == '\n' && (mPos == end || mText[end] == '\r')) ++mPos;
        return true;
    }

private:
    std::string_view mText;
    size_t mPos = 0;
};

uint32_t Code(std::string_view text) { return AECodeFromBytes(text.data(), long(text.size())); }

// Leading blanks and one sign, then digits up to the first non-digit; wraps at 32 bits.
int32_t Decimal(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return int32_t(uatol(text.data(), long(text.size())));
}

// The value of a hexadecimal digit in the high half; other characters count as 0.
uint8_t HexDigit(char c)
{
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    return 0;
}

void AppendHexLine(std::string_view line, std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < line.size(); i += 2) {
        const uint8_t high = HexDigit(line[i]);
        const uint8_t low = i + 1 < line.size() ? HexDigit(line[i + 1]) : 0;
        bytes.push_back(uint8_t(high << 4 | low));
    }
}

// The text after the opening character, without the closing one when it is there.
std::string_view Between(std::string_view value, char closing)
{
    std::string_view inner = value.substr(1);
    if (!inner.empty() && inner.back() == closing) inner.remove_suffix(1);
    return inner;
}

void Put(ae::AEDesc* target, ae::AEKeyword keyword, ae::DescType type, const void* bytes, size_t n)
{
    (void)ae::AEPutParamPtr(target, keyword, type, bytes, ae::Size(n));
}

// A number in 2 bytes for 'shor', else in 4.
void PutNumber(ae::AEDesc* target, ae::AEKeyword keyword, ae::DescType type, int32_t value)
{
    uint8_t bytes[4];
    if (type == ae::typeSInt16) {
        AEStore16(bytes, uint16_t(value));
        Put(target, keyword, type, bytes, 2);
    } else {
        AEStore32(bytes, uint32_t(value));
        Put(target, keyword, type, bytes, 4);
    }
}

// A nested record being filled, and where it goes when it is complete.
struct Level {
    ae::AEDesc record{ae::typeNull, nullptr};
    ae::AEKeyword keyword = 0;
    ae::DescType type = 0;
};

void Complete(Level& level, ae::AEDesc* parent)
{
    if (level.type == ae::typeAERecord) {
        (void)ae::AEPutParamDesc(parent, level.keyword, &level.record);
    } else {
        ae::AEDesc coerced{ae::typeNull, nullptr};
        if (ae::AECoerceDesc(&level.record, level.type, &coerced) == ae::noErr)
            (void)ae::AEPutParamDesc(parent, level.keyword, &coerced);
        ae::AEDisposeDesc(&coerced);
    }
    ae::AEDisposeDesc(&level.record);
}

// Records nest at most this deep; a record deeper down is read and dropped.
constexpr size_t kMaxDepth = 64;

// Levels are kept on a stack of their own, so nesting needs no recursion.
class Parser {
public:
    Parser(ae::AEDesc* target, std::string_view text, const TemplateBindings& bindings)
        : mTarget(target), mLines(text), mBindings(bindings)
    {
    }
    ~Parser()
    {
        // A missing "}" ends a nested record at the end of the text.
        while (!mLevels.empty()) Close();
    }

    void Run()
    {
        std::string_view line;
        while (mLines.Next(line)) {
            line = Trim(line);
            if (line.empty()) continue;
            if (line == "}") {
                if (mDropped > 0) {
                    --mDropped;
                    continue;
                }
                if (mLevels.empty()) return;
                Close();
                continue;
            }
            const ae::AEKeyword keyword = Code(line.substr(0, 4));
            const std::string_view rest = Trim(line.substr(std::min<size_t>(4, line.size())));
            const ae::DescType type = Code(rest.substr(0, 4));
            const std::string_view value = Trim(rest.substr(std::min<size_t>(4, rest.size())));
            if (mDropped > 0 || (value == "{" && mLevels.size() >= kMaxDepth))
                Drop(value);
            else
                Store(keyword, type, value);
        }
    }

private:
    // A line inside a record too deep to keep: only the nesting and the
    // lines of binary data count.
    void Drop(std::string_view value)
    {
        if (value == "{") {
            ++mDropped;
        } else if (EqualsNoCase(value, "$BINARY")) {
            std::string_view line;
            while (mLines.Next(line))
                if (EqualsNoCase(Trim(line), "$END")) break;
        }
    }

    ae::AEDesc* Current() { return mLevels.empty() ? mTarget : &mLevels.back().record; }

    void Close()
    {
        Level level = mLevels.back();
        mLevels.pop_back();
        Complete(level, Current());
    }

    void Store(ae::AEKeyword keyword, ae::DescType type, std::string_view value)
    {
        ae::AEDesc* target = Current();
        if (value == "{") {
            Level level{{ae::typeNull, nullptr}, keyword, type};
            if (ae::AECreateList(nullptr, 0, true, &level.record) == ae::noErr) mLevels.push_back(level);
            // Without a record, its lines land in the enclosing level.
        } else if (EqualsNoCase(value, "$BINARY")) {
            std::vector<uint8_t> bytes;
            std::string_view line;
            while (mLines.Next(line)) {
                line = Trim(line);
                if (EqualsNoCase(line, "$END")) break;
                AppendHexLine(line, bytes);
            }
            Put(target, keyword, type, bytes.data(), bytes.size());
        } else if (value.empty()) {
            Put(target, keyword, type, nullptr, 0);
        } else if (value.front() == '$') {
            const std::string_view name = value.substr(1);
            if (std::optional<std::string_view> text = mBindings.StringValue(name))
                Put(target, keyword, type, text->data(), text->size());
            else if (std::optional<int32_t> number = mBindings.IntegerValue(name))
                PutNumber(target, keyword, type, *number);
            else if (std::optional<std::vector<uint8_t>> spec = mBindings.FolderItemValue(name))
                Put(target, keyword, ae::typeFSS, spec->data(), spec->size());
        } else if (value.front() == '\'') {
            uint8_t bytes[4];
            AEStore32(bytes, Code(Between(value, '\'')));
            Put(target, keyword, type, bytes, 4);
        } else if (value.front() == '"') {
            const std::string_view text = Between(value, '"');
            Put(target, keyword, type, text.data(), text.size());
        } else if (value.front() == '<') {
            const std::string_view pair = Between(value, '>');
            const size_t comma = pair.find(',');
            const std::string_view first = pair.substr(0, comma);
            std::string_view second;
            if (comma != std::string_view::npos) second = pair.substr(comma + 1, pair.find(',', comma + 1) - comma - 1);
            uint8_t bytes[4];
            AEStore16(bytes, uint16_t(Decimal(first)));
            AEStore16(bytes + 2, uint16_t(Decimal(second)));
            Put(target, keyword, type, bytes, 4);
        } else if (value.front() == '#') {
            PutNumber(target, keyword, type, Decimal(value.substr(1)));
        }
    }

    ae::AEDesc* mTarget;
    Lines mLines;
    const TemplateBindings& mBindings;
    std::vector<Level> mLevels;
    size_t mDropped = 0;  // levels below the deepest kept one still open
};

} // namespace

void buildTemplateFromStream(ae::AEDesc* target, std::string_view text, const TemplateBindings& bindings)
{
    if (!target) return;
    Parser parser(target, text, bindings);
    parser.Run();
}
