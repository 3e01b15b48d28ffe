#include "platform/appkit/x11/XKeys.h"

#include <array>

namespace platform::appkit::x11 {

namespace {

constexpr unsigned short kNone = 0xFFFF;

// Evdev code to AppKit key code.
constexpr std::array<unsigned short, 112> MakeTable()
{
    std::array<unsigned short, 112> t{};
    for (auto& v : t) v = kNone;
    t[1] = 53;  // escape
    const unsigned short digits[] = {18, 19, 20, 21, 23, 22, 26, 28, 25, 29};  // 1..9, 0
    for (int i = 0; i < 10; ++i) t[2 + i] = digits[i];
    t[12] = 27, t[13] = 24, t[14] = 51, t[15] = 48;  // minus, equal, backspace, tab
    const unsigned short qrow[] = {12, 13, 14, 15, 17, 16, 32, 34, 31, 35, 33, 30};  // q..p [ ]
    for (int i = 0; i < 12; ++i) t[16 + i] = qrow[i];
    t[28] = 36, t[29] = 59;  // return, left control
    const unsigned short arow[] = {0, 1, 2, 3, 5, 4, 38, 40, 37, 41, 39, 50};  // a..l ; ' `
    for (int i = 0; i < 12; ++i) t[30 + i] = arow[i];
    t[42] = 56, t[43] = 42;  // left shift, backslash
    const unsigned short zrow[] = {6, 7, 8, 9, 11, 45, 46, 43, 47, 44};  // z..m , . /
    for (int i = 0; i < 10; ++i) t[44 + i] = zrow[i];
    t[54] = 60, t[55] = 67, t[56] = 58, t[57] = 49, t[58] = 57;  // right shift, keypad *, alt, space, caps
    const unsigned short f[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109};  // F1..F10
    for (int i = 0; i < 10; ++i) t[59 + i] = f[i];
    t[87] = 103, t[88] = 111;  // F11, F12
    t[96] = 76, t[97] = 62, t[100] = 61;  // keypad enter, right control, right alt
    t[102] = 115, t[103] = 126, t[104] = 116, t[105] = 123, t[106] = 124;  // home, up, page up, left, right
    t[107] = 119, t[108] = 125, t[109] = 121, t[110] = 114, t[111] = 117;  // end, down, page down, insert, delete
    return t;
}

constexpr auto kTable = MakeTable();

std::string Utf8(uint32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

unsigned short AppKitKeyCode(uint32_t xKeycode)
{
    if (xKeycode < 8 || xKeycode - 8 >= kTable.size()) return kNone;
    return kTable[xKeycode - 8];
}

std::string AppKitCharacters(uint32_t xKeycode, const std::string& layoutText)
{
    switch (AppKitKeyCode(xKeycode)) {
    case 126: return Utf8(0xF700);  // up
    case 125: return Utf8(0xF701);  // down
    case 123: return Utf8(0xF702);  // left
    case 124: return Utf8(0xF703);  // right
    case 122: return Utf8(0xF704);  // F1
    case 120: return Utf8(0xF705);
    case 99: return Utf8(0xF706);
    case 118: return Utf8(0xF707);
    case 96: return Utf8(0xF708);
    case 97: return Utf8(0xF709);
    case 98: return Utf8(0xF70A);
    case 100: return Utf8(0xF70B);
    case 101: return Utf8(0xF70C);
    case 109: return Utf8(0xF70D);
    case 103: return Utf8(0xF70E);
    case 111: return Utf8(0xF70F);  // F12
    case 114: return Utf8(0xF727);  // insert
    case 117: return Utf8(0xF728);  // forward delete
    case 115: return Utf8(0xF729);  // home
    case 119: return Utf8(0xF72B);  // end
    case 116: return Utf8(0xF72C);  // page up
    case 121: return Utf8(0xF72D);  // page down
    case 51: return "\x7f";         // backspace
    case 76: return "\x03";         // keypad enter
    default: return layoutText;
    }
}

} // namespace platform::appkit::x11
