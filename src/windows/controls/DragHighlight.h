// The frame shown along the inside of a pane while something it accepts is
// dragged over it, and the pixels under it put back exactly when the drag
// leaves. The pixels are those of the window's backing store; one fragment
// is saved per screen of the window server that the rectangle touches.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "core/util/Rect.h"

struct SubPane;

// Saves and restores the backing-store pixels under one rectangle.
class ScreenFragmentSaver {
public:
    ScreenFragmentSaver() = default;
    ~ScreenFragmentSaver() { Clear(); }
    ScreenFragmentSaver(const ScreenFragmentSaver&) = delete;
    ScreenFragmentSaver& operator=(const ScreenFragmentSaver&) = delete;

    // Saves the pixels under rect (the pane's window coordinates) in front
    // of any saved before.
    void SaveScreen(SubPane* pane, const Rect& rect);
    // Copies every saved fragment back, newest first; they stay until Clear.
    void Restore(SubPane* pane);
    void Clear();
    size_t FragmentCount() const { return mFragments.size(); }

private:
    struct Fragment {
        Rect local;                 // window coordinates
        cairo_surface_t* pixels;    // owned
    };
    Rect mGlobal{};
    std::vector<Fragment> mFragments;  // oldest first
};

class DragHighlightHandler {
public:
    // Draws the frame, 3 pixels wide in mid grey, inside rect (the pane's
    // window coordinates), after saving what lies under each bar.
    void ShowDragHighlight(SubPane* pane, const Rect& rect);
    // Puts the pixels back (top, left, bottom, right) when shown.
    void HideDragHighlight(SubPane* pane);
    bool Shown() const { return mShown; }
    const ScreenFragmentSaver& Bar(int i) const { return mBars[i]; }

private:
    bool mShown = false;
    ScreenFragmentSaver mBars[4];  // top, left, right, bottom
};

// The one handler the panes share.
DragHighlightHandler& TheDragHighlighter();
