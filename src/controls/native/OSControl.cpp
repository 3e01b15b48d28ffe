/*
 * Wraps one Control Manager control in a pane and keeps the two in step. Changes that show at
 * once, such as a new value or title, pass through RunControlDrawing, which makes a port current,
 * saves the theme state, sets up the backgrounds behind the pane and clips before it runs the
 * call. Other changes hide the pen and leave the painting to a later redraw. MakeControl creates
 * the control away from the window and FinishConstruction places and embeds it. A click goes from
 * HandleClick to TrackControl, which either captures the mouse, sharing the pressed part through
 * sTrackedPart, or lets the Control Manager track it.
 */
#include "controls/native/OSControl.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "controls/native/AppearanceSupport.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/fonts/FontLookup.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/QuickDrawPort.h"
#include "text/TextEncoding.h"
#include "windows/panes/WindowPane.h"

namespace carbon = platform::carbon;

namespace {

// Set when TrackControl starts the library's own tracking, then compared by HandleMouseDrag and
// HandleMouseUp. All controls share it, so it can describe one press at a time.
int16_t sTrackedPart = 0;

// The two kinds that UpdateControlState redraws at once instead of invalidating.
constexpr int16_t kCheckBoxProcID = 369;
constexpr int16_t kRadioButtonProcID = 370;

carbon::QDRect ToQD(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }
Rect FromQD(const carbon::QDRect& r) { return {r.top, r.left, r.bottom, r.right}; }

// The bounds with right at least left and bottom at least top.
Rect NonNegative(Rect r)
{
    // An inverted rectangle collapses onto its left or top edge: left 50 with right 40 becomes 50
    // to 50, which is empty.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// The Control Manager's calls of the 16-bit era before Mac OS 8.5.
bool Uses16BitCalls() { return gMacSystemVersion < 0x850; }

// A length-prefixed copy of the title in the system encoding.
void PascalTitle(const string& title, uint8_t out[256])
{
    // Converted before measuring, because the length byte counts Mac Roman bytes. One byte holds
    // at most 255, so a 300-byte title is cut there and exactly fills the 256 bytes of out.
    string roman = ConvertEncoding(title, kEncodingMacRoman);
    size_t n = std::min<size_t>(size_t(roman.Length()), 255);
    out[0] = uint8_t(n);
    std::copy_n(roman.CString(), n, out + 1);
}

} // namespace

// ---- The drawing bracket

void RunControlDrawing(SubPane* pane, Graphics* graphics, void (*call)(void*), void* context)
{
    if (!pane) return;
    pane->SelectPane();
    Graphics* own = nullptr;
    // A graphics fetched here is owned here and released at the end; one passed in stays the
    // caller's.
    if (!graphics) graphics = own = pane->getGraphics();
    carbon::GrafPort port;
    port.window = ControlWindowOf(pane);
    // The order matters. The port must be current before StoreState, which saves the current
    // port's state, and RestoreState must run before the scope ends, so that the state goes back
    // into the same port. The backgrounds and the clip are ready before the call draws.
    auto run = [&](platform::quartz::Context* target) {
        port.context = target;
        carbon::PortScope scope(&port);
        AppearanceThemeStateSaver saver;
        saver.StoreState();
        EstablishSpecialBackground(pane);
        ClipToUpdateBounds(pane);
        call(context);
        saver.RestoreState();
    };
    auto* cocoa = dynamic_cast<CocoaGraphics*>(graphics);
    bool drawn = cocoa && cocoa->mPane && cocoa->DrawInTargetContext([&](platform::quartz::Context& target) { run(&target); });
    // The call still runs when there is no context to draw in, because it may create or change the
    // control and not merely paint it.
    if (!drawn) run(nullptr);
    if (own) own->Release();
}

carbon::WindowRef ControlWindowOf(SubPane* pane)
{
    return reinterpret_cast<carbon::WindowRef>(pane ? GetSubPaneWindow(pane) : nullptr);
}

void ClipToUpdateBounds(SubPane* pane)
{
    if (!pane) return;
    Rect r = pane->mBounds;
    // The rectangle starts as the pane's bounds, so an override that leaves it alone keeps them.
    pane->UpdateBounds(&r);
    // Each enclosing pane can only narrow the rectangle: 10 to 200 across inside a pane from 0 to
    // 150 leaves 10 to 150.
    for (SubPane* outer = pane->Embedder(); outer; outer = outer->Embedder()) {
        const Rect& b = outer->mBounds;
        r = {std::max(r.top, b.top), std::max(r.left, b.left), std::min(r.bottom, b.bottom), std::min(r.right, b.right)};
    }
    // A pane wholly outside one of its parents gives a right edge left of the left one; evened
    // out, that is an empty clip.
    carbon::ClipRect(ToQD(NonNegative(r)));
}

void EstablishSpecialBackground(SubPane* pane)
{
    if (!pane) return;
    bool found = false;
    // Starting from the outermost pane lets outer backgrounds be set up before inner ones. The
    // answer is dropped, since the work is done by the HasSpecialBackground calls on the way.
    SubPane* root = pane;
    while (root->Embedder()) root = root->Embedder();
    CheckForSpecialBackground(root, pane, found);
}

bool CheckForSpecialBackground(SubPane* root, SubPane* target, bool& found)
{
    // The target ends the search without being asked about its own background; only what lies
    // behind it matters.
    if (root == target) {
        found = true;
        return false;
    }
    // A pane that is hidden, or fails the bounds test against the target, is passed over with its
    // whole subtree.
    if (!root->IsTrulyVisible() || !InRect(target->mBounds, root->mBounds)) return false;
    // Asked before the children, because the call may itself set up the background and an inner
    // pane's must come after it.
    bool result = root->HasSpecialBackground();
    for (SubPane* child : root->Children()) {
        // A sibling visited before the target is reached may also set up a background, if it
        // passes the bounds test, and then counts in the answer.
        if (CheckForSpecialBackground(child, target, found)) result = true;
        if (found) break;
    }
    return result;
}

FontStructure GetDefaultControlFont()
{
    static const FontStructure defaultControlFont{};
    return defaultControlFont;
}

void uDrawControlInCurrentPort(carbon::ControlRef control)
{
    if (AppearanceManagerInstalled()) carbon::DrawControlInCurrentPort(control);
}

void DrawPaneControl(Graphics* graphics, SubPane* pane, carbon::ControlRef control, long x, long y)
{
    if (!graphics || !control) return;
    graphics->SelectGraphics();
    carbon::QDRect saved;
    carbon::GetControlBounds(control, &saved);
    // The control draws where its bounds are, so it is moved for the drawing. With x 100, an
    // origin of 20 and the control at left 50, dh is 30 and it draws from 80.
    long dh = x - saved.left - graphics->mOriginX, dv = y - saved.top - graphics->mOriginY;
    auto draw = [&] {
        if (dh || dv)
            carbon::SetControlBounds(control, {int16_t(saved.top + dv), int16_t(saved.left + dh),
                                               int16_t(saved.bottom + dv), int16_t(saved.right + dh)});
        bool shown = false;
        // A hidden control would not draw. While its pane is visible it is shown just for this
        // drawing, with the pen hidden so that ShowControl paints nothing itself. Without a pane a
        // hidden control stays hidden.
        if (!carbon::IsControlVisible(control) && pane && pane->IsTrulyVisible()) {
            carbon::HidePen();
            carbon::ShowControl(control);
            carbon::ShowPen();
            shown = true;
        }
        uDrawControlInCurrentPort(control);
        if (shown) carbon::HideControl(control);
        if (dh || dv) {
            // The move back must leave no marks in the graphics, hence the hidden pen.
            carbon::HidePen();
            carbon::SetControlBounds(control, saved);
            carbon::ShowPen();
        }
    };
    auto* cocoa = dynamic_cast<CocoaGraphics*>(graphics);
    carbon::GrafPort port;
    // The window comes from the control, since the pane may be null.
    port.window = carbon::GetControlOwner(control);
    auto run = [&](platform::quartz::Context* target) {
        port.context = target;
        carbon::PortScope scope(&port);
        draw();
    };
    if (!(cocoa && cocoa->mPane && cocoa->DrawInTargetContext([&](platform::quartz::Context& t) { run(&t); })))
        run(nullptr);
}

void DrawControlIntoGraphics(Graphics* graphics, carbon::ControlRef control)
{
    if (!graphics || !control) return;
    carbon::QDRect bounds;
    carbon::GetControlBounds(control, &bounds);
    // Passing the control's own corner leaves only the graphics' origin as the shift, so with an
    // origin of 0 the control is not moved.
    DrawPaneControl(graphics, nullptr, control, bounds.left, bounds.top);
}

// ---- OSControl

int16_t OSControl::TrackedPart() { return sTrackedPart; }

OSControl::OSControl(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}

OSControl::OSControl(SubPane* parent, int panelIndex, Rect bounds, const string&, int procID, int, int, int)
    : SubPane(parent, panelIndex, bounds)
{
}

OSControl::OSControl(const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds, const string& title,
                     int procID, int value, int minimum, int maximum)
    : SubPane(parent, panelIndex, bounds), mFont(font)
{
    MakeControl(title, procID, value, minimum, maximum);
}

void OSControl::MakeControl(const string& title, int procID, int value, int minimum, int maximum)
{
    // Stored first, because NewControl below and IsCheckOrRadio read it.
    mProcID = int16_t(procID);
    SelectPane();
    // Made far off the window and put in place by FinishConstruction.
    Rect far = NonNegative(mBounds);
    int16_t width = int16_t(far.right - far.left), height = int16_t(far.bottom - far.top);
    // Only the size is taken from the pane: 80 wide and 20 high gives 10000, 10000 to 10020, 10080
    // (top, left, bottom, right).
    carbon::QDRect made{10000, 10000, int16_t(10000 + height), int16_t(10000 + width)};
    uint8_t pascal[256];
    PascalTitle(title, pascal);
    ControlDrawing(this, nullptr, [&] {
        // The last argument stores this pane's address in the control, so the control must not
        // outlive the pane; the destructor disposes of it. The casts cut large numbers, a maximum
        // of 70000 arriving as 4464, until the 32-bit calls below replace them.
        m_macControl = carbon::NewControl(ControlWindowOf(this), made, pascal, true, int16_t(value), int16_t(minimum),
                                          int16_t(maximum), mProcID, reinterpret_cast<intptr_t>(this));
        if (m_macControl && !Uses16BitCalls()) {
            // The 16-bit creation call cut the values; the 32-bit ones keep them.
            carbon::SetControl32BitMaximum(m_macControl, maximum);
            // The range goes in before the value, because the Control Manager pins a value to the
            // range in force.
            carbon::SetControl32BitMinimum(m_macControl, minimum);
            carbon::SetControl32BitValue(m_macControl, value);
        }
    });
    // The creation title was limited to 255 Mac Roman bytes. This puts in the full text if the
    // control's title differs from it.
    setTitle(title);
    // When MakeControl runs from the constructor, this reaches OSControl's own version even for a
    // derived class, whose part is not built yet.
    FinishConstruction();
}

OSControl::~OSControl()
{
    carbon::DisposeControl(m_macControl);
    m_macControl = nullptr;
}

bool OSControl::IsCheckOrRadio() const { return mProcID == kCheckBoxProcID || mProcID == kRadioButtonProcID; }

void OSControl::FinishConstruction()
{
    SubPane::FinishConstruction();
    // A missing control is reported and the pane goes on without one (the
    // classic form ended the process).
    if (!OX_CHECK_TEXT(m_macControl, "m_macControl")) return;
    // The control was created visible; this hides it if the pane cannot be seen.
    VisibilityChanged(IsTrulyVisible());
    setFont(mFont);
    ControlDrawing(this, nullptr, [&] {
        // Moving and embedding would otherwise paint intermediate states. The invalidation at the
        // end paints the control once, in its final place.
        carbon::HidePen();
        carbon::MoveControl(m_macControl, mBounds.left, mBounds.top);
        SubPane* parent = Embedder();
        // A pane on a tab panel's page embeds in the first enclosing pane that is not.
        while (parent && parent->IsOnTabPanel() && parent->Embedder()) parent = parent->Embedder();
        auto* container = dynamic_cast<OSControl*>(parent);
        // Without an enclosing OSControl that has a control, AutoEmbedControl looks for a
        // container by position, which is why the move comes first.
        if (!parent || parent->IsWindow() || !container || !container->MacControl())
            carbon::AutoEmbedControl(m_macControl, ControlWindowOf(this));
        else
            carbon::EmbedControl(m_macControl, container->MacControl());
        carbon::ShowPen();
    });
    InvalidatePane(true);
}

string OSControl::getTitle()
{
    std::string title;
    if (carbon::CopyControlTitleAsCFString(m_macControl, &title))
        return string::FromBytes(title.data(), title.size(), kEncodingUTF8);
    return string();
}

void OSControl::setTitle(const string& title)
{
    // An unchanged title stops here and costs no drawing.
    if (!m_macControl || getTitle().CompareWithCase(title) == 0) return;
    string utf8 = title.GetUTF8String();
    ControlDrawing(this, nullptr, [&] {
        carbon::SetControlTitleWithCFString(m_macControl, std::string(utf8.CString(), size_t(utf8.Length())));
    });
}

void OSControl::setFont(const FontStructure& font)
{
    // Kept even without a control, since EstablishFont and GetBaseline read it and
    // FinishConstruction applies it later.
    mFont = font;
    if (AppearanceManagerInstalled() && m_macControl) {
        carbon::ControlFontStyleRec style;
        // The flags name the fields that count; the rest of the record is ignored.
        style.flags = carbon::kControlUseFontMask | carbon::kControlUseFaceMask | carbon::kControlUseSizeMask;
        style.font = LookupFontID(font.name);
        style.size = int16_t(LookupFontSizeByName(font.name, font.size));
        style.style = int16_t(font.getMacStyle());
        carbon::SetControlFontStyle(m_macControl, style);
    }
    if (IsTrulyVisible()) InvalidatePane(true);
}

void OSControl::EstablishFont() { mFont.EstablishFont(); }

long OSControl::GetValue()
{
    return Uses16BitCalls() ? carbon::GetControlValue(m_macControl) : carbon::GetControl32BitValue(m_macControl);
}

long OSControl::GetMinimum()
{
    return Uses16BitCalls() ? carbon::GetControlMinimum(m_macControl) : carbon::GetControl32BitMinimum(m_macControl);
}

long OSControl::GetMaximum()
{
    return Uses16BitCalls() ? carbon::GetControlMaximum(m_macControl) : carbon::GetControl32BitMaximum(m_macControl);
}

void OSControl::SetValue(long value)
{
    // Compared with what the control holds, not with the last value asked for: if 150 was pinned
    // to a maximum of 100, setting 100 does nothing.
    if (value == GetValue()) return;
    ControlDrawing(this, nullptr, [&] {
        if (Uses16BitCalls())
            carbon::SetControlValue(m_macControl, int16_t(value));
        else
            carbon::SetControl32BitValue(m_macControl, int32_t(value));
    });
}

void OSControl::SetMinimum(long minimum)
{
    ControlDrawing(this, nullptr, [&] {
        if (Uses16BitCalls())
            carbon::SetControlMinimum(m_macControl, int16_t(minimum));
        else
            carbon::SetControl32BitMinimum(m_macControl, int32_t(minimum));
    });
}

void OSControl::SetMaximum(long maximum)
{
    if (maximum == GetMaximum()) return;
    SelectPane();
    carbon::GrafPort port;
    carbon::PortScope scope(&port);
    // The pen belongs to the current port, so it is hidden after the scope has set one. The
    // control changes unseen and the pane is repainted through invalidation.
    carbon::HidePen();
    if (Uses16BitCalls())
        carbon::SetControlMaximum(m_macControl, int16_t(maximum));
    else
        carbon::SetControl32BitMaximum(m_macControl, int32_t(maximum));
    carbon::ShowPen();
    if (IsTrulyVisible()) InvalidatePane(true);
}

void OSControl::UpdateControlState()
{
    if (!m_macControl) return;
    bool live = mEnabled && mActive;
    if (IsCheckOrRadio() && IsTrulyVisible()) {
        // Check boxes and radio buttons are drawn in their new state at once and return before the
        // invalidation, which spares an erase and a second painting.
        ControlDrawing(this, nullptr, [&] { carbon::HiliteControl(m_macControl, live ? 0 : carbon::kControlInactivePart); });
        return;
    }
    if (AppearanceManagerInstalled()) {
        carbon::GrafPort port;
        carbon::PortScope scope(&port);
        carbon::HidePen();
        // Two states are kept apart: mEnabled chooses the highlight, 0 or the inactive part, and
        // mActive chooses between ActivateControl and DeactivateControl. An enabled control in an
        // inactive pane gets highlight 0 and is then deactivated.
        if (mEnabled && mActive) {
            carbon::HiliteControl(m_macControl, 0);
            carbon::ActivateControl(m_macControl);
        } else if (mEnabled) {
            carbon::HiliteControl(m_macControl, 0);
            carbon::DeactivateControl(m_macControl);
        } else if (mActive) {
            // Here the highlight follows the activation, so the control ends up with the inactive
            // part.
            carbon::ActivateControl(m_macControl);
            carbon::HiliteControl(m_macControl, carbon::kControlInactivePart);
        } else {
            carbon::HiliteControl(m_macControl, carbon::kControlInactivePart);
            carbon::DeactivateControl(m_macControl);
        }
        carbon::ShowPen();
    }
    InvalidatePane(true);
}

void OSControl::EnablePane(bool enable, bool redraw)
{
    if (bool(mEnabled) == enable) return;
    // A visible check box or radio button is drawn by UpdateControlState, so the base class is
    // told not to redraw it as well.
    SubPane::EnablePane(enable, IsCheckOrRadio() && IsTrulyVisible() ? false : redraw);
    UpdateControlState();
}

void OSControl::Activate()
{
    SubPane::Activate();
    // The base class decides whether the pane really becomes active; the control follows only
    // then.
    if (mActive) UpdateControlState();
}

void OSControl::Deactivate()
{
    SubPane::Deactivate();
    if (!mActive) UpdateControlState();
}

void OSControl::VisibilityChanged(bool visible)
{
    SubPane::VisibilityChanged(visible);
    if (!m_macControl) return;
    carbon::GrafPort port;
    carbon::PortScope scope(&port);
    // Only the control's visibility is to change here, so nothing may be painted.
    carbon::HidePen();
    if (visible)
        carbon::ShowControl(m_macControl);
    else
        carbon::HideControl(m_macControl);
    carbon::ShowPen();
}

void OSControl::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    if (m_macControl) carbon::SetControlBounds(m_macControl, ToQD(NonNegative(bounds)));
}

void OSControl::InvalidatePane(bool erase)
{
    carbon::QDRect region;
    // The structure region is everything the control draws, which can reach past mBounds. Without
    // a control or a window, or if the region cannot be had, the base class invalidates.
    if (m_macControl && GetSubPaneWindow(this) &&
        carbon::GetControlRegion(m_macControl, carbon::kControlStructureMetaPart, &region) == carbon::noErr) {
        Rect r = FromQD(region);
        InvalidatePaneRect(&r, erase);
        return;
    }
    SubPane::InvalidatePane(erase);
}

int OSControl::HandleAction(int action)
{
    // The control's command, sent by OSTrackControl after a completed click.
    if (action == 2000) {
        Clicked();
        return true;
    }
    return SubPane::HandleAction(action);
}

bool OSControl::GetBaseline(int& baseline)
{
    Graphics* g = getGraphics();
    if (!g) return false;
    g->TextFont(&mFont);
    int32_t height = g->FontHeight();
    // Centres the line of text and goes down by the ascent: height 20, font height 14 and ascent
    // 11 give 3 + 11 = 14 from the pane's top.
    baseline = (mHeight - height) / 2 + g->FontAscent();
    g->Release();
    return true;
}

bool OSControl::UpdateBounds(Rect* bounds)
{
    *bounds = mBounds;
    return true;
}

// More than a question: a control with the feature also sets up its background in the current
// port, so this belongs inside the drawing bracket.
bool OSControl::HasSpecialBackground()
{
    uint32_t features = 0;
    if (!m_macControl || carbon::GetControlFeatures(m_macControl, &features) != carbon::noErr) return false;
    if (!(features & carbon::kControlHasSpecialBackground)) return false;
    // Describes the target as 32 bits deep and in colour.
    carbon::ControlBackgroundRec background{32, true};
    carbon::SendControlMessage(m_macControl, carbon::kControlMsgSetUpBackground, &background);
    return true;
}

void OSControl::Redraw(Graphics* graphics)
{
    if (!IsTrulyVisible() || !graphics) return;
    graphics->SelectGraphics();
    ControlDrawing(this, graphics, [&] { uDrawControlInCurrentPort(m_macControl); });
}

void OSControl::DrawIntoOffscreen(Graphics* graphics, long x, long y)
{
    // A pane whose platform half keeps the control (the Cocoa scroll bar
    // and slider) is drawn as every pane is: its view's snapshot.
    if (!m_macControl) {
        SubPane::DrawIntoOffscreen(graphics, x, y);
        return;
    }
    DrawPaneControl(graphics, this, m_macControl, x, y);
}

void OSControl::DrawIntoOffscreen(Graphics* graphics)
{
    if (!m_macControl) {
        SubPane::DrawIntoOffscreen(graphics);
        return;
    }
    DrawIntoOffscreen(graphics, mBounds.left, mBounds.top);
}

// ---- Clicks

bool OSControl::HandleClick(int x, int y, int modifiers)
{
    SelectPane();
    // A QuickDraw point is vertical first, so y precedes x. Part 0 means that the click missed the
    // control and is not taken.
    int part = carbon::TestControl(m_macControl, {int16_t(y), int16_t(x)});
    if (!part) return false;
    TrackControl(part, x, y, modifiers);
    return true;
}

void OSControl::TrackControl(int part, int x, int y, int modifiers)
{
    if (mOwnTracking) {
        ControlDrawing(this, nullptr, [&] {
            sTrackedPart = int16_t(part);
            carbon::HiliteControl(m_macControl, int16_t(part));
        });
        // Returns at once; the capture brings the rest of the press to HandleMouseDrag and
        // HandleMouseUp.
        CaptureMouse(this);
        return;
    }
    OSTrackControl(part, x, y, modifiers);
}

void OSControl::HandleMouseDrag(int x, int y)
{
    ControlDrawing(this, nullptr, [&] {
        // Either test may recognise the pressed part. Off the control the highlight goes to 0, and
        // on return TestControl finds the part again and lights it.
        bool over = carbon::TestControl(m_macControl, {int16_t(y), int16_t(x)}) == sTrackedPart ||
                    carbon::GetControlHilite(m_macControl) == sTrackedPart;
        // TestControl answers 0 for a highlighted part it cannot see; the point decides.
        carbon::QDRect bounds;
        carbon::GetControlBounds(m_macControl, &bounds);
        over = over && carbon::PtInQDRect({int16_t(y), int16_t(x)}, bounds);
        carbon::HiliteControl(m_macControl, over ? sTrackedPart : 0);
    });
}

void OSControl::HandleMouseUp(int x, int y)
{
    int16_t hilite = 0;
    ControlDrawing(this, nullptr, [&] {
        // Read before it is cleared, because the highlight records whether the mouse was still
        // over the pressed part.
        hilite = carbon::GetControlHilite(m_macControl);
        carbon::HiliteControl(m_macControl, 0);
    });
    // Clicked runs after the bracket has closed, so its handler finds the port and theme state put
    // back. The first test keeps 0 from matching 0.
    if (hilite && hilite == sTrackedPart) Clicked();
}

void OSControl::OSTrackControl(int part, int x, int y, int modifiers)
{
    // A click released on the control reports the control's command (2000),
    // as its command event did, unless MouseDown took the click: the
    // command is held back while such a press is tracked.
    bool down = MouseDown(x, y);
    int16_t released = 0;
    // Does not return until the button is up, and answers 0 when the release was outside the part.
    ControlDrawing(this, nullptr,
                   [&] { released = carbon::TrackControl(m_macControl, {int16_t(y), int16_t(x)}, nullptr); });
    if (down) {
        carbon::QDPoint where;
        // x and y are still those of the press, so the place of the release is asked for anew.
        carbon::GetMouse(&where);
        MouseUp(where.h, where.v);
    } else if (released) {
        HandleAction(2000);
    }
}
