// Control.Close from code: the control, the controls inside it (and for a
// container's hosting control, the container's controls) fire Close, lose
// their panes and leave their view's controls map; later members of a
// control array close up.
#include <vector>

#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

void DropFocusOf(RuntimeControl* control)
{
    if (control->mImp && GetFocusPane(false) == control->mImp) InvalidateFocus();
}

// Takes the control out of its view's map: its own key, then the array
// members after it move down one index.
void Unregister(RuntimeControl* control, RuntimeView* view)
{
    ViewObjectMap* map = view->mControls;
    if (!map) return;
    const string name(control->mName);
    if (control->mIndex < 0) {
        map->DeleteEntry(name);
    } else {
        map->DeleteEntry(ControlMapKey(name, control->mIndex));
        for (int32_t j = control->mIndex + 1;; ++j) {
            RuntimeObject* member = nullptr;
            if (!map->GetEntry(ControlMapKey(name, j), member)) break;
            map->DeleteEntry(ControlMapKey(name, j));
            if (RuntimeControl* c = AsControl(member)) c->mIndex = j - 1;
            map->AddEntry(ControlMapKey(name, j - 1), member);
        }
    }
    StringMapIterator<RuntimeObject*> entries(map);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        if (value == &control->header) {
            entries.Delete();
            break;
        }
    }
}

void CloseOne(RuntimeControl* control)
{
    RuntimeView* view = control->mWindow;
    DropFocusOf(control);
    FireControlEvent(control, kControlClose);
    if (SubPane* pane = control->mImp) {
        control->mImp = nullptr;
        pane->OrphanChildren();
        pane->ShowPane(false);
        pane->Close();
    }
    if (view) {
        Unregister(control, view);
        control->mWindow = nullptr;
        RuntimeUnlockObject(&control->header);  // the map's reference
    }
}

// The controls of the map whose panes lie directly inside the pane.
void CollectInside(RuntimeControl* outer, ViewObjectMap* map, std::vector<RuntimeControl*>& out)
{
    StringMapIterator<RuntimeObject*> entries(map);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        RuntimeControl* c = AsControl(value);
        if (!c || c == outer || !c->mImp || !outer->mImp->Contains(c->mImp, false)) continue;
        CollectInside(c, map, out);
        out.push_back(c);
    }
}

} // namespace

extern "C" OMBRIX_API void ControlClose(RuntimeObject* object)
{
    RuntimeControl* control = AsControl(object);
    if (!control) return;
    DropFocusOf(control);

    std::vector<RuntimeControl*> order;
    if (RuntimeView* container = EmbeddedViewOf(control)) {
        SimpleVector<RuntimeControl*> inner;
        FindAllControls(container, inner);
        for (uint32_t i = inner.size(); i-- > 0;) order.push_back(inner[i]);
    }
    if (control->mImp && control->mWindow && control->mWindow->mControls) {
        CollectInside(control, control->mWindow->mControls, order);
        order.push_back(control);
    }
    // Each is held while the list is worked, so one closed earlier cannot
    // take a later one with it.
    for (RuntimeControl* c : order) RuntimeLockObject(&c->header);
    for (RuntimeControl* c : order) {
        if (c->mWindow || c->mImp) CloseOne(c);
        RuntimeUnlockObject(&c->header);
    }
}
