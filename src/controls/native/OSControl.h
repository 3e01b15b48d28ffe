// OSControl: the pane that wraps a control of the Control Manager. It
// creates the control, keeps its title, font, value and range in step,
// draws it into the window or into a Graphics, tracks clicks on it (the
// Control Manager's tracking, or the library's own through the pane's
// mouse capture), and lets the panes around it paint their themed
// backgrounds behind it. The scroller pane derives from it; panes built
// with the non-creating constructors have no control, and every Control
// Manager call on them does nothing.
//
// Every call that draws brackets itself the same way (ControlDrawing):
// the pane selected, a port over its drawing context current, the theme
// state saved, the special background set up, the clip set to the update
// bounds; then the call, then the state put back. Windows here are never
// composited, so the composited branches do not arise.
#pragma once

#include <cstdint>

#include "core/util/FontStructure.h"
#include "platform/carbon/Controls.h"
#include "windows/panes/SubPane.h"

class Graphics;

class OSControl : public SubPane {
public:
    // Construct the SubPane part only; no control is made (the second
    // form ignores title and values).
    OSControl(SubPane* parent, int panelIndex, Rect bounds);
    OSControl(SubPane* parent, int panelIndex, Rect bounds, const string& title, int procID, int value, int minimum,
              int maximum);
    // Makes the control in the pane's window with the font and values.
    OSControl(const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds, const string& title,
              int procID, int value, int minimum, int maximum);
    ~OSControl() override;

    // ---- Its own virtual operations, in order
    virtual void TrackControl(int part, int x, int y, int modifiers);
    virtual void OSTrackControl(int part, int x, int y, int modifiers);
    virtual void UpdateControlState();
    virtual void SetValue(long value);
    virtual void SetMinimum(long minimum);
    virtual void SetMaximum(long maximum);
    virtual void Clicked() {}
    virtual bool MouseDown(int x, int y) { return false; }
    virtual bool MouseUp(int x, int y) { return false; }

    // ---- SubPane overrides
    void EstablishFont() override;
    void Redraw(Graphics* graphics) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HasSpecialBackground() override;
    void FinishConstruction() override;
    void Activate() override;
    void Deactivate() override;
    void MovePane(const Rect& bounds, bool redraw) override;
    int HandleAction(int action) override;
    void InvalidatePane(bool erase) override;
    bool GetBaseline(int& baseline) override;
    void EnablePane(bool enable, bool redraw) override;
    void VisibilityChanged(bool visible) override;
    bool UpdateBounds(Rect* bounds) override;
    void DrawIntoOffscreen(Graphics* graphics) override;
    void DrawIntoOffscreen(Graphics* graphics, long x, long y) override;
    void* OpaqueRegion() override { return nullptr; }

    // ---- Non-virtual
    string getTitle();
    void setTitle(const string& title);
    void setFont(const FontStructure& font);
    long GetValue();
    long GetMinimum();
    long GetMaximum();
    // The Control Manager control (getControlHandle of the pane bridge
    // answers AppKit objects, so the native handle has its own accessor).
    platform::carbon::ControlRef MacControl() const { return m_macControl; }
    int16_t ProcID() const { return mProcID; }
    // The library tracks clicks itself instead of the Control Manager.
    void SetOwnTracking(bool own) { mOwnTracking = own; }

    // The part the library is tracking (one for the whole library); 0 none.
    static int16_t TrackedPart();

protected:
    platform::carbon::ControlRef m_macControl = nullptr;
    FontStructure mFont;
    int16_t mProcID = 0;
    uint8_t mOwnTracking = 0;

    bool IsCheckOrRadio() const;
    // What the creating constructor does after storing the font: makes the
    // control in the pane's window, sets the title, finishes construction.
    void MakeControl(const string& title, int procID, int value, int minimum, int maximum);
};

// The window key under which the pane's controls live in the Control Manager.
platform::carbon::WindowRef ControlWindowOf(SubPane* pane);

// The pane's update bounds cut by those of every enclosing pane, set as
// the clip of the current port (the pane selected).
void ClipToUpdateBounds(SubPane* pane);
// Lets the panes around the pane paint their special backgrounds.
void EstablishSpecialBackground(SubPane* pane);
// Searches root's tree for the target: answers whether a pane holding it
// set up a special background; found is set once the target is reached.
bool CheckForSpecialBackground(SubPane* root, SubPane* target, bool& found);

// Runs a Control Manager call in the drawing bracket of the pane. With a
// Graphics the port draws through it, else through the pane's own context
// (none: the call runs on a port that draws nothing).
template <typename Call>
void ControlDrawing(SubPane* pane, Graphics* graphics, Call&& call);
void RunControlDrawing(SubPane* pane, Graphics* graphics, void (*call)(void*), void* context);
template <typename Call>
void ControlDrawing(SubPane* pane, Graphics* graphics, Call&& call)
{
    RunControlDrawing(pane, graphics, [](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

FontStructure GetDefaultControlFont();
// Draws the control into the current port when the Appearance Manager is there.
void uDrawControlInCurrentPort(platform::carbon::ControlRef control);
// Draws the pane's control into the Graphics with its top-left at (x, y).
void DrawPaneControl(Graphics* graphics, SubPane* pane, platform::carbon::ControlRef control, long x, long y);
// Draws the control into the Graphics where its bounds are (plug-ins).
void DrawControlIntoGraphics(Graphics* graphics, platform::carbon::ControlRef control);
