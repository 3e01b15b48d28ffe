// What the controls know of the Appearance Manager: the flags read once at
// start-up (installed, its version, Control Manager 2, the Kaleidoscope
// theme), the theme colours, and the saver of the current port's drawing
// state around theme drawing.
#pragma once

#include <cstdint>

#include "graphics/context/QuickDrawTypes.h"
#include "platform/carbon/Appearance.h"
#include "text/String.h"

// Start-up: reads the flags, registers as an Appearance client, and ends
// the process with a stop alert when the Carbon library is missing or
// older than 0x110. Shut-down: unregisters the client.
void AppearanceSetup();
void AppearanceShutdown();
bool AppearanceManagerInstalled();
int32_t AppearanceManagerVersion();
bool ControlManager2Installed();
bool KaleidoscopeInstalled();
// Forgets the flags (tests, before running AppearanceSetup again).
void ResetAppearanceFlags();

// The theme colour of an index 0..6: the default one, or the entry whose
// value is the index in the theme's colour table ('clut' -14336) when the
// theme is installed. Either out-parameter may be nil; packed is
// 0x00RRGGBB, each channel divided by 257. An index outside 0..6 gives black.
void KaleidoscopeColor(int index, RGBColor* rgb, uint32_t* packed);

// Saves the current port's colours (Appearance before 1.1, version 272) or
// its theme drawing state (later) and puts them back.
class AppearanceThemeStateSaver {
public:
    AppearanceThemeStateSaver() = default;
    ~AppearanceThemeStateSaver() { ClearState(); }
    AppearanceThemeStateSaver(const AppearanceThemeStateSaver&) = delete;
    AppearanceThemeStateSaver& operator=(const AppearanceThemeStateSaver&) = delete;

    void StoreState();
    // Nothing unless stored; then the saved state is set back and the saver emptied.
    void RestoreState();
    void ClearState();
    bool IsStored() const { return mStored; }

private:
    uint8_t mStored = 0;
    platform::carbon::ThemeDrawingState mState = nullptr;
    platform::carbon::QDColor mForeColor{0, 0, 0};
    platform::carbon::QDColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
};

// The text of an entry (from 1) of a string list resource ('STR#'); empty
// when there is none.
string GetIndString(int16_t listID, int16_t index);
