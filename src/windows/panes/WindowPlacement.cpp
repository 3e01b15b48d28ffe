// Where a new window goes, and how moves, resizes and pending shows take
// effect: placement by the language's constant, keeping rectangles on the
// usable area of the best screen, moves and resizes recorded as pending and
// applied at the next window selection, drawers kept at their parent's edge.
#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "platform/appkit/WindowServer.h"
#include "windows/panes/WindowDrawers.h"
#include "windows/panes/WindowPane.h"

namespace {

// The 16-bit edges are promoted to int before the subtraction, so the result can't wrap as an
// int16_t would. It comes out negative for a rectangle whose edges are crossed.
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// Both edges of an axis shift by the same amount, which keeps the size. Each sum is narrowed back
// to 16 bits, the range of a Rect's edges.
void OffsetRect(Rect* r, int dh, int dv)
{
    r->left = int16_t(r->left + dh);
    r->right = int16_t(r->right + dh);
    r->top = int16_t(r->top + dv);
    r->bottom = int16_t(r->bottom + dv);
}

// Turns origin and size into edges, in Rect's order of top, left, bottom, right. Right and bottom
// are truncated after the addition: an origin of 0.6 with a width of 10.6 ends at 11, not at 10.
Rect FromServer(const platform::appkit::Rect& r)
{
    return Rect{int16_t(r.origin.y), int16_t(r.origin.x), int16_t(r.origin.y + r.size.height),
                int16_t(r.origin.x + r.size.width)};
}

// Rectangles that merely touch count as disjoint and give the zero rectangle. Callers rely on
// that: without it, two negative extents would multiply into a positive area for screens that
// don't overlap at all.
Rect Intersection(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.right <= r.left || r.bottom <= r.top) return Rect{0, 0, 0, 0};
    return r;
}

// The front window of a staggering layer, found by the walk below.
struct FrontSearch {
    int layer;
    Window* found = nullptr;
};

// Answering true continues the walk and false ends it, so the search keeps the first window whose
// layer matches.
bool FirstWindowInLayer(Window* window, void* refcon)
{
    auto* search = static_cast<FrontSearch*>(refcon);
    if (GetWindowStaggeringLayer(window->mWindowType) != search->layer) return true;
    search->found = window;
    return false;
}

// With no window in the type's layer the result is the zero rectangle, which is also a possible
// position; found is what tells the two apart.
Rect FrontWindowRect(int32_t type, bool* found)
{
    FrontSearch search{GetWindowStaggeringLayer(type)};
    IterateWindowList(0, &FirstWindowInLayer, &search);
    Rect r{0, 0, 0, 0};
    if (search.found) search.found->GetWindowBounds(r);
    *found = search.found != nullptr;
    return r;
}

// An index outside the list, including index 0 of an empty list, yields zero rectangles, so
// callers needn't check the screen count first.
PlacementScreen ScreenAt(const std::vector<PlacementScreen>& screens, int index)
{
    if (index >= 0 && index < int(screens.size())) return screens[index];
    return PlacementScreen{Rect{0, 0, 0, 0}, Rect{0, 0, 0, 0}};
}

} // namespace

// Built afresh from the window server on each call. A screen number is an index into this list, so
// it means something only while the server's order stays the same.
std::vector<PlacementScreen> PlacementScreens()
{
    std::vector<PlacementScreen> out;
    for (const platform::appkit::ServerScreen& s : platform::appkit::TheWindowServer().Screens())
        out.push_back(PlacementScreen{FromServer(s.frame), FromServer(s.visibleFrame)});
    return out;
}

// A new window is placed relative to the front window of its own layer, so a dialog isn't
// staggered from a palette. Types not named here, ordinary windows among them, share layer 2.
int GetWindowStaggeringLayer(int32_t type)
{
    switch (type) {
    case Window::floatingWindow:
    case Window::floatingShadowBox:
    case Window::globalFloatingWindow: return 0;
    case Window::modalDialog:
    case Window::movableModalDialog:
    case Window::plainBox:
    case Window::shadowedBox:
    case Window::sheetWindow: return 1;
    case Window::drawerWindow: return 3;
    default: return 2;
    }
}

// The screen with the largest overlap wins, and the earlier one on a tie. If none overlaps, the
// nearest top left corner decides: for a rectangle at left 2000, top 1500 and screens 1080 high at
// left 0 and 1920, the distances are 2500 and about 1502, so the answer is 1. An empty list
// answers 0.
int GetBestScreenNumForRect(const Rect& r)
{
    const std::vector<PlacementScreen> screens = PlacementScreens();
    int best = 0;
    double bestArea = 0, bestDistance = 0;
    for (int i = 0; i < int(screens.size()); ++i) {
        const Rect& frame = screens[i].frame;
        const Rect overlap = Intersection(r, frame);
        const double area = double(Width(overlap)) * double(Height(overlap));
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
        // Distance counts only until some screen overlaps; after that a near but disjoint screen
        // can't displace the overlapping one. The first screen seeds the distance, since nothing
        // could be less than the initial 0.
        if (bestArea == 0) {
            const double dh = frame.left - r.left, dv = frame.top - r.top;
            const double distance = std::sqrt(dh * dh + dv * dv);
            if (i == 0 || distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
    }
    return best;
}

void ConstrainRectToAvoidDockEtc(Rect* r, int option)
{
    if (!r) return;
    int screen = 0;
    // The two whole-rectangle options choose the screen by overlap. The one-edge options probe a
    // single pixel at the end that stays put, so the position of the edge being limited has no say
    // in which screen limits it.
    if (option == kConstrainKeep || option == kConstrainClip)
        screen = GetBestScreenNumForRect(*r);
    else if (option == kConstrainBottom)
        screen = GetBestScreenNumForRect(Rect{r->top, r->left, int16_t(r->top + 1), int16_t(r->left + 1)});
    else if (option == kConstrainTop)
        screen = GetBestScreenNumForRect(Rect{int16_t(r->bottom - 1), r->left, r->bottom, int16_t(r->left + 1)});
    const Rect avail = ScreenAt(PlacementScreens(), screen).available;
    const int aTop = avail.top, aLeft = avail.left, aBottom = avail.bottom, aRight = avail.right;
    const int width = Width(*r), height = Height(*r);
    // These keep the original right and bottom edges. The tests below compare against them even
    // after left or top has changed, so the corrections depend on their order.
    const int right = r->right, bottom = r->bottom;
    int left = r->left, top = r->top;
    switch (option) {
    case kConstrainKeep:
        if (aLeft > left) left = aLeft + 2;
        if (aBottom < bottom) top = top + (aBottom - bottom) - 2;
        // With a usable right edge of 1440, a window from 1200 to 1600 moves to 1200 - 160 - 2 =
        // 1038 and ends at 1438. One wider than the screen would now start off the left side, so
        // the left edge is tested again and wins.
        if (aRight < right) {
            left = left + (aRight - right) - 2;
            if (aLeft > left) left = aLeft + 2;
        }
        // Tested last, so the top wins over the bottom: a window too tall for the screen hangs
        // over the lower edge at full height.
        if (top < aTop + 25) top = aTop + 25;
        *r = Rect{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
        break;
    // Moves first and cuts only what still doesn't fit. For a usable width of 0 to 1440, a
    // rectangle from 100 to 1700 moves to -162, is put at 2, and its right edge of 1602 is then
    // cut to 1438.
    case kConstrainClip: {
        if (aRight < right) left = left + (aRight - right) - 2;
        if (aBottom < bottom) top = top + (aBottom - bottom) - 2;
        if (left < aLeft) left = aLeft + 2;
        if (top < aTop + 25) top = aTop + 25;
        int newRight = left + width, newBottom = top + height;
        if (newRight > aRight) newRight = aRight - 2;
        if (newBottom > aBottom) newBottom = aBottom - 2;
        *r = Rect{int16_t(top), int16_t(left), int16_t(newBottom), int16_t(newRight)};
        break;
    }
    case kConstrainBottom:
        if (aBottom < bottom) r->bottom = int16_t(aBottom - 2);
        break;
    case kConstrainTop:
        if (aTop > top) r->top = int16_t(aTop + 2);
        break;
    default: break;
    }
}

// Tests a strip 10 pixels high, 10 below the top and 10 in from either side; one pixel of it on
// some screen's usable area is enough. A window 200 wide at left -189 has its strip end at 1 and
// passes beside a screen starting at 0, while at -195 it fails.
bool LegalWindowPosition(const Rect* r)
{
    if (!r || Width(*r) < 20 || Height(*r) < 20) return false;
    const Rect strip{int16_t(r->top + 10), int16_t(r->left + 10), int16_t(r->top + 20), int16_t(r->right - 10)};
    for (const PlacementScreen& s : PlacementScreens())
        if (Width(Intersection(strip, s.available)) > 0) return true;
    return false;
}

// The offsets below are added to the incoming edges, so they amount to screen positions for bounds
// whose top left is at 0, 0.
void WindowPlacement(Rect* bounds, int placement, int32_t type)
{
    OX_CLASSIC_ASSERT_TEXT(bounds, "rBounds");
    const int w = Width(*bounds), h = Height(*bounds);
    bool hasFront = false;
    const Rect front = FrontWindowRect(type, &hasFront);
    const std::vector<PlacementScreen> screens = PlacementScreens();
    if (placement == 1 && !hasFront) placement = 2;
    switch (placement) {
    case 0: OffsetRect(bounds, 4, 100); break;
    case 1: OffsetRect(bounds, front.left + (Width(front) - w) / 2, front.top + 30); break;
    case 2:
    case 3:
    case 5: {
        // Placement 2 takes the first screen, 3 and 5 the front window's. Without a front window
        // its zero rectangle picks the screen at or nearest the origin.
        const Rect s = ScreenAt(screens, placement == 2 ? 0 : GetBestScreenNumForRect(front)).frame;
        // Divides the spare height: a window 480 high on a screen 1080 high goes 150 down for
        // placements 2 and 3, and 300 down, the middle, for 5.
        const int d = placement == 5 ? 2 : 4;
        OffsetRect(bounds, s.left + (Width(s) - w) / 2, s.top + (Height(s) - h) / d);
        break;
    }
    case 4: {
        bool staggered = false;
        if (hasFront) {
            const Rect a = ScreenAt(screens, GetBestScreenNumForRect(front)).available;
            // The room is measured with the front window's own edges, not the new window's. If 20
            // more pixels don't fit, staggering starts over at 10, 50.
            if (front.right + 20 <= a.right && front.bottom + 20 <= a.bottom) {
                OffsetRect(bounds, front.left + 20, front.top + 20);
                staggered = true;
            }
        }
        if (!staggered) OffsetRect(bounds, 10, 50);
        break;
    }
    default: break;
    }
    // Runs for every placement, an unknown constant included, and may pull the window back from
    // the spot computed above.
    ConstrainRectToAvoidDockEtc(bounds, kConstrainKeep);
}

void Window::MoveWindow(int left, int top, unsigned char notify)
{
    if (mWindowType == sheetWindow && mParentWindow) return;
    // Read from the native window only when nothing is pending. A move followed by a resize before
    // the next flush therefore builds on the recorded rectangle.
    if (!mMovePending && !mSizePending) GetWindowBounds(mSavedBounds);
    if (mWindowImp) mWindowImp->SetWindowPosition(&mSavedBounds, left, top);
    mMovePending = 1;
    // The flag is only ever raised here, so a quiet move doesn't cancel the notice owed for an
    // earlier one.
    if (notify) mNotifyMoved = 1;
}

void Window::SizeWindow(int width, int height, unsigned char notify)
{
    if (!mMovePending && !mSizePending) GetWindowBounds(mSavedBounds);
    mSavedBounds.right = int16_t(mSavedBounds.left + width);
    mSavedBounds.bottom = int16_t(mSavedBounds.top + height);
    Rect frame;
    if (mWindowImp) mWindowImp->SetWindowSize(&frame, width, height);
    // The pane's bounds stay at the origin in window coordinates.
    mWidth = width;
    mHeight = height;
    mBounds = Rect{0, 0, int16_t(height), int16_t(width)};
    mSizePending = 1;
    if (notify) mNotifyResized = 1;
}

// Compares the recorded rectangle with the native window's, applies what is pending, then sends
// the notices. The differences are taken first because the steps below change both sides.
void MoveWindowPosition(Window* window)
{
    // Must be read before the flags are cleared. A difference with nothing pending means the
    // window changed by some other route, and then the notice goes out without having been asked
    // for.
    const bool nothingPending = !window->mMovePending && !window->mSizePending;
    const Rect wanted = window->mSavedBounds;
    Rect now;
    window->GetWindowBounds(now);
    const bool moved = now.left != wanted.left || now.top != wanted.top;
    const bool sized = Width(now) != Width(wanted) || Height(now) != Height(wanted);
    window->SelectPane();
    WindowImp* imp = window->GetWindowImp();
    if (moved) {
        if (!window->mSizePending) window->LimitDrawersToBounds();
        if (window->mMovePending) {
            Rect out;
            if (imp) imp->SetWindowPosition(&out, wanted.left, wanted.top);
            window->mMovePending = 0;
        }
    }
    if (sized && window->mSizePending) {
        Rect out;
        if (imp) imp->SetWindowSize(&out, Width(wanted), Height(wanted));
        window->mSizePending = 0;
        window->InvalidatePane(true);
    }
    // Recording the bounds actually reached lets the next call find no difference, so one change
    // isn't reported twice.
    if (moved || sized) window->GetWindowBounds(window->mSavedBounds);
    window->mMovePending = 0;
    window->mSizePending = 0;
    if (moved && (window->mNotifyMoved || nothingPending)) {
        // Cleared before the handler runs, so a move made inside it can ask for a notice of its
        // own.
        window->mNotifyMoved = 0;
        window->Moved();
    }
    if (sized && (window->mNotifyResized || nothingPending)) {
        window->mNotifyResized = 0;
        window->Resized();
    }
}

// Global floating windows are settled and shown first, then the whole list. The mInAboutToYield
// mark makes a nested call, say from a Moved handler, skip the window being handled.
void Window::AboutToYield()
{
    for (Window* w = gWindowList; w; w = w->mNextWindow) {
        if (w->mWindowType != globalFloatingWindow || w->mInAboutToYield) continue;
        w->mInAboutToYield = true;
        MoveWindowPosition(w);
        if (w->mWindowImp && !w->mWindowImp->GetWindowVisble() && w->mWindowVisible && !w->mClosing)
            w->mWindowImp->ShowWindow();
        w->mInAboutToYield = false;
    }
    // The second pass walks a copy of the pointers, so changes to the list's links during the
    // notices don't alter its course.
    std::vector<Window*> all;
    for (Window* w = gWindowList; w; w = w->mNextWindow) all.push_back(w);
    std::vector<Window*> shown;
    for (Window* w : all) {
        if (w->mInAboutToYield) continue;
        w->mInAboutToYield = true;
        MoveWindowPosition(w);
        WindowImp* imp = w->mWindowImp;
        if (imp && !imp->GetWindowVisble() && w->mWindowVisible && !w->mClosing &&
            std::find(shown.begin(), shown.end(), w) == shown.end()) {
            Window* parent = w->mParentWindow;
            // A drawer of a minimized parent isn't shown. Its visible flag stays set, so a later
            // pass tries again; the same goes for a child whose parent isn't on screen yet.
            const bool collapsedParent = w->mWindowType == drawerWindow && parent && parent->IsWindowMinimized();
            if (!collapsedParent) {
                if (w->mHasBackColor) imp->SetBackgroundColor(w->mBackColor);
                if (!parent) {
                    imp->ShowWindow();
                } else if (parent->mWindowImp && parent->mWindowImp->GetWindowVisble() && parent->mWindowVisible &&
                           !parent->mClosing) {
                    if (w->mWindowType == drawerWindow) {
                        // The default edge is the right one; the drawer keeps the edge it opened on.
                        if (w->mDrawerFacing < 0 || w->mDrawerFacing > 3) w->mDrawerFacing = 2;
                        // Position and size are settled before the drawer is shown.
                        OffsetDrawer(parent, w, w->mDrawerFacing, w->mDrawerOffset);
                        parent->LimitDrawerToBounds(w);
                        imp->MakeSureWindowsAreShown();
                    } else {
                        imp->ShowWindow();
                    }
                }
                shown.push_back(w);
            }
        }
        w->mInAboutToYield = false;
    }
}

void Window::LimitDrawersToBounds()
{
    for (Window* w = gWindowList; w; w = w->mNextWindow)
        if (w->mWindowType == drawerWindow && w->mParentWindow == this) LimitDrawerToBounds(w);
}

// Facing 0 is the parent's top edge, 1 the bottom, 2 the right and 3 the left. Drawers on the
// sides slide along the height, the others along the width.
void Window::LimitDrawerToBounds(Window* drawer)
{
    if (!drawer || !drawer->mWindowVisible || !drawer->mWindowImp) return;
    const int facing = drawer->mDrawerFacing;
    const bool alongHeight = facing > 1;
    // A drawer goes along with its parent at the offset it was given.
    if (drawer->mDrawerLeading >= 0) SetDrawerOffsets(this, drawer, facing, drawer->mDrawerLeading);
    // A drawer past the trailing end shifts back; one past the leading end
    // shrinks by the rest.
    long leading = 0, trailing = 0, shift = 0, shrink = 0;
    FindCurrentDrawerOffsets(this, drawer, facing, &leading, &trailing);
    // With leading 30 and trailing -50, the shift is first -50 and leading becomes -20; the next
    // step turns that into a shift of -30 and a shrink of -20. The drawer moves back 30 and loses
    // 20, which just fits.
    if (trailing < 0) {
        leading += trailing;
        shift = trailing;
        trailing = 0;
    }
    if (leading < 0) {
        shift -= leading;
        shrink = leading;
        leading = 0;
    }
    Rect d;
    drawer->GetWindowBounds(d);
    const Rect p = WindowFrameBounds(this);
    const int w = Width(d), h = Height(d);
    int left = d.left, top = d.top;
    // Across the edge the drawer is set flush with the parent. The size read above stays valid for
    // this, as shrinking affects only the other axis.
    switch (facing) {
    case 0: top = p.top - h; break;
    case 3: left = p.left - w; break;
    case 1: top = p.bottom; break;
    default: left = p.right; break;
    }
    const bool changed = left != d.left || top != d.top;
    if (shrink) {
        if (alongHeight)
            drawer->SizeWindow(w, std::max(0, int(h + shrink)), true);
        else
            drawer->SizeWindow(std::max(0, int(w + shrink)), h, true);
    }
    if (shift || changed) {
        if (alongHeight)
            top = int(top + shift);
        else
            left = int(left + shift);
        // Goes straight to the native window instead of through MoveWindow, so no move is left
        // pending. Storing the result keeps MoveWindowPosition from seeing a difference later.
        Rect out;
        drawer->mWindowImp->SetWindowPosition(&out, left, top);
        drawer->mSavedBounds = out;
    }
}

// Works in the opposite direction to SizeWindow: the native window's bounds are taken over into
// the pane's fields. A sheet attached to a parent is left alone.
void Window::RealisePosition()
{
    if (mWindowType == sheetWindow && mParentWindow) return;
    GetWindowBounds(mSavedBounds);
    mWidth = Width(mSavedBounds);
    mHeight = Height(mSavedBounds);
    mBounds = Rect{0, 0, int16_t(mHeight), int16_t(mWidth)};
}

void Window::CalcZoomRect(Rect& zoom)
{
    const Rect frame = WindowFrameBounds(this);
    Rect content;
    GetWindowBounds(content);
    // The usable area of the screen that holds most of the window, less the
    // window's own frame widths.
    Rect area = ScreenAt(PlacementScreens(), GetBestScreenNumForRect(frame)).available;
    // Zoom is a content rectangle, so the frame has to fit around it: a title bar 22 high lowers
    // the area's top by 22.
    area.left = int16_t(area.left + (content.left - frame.left));
    area.top = int16_t(area.top + (content.top - frame.top));
    area.right = int16_t(area.right - (frame.right - content.right));
    area.bottom = int16_t(area.bottom - (frame.bottom - content.bottom));
    // Room for the open drawers on each side.
    Rect merged = frame;
    bool drawers = false;
    for (Window* w = gWindowList; w; w = w->mNextWindow) {
        if (w->mWindowType != drawerWindow || w->mParentWindow != this || !w->mWindowVisible) continue;
        const Rect d = WindowFrameBounds(w);
        merged = Rect{std::min(merged.top, d.top), std::min(merged.left, d.left), std::max(merged.bottom, d.bottom),
                      std::max(merged.right, d.right)};
        drawers = true;
    }
    if (drawers) {
        // Each side gives up what the drawers add beyond the frame; a drawer reaching 200 past the
        // left edge moves the area's left in by 200.
        area.left = int16_t(area.left + (frame.left - merged.left));
        area.top = int16_t(area.top + (frame.top - merged.top));
        area.right = int16_t(area.right - (merged.right - frame.right));
        area.bottom = int16_t(area.bottom - (merged.bottom - frame.bottom));
    }
    // Stays the answer if the cuts below leave nothing.
    zoom = area;
    // Each other visible floating window over the area cuts it, the area
    // keeping the wider side.
    struct Cut {
        Window* self;
        Rect area;
    } cut{this, area};
    IterateWindowList(
        mLayer,
        [](Window* w, void* refcon) {
            auto* c = static_cast<Cut*>(refcon);
            if (w == c->self || w->mWindowType != floatingWindow || !w->GetWindowImp() ||
                !w->GetWindowImp()->GetWindowVisble())
                return true;
            const Rect& f = w->mSavedBounds;
            Rect& a = c->area;
            if (f.right <= a.left || f.left >= a.right || f.bottom <= a.top || f.top >= a.bottom) return true;
            // For an area from 0 to 1440 and a palette from 1000 to 1200, 240 is free on the right
            // and 1000 on the left, so the right edge becomes 1000. Equal sides keep the left one.
            // Later windows are tested against the area already cut.
            if (a.right - f.right > f.left - a.left)
                a.left = f.right;
            else
                a.right = f.left;
            return true;
        },
        &cut);
    if (cut.area.right > cut.area.left && cut.area.bottom > cut.area.top) zoom = cut.area;
    // RestrictSize may change these defaults. Only right and bottom, the largest width and height,
    // are applied here; the top left corner stays.
    Rect limits{64, 64, 32000, 32000};
    RestrictSize(limits);
    if (Width(zoom) > limits.right) zoom.right = int16_t(zoom.left + limits.right);
    if (Height(zoom) > limits.bottom) zoom.bottom = int16_t(zoom.top + limits.bottom);
}
