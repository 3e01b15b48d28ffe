/*
 * Creates label panes and turns mouse and key input into calls of the event code attached to the
 * control. HandleClick raises MouseDown; an answer of true is kept in mouseDown and captures the
 * mouse, which lets HandleMouseDrag and HandleMouseUp raise their events. RaiseLabelAccelerator
 * searches the pane tree for a mnemonic instead. Events and binding both need mControl.
 */
#include "app/EventFocus.h"
#include "controls/labels/StaticText.h"
#include "controls/PassivePaneServices.h"
#include "graphics/context/Graphics.h"
#include "text/TextTransforms.h"
#include "windows/panes/WindowPane.h"

#include <cctype>

namespace {

using MouseDownCode = bool (*)(RuntimeObject*, int32_t, int32_t);
using MouseCode = void (*)(RuntimeObject*, int32_t, int32_t);

} // namespace

StaticText* StaticText::New(SubPane* parent, int panelIndex, Rect bounds)
{
    if (auto make = GetPassivePaneServices().newStaticText) return make(parent, panelIndex, bounds);
    return new StaticTextGeneric(parent, panelIndex, bounds);
}

// In a destructor the call resolves to StaticText's own RemoveBinding, even when a derived pane
// overrides it.
StaticText::~StaticText() { RemoveBinding(); }

void StaticText::HandleAcceleratorKeyEvent()
{
    if (!mControl || !mEnabled) return;
    if (RuntimeCode code = StaticTextEventCode(&mControl->control, kStaticAcceleratorKey))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&mControl->control.header);
}

bool StaticText::HandleClick(int x, int y, int)
{
    if (!mControl || !mEnabled) return false;
    RuntimeCode down = StaticTextEventCode(&mControl->control, kStaticMouseDown);
    if (!down) {
        // Clears the answer of an earlier press, so the drag and release that follow raise
        // nothing.
        mControl->mouseDown = 0;
        return false;
    }
    if (!Protect()) return true;  // a closing pane swallows the click
    // The handler may bring the pane to its end, so the control is copied to a local first, and no
    // member of the pane is used once UnprotectCausesDeath answers true.
    StaticTextControl* control = mControl;
    const bool taken = reinterpret_cast<MouseDownCode>(down)(&control->control.header, x - mBounds.left, y - mBounds.top);
    if (UnprotectCausesDeath()) return true;
    control->mouseDown = taken;
    if (!taken) return false;
    CaptureMouse(this);
    return true;
}

void StaticText::HandleMouseDrag(int x, int y)
{
    if (!mControl || !mControl->mouseDown) return;
    RuntimeCode drag = StaticTextEventCode(&mControl->control, kStaticMouseDrag);
    if (!drag) return;
    Lock();
    reinterpret_cast<MouseCode>(drag)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    // True ends the method before the pane is touched again.
    if (Unlock()) return;
    FlushPort();
}

void StaticText::HandleMouseUp(int x, int y)
{
    if (!mControl || !mControl->mouseDown) return;
    if (RuntimeCode up = StaticTextEventCode(&mControl->control, kStaticMouseUp))
        reinterpret_cast<MouseCode>(up)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
}

int StaticText::BaselineWith(Graphics* g)
{
    g->TextFont(&mFont);
    // For a pane 20 high and a font with ascent 11 and height 14 this gives 11 + 3 = 14. A font
    // taller than the pane makes the second term negative and moves the baseline up.
    return g->FontAscent() + (mHeight - g->FontHeight()) / 2;
}

bool StaticText::GetBaseline(int& baseline)
{
    Graphics* g = getGraphics();
    if (!g) return false;
    baseline = BaselineWith(g);
    g->Release();
    return true;
}

// ---- Binding

void StaticText::InitializeBinding()
{
    if (!mControl) return;
    BindByName(&mControl->control, DataAwareKind::kStaticText);
}

void StaticText::RemoveBinding()
{
    if (mControl) Unbind(&mControl->control, DataAwareKind::kStaticText);
}

namespace {

// Searches depth first, testing a child before its own children, so the first match in tree order
// wins. The key must already be lower case. A disabled or hidden label is passed over, but its
// children are still searched.
StaticText* FindAcceleratorLabel(SubPane* pane, int key)
{
    for (SubPane* child : pane->Children()) {
        if (auto* label = dynamic_cast<StaticText*>(child); label && label->mEnabled && label->IsTrulyVisible()) {
            unsigned long mnemonic = 0;
            StripAmpersand(label->mCaption, &mnemonic);
            // Zero means the caption has no mnemonic; the limit of 128 keeps the argument of
            // tolower in range.
            if (mnemonic && mnemonic < 128 && std::tolower(int(mnemonic)) == key) return label;
        }
        if (StaticText* inside = FindAcceleratorLabel(child, key)) return inside;
    }
    return nullptr;
}

} // namespace

bool RaiseLabelAccelerator(Window* window, unsigned char key)
{
    if (!window || key >= 128 || !std::isalnum(key)) return false;
    StaticText* label = FindAcceleratorLabel(window, std::tolower(key));
    if (!label) return false;
    label->HandleAcceleratorKeyEvent();
    // Finding a label counts as handling the key, even when it has no AcceleratorKey code to run.
    return true;
}
