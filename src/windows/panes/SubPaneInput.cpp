// Mouse, key, wheel, contextual-click and cursor input as it travels
// through the pane tree, and the protected delivery of the mouse events of
// a control (a handler may close the pane it runs for).
#include <string>

#include "text/String.h"
#include "text/TextEncoding.h"
#include "windows/cursors/MouseCursor.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/SubPane.h"

namespace {

// The pane's bounds as its delegate clips them.
Rect ClippedBounds(SubPane* pane)
{
    Rect r = pane->mBounds;
    if (pane->mDelegate) pane->mDelegate->PaneClipToBounds(pane, &r);
    return r;
}

// The right and bottom edges are outside, so panes that share an edge never both match: with left
// 10 and right 20, x matches from 10 to 19.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// One code point as UTF-8 text; characters outside Unicode become U+FFFD.
string UTF8Character(long ch)
{
    // The unsigned cast turns a negative value into a very large one, so -1 fails the range test
    // and becomes U+FFFD as well. Surrogates are replaced because UTF-8 may not encode them.
    uint32_t c = uint32_t(ch);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    char bytes[4];
    size_t n;
    if (c < 0x80) {
        bytes[0] = char(c);
        n = 1;
    } else if (c < 0x800) {
        bytes[0] = char(0xC0 | (c >> 6));
        bytes[1] = char(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        // For example 0x20AC gives E2 82 AC: the top 4 bits, then 6, then the last 6.
        bytes[0] = char(0xE0 | (c >> 12));
        bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = char(0x80 | (c & 0x3F));
        n = 3;
    } else {
        bytes[0] = char(0xF0 | (c >> 18));
        bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = char(0x80 | (c & 0x3F));
        n = 4;
    }
    return string::FromBytes(bytes, n, kEncodingUTF8);
}

} // namespace

bool SubPane::HandleClick(int x, int y, int modifiers)
{
    SubPane* worker = GetWorkerPane();
    // A pane that is its own worker answers false; without that test the call would recurse into
    // itself forever.
    return worker && worker != this && worker->HandleClick(x, y, modifiers);
}

bool SubPane::HandleMouseWheel(long x, long y, long deltaX, long deltaY)
{
    SubPane* worker = GetWorkerPane();
    return worker && worker != this && worker->HandleMouseWheel(x, y, deltaX, deltaY);
}

void SubPane::HandleMouseMove(int x, int y)
{
    // The point arrives relative to this pane, while the children's bounds are in the same space
    // as mBounds, so the pane's origin is added first. With this pane at left 100 and an unclipped
    // child at left 120, x = 30 becomes 130 and the child receives 10. A window's point is used as
    // it comes.
    if (!IsWindow()) {
        x += mBounds.left;
        y += mBounds.top;
    }
    // The walk uses its own copy of the list, so a handler that adds or removes children does not
    // disturb the iteration.
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) {
        // Exits go out in a pass of their own before any enter, so moving between siblings leaves
        // the old one first. A child that was hidden under the pointer also gets its exit here.
        if (!child->mMouseInside) continue;
        if (child->IsTrulyVisible() && Inside(ClippedBounds(child), x, y)) continue;
        child->HandleMouseExit();
        child->mMouseInside = 0;
    }
    for (SubPane* child : children) {
        if (!child->IsTrulyVisible()) continue;
        const Rect r = ClippedBounds(child);
        if (!Inside(r, x, y)) continue;
        // mMouseInside limits the enter call to once per visit, while the move below is sent every
        // time. The loop does not stop at the first hit, so overlapping children all get the move.
        if (!child->mMouseInside) {
            child->HandleMouseEnter();
            child->mMouseInside = 1;
        }
        child->HandleMouseMove(x - r.left, y - r.top);
    }
}

bool SubPane::HandleCMMClick(int x, int y, int modifiers)
{
    const std::vector<SubPane*> children = Children();
    // The last child is asked first and the first one to use the click ends the search. Unlike in
    // HandleMouseMove, the point is passed down unchanged.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SubPane* child = *it;
        if (child->IsTrulyVisible() && Inside(ClippedBounds(child), x, y) && child->HandleCMMClick(x, y, modifiers))
            return true;
    }
    return false;
}

bool SubPane::ChangeCursor(int x, int y)
{
    const std::vector<SubPane*> children = Children();
    // Children come before the pane's own cursor, so the innermost pane with a cursor wins. False
    // means that nothing in this branch has one, and the caller goes on to its next child or its
    // own cursor.
    for (SubPane* child : children)
        if (child->IsTrulyVisible() && Inside(ClippedBounds(child), x, y) && child->ChangeCursor(x, y)) return true;
    if (!mCursor) return false;
    EstablishCursor(mCursor);
    return true;
}

void SubPane::setMouseCursor(MouseCursor* cursor)
{
    mCursor = cursor;
    if (mCocoaDelegate) mCocoaDelegate->RefreshCursor();
}

bool SubPane::HandleKeyPress(unsigned char ch, unsigned char, short)
{
    if (!mDelegate) return false;
    const char byte = char(ch);
    // The byte is read in the keyboard's encoding, not as UTF-8, because values above 127 depend
    // on it.
    const bool handled = mDelegate->KeyDown(string::FromBytes(&byte, 1, GetKeyboardEncoding()));
    // If the pane began to close during KeyDown, the key counts as used whatever the delegate
    // answered.
    return handled || mClosing;
}

bool SubPane::HandleUnicodeInput(long ch, long keyCode, short modifiers)
{
    // Codes up to 127 share the path of HandleKeyPress, with the key code cut to its low 8 bits;
    // higher ones reach the same KeyDown as UTF-8 text.
    if (ch <= 127) return HandleKeyPress(uint8_t(ch), uint8_t(keyCode), modifiers);
    if (!mDelegate) return false;
    const bool handled = mDelegate->KeyDown(UTF8Character(ch));
    return handled || mClosing;
}

bool SubPane::HandleKeyUp(long ch, long, short)
{
    if (!mDelegate) return false;
    string text;
    if (ch > 127) {
        text = UTF8Character(ch);
    } else {
        // ASCII is the same single byte in UTF-8, so no conversion is needed.
        const char byte = char(ch);
        text = string::FromBytes(&byte, 1, kEncodingUTF8);
    }
    const bool handled = mDelegate->KeyUp(text);
    return handled || mClosing;
}

bool SubPane::HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    SubPane* parent = GetParent();
    // The pane does not use the key itself: it climbs from parent to parent, and a pane without a
    // parent answers false.
    return parent && parent->HandleCmdKeyPress(ch, keyCode, modifiers);
}

bool SubPane::NeedsMouseEvents()
{
    auto wants = GetPaneControlServices().wantsMouseEvents;
    // The service may be unset, which counts as no. The second argument picks the question: false
    // here, true for moves in NeedsMouseMoveEvent.
    return mRunControl && wants && wants(mRunControl, false);
}

bool SubPane::NeedsMouseMoveEvent()
{
    auto wants = GetPaneControlServices().wantsMouseEvents;
    return mRunControl && wants && wants(mRunControl, true);
}

// Protected delivery: the pane's own handler, then the control's event; a
// pane that closed meanwhile counts as having used the input.
bool SubPane::HandleEventMouseEnter()
{
    // When Protect succeeds, UnprotectCausesDeath must follow on every path, and no member may be
    // touched after it, since the pane may be gone by then.
    if (!mRunControl || !Protect()) return false;
    HandleMouseEnter();
    if (!mClosing)
        if (auto fire = GetPaneControlServices().fireMouseEnter) fire(mRunControl);
    UnprotectCausesDeath();
    return true;
}

bool SubPane::HandleEventMouseExited()
{
    if (!mRunControl || !Protect()) return false;
    HandleMouseExit();
    if (!mClosing)
        if (auto fire = GetPaneControlServices().fireMouseExit) fire(mRunControl);
    UnprotectCausesDeath();
    return true;
}

bool SubPane::HandleEventMouseMoved(int x, int y)
{
    if (!mRunControl || !Protect()) return false;
    HandleMouseMove(x, y);
    if (!mClosing)
        if (auto fire = GetPaneControlServices().fireMouseMove) fire(mRunControl, x, y);
    UnprotectCausesDeath();
    return true;
}

bool SubPane::HandleEventMouseWheel(long x, long y, long deltaX, long deltaY)
{
    if (!Protect()) return false;
    const bool usedByPane = HandleMouseWheel(x, y, deltaX, deltaY);
    bool result = usedByPane;
    // The control is offered the wheel only when the pane left it unused; its answer then becomes
    // the result. A pane without a control still handles the wheel itself, unlike the three mouse
    // events above.
    if (!usedByPane && mRunControl && !mClosing)
        if (auto fire = GetPaneControlServices().fireMouseWheel)
            result = fire(mRunControl, int(x), int(y), int(deltaX), int(deltaY));
    // Read before the protection ends, because the pane may not exist afterwards.
    const bool closing = mClosing;
    const bool died = UnprotectCausesDeath();
    return died || closing || result;
}
