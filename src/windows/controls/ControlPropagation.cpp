// Visible, Enabled, Parent and the panel index of a control, passed on to
// the controls whose panes lie inside its pane.
#include <ombrix/classes.h>

#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "windows/controls/ControlNesting.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

bool PaneInside(const SubPane* inner, const SubPane* outer)
{
    if (!inner || !outer || inner == outer) return false;
    // The walk starts at the embedder of inner and ends when there is none, so its cost is the
    // nesting depth, whatever the number of controls.
    for (const SubPane* above = inner->Embedder(); above; above = above->Embedder())
        if (above == outer) return true;
    return false;
}

bool HostsContainer(RuntimeControl* control)
{
    // The class is looked up once it exists; the test walks the superclasses.
    static RuntimeClass* host = nullptr;
    // While the class is not defined yet the lookup is repeated on each call and the answer is
    // false; once found, the pointer is kept.
    if (!host) host = LookupObjectDefinition(EmbeddedWindowControlClass());
    return control && host && RuntimeObjectIsa(&control->header, host) && EmbeddedViewOf(control);
}

// Picks the map to search. A hosting control gets the map of its container, where each control
// counts as inside; another control gets the map of its owning view, which also holds siblings, so
// the caller still has to compare panes.
StringMap<RuntimeObject*>* GetCandidateEmbeddedControls(RuntimeControl* control, bool* isContainer)
{
    if (isContainer) *isContainer = false;
    if (!control) return nullptr;
    if (RuntimeView* container = EmbeddedViewOf(control)) {
        if (isContainer) *isContainer = true;
        return container->mControls;
    }
    return control->mWindow ? control->mWindow->mControls : nullptr;
}

// Collects into a vector first, so the map iteration is over before a caller starts sending
// actions or recursing.
std::vector<RuntimeControl*> ControlsInside(RuntimeControl* control, bool* isContainer)
{
    std::vector<RuntimeControl*> out;
    bool container = false;
    StringMap<RuntimeObject*>* map = GetCandidateEmbeddedControls(control, &container);
    if (isContainer) *isContainer = container;
    if (!control || !control->mImp || !map) return out;
    StringMapIterator<RuntimeObject*> entries(map);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        RuntimeControl* x = AsControl(value);
        // Controls without a pane are dropped here, which is why HandleActionRecursive can use
        // mImp of each result without a test.
        if (!x || x == control || !x->mImp) continue;
        if (container || PaneInside(x->mImp, control->mImp)) out.push_back(x);
    }
    return out;
}

// Sets the index on the control itself as well as on those inside, so the recursive call for a
// hosting control covers that control too.
void SetTabPanelIndexInside(RuntimeControl* control, int32_t index)
{
    if (!control) return;
    control->mPanelIndex = index;
    // One pass over the candidates: each takes the index itself, those
    // inside a nested container go on through it.
    for (RuntimeControl* x : ControlsInside(control, nullptr)) {
        if (HostsContainer(x)) SetTabPanelIndexInside(x, index);
        else x->mPanelIndex = index;
    }
}

// Actions 5 and 6 enable and disable, 7 and 8 show and hide. An inner control's own flag has a
// say: if the outer one is enabled but the inner has mEnabled 0, the inner pane gets 6, not 5. The
// flags are only read, so a control disabled along with its outer one comes back when that is
// enabled again.
void HandleActionRecursive(RuntimeControl* control, int action)
{
    for (RuntimeControl* x : ControlsInside(control, nullptr)) {
        switch (action) {
        case 5:
        case 6: x->mImp->HandleAction(x->mEnabled ? action : 6); break;
        case 7:
        case 8: x->mImp->HandleAction(x->mVisible ? action : 8); break;
        default: {
            const std::string message = "Not prepared to deal with this action " + std::to_string(action);
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "", message.c_str());
            // Leaves the switch and skips the recursion too, so an unknown action is reported for
            // this control but not passed into its container.
            continue;
        }
        }
        if (HostsContainer(x)) HandleActionRecursive(x, action);
    }
}

// Returns the parent with a reference that the caller must release, as the loop in
// RuntimeExchangeSelfAndMeClass does; null when no embedder qualifies.
RuntimeControl* FindControlParent(RuntimeControl* control)
{
    if (!control || !control->mImp || !control->mWindow || !control->mWindow->mControls) return nullptr;
    // The parent's pane is the nearest embedder bound to a control of the view.
    for (SubPane* above = control->mImp->Embedder(); above; above = above->Embedder()) {
        RuntimeControl* outer = above->mRunControl;
        // The link must hold both ways, pane to control and control to pane, within the same view.
        // Embedders that fail this are passed over and the walk goes on upwards.
        if (outer && outer->mImp == above && outer->mWindow == control->mWindow) {
            RuntimeLockObject(&outer->header);
            return outer;
        }
        if (above->IsWindow()) break;
    }
    return nullptr;
}

namespace {

RuntimeControl* Control(RuntimeObject* object) { return reinterpret_cast<RuntimeControl*>(object); }

} // namespace

extern "C" {

OMBRIX_API bool ControlVisibleGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return false;
    RuntimeControl* control = Control(object);
    // With a pane, its state is the answer, which can differ from mVisible when an outer control
    // was hidden; the field answers only while there is no pane.
    return control->mImp ? control->mImp->mVisible != 0 : control->mVisible != 0;
}

OMBRIX_API void ControlVisibleSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    // The field is stored even without a pane. It records the control's own wish, which later
    // decides what an outer control's show action does to it.
    control->mVisible = value;
    if (control->mImp) control->mImp->HandleAction(value ? 7 : 8);
    HandleActionRecursive(control, value ? 7 : 8);
}

OMBRIX_API bool controlEnabledGetter(RuntimeObject* object, intptr_t) { return object && Control(object)->mEnabled; }

OMBRIX_API void controlEnabledSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    // Same path as Visible: store the flag, tell the own pane, then the panes inside.
    control->mEnabled = value;
    if (control->mImp) control->mImp->HandleAction(value ? 5 : 6);
    HandleActionRecursive(control, value ? 5 : 6);
}

OMBRIX_API RuntimeObject* ControlParentGetter(RuntimeObject* object, intptr_t)
{
    RuntimeControl* parent = FindControlParent(AsControl(object));
    return parent ? &parent->header : nullptr;
}

OMBRIX_API void ControlParentSetter(RuntimeObject* object, intptr_t, RuntimeObject* newParent)
{
    RuntimeControl* control = AsControl(object);
    if (!control || !control->mImp) return;
    SubPane* pane = control->mImp;
    Window* window = GetSubPaneWindow(pane);
    RuntimeControl* parent = AsControl(newParent);
    if (parent && parent->mImp) {
        // The new parent must be in the same window. The test comes before ReassignParent, so
        // after the exception the control is still where it was.
        if (GetSubPaneWindow(parent->mImp) != window) {
            RaiseExceptionClass(InvalidParentExceptionClass());
            return;
        }
        pane->ReassignParent(parent->mImp);
        // The controls inside take over the new parent's state, but only if this control is itself
        // enabled; otherwise an enabled parent would switch on controls inside a disabled one.
        if (control->mEnabled) HandleActionRecursive(control, parent->mEnabled ? 5 : 6);
        if (control->mVisible) HandleActionRecursive(control, parent->mVisible ? 7 : 8);
        return;
    }
    SubPane* windowPane = window;
    // Reached when the new parent is no control or has no pane: the pane then goes directly under
    // the window. If it is already there, nothing is sent.
    if (window && pane->Embedder() != windowPane) {
        pane->ReassignParent(windowPane);
        if (control->mEnabled) pane->HandleAction(5);
        if (control->mVisible) pane->HandleAction(7);
    }
}

} // extern "C"
