// The AppKit disclosure triangle of hierarchical lists: the pane
// (CocoaListboxTriangle, a DisclosureTriangle) and its controller
// (OXListboxTriangleController) over a hidden OXNSButton of the disclosure
// bezel. The button is only an image source: drawing a triangle sets the
// button's state and draws the button's image into the given context.
// The list keeps one triangle for all its rows and passes each row's
// widget rectangle. The value is the button's state (1 open, 0 closed).
#pragma once

#include "cocoa/controls/OXNSButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/triangle/DisclosureTriangle.h"

class OXListboxTriangleController final : public OXPaneController {
    OX_OBJC_CLASS(OXListboxTriangleController, OXPaneController)
public:
    // "initWithFrame:withOwner:": an empty frame becomes 17 x 17 at the origin.
    static platform::objc::Ref<OXListboxTriangleController> Make(platform::appkit::Rect frame, SubPane* owner);

    OXNSButton* button() const { return dynamic_cast<OXNSButton*>(view()); }
    void setIntValue(int value);
    int intValue() const;

private:
    OXListboxTriangleController() = default;
};

struct CocoaListboxTriangle : DisclosureTriangle {
    // The first argument is not used: a new triangle reads closed.
    CocoaListboxTriangle(unsigned char initialState, SubPane* parent, int panelIndex, Rect bounds);

    void setValue(int value) override;
    int getValue() override;
    void drawTriangle(Graphics* g, Rect r, int state) override;
    bool handleTriangleClick(Point p, Rect r, int state, unsigned char& changed) override;
    void animateChange(Rect r, int opening) override;
    void* GetMacHandle() override;
    // Erases the rectangle, then draws closed for facings 0 and 3, open for
    // 1 and 4, nothing else.
    virtual void DrawTriangleFacing(Graphics* g, Rect r, int facing);

    OXListboxTriangleController* controller();

    // The facings of the four animation frames: the old state, blank, the
    // new state twice, so that the old state never shows after the new one.
    static const int kOpeningFacings[4];
    static const int kClosingFacings[4];

protected:
    // The mouse while a click is tracked (the legacy tracking input) and the
    // pause between animation frames; tests replace them.
    virtual void BeginTracking(Point p);
    virtual bool TrackStillDown();
    virtual Point TrackMouse();
    virtual void PauseTicks(int ticks);

private:
    // Draws a facing through the pane's own context.
    void DrawFacingNow(Rect r, int facing);
    void ShowButton(bool shown);
};
