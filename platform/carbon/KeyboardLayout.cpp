/*
 * Builds the one layout's two character tables at compile time, and translates a key by indexing
 * the table that the shift bit picks. The lookup functions hand out pointers to that constant, so
 * callers have nothing to free.
 */
#include "platform/carbon/KeyboardLayout.h"

#include <initializer_list>

namespace platform::carbon {

struct KeyboardLayout {
    int16_t id;
    unsigned char plain[128];
    unsigned char shifted[128];
};

namespace {

// The U.S. layout by virtual key code. Keys that type control characters
// (return, tab, delete, escape, enter, the arrows) give their codes.
constexpr KeyboardLayout MakeUSLayout()
{
    // Zero-filled tables make a key that is not set below type no character.
    KeyboardLayout layout{0, {}, {}};
    const char* plain = "asdfhgzxcv\0bqweryt123465=97-80]ou[ip\rlj'k;\\,/nm.\t `";
    const char* shifted = "ASDFHGZXCV\0BQWERYT!@#$^%+(&_*)}OU{IP\rLJ\"K:|<?NM>\t ~";
    // A character's position in the string is its key code, so inserting or dropping one shifts
    // all later keys. The \0 holds the place of code 10; the fixed bound of 50 carries the copy
    // past it.
    for (int code = 0; code <= 50; ++code) {
        layout.plain[code] = static_cast<unsigned char>(plain[code]);
        layout.shifted[code] = static_cast<unsigned char>(shifted[code]);
    }
    struct Special {
        int code;
        unsigned char ch;
    };
    constexpr Special kSpecial[] = {
        {51, 8},    {52, 3},    {53, 27},   {65, '.'},  {67, '*'},  {69, '+'},  {71, 27},   {75, '/'},
        {76, 3},    {78, '-'},  {81, '='},  {82, '0'},  {83, '1'},  {84, '2'},  {85, '3'},  {86, '4'},
        {87, '5'},  {88, '6'},  {89, '7'},  {91, '8'},  {92, '9'},  {115, 1},   {116, 11},  {117, 127},
        {119, 4},   {121, 12},  {123, 28},  {124, 29},  {125, 31},  {126, 30},  {114, 5},
    };
    // Writes the same character to both tables, so shift does not change these keys.
    for (const Special& s : kSpecial) layout.plain[s.code] = layout.shifted[s.code] = s.ch;
    // Function keys type the function-key code.
    for (int code : {96, 97, 98, 99, 100, 101, 103, 105, 107, 109, 111, 113, 118, 120, 122})
        layout.plain[code] = layout.shifted[code] = 16;
    return layout;
}

constexpr KeyboardLayout kUSLayout = MakeUSLayout();

constexpr uint16_t kShiftBit = 0x200, kCapsLockBit = 0x400;

} // namespace

const KeyboardLayout* FirstKCHRKeyboardLayout() { return &kUSLayout; }

const KeyboardLayout* GetKCHRResource(int16_t id) { return id == kUSLayout.id ? &kUSLayout : nullptr; }

uint32_t KeyTranslate(const KeyboardLayout* layout, uint16_t keyAndModifiers, uint32_t* state)
{
    if (state) *state = 0;
    if (!layout) return 0;
    // Seven bits keep the index within the 128 entries.
    const unsigned code = keyAndModifiers & 0x7F;
    unsigned char ch = (keyAndModifiers & kShiftBit) ? layout->shifted[code] : layout->plain[code];
    // Caps lock changes letters only: key 0 gives 'A', while key 18 still gives '1'.
    if ((keyAndModifiers & kCapsLockBit) && ch >= 'a' && ch <= 'z') ch = static_cast<unsigned char>(ch - 'a' + 'A');
    return ch;
}

} // namespace platform::carbon
