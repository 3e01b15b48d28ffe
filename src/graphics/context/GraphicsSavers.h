// Stack objects that save a drawing context's clip, or its drawing state,
// and put it back.
#pragma once

#include <optional>

#include "graphics/context/Graphics.h"

// Saves the context's native clip when made and restores it (or removes the
// clip, when there was none) when destroyed.
class GraphicsClipSaver {
public:
    explicit GraphicsClipSaver(Graphics* graphics);
    virtual ~GraphicsClipSaver();
    GraphicsClipSaver(const GraphicsClipSaver&) = delete;
    GraphicsClipSaver& operator=(const GraphicsClipSaver&) = delete;

    // The saved clip, nil when the context had none.
    virtual const NativeClip* clipRegion() const { return mSaved ? &*mSaved : nullptr; }

private:
    Graphics* mGraphics;
    std::optional<NativeClip> mSaved;
};

// Saves the foreground colour, alpha, font, pen and origin on StoreState
// and puts them back, once, on RestoreState. The background colour, the pen
// position and the patterns are not part of the state.
class GraphicsStateSaver {
public:
    explicit GraphicsStateSaver(Graphics* graphics) : mGraphics(graphics) {}

    void StoreState();
    void RestoreState();
    // Forgets a stored state without restoring it.
    void ClearState() { mStored = false; }
    bool HasStoredState() const { return mStored; }

private:
    Graphics* mGraphics;
    bool mStored = false;
    RGBColor mForeColor{};
    float mAlpha = 1;
    string mFontName;
    float mTextSize = 0;
    uint8_t mTextUnit = 0;
    int32_t mTextFace = 0;
    int32_t mPenWidth = 0;
    int32_t mPenHeight = 0;
    int32_t mPenMode = 0;
    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
};
