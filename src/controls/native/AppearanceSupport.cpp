/*
 * Asks the Mac system at setup which appearance features it has and keeps the answers in sFlags,
 * which the query functions, the colour lookup and the theme state saver read later. Until
 * AppearanceSetup has run, they behave as if nothing were installed. Setup also ends the program
 * when Carbon is absent or too old. KaleidoscopeColor prefers the theme's colour table to the
 * built-in colours.
 */
#include "controls/native/AppearanceSupport.h"

#include "core/startup/Startup.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "windows/MessageBoxes.h"

namespace carbon = platform::carbon;

namespace {

struct AppearanceFlags {
    bool installed = false;
    int32_t version = 0;
    bool controlManager2 = false;
    bool kaleidoscope = false;
};
AppearanceFlags sFlags;

constexpr int16_t kKaleidoscopeTable = -14336;
constexpr int32_t kThemeStateVersion = 272;  // 0x110: theme drawing states exist
constexpr int32_t kLeastCarbonVersion = 0x110;
constexpr int16_t kMessagesList = 202;
constexpr int16_t kCarbonTooOldMessage = 6;

// Indexed by the colour number 0 to 6, and used when the theme has no table or no entry for that
// number.
constexpr RGBColor kDefaultColors[7] = {
    {0, 0, 0}, {0xDDDD, 0xDDDD, 0xDDDD}, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF},
    {0xAAAA, 0xAAAA, 0xAAAA}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xAAAA, 0xAAAA, 0xAAAA},
};

// Resource data is big-endian whatever the processor: the bytes 0x01 0x10 read as 272.
uint16_t ReadBE16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Looks the index up in the theme's colour table: a seed (4 bytes), flags
// (2), the entry count less one (2), then entries of a value and three
// channels (2 bytes each). Reads stay inside the resource.
bool ThemeTableColor(int index, RGBColor* color)
{
    carbon::Handle table = carbon::GetResource(carbon::FourCharCode("clut"), kKaleidoscopeTable);
    if (!table || !*table) return false;
    size_t size = size_t(carbon::GetHandleSize(table));
    const auto* bytes = reinterpret_cast<const uint8_t*>(*table);
    if (size < 8) return false;
    size_t count = size_t(ReadBE16(bytes + 6)) + 1;
    // The second condition wins over the stored count: a resource of 24 bytes yields at most two
    // entries, whatever count it claims.
    for (size_t i = 0; i < count && 8 + (i + 1) * 8 <= size; ++i) {
        const uint8_t* entry = bytes + 8 + i * 8;
        // Entries are found by their value field, not by position, so the table may be in a
        // different order or have gaps.
        if (ReadBE16(entry) != index) continue;
        *color = {ReadBE16(entry + 2), ReadBE16(entry + 4), ReadBE16(entry + 6)};
        return true;
    }
    return false;
}

} // namespace

// Walks a STR# list: a two-byte count, then strings that each start with a length byte. The index
// counts from 1. A missing list, an index out of range or data that ends early gives an empty
// string.
string GetIndString(int16_t listID, int16_t index)
{
    carbon::Handle list = carbon::GetResource(carbon::FourCharCode("STR#"), listID);
    if (!list || !*list || index < 1) return string();
    size_t size = size_t(carbon::GetHandleSize(list));
    const auto* bytes = reinterpret_cast<const uint8_t*>(*list);
    if (size < 2 || index > ReadBE16(bytes)) return string();
    size_t at = 2;
    for (int i = 1; i < index; ++i) {
        if (at >= size) return string();
        // Skips the length byte and the text: if the first string has 3 bytes, the second has its
        // length at 2 + 1 + 3 = 6 and its text at 7.
        at += 1 + size_t(bytes[at]);
    }
    if (at >= size || at + 1 + bytes[at] > size) return string();
    return string::FromBytes(bytes + at + 1, bytes[at], kEncodingMacRoman);
}

void AppearanceSetup()
{
    int32_t response = 0;
    if (carbon::Gestalt(carbon::FourCharCode("appr"), &response) == 0 && (response & 1)) {
        sFlags.installed = true;
        carbon::RegisterAppearanceClient();
        int32_t version = 0;
        // If this query fails the version stays 0, and AppearanceThemeStateSaver then saves just
        // the two colours.
        if (carbon::Gestalt(carbon::FourCharCode("apvr"), &version) == 0) sFlags.version = version;
    }
    // Loaded to learn whether it exists, then released; ThemeTableColor fetches it again for a
    // lookup.
    if (carbon::Handle table = carbon::GetResource(carbon::FourCharCode("clut"), kKaleidoscopeTable)) {
        sFlags.kaleidoscope = true;
        carbon::ReleaseResource(table);
    }
    if (carbon::Gestalt(carbon::FourCharCode("cntl"), &response) == 0 && (response & 1)) sFlags.controlManager2 = true;
    int32_t carbonVersion = 0;
    // A failed query counts the same as a version that is too low.
    if (carbon::Gestalt(carbon::FourCharCode("cbon"), &carbonVersion) != 0 || carbonVersion < kLeastCarbonVersion) {
        // The application's resources give the text; ours when they do not.
        string message = GetIndString(kMessagesList, kCarbonTooOldMessage);
        if (message.Length() == 0) message = string("This application needs a newer version of the Carbon library.");
        MessageBox(message);
        ExitToShell(1);
    }
}

void AppearanceShutdown()
{
    if (sFlags.installed) carbon::UnregisterAppearanceClient();
}

bool AppearanceManagerInstalled() { return sFlags.installed; }
int32_t AppearanceManagerVersion() { return sFlags.installed ? sFlags.version : 0; }
bool ControlManager2Installed() { return sFlags.controlManager2; }
bool KaleidoscopeInstalled() { return sFlags.kaleidoscope; }

void ResetAppearanceFlags()
{
    // Has to come before the flags are cleared, because installed tells whether there is a
    // registration to undo.
    if (sFlags.installed) carbon::UnregisterAppearanceClient();
    sFlags = AppearanceFlags{};
}

void KaleidoscopeColor(int index, RGBColor* rgb, uint32_t* packed)
{
    RGBColor color = index >= 0 && index < 7 ? kDefaultColors[index] : RGBColor{0, 0, 0};
    // ThemeTableColor writes the colour when it finds an entry and otherwise leaves the default in
    // place. An index outside 0 to 6 skips the table and gives black.
    if (sFlags.kaleidoscope && index >= 0 && index < 7) ThemeTableColor(index, &color);
    if (rgb) *rgb = color;
    // Dividing by 257 undoes the widening of a byte to 16 bits: 0xDDDD becomes 0xDD. Either output
    // pointer may be null.
    if (packed) *packed = uint32_t(color.red / 257) << 16 | uint32_t(color.green / 257) << 8 | uint32_t(color.blue / 257);
}

void AppearanceThemeStateSaver::StoreState()
{
    if (AppearanceManagerVersion() < kThemeStateVersion) {
        carbon::GetForeColor(&mForeColor);
        carbon::GetBackColor(&mBackColor);
    } else {
        // Storing twice without a restore would otherwise leak the first state.
        if (mState) carbon::DisposeThemeDrawingState(mState);
        mState = nullptr;
        carbon::GetThemeDrawingState(&mState);
    }
    mStored = 1;
}

void AppearanceThemeStateSaver::RestoreState()
{
    if (!mStored) return;
    // Must take the same branch as StoreState did, so the appearance flags may not change between
    // the two calls.
    if (AppearanceManagerVersion() < kThemeStateVersion) {
        carbon::RGBForeColor(mForeColor);
        carbon::RGBBackColor(mBackColor);
    } else if (mState) {
        // The true argument makes the system dispose of the state as it restores it, so the
        // pointer is just cleared; disposing of it again would free it twice.
        carbon::SetThemeDrawingState(mState, true);
        mState = nullptr;
    }
    mStored = 0;
}

// Drops the saved state without putting it back; a RestoreState after this does nothing.
void AppearanceThemeStateSaver::ClearState()
{
    if (mState) carbon::DisposeThemeDrawingState(mState);
    mState = nullptr;
    mStored = 0;
}
