// The base of everything that occupies a rectangle on screen or on a page:
// its bounds in its window's coordinates and its font settings, the
// drawing surface it establishes, and the process-wide current drawing
// pane. The pane tree (sub-panes, input, the platform half) extends this
// base; the operations here keep their relative order.
//
// The drawing layer below reaches panes only through this base.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "text/String.h"

class Graphics;

class Pane {
public:
    explicit Pane(Rect bounds);

    virtual void SetFontSize(float size) { mFontSize = size; }
    virtual void SetFontUnit(unsigned char unit) { mFontUnit = unit; }
    // Ends drawing first when this is the current pane.
    virtual ~Pane();
    virtual void EstablishDrawingSurface() {}
    // Sets the legacy port's font: the application font at the size when
    // the name is empty, else the font and size looked up by name; then the
    // style from mTextStyle.
    virtual void EstablishFont();
    virtual void ResetDrawingSurface() {}
    virtual void Redraw(Graphics* graphics) {}
    virtual bool isSubPane() { return false; }
    virtual bool IsDrawablePane() { return false; }
    // Draws the pane through a context from getGraphics, when there is one.
    virtual void Update();
    // A drawing context for the pane, with the pane's font set on it; the
    // caller releases it. Nil from this base: the platform half of a pane
    // hands out its context.
    virtual Graphics* getGraphics();
    // Ends a page: on a plain pane, erases the bounds.
    virtual void NextPage();

    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // Makes this the current drawing pane: deselects a pending context, and
    // unless this pane is current already, resets the previous pane's
    // surface and establishes this one's surface and font.
    void SelectPane();
    // Ends drawing before the event loop or a thread switch gives up
    // control: no context and no pane stay current.
    static void AboutToYield();
    static Pane* currentPane;

    float mFontSize = 12.0f;
    Rect mBounds;
    Rect mOldBounds;
    int32_t mWidth;
    int32_t mHeight;
    string mFontName;  // empty: the application font
    int32_t mTextStyle = 0;
    uint8_t mFontUnit = 0;

protected:
    // Sets the pane's font name, size, style and unit on a context.
    void ApplyFont(Graphics* graphics) const;
};
