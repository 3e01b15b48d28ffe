// Drawing the edit pane: the engine's text in the content area, then the
// grow box between two scroll bars, the edit-text frame and the focus
// ring, drawn with Cairo in the look of the system's theme.
#include <cairo.h>

#include "app/EventFocus.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/native/OSControl.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "platform/quartz/Context.h"
#include "textedit/atsuedit/AtsuEditControl.h"

namespace {

// The engine draws in the context's device pixels from the top left.
class DevicePixels {
public:
    explicit DevicePixels(cairo_t* cr) : cr_(cr)
    {
        if (!cr_) return;
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
    }
    ~DevicePixels()
    {
        if (cr_) cairo_restore(cr_);
    }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

private:
    cairo_t* cr_;
};

cairo_t* CairoOf(Graphics* g, int* width, int* height)
{
    auto* context = g ? static_cast<platform::quartz::Context*>(g->GetHandle(0)) : nullptr;
    if (!context || !context->Cairo()) return nullptr;
    *width = context->Width();
    *height = context->Height();
    return context->Cairo();
}

void SetColor(cairo_t* cr, uint32_t rgb, double alpha = 1)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// The edit-text frame: a one-pixel line just outside r, darker along the top.
void DrawEditTextFrame(cairo_t* cr, const Rect& r, bool active)
{
    const double l = r.left - 0.5, t = r.top - 0.5, w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    cairo_set_line_width(cr, 1);
    SetColor(cr, active ? 0x9A9A9A : 0xC4C4C4);
    cairo_rectangle(cr, l, t, w, h);
    cairo_stroke(cr);
    SetColor(cr, active ? 0x6E6E6E : 0xB0B0B0);
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, l + w, t);
    cairo_stroke(cr);
}

// The focus ring: two translucent blue pixels around the frame.
void DrawFocusRing(cairo_t* cr, const Rect& r)
{
    cairo_set_line_width(cr, 2);
    SetColor(cr, 0x3B88E8, 0.75);
    cairo_rectangle(cr, r.left - 2, r.top - 2, r.right - r.left + 4, r.bottom - r.top + 4);
    cairo_stroke(cr);
}

// The corner between two scroll bars, its top left at (left, top): a light
// square with a rule along its top and left edges.
void DrawNoGrowBox(cairo_t* cr, int left, int top, bool active)
{
    constexpr int kSize = 16;
    SetColor(cr, active ? 0xECECEC : 0xF4F4F4);
    cairo_rectangle(cr, left, top, kSize, kSize);
    cairo_fill(cr);
    SetColor(cr, 0xC8C8C8);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, left + 0.5, top + kSize);
    cairo_line_to(cr, left + 0.5, top + 0.5);
    cairo_line_to(cr, left + kSize, top + 0.5);
    cairo_stroke(cr);
}

} // namespace

void AtsuEditControl::Redraw(Graphics* g) { RedrawCore(g, false); }

void AtsuEditControl::RedrawCore(Graphics* g, bool offscreen)
{
    if (!g || !IsTrulyVisible()) return;
    if (mPositionToReveal >= 0) {
        MakeCharPosVisible(uint32_t(mPositionToReveal));
        mPositionToReveal = -1;
    }
    if (mScrollBarsDirty) AdjustScrollbar();
    g->SelectGraphics();
    AppearanceThemeStateSaver theme;
    theme.StoreState();
    EstablishSpecialBackground(this);
    const bool active = SubPane::mEnabled && SubPane::mActive;
    const int dh = -g->mOriginX, dv = -g->mOriginY;
    Rect r = Pane::mBounds;
    r = Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom + dv), int16_t(r.right + dh)};
    GraphicsClipSaver clip(g);
    if (!offscreen) {
        GetVisibleUpdateBounds(&r);
        g->ClipRect(r);
    }
    int width = 0, height = 0;
    cairo_t* cr = CairoOf(g, &width, &height);
    SetPort(cr, width, height);
    {
        DevicePixels device(cr);
        const AtsuRect saved = AtsuEdit::mBounds;
        if (dh || dv) AtsuEdit::mBounds = {saved.top + dv, saved.left + dh, saved.bottom + dv, saved.right + dh};
        // Drawing the text covers the caret; it is drawn again in its phase.
        const bool caret = mCaretShown && mFocused && AtsuEdit::mActive && mSelStart == mSelEnd;
        Draw();
        if (caret) {
            DrawCaret(mInlineActive && mInlineCaret >= 0 ? uint32_t(mInlineCaret) : mSelStart);
            mCaretShown = true;
        }
        AtsuEdit::mBounds = saved;
        if (cr) {
            const Rect& b = Pane::mBounds;
            const Rect frame{int16_t(b.top + dv + 1), int16_t(b.left + dh + 1), int16_t(b.bottom + dv - 1),
                             int16_t(b.right + dh - 1)};
            if (mVScroller && mHScroller)
                DrawNoGrowBox(cr, mHScroller->mBounds.right - 1 + dh, mVScroller->mBounds.bottom - 1 + dv, active);
            if (mBorder) DrawEditTextFrame(cr, frame, active);
            if (mFocusRingShown && GetFocusPane(false) == this) DrawFocusRing(cr, frame);
        }
    }
    SetPort(nullptr, 0, 0);
    theme.RestoreState();
}

// Every window here draws through its backing store, as a composited
// window does: the pane is invalidated and drawn with the window's next
// update.
void AtsuEditControl::RedrawNow(bool) { InvalidatePane(true); }

void AtsuEditControl::DrawIntoOffscreen(Graphics* g, long x, long y)
{
    const Rect old = Pane::mBounds;
    const bool moved = x != old.left || y != old.top;
    if (moved)
        MovePane(Rect{int16_t(y), int16_t(x), int16_t(y + old.bottom - old.top), int16_t(x + old.right - old.left)},
                 false);
    {
        GraphicsClipSaver clip(g);
        RedrawCore(g, true);
    }
    for (SubPane* child : Children()) {
        if (!child || !child->IsTrulyVisible()) continue;
        GraphicsClipSaver clip(g);
        g->ClipRect(child->mBounds);
        child->DrawIntoOffscreen(g);
    }
    if (moved) MovePane(old, false);
}
