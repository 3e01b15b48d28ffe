// Control.Close from code: the control, the controls inside it (and for a
// container's hosting control, the container's controls) fire Close, lose
// their panes and leave their view's controls map; later members of a
// control array close up.
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "windows/controls/ControlNesting.h"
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
    // A control is registered once, under its key: when that entry held it,
    // no other entry can, and the map needs no scan.
    const string key = control->mIndex < 0 ? name : ControlMapKey(name, control->mIndex);
    RuntimeObject* under = nullptr;
    const bool underKey = map->GetEntry(key, under) && under == &control->header;
    if (control->mIndex < 0) {
        map->DeleteEntry(name);
    } else {
        map->DeleteEntry(key);
        for (int32_t j = control->mIndex + 1;; ++j) {
            RuntimeObject* member = nullptr;
            if (!map->GetEntry(ControlMapKey(name, j), member)) break;
            map->DeleteEntry(ControlMapKey(name, j));
            if (RuntimeControl* c = AsControl(member)) c->mIndex = j - 1;
            map->AddEntry(ControlMapKey(name, j - 1), member);
        }
    }
    if (underKey) return;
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

// The controls of the map whose panes lie inside the control's pane, in one
// pass over the map; then ordered depth first, the controls inside each
// one before it, siblings in map order.
void CollectInside(RuntimeControl* outer, ViewObjectMap* map, std::vector<RuntimeControl*>& out)
{
    std::vector<RuntimeControl*> inside;
    std::unordered_map<const SubPane*, size_t> slot;  // pane -> index in inside
    StringMapIterator<RuntimeObject*> entries(map);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        RuntimeControl* c = AsControl(value);
        if (!c || c == outer || !c->mImp || slot.count(c->mImp) || !PaneInside(c->mImp, outer->mImp)) continue;
        slot.emplace(c->mImp, inside.size());
        inside.push_back(c);
    }
    // children[i + 1] lists the controls directly under inside[i]; [0] under outer.
    std::vector<std::vector<size_t>> children(inside.size() + 1);
    for (size_t i = 0; i < inside.size(); ++i) {
        size_t parent = 0;
        for (const SubPane* above = inside[i]->mImp->Embedder(); above && above != outer->mImp;
             above = above->Embedder()) {
            if (auto found = slot.find(above); found != slot.end()) {
                parent = found->second + 1;
                break;
            }
        }
        children[parent].push_back(i);
    }
    // Post-order without recursion: deep nesting does not grow the stack.
    std::vector<std::pair<size_t, size_t>> stack{{0, 0}};  // (node, next child)
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < children[node].size()) {
            const size_t child = children[node][next++];
            stack.push_back({child + 1, 0});
            continue;
        }
        if (node) out.push_back(inside[node - 1]);
        stack.pop_back();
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
