// Drawing, the drawing surface, activation and focus of the TextEdit pane.
#include "app/EventFocus.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/native/OSControl.h"
#include "graphics/context/Graphics.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/QuickDrawPort.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;

namespace {

Rect Inset(Rect r, int by)
{
    return {int16_t(r.top + by), int16_t(r.left + by), int16_t(r.bottom - by), int16_t(r.right - by)};
}

carbon::QDRect ToQDRect(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }
carbon::QDColor ToQD(const RGBColor& c) { return {c.red, c.green, c.blue}; }

constexpr RGBColor kDisabledText{0x8888, 0x8888, 0x8888};
constexpr RGBColor kFrameLight{0xAAAA, 0xAAAA, 0xAAAA};

} // namespace

void TEEditControl::EstablishDrawingSurface()
{
    SubPane::EstablishDrawingSurface();
    delete mThemeState;
    mThemeState = new AppearanceThemeStateSaver;
    mThemeState->StoreState();
    carbon::RGBBackColor(ToQD(mBackColor));
    carbon::RGBForeColor(ToQD(mTextColor));
}

void TEEditControl::ResetDrawingSurface()
{
    if (mThemeState) {
        mThemeState->RestoreState();
        delete mThemeState;
        mThemeState = nullptr;
    }
    SubPane::ResetDrawingSurface();
}

void TEEditControl::EstablishFont() { mCurrentFont.EstablishFont(); }

void TEEditControl::Redraw(Graphics* g)
{
    if (!PaneVisible() || !g) return;
    DrawInto(g);
}

// The pane's drawing into g, whose coordinates are the window's.
void TEEditControl::DrawInto(Graphics* g)
{
    g->SelectGraphics();
    const Rect erase = Inset(mBounds, mBorder ? 1 : 0);
    // Erased to the pane's own background colour (the context's erase
    // colour is its window's).
    g->RGBBackColor(&mBackColor);
    g->RGBForeColor(&mBackColor);
    g->FillRect(&erase);

    const bool drawEnabled = mEnabled != 0;
    const bool active = drawEnabled && mActive;
    const bool ring = mFocusRing && GetFocusPane(false) == this && AppearanceManagerInstalled();
    ControlDrawing(this, g, [&] {
        carbon::RGBBackColor(ToQD(mBackColor));
        carbon::RGBForeColor(ToQD(drawEnabled ? mTextColor : kDisabledText));
        carbon::TEUpdate(ToQDRect(mBounds), mText);
        if (mBorder && AppearanceManagerInstalled())
            carbon::DrawThemeEditTextFrame(ToQDRect(Inset(mBounds, 1)),
                                           active ? carbon::kThemeStateActive : carbon::kThemeStateInactive);
        if (ring) carbon::DrawThemeFocusRect(ToQDRect(Inset(mBounds, 1)), true);
    });

    if (mBorder && !AppearanceManagerInstalled()) {
        // A recessed edge around the bounds outset by 1, then the frame.
        const Rect b = Inset(mBounds, -1);
        if (drawEnabled && m3DFrame) {
            auto segment = [g](int h0, int v0, int h1, int v1) {
                g->MoveTo(h0, v0);
                g->Line(h1, v1);  // to the point
            };
            g->RGBForeColor(&kFrameLight);
            segment(b.left, b.bottom - 2, b.left, b.top);
            segment(b.left, b.top, b.right - 2, b.top);
            // The bottom and right edges cleared (the old patBic in the fore colour).
            const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
            g->RGBForeColor(&white);
            segment(b.left + 1, b.bottom - 1, b.right - 1, b.bottom - 1);
            segment(b.right - 1, b.bottom - 1, b.right - 1, b.top + 1);
        }
        const RGBColor frame = drawEnabled ? RGBColor{0, 0, 0} : kDisabledText;
        g->RGBForeColor(&frame);
        g->FrameRect(&mBounds);
    }
}

void TEEditControl::DrawIntoOffscreen(Graphics* g)
{
    if (!g) return;
    // The Graphics' drawing origin already moves everything drawn through
    // it, the record's drawing included (its port draws in the Graphics'
    // user space), so the rectangles stay as they are.
    DrawInto(g);
    SubPane::DrawIntoOffscreen(g);
}

// ---- Activation

void TEEditControl::Activate()
{
    SubPane::Activate();
    if (PaneVisible()) InvalidatePane(true);
}

void TEEditControl::Deactivate()
{
    SubPane::Deactivate();
    if (PaneVisible()) InvalidatePane(true);
}

void TEEditControl::setBackgroundColor(const RGBColor* color)
{
    if (color) mBackColor = *color;
    if (PaneVisible()) InvalidatePane(true);
}

// ---- Focus

void TEEditControl::GainedFocus()
{
    SelectPane();
    carbon::TEActivate(mText);
    if (mFocusRing && AppearanceManagerInstalled()) InvalidatePane(false);
    UpdateInlineInput();
    if (mEditDelegate) mEditDelegate->EditControlGainedFocus(this);
}

void TEEditControl::LostFocus()
{
    if (mClosing) return;
    SelectPane();
    if (mTSMDocument && mDocActive) {
        carbon::DeactivateTSMDocument(mTSMDocument);
        mDocActive = 0;
    }
    carbon::TEDeactivate(mText);
    if (mFocusRing && AppearanceManagerInstalled() && PaneVisible()) {
        // The ring covered the band between the bounds inset by 2 and that
        // rectangle outset by 8, each cut by the pane delegate's clip.
        Rect inner = Inset(mBounds, 2);
        if (Pane::mDelegate) Pane::mDelegate->PaneClipToBounds(this, &inner);
        Rect outer = Inset(inner, -8);
        if (Pane::mDelegate) Pane::mDelegate->PaneClipToBounds(this, &outer);
        const Rect strips[4] = {
            {outer.top, outer.left, inner.top, outer.right},
            {inner.bottom, outer.left, outer.bottom, outer.right},
            {inner.top, outer.left, inner.bottom, inner.left},
            {inner.top, inner.right, inner.bottom, outer.right},
        };
        for (const Rect& strip : strips)
            if (strip.bottom > strip.top && strip.right > strip.left) InvalidatePaneRect(&strip, 1);
        Refresh();
    }
    if (mEditDelegate) mEditDelegate->EditControlLostFocus(this);
}

void TEEditControl::UpdateInlineInput()
{
    if (!mTSMDocument) return;
    const bool wanted = mText->active && !mPassword && !mReadOnly;
    if (wanted && !mDocActive) {
        carbon::ActivateTSMDocument(mTSMDocument);
        mDocActive = 1;
    } else if (!wanted && mDocActive) {
        carbon::DeactivateTSMDocument(mTSMDocument);
        mDocActive = 0;
    }
}

void TEEditControl::SetReadOnly(bool flag)
{
    mReadOnly = flag;
    UpdateInlineInput();
}

void TEEditControl::FocusIdle()
{
    SelectPane();
    carbon::TEIdle(mText);
}

void TEEditControl::TabbedInto()
{
    if (mEditDelegate) {
        SubPaneWatcher watch(this);
        if (mEditDelegate->EditControlTabbedInto(this) || !watch.pane || mClosing) return;
    }
    SelectPane();
    carbon::TESetSelect(0, carbon::kTEMaxLength, mText);
}

void TEEditControl::Close()
{
    if (mTSMDocument) {
        if (mDocActive) carbon::DeactivateTSMDocument(mTSMDocument);
        mDocActive = 0;
        carbon::DeleteTSMDocument(mTSMDocument);
        mTSMDocument = nullptr;
        mTSMTERecord = nullptr;
    }
    EditControl::Close();
}
