// The base of everything that occupies a rectangle on screen or on a page:
// its bounds in its window's coordinates and its font settings, its
// platform half (CocoaPaneDelegate) and the PaneDelegate of the object that
// owns it, the drawing surface it establishes, and the process-wide current
// drawing pane and pane-death receivers. The pane tree (SubPane) extends
// this base; the operations here keep their relative order.
//
// The drawing layer below reaches panes only through this base.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "core/util/SimpleVector.h"
#include "text/String.h"

class Graphics;
class Pane;
class CocoaPaneDelegate;
struct DragItemObject;

// Told when a pane is about to die; unregisters itself (every occurrence)
// when destroyed.
class PaneDeathNotificationReceiver {
public:
    virtual ~PaneDeathNotificationReceiver();
    virtual void PaneDying(Pane* pane) = 0;
};

// How a pane reports to the object that owns it; every operation has a
// do-nothing base, so a delegate overrides only what it needs.
class PaneDelegate {
public:
    virtual ~PaneDelegate() = default;
    virtual void PaneClosing(Pane*) {}
    virtual void PaneDropObject(Pane*, int x, int y) {}
    virtual bool PaneEstablishDrawingSurface() { return false; }
    virtual bool PaneResetDrawingSurface() { return false; }
    virtual void PaneClipToBounds(Pane*, Rect*) {}
    virtual Pane* PaneSpecialEmbedder(Pane*) { return nullptr; }
    virtual bool PaneDragEnter(DragItemObject*) { return false; }
    virtual void PaneDragExit(DragItemObject*) {}
    virtual bool PaneDragOver(int x, int y, DragItemObject*) { return false; }
    virtual bool KeyDown(const string&) { return false; }
    virtual bool KeyUp(const string&) { return false; }
};

class Pane {
public:
    explicit Pane(Rect bounds);

    virtual void SetFontSize(float size) { mFontSize = size; }
    virtual void SetFontUnit(unsigned char unit) { mFontUnit = unit; }
    // Ends drawing first when this is the current pane; deletes the platform
    // half and tells the pane-death receivers.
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
    virtual bool HandleClick(int x, int y, int modifiers) { return false; }
    virtual bool HandleCMMClick(int x, int y, int modifiers) { return false; }
    virtual bool HasCMMClick(int x, int y, int modifiers) { return false; }
    virtual void HandleMouseDrag(int x, int y) {}
    virtual void HandleMouseMove(int x, int y) {}
    virtual void HandleMouseUp(int x, int y) {}
    virtual void HandleMouseEnter() {}
    virtual void HandleMouseExit() {}
    // Lets the platform half finish its view.
    virtual void ConstructionCompleted();
    // A drawing context from the platform half, with the pane's font set on
    // it; the caller releases it. Nil when the platform half has none.
    virtual Graphics* getGraphics();
    // Ends a page: on a plain pane, erases the bounds.
    virtual void NextPage();
    virtual bool HasSpecialBackground() { return false; }
    virtual void ValidatePane() {}
    virtual void ValidatePaneRect(const Rect*) {}

    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // The owner's delegate, set once; a second one is reported and replaces it.
    void addDelegate(PaneDelegate* delegate);
    // Replaces the platform half (deleting the old one); nil is ignored.
    void SetPaneDelegate(CocoaPaneDelegate* platformHalf);
    CocoaPaneDelegate* GetCocoaDelegate() const { return mCocoaDelegate; }

    // Makes this the current drawing pane: deselects a pending context, and
    // unless this pane is current already, resets the previous pane's
    // surface and establishes this one's surface and font.
    void SelectPane();
    // Ends drawing before the event loop or a thread switch gives up
    // control: no context and no pane stay current.
    static void AboutToYield();
    static Pane* currentPane;

    bool CanDirectDraw() const { return mCanDirectDraw; }
    // Empties the direct-draw list (nothing adds to it).
    static void ResetDirectDraw();

    // Tells every receiver, first to last, re-reading the count after each.
    void NoteImpendingDeath();
    static void AddPaneDeathNotificationReceiver(PaneDeathNotificationReceiver* receiver);
    // Removes the last registration of the receiver, or all of them.
    static void RemovePaneDeathNotificationReceiver(PaneDeathNotificationReceiver* receiver, bool all);

    float mFontSize = 12.0f;
    CocoaPaneDelegate* mCocoaDelegate;
    PaneDelegate* mDelegate = nullptr;
    Rect mBounds;
    Rect mOldBounds;
    int32_t mWidth;
    int32_t mHeight;
    string mFontName;  // empty: the application font
    int32_t mTextStyle = 0;
    uint8_t mFontUnit = 0;
    uint8_t mInDirectDrawList = 0;
    uint8_t mCanDirectDraw = 0;
    Pane* mNextDirectDraw = nullptr;
    uint8_t mMouseInside = 0;

protected:
    // Sets the pane's font name, size, style and unit on a context.
    void ApplyFont(Graphics* graphics) const;
};
