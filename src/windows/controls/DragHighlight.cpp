/*
 * Draws a grey frame three pixels wide just inside a rectangle of a pane and later puts back the
 * pixels it covered. Showing saves the area under each of the four bars, then paints that bar
 * directly into the window's backing surface; hiding copies the saved pixels back and frees them.
 * Each change to the backing surface is followed by a Present of that area, which brings it to the
 * window server. Hide needs the same pane as the show before it, since the saved pieces are kept
 * in that window's coordinates.
 */
#include "windows/controls/DragHighlight.h"

#include <algorithm>

#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;

namespace {

// A gap anywhere in the chain from pane to native window gives null, which callers take as nothing
// to draw on.
appkit::Window* NativeWindowOf(SubPane* pane)
{
    Window* window = pane ? GetSubPaneWindow(pane) : nullptr;
    WindowImp* imp = window ? window->GetWindowImp() : nullptr;
    return imp ? imp->GetNSWindow() : nullptr;
}

cairo_surface_t* BackingOf(SubPane* pane)
{
    appkit::Window* native = NativeWindowOf(pane);
    return native ? native->BackingSurface() : nullptr;
}

// The rectangle clipped to the backing store.
bool ClipToSurface(cairo_surface_t* surface, int& left, int& top, int& right, int& bottom)
{
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    // False means that nothing is left after clipping, so no surface of zero or negative size gets
    // created.
    return left < right && top < bottom;
}

void Present(SubPane* pane, const Rect& r)
{
    appkit::Window* native = NativeWindowOf(pane);
    if (!native) return;
    cairo_surface_mark_dirty(native->BackingSurface());
    appkit::TheWindowServer().Present(
        native->ServerWindow(), appkit::Rect{{double(r.left), double(r.top)}, {double(r.right - r.left), double(r.bottom - r.top)}});
}

void Copy(cairo_surface_t* from, int fromX, int fromY, cairo_surface_t* to, int toX, int toY, int width, int height)
{
    cairo_t* cr = cairo_create(to);
    // SOURCE replaces the target pixels, alpha included. The default operator would blend, and
    // translucent pixels would not come back as they were.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifts the source so that its pixel at fromX, fromY lands on toX, toY: copying from 40 to 0
    // gives an origin of -40.
    cairo_set_source_surface(cr, from, double(toX - fromX), double(toY - fromY));
    cairo_rectangle(cr, toX, toY, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

} // namespace

void ScreenFragmentSaver::SaveScreen(SubPane* pane, const Rect& rect)
{
    cairo_surface_t* backing = BackingOf(pane);
    if (!backing) return;
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(backing);
    Point topLeft{rect.top, rect.left};
    pane->ToGlobal(topLeft);
    // The distance from window to global coordinates: a local left of 10 that is 210 globally
    // gives dh 200, which is subtracted again for each screen below.
    const int dh = topLeft.h - rect.left, dv = topLeft.v - rect.top;
    mGlobal = Rect{topLeft.v, topLeft.h, int16_t(rect.bottom + dv), int16_t(rect.right + dh)};
    // Saves one fragment for each screen the rectangle touches, so one that spans two screens
    // gives two. Parts on no screen are not saved.
    for (const appkit::ServerScreen& screen : appkit::TheWindowServer().Screens()) {
        // The part of the rectangle on this screen, back in window coordinates.
        int left = std::max(int(mGlobal.left), int(screen.frame.MinX())) - dh;
        int top = std::max(int(mGlobal.top), int(screen.frame.MinY())) - dv;
        int right = std::min(int(mGlobal.right), int(screen.frame.MaxX())) - dh;
        int bottom = std::min(int(mGlobal.bottom), int(screen.frame.MaxY())) - dv;
        if (!ClipToSurface(backing, left, top, right, bottom)) continue;
        cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
        // On failure cairo returns an error surface, not null, so the status is tested; that
        // screen's part is then skipped.
        if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(pixels);
            continue;
        }
        Copy(backing, left, top, pixels, 0, 0, right - left, bottom - top);
        mFragments.push_back({Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)}, pixels});
    }
}

void ScreenFragmentSaver::Restore(SubPane* pane)
{
    cairo_surface_t* backing = BackingOf(pane);
    if (!backing) return;
    // Newest first: where saved areas overlap, for example after two shows without a hide, the
    // oldest pixels are written last and remain.
    for (auto it = mFragments.rbegin(); it != mFragments.rend(); ++it) {
        const Rect& r = it->local;
        Copy(it->pixels, 0, 0, backing, r.left, r.top, r.right - r.left, r.bottom - r.top);
        Present(pane, r);
    }
}

// Restore leaves the fragments in place; the surfaces are owned here and freed only by this call.
void ScreenFragmentSaver::Clear()
{
    for (auto it = mFragments.rbegin(); it != mFragments.rend(); ++it) cairo_surface_destroy(it->pixels);
    mFragments.clear();
}

void DragHighlightHandler::ShowDragHighlight(SubPane* pane, const Rect& r)
{
    cairo_surface_t* backing = BackingOf(pane);
    if (!backing) return;
    auto bar = [](int top, int left, int bottom, int right) {
        return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
    };
    const Rect bars[4] = {
        bar(r.top, r.left + 3, r.top + 3, r.right - 3),        // top
        bar(r.top, r.left, r.bottom, r.left + 3),              // left
        bar(r.top, r.right - 3, r.bottom, r.right),            // right
        bar(r.bottom - 3, r.left + 3, r.bottom, r.right - 3),  // bottom
    };
    // The side bars hold the corners, so in a rectangle at least six pixels wide and high no bar
    // overlaps another and none saves pixels already painted grey.
    for (int i : {1, 2, 0, 3}) {
        mBars[i].SaveScreen(pane, bars[i]);
        cairo_t* cr = cairo_create(backing);
        cairo_set_source_rgb(cr, 32768.0 / 65535.0, 32768.0 / 65535.0, 32768.0 / 65535.0);
        const Rect& b = bars[i];
        cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
        cairo_fill(cr);
        cairo_destroy(cr);
        Present(pane, b);
    }
    mShown = true;
}

void DragHighlightHandler::HideDragHighlight(SubPane* pane)
{
    if (!mShown) return;
    // Cleared first, so a second hide does nothing. The fragments are freed below even if the
    // window is gone and Restore drew nothing.
    mShown = false;
    for (int i : {0, 1, 3, 2}) {
        mBars[i].Restore(pane);
        mBars[i].Clear();
    }
}

DragHighlightHandler& TheDragHighlighter()
{
    // Created on first use and not deleted; callers share this one handler and so its single set
    // of saved bars.
    static DragHighlightHandler* handler = new DragHighlightHandler;
    return *handler;
}
