// The disclosure triangle of hierarchical lists: 0 means closed (pointing
// right), anything else open (pointing down). The interface lets a list
// draw the triangle at any row, track a click in any row's widget box and
// animate a change without knowing how the triangle is drawn.
// ImplementDisclosureTriangle draws it itself as a filled polygon and
// animates it frame by frame; it serves where there is no native triangle.
#pragma once

#include "windows/panes/SubPane.h"

class Graphics;

// The facings DrawTriangleFacing takes: 0 closed, 4 open, 1 to 3 the frames
// in between.
enum TriangleFacing { kTriangleClosed = 0, kTriangleOpen = 4 };

struct DisclosureTriangle : SubPane {
    // The flag is not kept by the base.
    DisclosureTriangle(unsigned char ownerDrawn, SubPane* parent, int panelIndex, Rect r)
        : SubPane(parent, panelIndex, r) {}

    virtual void setValue(int value) = 0;
    virtual int getValue() = 0;
    // Draws the triangle for the value into the context, filling the rectangle.
    virtual void drawTriangle(Graphics* g, Rect r, int value) = 0;
    // Tracks a mouse-down: answers whether the point hit the triangle; sets
    // changed when the button was released inside it.
    virtual bool handleTriangleClick(Point p, Rect r, int value, unsigned char& changed) = 0;
    // Plays the change to the new value.
    virtual void animateChange(Rect r, int newValue) = 0;
    // The native control or view behind the triangle; nil when there is none.
    virtual void* GetMacHandle() = 0;
};

struct ImplementDisclosureTriangle : DisclosureTriangle {
    ImplementDisclosureTriangle(unsigned char ownerDrawn, SubPane* parent, int panelIndex, Rect r)
        : DisclosureTriangle(ownerDrawn, parent, panelIndex, r), mOwnerDrawn(ownerDrawn) {}

    // An owner-drawn triangle paints only when its owner asks; otherwise the
    // pane's bounds show the value. SubPane::Redraw follows in both cases.
    void Redraw(Graphics* g) override;
    void setValue(int value) override { mValue = value; }
    int getValue() override { return mValue; }
    void drawTriangle(Graphics* g, Rect r, int value) override;
    bool handleTriangleClick(Point p, Rect r, int value, unsigned char& changed) override;
    void animateChange(Rect r, int newValue) override;
    void* GetMacHandle() override { return nullptr; }

    // Erases the rectangle and fills the polygon of the facing (table in the
    // .cpp); facing 2 and unknown facings leave it erased.
    void DrawTriangleFacing(Graphics* g, Rect r, int facing);

    unsigned char mOwnerDrawn;
    int32_t mValue = 0;  // an unset triangle reads closed

protected:
    // The mouse during tracking: whether the button is still down, and
    // where the mouse is now in window coordinates.
    // The press at p begins the tracking loop's input.
    virtual void BeginTracking(Point p);
    virtual bool TrackStillDown();
    virtual Point TrackMouse();
    // Waits the ticks between two animation frames on the run loop's clock.
    virtual void PauseTicks(int ticks);

private:
    // Draws the facing through a fresh context of the pane.
    void DrawFacingNow(Rect r, int facing);
};

// Waits the ticks (60ths of a second) on the run loop's clock: it reads the
// replaceable clock before each short sleep, so a test clock that moves on
// its own ends the pause without real waiting.
void PauseForTicks(int ticks);
