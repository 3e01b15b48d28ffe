/*
 * Keeps the drawing state that panes share, which is the pane whose surface is established at the
 * moment, and the list of receivers to tell when a pane dies. SelectPane passes drawing from one
 * pane to the next, while AboutToYield drops the pending context and the pane before control goes
 * elsewhere. getGraphics hands out a context from the platform half with the font already set, and
 * Update and NextPage release it after drawing. The destructor ends drawing, frees the platform
 * half and only then notifies the receivers.
 */
#include "windows/Pane.h"

#include "core/util/Assert.h"
#include "core/util/FontStructure.h"
#include "graphics/context/Graphics.h"
#include "graphics/fonts/FontLookup.h"
#include "platform/carbon/QuickDrawText.h"
#include "windows/panes/CocoaPaneDelegate.h"

Pane* Pane::currentPane = nullptr;
namespace {
Pane* gDirectDrawList = nullptr;

// Kept for the life of the process: receivers may unregister while it ends.
SimpleVector<PaneDeathNotificationReceiver*>& DeathReceivers()
{
    static auto* receivers = new SimpleVector<PaneDeathNotificationReceiver*>;
    return *receivers;
}
} // namespace

PaneDeathNotificationReceiver::~PaneDeathNotificationReceiver()
{
    // A receiver may have been added more than once; passing true removes each entry, so that no
    // pointer to the destroyed object stays in the list.
    Pane::RemovePaneDeathNotificationReceiver(this, true);
}

Pane::Pane(Rect bounds)
    : mCocoaDelegate(new CocoaPaneDelegate),
      mBounds(bounds),
      mOldBounds(bounds),
      mWidth(int32_t(bounds.right) - bounds.left),
      mHeight(int32_t(bounds.bottom) - bounds.top)
{
}

Pane::~Pane()
{
    if (currentPane == this) AboutToYield();
    delete mCocoaDelegate;
    // Cleared before the receivers run: one that asks the dying pane for a context gets null
    // instead of reaching a deleted object.
    mCocoaDelegate = nullptr;
    NoteImpendingDeath();
}

void Pane::addDelegate(PaneDelegate* delegate)
{
    OX_CHECK_TEXT(!mDelegate, "not mDelegate");
    mDelegate = delegate;
}

void Pane::SetPaneDelegate(CocoaPaneDelegate* platformHalf)
{
    // Handing in the half already held must stop here, or the delete below would free the very
    // object about to be stored.
    if (!platformHalf || platformHalf == mCocoaDelegate) return;
    delete mCocoaDelegate;
    mCocoaDelegate = platformHalf;
}

void Pane::EstablishFont()
{
    namespace carbon = platform::carbon;
    if (mFontName.Length() == 0) {
        carbon::TextFont(1);  // the application font
        carbon::TextSize(int16_t(mFontSize));
    } else {
        carbon::TextFont(LookupFontID(mFontName));
        carbon::TextSize(int16_t(LookupFontSizeByName(mFontName, mFontSize)));
    }
    carbon::TextFace(uint8_t(mTextStyle));
}

void Pane::Update()
{
    if (Graphics* graphics = getGraphics()) {
        Redraw(graphics);
        graphics->Release();
    }
}

void Pane::ConstructionCompleted()
{
    if (mCocoaDelegate) mCocoaDelegate->ConstructionCompleted();
}

Graphics* Pane::getGraphics()
{
    Graphics* graphics = mCocoaDelegate ? mCocoaDelegate->GetGraphics() : nullptr;
    if (graphics) ApplyFont(graphics);
    return graphics;
}

void Pane::ApplyFont(Graphics* graphics) const
{
    graphics->TextFont(mFontName);
    graphics->TextSize(mFontSize);
    graphics->TextFace(uint8_t(mTextStyle));
    graphics->TextUnit(mFontUnit);
}

void Pane::NextPage()
{
    if (Graphics* graphics = getGraphics()) {
        graphics->EraseRect(&mBounds);
        graphics->Release();
    }
}

void Pane::SelectPane()
{
    if (Graphics* pending = currentGraphics) {
        currentGraphics = nullptr;
        pending->DeselectGraphics();
    }
    if (currentPane == this) return;
    if (currentPane) currentPane->ResetDrawingSurface();
    // Surface before font, because the QuickDraw text calls act on whichever port is current.
    EstablishDrawingSurface();
    EstablishFont();
    currentPane = this;
}

void Pane::AboutToYield()
{
    if (Graphics* pending = currentGraphics) {
        currentGraphics = nullptr;
        pending->DeselectGraphics();
    }
    if (Pane* pane = currentPane) {
        currentPane = nullptr;
        pane->ResetDrawingSurface();
    }
}

void Pane::ResetDirectDraw()
{
    for (Pane* p = gDirectDrawList; p; p = p->mNextDirectDraw) p->mInDirectDrawList = 0;
    gDirectDrawList = nullptr;
}

void Pane::NoteImpendingDeath()
{
    auto& receivers = DeathReceivers();
    for (uint32_t i = 0; i < receivers.size(); ++i) receivers[i]->PaneDying(this);
}

void Pane::AddPaneDeathNotificationReceiver(PaneDeathNotificationReceiver* receiver)
{
    DeathReceivers().push_back(receiver);
}

void Pane::RemovePaneDeathNotificationReceiver(PaneDeathNotificationReceiver* receiver, bool all)
{
    auto& receivers = DeathReceivers();
    // Walking from the end, an erase shifts only entries already looked at. With A, B, A
    // registered, removing all of A erases index 2, then 0, and leaves B.
    for (uint32_t i = receivers.size(); i-- > 0;) {
        if (receivers[i] != receiver) continue;
        receivers.erase(i);
        if (!all) break;
    }
}
