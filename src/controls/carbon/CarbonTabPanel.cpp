/*
 * Keeps a native tabs control in step with a linked list of caption records. Changes to the
 * records come in through the container, which rewrites the control from the whole list in
 * UpdateTabs. The delegate hears tabPanelChanged from two places: Clicked on the worker and
 * setValue on the container. The tab size is settled when a worker is made, so changing it means a
 * new worker. For that the children's native controls are parked in the window's root control, the
 * worker is replaced, and then captions, children and selection are put back in that order.
 */
#include "controls/carbon/CarbonTabPanel.h"

#include <algorithm>
#include <vector>

#include "controls/native/AppearanceSupport.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/HIView.h"
#include "platform/carbon/Regions.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"
#include "windows/panes/WindowPane.h"

namespace carbon = platform::carbon;
namespace cf = platform::corefoundation;

namespace {

carbon::QDRect ToQD(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// The Control Manager control of a child pane, through its worker.
carbon::ControlRef NativeControlOf(SubPane* child)
{
    // A null child, a child without a worker and a worker that is not an OSControl all end as null
    // here, because dynamic_cast of null gives null. Callers take null to mean that there is
    // nothing to embed.
    auto* control = dynamic_cast<OSControl*>(child ? child->GetWorkerPane() : nullptr);
    return control ? control->MacControl() : nullptr;
}

void ReportError(const char* file, long line)
{
    // The alert text is fixed; the file and line passed in tell which call failed.
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, file, line, "err == noErr", nullptr);
}

} // namespace

// ---- The worker

OSTabPanel::OSTabPanel(TabPanelDelegate* delegate, const FontStructure& font, OSTabPanelContainer* container, Rect r,
                       int, unsigned char smallTabs)
    : OSControl(container, container ? container->mTabPanelIndex : 0, r), mDelegate(delegate), mContainer(container)
{
    mFont = font;
    SelectPane();
    // Bounds that are turned inside out count as empty, so neither size is negative.
    const int16_t width = int16_t(std::max(0, mBounds.right - mBounds.left));
    const int16_t height = int16_t(std::max(0, mBounds.bottom - mBounds.top));
    // The control is made far away at 10000,10000 and takes just its size from the bounds: a pane
    // 300 wide and 200 high gives top 10000, left 10000, bottom 10200, right 10300. The sums fit
    // int16_t up to a size of 22767.
    const carbon::QDRect made{10000, 10000, int16_t(10000 + height), int16_t(10000 + width)};
    mProcID = int16_t(smallTabs ? carbon::kControlTabSmallProc : carbon::kControlTabLargeProc);
    // Declared outside the lambda because the state is stored inside it, before the background is
    // set up, and put back after FinishConstruction has run.
    AppearanceThemeStateSaver saver;
    ControlDrawing(this, nullptr, [&] {
        saver.StoreState();
        EstablishSpecialBackground(this);
        carbon::ControlRef tabs = nullptr;
        // The control starts with no tabs; UpdateTabs sets their number and captions later. If
        // this call gives no control, NewControl makes one from mProcID instead. Either way the
        // control's reference holds this worker.
        carbon::CreateTabsControl(ControlWindowOf(this), made, smallTabs ? carbon::kControlTabSizeSmall : carbon::kControlTabSizeLarge,
                                  carbon::kControlTabDirectionNorth, 0, nullptr, &tabs);
        if (tabs) carbon::SetControlReference(tabs, reinterpret_cast<intptr_t>(this));
        else
            tabs = carbon::NewControl(ControlWindowOf(this), made, nullptr, true, 0, 0, 0, mProcID,
                                      reinterpret_cast<intptr_t>(this));
        m_macControl = tabs;
    });
    OSControl::FinishConstruction();
    // Windows here are never composited, so the handler always goes on.
    if (carbon::EventTarget* target = carbon::GetControlEventTarget(m_macControl))
        target->InstallEventHandler(&TabPanelCarbonEventHandler, {{carbon::kEventClassControl, carbon::kEventControlDraw}},
                                    this);
    saver.RestoreState();
}

// Leads from the worker to the container, which is the pane handed to the delegate. A worker
// without a container answers with itself.
SubPane* OSTabPanel::GetOwnerPane() { return mContainer ? static_cast<SubPane*>(mContainer) : this; }

void OSTabPanel::Clicked()
{
    // The event is reported with the container as sender, and through the container's delegate
    // pointer rather than the worker's own.
    if (mContainer && mContainer->mDelegate) mContainer->mDelegate->tabPanelChanged(mContainer);
}

void OSTabPanel::TrackControl(int part, int x, int y, int modifiers)
{
    OSControl::OSTrackControl(part, x, y, modifiers);
    // Tracking may have changed the selected tab, so the pane is drawn again once the base class
    // is done.
    InvalidatePane(true);
}

void OSTabPanel::GainedFocus()
{
    // A worker that is closing stays silent. setSmallTabs closes the old worker while the panel
    // lives on, and the delegate should not take that for a change of focus.
    if (mDelegate && mContainer && !mClosing) mDelegate->TabPanelGotFocus(mContainer);
}

void OSTabPanel::LostFocus()
{
    if (mDelegate && mContainer && !mClosing) mDelegate->TabPanelLostFocus(mContainer);
}

// Grows the bounds on all four sides: top 50, left 20, bottom 150, right 220 become 43, 13, 157,
// 227.
bool OSTabPanel::UpdateBounds(Rect* r)
{
    *r = {int16_t(mBounds.top - 7), int16_t(mBounds.left - 7), int16_t(mBounds.bottom + 7), int16_t(mBounds.right + 7)};
    return true;
}

void OSTabPanel::Redraw(Graphics* g)
{
    // While this is set, TabPanelCarbonEventHandler declines the draw event, so the standard
    // handler paints the content area too. It must be cleared afterwards, or later draws from
    // elsewhere would paint over the children.
    mInRedraw = 1;
    OSControl::Redraw(g);
    mInRedraw = 0;
}

void OSTabPanel::MovePane(const Rect& bounds, bool redraw)
{
    // Windows here are never composited: the one move is enough.
    OSControl::MovePane(bounds, redraw);
}

bool OSTabPanel::HasSpecialBackground()
{
    // The version is binary-coded decimal, so anything above 0x10F means 1.1 or later. Older
    // versions take the base class's answer.
    if (AppearanceManagerInstalled() && AppearanceManagerVersion() > 0x10F) {
        Rect r = mBounds;
        r.top = int16_t(r.top - 1);
        // The theme background is laid out from one pixel above the bounds. It takes the active
        // look only when the pane is both enabled and active.
        carbon::ApplyThemeBackground(carbon::kThemeBackgroundTabPane, ToQD(r),
                                     mEnabled && mActive ? carbon::kThemeStateActive : carbon::kThemeStateInactive, 32,
                                     true);
        return true;
    }
    return OSControl::HasSpecialBackground();
}

carbon::OSStatus TabPanelCarbonEventHandler(carbon::EventTarget* callRef, carbon::CarbonEvent* event, void* userData)
{
    auto* worker = static_cast<OSTabPanel*>(userData);
    // Declining an event leaves it to the next handler with the clip untouched. That covers events
    // other than a control draw as well as the worker's own Redraw.
    if (!worker || worker->mInRedraw || event->Class() != carbon::kEventClassControl ||
        event->Kind() != carbon::kEventControlDraw)
        return carbon::eventNotHandledErr;
    carbon::ControlRef control = nullptr;
    if (event->GetParameter(carbon::kEventParamDirectObject, carbon::typeControlRef, sizeof control, nullptr, &control) !=
            carbon::noErr ||
        !control)
        return carbon::eventNotHandledErr;
    // The current clip is kept in one region and the reduced clip is built in the other; both are
    // disposed of below.
    carbon::RgnHandle saved = carbon::NewRgn(), content = carbon::NewRgn();
    carbon::GetClip(saved);
    carbon::QDRect inside;
    carbon::GetTabContentRect(control, &inside);
    carbon::RectRgn(content, inside);
    // Takes the content rectangle out of the clip. With a clip of 300 by 200 and content from
    // 10,30 to 290,190, what remains is the tab row and a thin frame around the content.
    carbon::DiffRgn(saved, content, content);
    carbon::SetClip(content);
    // The standard drawing has to run between the two SetClip calls: it needs the reduced clip,
    // and whatever draws next needs the old one back.
    carbon::CallNextEventHandler(callRef, event);
    carbon::SetClip(saved);
    carbon::DisposeRgn(saved);
    carbon::DisposeRgn(content);
    // The next handler has already been called, so the event is reported as handled to keep it
    // from being drawn a second time without the clip.
    return carbon::noErr;
}

// ---- The container

OSTabPanelContainer::OSTabPanelContainer(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent,
                                         int panelIndex, Rect r, unsigned char smallTabs)
    : TabPanel(delegate, font, parent, panelIndex, r), mTabFont(font), mSmallTabs(smallTabs)
{
    // mWorker is still null while the worker's constructor runs, so container methods reached from
    // there find no worker; the null tests in them cover this.
    mWorker = new OSTabPanel(delegate, font, this, r, 0, smallTabs);
    UpdateTabs();
}

OSTabPanelContainer::~OSTabPanelContainer() = default;

int OSTabPanelContainer::getValue() { return mWorker ? int(mWorker->GetValue()) : 0; }

void OSTabPanelContainer::setValue(int tab)
{
    // The control gets the new value first, so a delegate that asks getValue during the callback
    // sees the new tab.
    if (mWorker) mWorker->SetValue(tab);
    if (mDelegate) mDelegate->tabPanelChanged(this);
}

void OSTabPanelContainer::GainedFocus()
{
    if (mWorker) mWorker->GainedFocus();
}

void OSTabPanelContainer::LostFocus()
{
    if (mWorker) mWorker->LostFocus();
}

void OSTabPanelContainer::MovePane(const Rect& bounds, bool redraw)
{
    // The worker moves along as a child; it is then given the rectangle
    // itself, so that it is moved once and sized too.
    TabPanel::MovePane(bounds, redraw);
    if (mWorker) mWorker->MovePane(bounds, redraw);
}

void OSTabPanelContainer::SetTabPanelVisible(bool visible)
{
    TabPanel::SetTabPanelVisible(visible);
    if (mWorker) mWorker->SetTabPanelVisible(visible);
}

void OSTabPanelContainer::addPanel(const string& caption)
{
    // Walks the links rather than the records, so an empty list needs no case of its own: end then
    // points at mTabs itself.
    TabPanelItem** end = &mTabs;
    while (*end) end = &(*end)->next;
    *end = new TabPanelItem{nullptr, StripAmpersand(caption, nullptr)};
    UpdateTabs();
}

void OSTabPanelContainer::resetPanels()
{
    // UpdateTabs then finds no records and sets the maximum to 0, which leaves the control without
    // tabs.
    DeletePanels();
    UpdateTabs();
}

void OSTabPanelContainer::DeleteTab(long index)
{
    if (!mTabs) return;
    TabPanelItem** at = &mTabs;
    // The index counts from 0. With three records, index 1 stops at the link inside the first
    // record, and the second is unlinked. An index past the end stops at the null link, and a
    // negative one fails the test below; both delete nothing.
    for (long i = 0; *at && i < index; ++i) at = &(*at)->next;
    if (index >= 0 && *at) {
        TabPanelItem* gone = *at;
        *at = gone->next;
        delete gone;
    }
    UpdateTabs();
}

void OSTabPanelContainer::SetCaption(int index, const string& caption)
{
    TabPanel::SetCaption(index, caption);
    const long selected = mWorker ? mWorker->GetValue() : 0;
    UpdateTabs();
    // Goes straight to the worker and not through setValue, so the delegate is not told of a tab
    // change when just a caption changed.
    if (mWorker) mWorker->SetValue(selected);
}

void OSTabPanelContainer::setFont(const FontStructure& font)
{
    // Kept here as well as in the worker, because setSmallTabs needs it to build the next worker.
    mTabFont = font;
    if (mWorker) mWorker->setFont(font);
}

void OSTabPanelContainer::UpdateTabs()
{
    if (!mWorker) return;
    carbon::ControlRef tabs = mWorker->MacControl();
    const int n = GetCount();
    // The version is binary-coded decimal, 0x850 being 8.5. The 32-bit call came with that system,
    // so earlier ones get the 16-bit maximum. The maximum is set before the captions, since a part
    // must exist to take its data.
    if (gMacSystemVersion < 0x850)
        carbon::SetControlMaximum(tabs, int16_t(n));
    else
        carbon::SetControl32BitMaximum(tabs, n);
    // Control parts count from 1, while the indexes of DeleteTab count from 0.
    int16_t part = 1;
    for (TabPanelItem* item = mTabs; item; item = item->next, ++part) {
        const string utf8 = item->caption.GetUTF8String();
        carbon::ControlTabInfoRecV1 v1;
        v1.name = cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(utf8.CString()), utf8.Length(),
                                              cf::kCFStringEncodingUTF8, false);
        const carbon::OSStatus err = carbon::SetControlData(tabs, part, carbon::kControlTabInfoTag, sizeof v1, &v1);
        // CFRelease must not be given null, which is what the create call returns on failure.
        if (v1.name) cf::CFRelease(v1.name);
        if (err == carbon::noErr) continue;
        // Systems before 10.1 take the older record only.
        carbon::ControlTabInfoRec v0;
        const string roman = ConvertEncoding(item->caption, kEncodingMacRoman);
        // The older record holds a Pascal string, whose length byte allows at most 255 characters.
        // A caption of five letters gives name[0] = 5 and its text in name[1] to name[5]; a longer
        // one than 255 is cut.
        const size_t length = std::min<size_t>(size_t(roman.Length()), 255);
        v0.name[0] = uint8_t(length);
        std::copy_n(roman.CString(), length, v0.name + 1);
        carbon::SetControlData(tabs, part, carbon::kControlTabInfoTag, sizeof v0, &v0);
    }
    InvalidatePane(true);
}

bool OSTabPanelContainer::SaveChildren()
{
    carbon::ControlRef root = nullptr;
    // Without a root nothing has been moved yet, so setSmallTabs can give up with the panel as it
    // was.
    if (carbon::GetRootControl(ControlWindowOf(this), &root) != carbon::noErr || !root) {
        ReportError(__FILE__, __LINE__);
        return false;
    }
    for (SubPane* child : Children()) {
        // The worker's own tabs control is the one about to go, so it is not parked.
        if (child == mWorker) continue;
        if (carbon::ControlRef native = NativeControlOf(child))
            if (carbon::EmbedControl(native, root) != carbon::noErr) ReportError(__FILE__, __LINE__);
    }
    return true;
}

void OSTabPanelContainer::RestoreChildren()
{
    std::vector<SubPane*> children;
    // The list is copied first, so the loop below does not depend on Children() staying unchanged
    // while ReassignParent runs.
    for (SubPane* child : Children())
        if (child != mWorker) children.push_back(child);
    for (SubPane* child : children) {
        child->ReassignParent(this);
        // The native control goes back under the panel's tabs control.
        if (carbon::ControlRef native = NativeControlOf(child)) carbon::EmbedControl(native, mWorker->MacControl());
    }
}

void OSTabPanelContainer::setSmallTabs(unsigned char small)
{
    // Setting the same size again does nothing, which spares the children a needless move.
    if (small == mSmallTabs) return;
    const long selected = mWorker ? mWorker->GetValue() : 0;
    // Without a root control to park them in, the children's native
    // controls would go with the old tabs control: the old worker stays.
    if (!SaveChildren()) return;
    mSmallTabs = small;
    if (mWorker) mWorker->Close();
    mWorker = new OSTabPanel(mDelegate, mTabFont, this, mBounds, 0, small);
    UpdateTabs();
    RestoreChildren();
    // Comes last because the new control starts with no tabs: until UpdateTabs has set the
    // maximum, the old selection would be out of range.
    mWorker->SetValue(selected);
}
