// The Canvas control, which compiled code draws: its class, its portable
// pane RuntimeCanvas (Paint over an optional Backdrop, optionally through
// an offscreen image; focus, keys, clicks and double clicks, menu enabling,
// activation) and what it does for an EmbeddedWindowControl, the canvas
// that stands for a ContainerControl on its host (its events go to the
// container, its pane takes the container's size). The live pane is the
// platform's (CocoaCanvas), built through CanvasPaneServices.
#pragma once

#include <cstdint>
#include <memory>

#include "core/util/Rect.h"
#include "windows/panes/DoubleClickTester.h"
#include "windows/panes/SubPane.h"
#include "windows/views/CanvasControl.h"

class DrawablePane;
class Graphics;
struct ObjectDefinition;
struct RuntimeView;

class RuntimeCanvas : public SubPane {
public:
    RuntimeCanvas(CanvasControl* control, Rect bounds, unsigned char flag);
    ~RuntimeCanvas() override;

    void Redraw(Graphics* g) override;
    void DrawIntoOffscreen(Graphics* g) override;
    void EstablishDrawingSurface() override;
    void ResetDrawingSurface() override;
    bool HandleClick(int x, int y, int modifiers) override;
    bool HandleCMMClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool AcceptFocus() override;
    void GainedFocus() override;
    void LostFocus() override;
    bool CanLoseFocusOnArrowKeyPress() override { return false; }
    void Activate() override;
    void Deactivate() override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void ResizePane(const Rect* bounds, bool live) override;
    int HandleAction(int action) override;
    void EnableMenuOptions() override;
    bool UpdateBounds(Rect* r) override;
    bool MouseDownFallsThrough() override { return true; }

    // The container when the control is an EmbeddedWindowControl, else nil.
    RuntimeView* TemplateWindow() const;
    // The offscreen (nil unless double-buffering) and how many
    // double-buffered Paint events run now.
    DrawablePane* Offscreen() const { return mOffscreen.get(); }
    int32_t PaintDepth() const { return mPaintDepth; }

    std::unique_ptr<DrawablePane> mOffscreen;  // owned
    CanvasControl* mControl;                   // not counted; nil after the control's finalizer
    int32_t mPaintDepth = 0;
    uint8_t mCanvasVisible;                    // the control's Visible, then the show and hide actions
    DoubleClickTester mDoubleClick;

private:
    // Makes or replaces the offscreen of the pane's size, cleared to the
    // window's background; false when none can be made.
    bool PrepareOffscreen();
    // Paint with a Graphics object over the context.
    void FirePaint(Graphics* context);
};

ObjectDefinition* CanvasClass();

// The Canvas events, in their order.
enum CanvasEventRow {
    kCanvasPaint = 0,
    kCanvasGotFocus,
    kCanvasLostFocus,
    kCanvasMouseDown,
    kCanvasMouseDrag,
    kCanvasMouseUp,
    kCanvasEnableMenuItems,
    kCanvasDoubleClick,
    kCanvasActivate,
    kCanvasDeactivate,
};
RuntimeCode CanvasEventCode(CanvasControl* control, CanvasEventRow row);

// Whether a click is being handled as a contextual-menu click (set by a
// canvas while it passes one on as an ordinary click).
bool CanvasContextualClick();

// The platform pane of a canvas, which the Cocoa layer installs; without
// it a canvas gets the portable pane.
struct CanvasPaneServices {
    // ---- Cocoa platform layer (15)
    RuntimeCanvas* (*newCocoaCanvas)(CanvasControl* control, Rect bounds, unsigned char flag) = nullptr;
};
CanvasPaneServices& GetCanvasPaneServices();
