/*
 * Implements a pane that keeps an embedded object's text and content reference but creates no
 * object itself. CreateObject drops what is held and reports false, and the destructor goes
 * through the same DestroyObject.
 */
#include "controls/ole/OLEContainer.h"

#include <ombrix/objects.h>

#include "windows/panes/WindowPane.h"

OLEContainer::OLEContainer(OLEContainerDelegate* delegate, OLEContainerControl* control, bool)
    : SubPane(control ? control->control.mWindowPane : nullptr, control ? control->control.mPanelIndex : 0,
              control ? control->control.mBounds : Rect{0, 0, 0, 0}),
      mOwner(control), mDelegate(delegate)
{
}

OLEContainer::OLEContainer(OLEContainerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds)
    : SubPane(parent, panelIndex, bounds), mOwner(nullptr), mDelegate(delegate)
{
}

OLEContainer::~OLEContainer() { DestroyObject(); }

bool OLEContainer::CreateObject(const string&, bool)
{
    DestroyObject();
    return false;
}

void OLEContainer::DestroyObject()
{
    mObjectText = string();
    // The reference is given back before the pointer is cleared, so a second DestroyObject finds
    // null and unlocks nothing.
    if (mContent) RuntimeUnlockObject(mContent);
    mContent = nullptr;
}

void OLEContainer::MovePane(const Rect& bounds, bool redraw)
{
    // A changed origin forces a redraw; a change of size alone keeps the caller's choice.
    if (bounds.left != mBounds.left || bounds.top != mBounds.top) redraw = true;
    SubPane::MovePane(bounds, redraw);
}

void OLEContainer::DrawIntoOffscreen(Graphics*)
{
    // An empty (fully transparent) image of the pane's size drawn at its
    // place leaves the graphics as it was.
}
