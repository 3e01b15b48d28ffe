/*
 * Reads shortcut texts in two ways: NormaliseMenuShortcut rewrites one as modifier words and a key
 * name, and ParseMenuCommandKey splits one into a key equivalent and a modifier mask. Both look
 * for modifier words anywhere in the text with Contains, and both use CharacterStarts so that a
 * multi-byte character is never cut. Neither rejects malformed text; broken bytes are carried
 * through as they are.
 */
#include "windows/menus/MenuShortcut.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <vector>

#include "platform/appkit/Menu.h"

namespace {

// Only ASCII letters change, so the bytes of longer UTF-8 characters compare exactly and the
// locale plays no part.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether the text holds the ASCII word, without regard to ASCII case.
bool Contains(std::string_view text, std::string_view word)
{
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < word.size() && FoldAscii(text[i + j]) == FoldAscii(word[j])) ++j;
        if (j == word.size()) return true;
    }
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// The byte offsets of the characters of a UTF-8 text; a byte that does not
// start a valid sequence counts as one character.
std::vector<size_t> CharacterStarts(std::string_view text)
{
    std::vector<size_t> starts;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // ICU's UTF-8 macros index with int32_t, so the length is capped to that range.
    const int32_t length = int32_t(std::min<size_t>(text.size(), INT32_MAX));
    int32_t i = 0;
    while (i < length) {
        starts.push_back(size_t(i));
        UChar32 c;
        const int32_t before = i;
        U8_NEXT(bytes, i, length, c);
        if (i <= before) i = before + 1;
    }
    return starts;
}

struct KeyName {
    const char* to;
    std::initializer_list<const char*> from;
};

// The whole key has to match an entry, ignoring ASCII case. Listing "Left Arrow" under itself
// gives "left arrow" its standard capitals.
const KeyName kKeyNames[] = {
    {"Ins", {"Insert"}},
    {"Bksp", {"Backspace", "Bsp"}},
    {"Del", {"Delete"}},
    {"Esc", {"Escape"}},
    {"Left Arrow", {"Left", "Left Arrow", "LeftArrow"}},
    {"Right Arrow", {"Right", "Right Arrow", "RightArrow"}},
    {"Up Arrow", {"Up", "Up Arrow", "UpArrow"}},
    {"Down Arrow", {"Down", "Down Arrow", "DownArrow"}},
    {"Page Up", {"PgUp", "Pg Up", "PageUp"}},
    {"Page Down", {"PgDn", "Pg Dn", "PageDown", "PageDn"}},
};

} // namespace

std::string NormaliseMenuShortcut(std::string_view in)
{
    if (in.empty()) return {};
    const std::vector<size_t> starts = CharacterStarts(in);
    const size_t n = starts.size();
    std::string out;
    std::string_view key = in;
    // A lone character has no room for a modifier, so Ctrl is implied: "S" becomes "Ctrl+S".
    if (n == 1) {
        out = "Ctrl+";
    } else {
        for (const char* word : {"Ctrl", "Control", "Cmd", "Command", "MenuModifier"})
            if (Contains(in, word)) {
                out += "Ctrl+";
                // One match is enough; "Control-Command-K" must not get "Ctrl+" twice.
                break;
            }
        if (Contains(in, "shift") || Contains(in, "AlternateMenuModifier") || Contains(in, "shft")) out += "Shift+";
        // "AlternateMenuModifier" contains "alt" but stands for Shift here, so it must not add Alt
        // as well.
        if (Contains(in, "option") || (Contains(in, "alt") && !Contains(in, "AlternateMenuModifier"))) out += "Alt+";
        // The key follows the last "-" or "+" that is neither the first
        // nor the last character.
        if (n > 2)
            for (size_t pos = n - 2; pos >= 1; --pos) {
                // Starting at the last character but one lets a separator be the key itself: in
                // "Cmd--" the scan stops at offset 3, the key is "-" and the result is "Ctrl+-".
                // With no separator found, the key stays the whole text, so "F5" passes unchanged.
                const char c = in[starts[pos]];
                if (c == '-' || c == '+') {
                    key = in.substr(starts[pos] + 1);
                    break;
                }
            }
    }
    for (const KeyName& name : kKeyNames)
        for (const char* from : name.from)
            if (EqualsIgnoringCase(key, from)) return out + name.to;
    out.append(key);
    return out;
}

void Win32InterpretMenuShortcut(const string& in, string& out)
{
    if (in.Length() == 0) return;
    // The view passed on below points into this string, so it has to stay a named local until the
    // call returns.
    const string utf8 = in.GetUTF8String();
    const std::string normal = NormaliseMenuShortcut(std::string_view(utf8.CString(), size_t(utf8.Length())));
    out = string::FromBytes(normal.data(), normal.size(), kEncodingUTF8);
}

MenuCommandKey ParseMenuCommandKey(std::string_view text)
{
    namespace appkit = platform::appkit;
    MenuCommandKey result;
    if (text.empty()) return result;
    // The last character, never the last byte of one.
    const std::vector<size_t> starts = CharacterStarts(text);
    // The text is not empty here, so there is at least one start to take.
    const std::string_view last = text.substr(starts.back());
    const auto* bytes = reinterpret_cast<const uint8_t*>(last.data());
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(bytes, i, int32_t(last.size()), c);
    // A broken sequence has no code point to lower, so its bytes become the key unchanged.
    if (c < 0) {
        result.key.assign(last);
    } else {
        // Case is dropped from the key and Shift comes only from the words: "Cmd-S" gives "s" with
        // the command bit, and "Cmd-Shift-S" adds the shift bit.
        c = u_tolower(c);
        char buffer[U8_MAX_LENGTH];
        int32_t length = 0;
        UBool error = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, U8_MAX_LENGTH, c, error);
        (void)error;
        result.key.assign(buffer, size_t(length));
    }
    for (const char* word : {"Command", "Cmd", "MenuModifier"})
        if (Contains(text, word)) result.modifierMask |= appkit::kMenuCommandKey;
    if (Contains(text, "Ctrl") || Contains(text, "Control")) result.modifierMask |= appkit::kMenuControlKey;
    if (Contains(text, "Shift") || Contains(text, "Shft")) result.modifierMask |= appkit::kMenuShiftKey;
    if (Contains(text, "Option") || Contains(text, "Alt")) result.modifierMask |= appkit::kMenuOptionKey;
    return result;
}
