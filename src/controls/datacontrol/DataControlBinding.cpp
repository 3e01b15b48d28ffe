// The data control's list of bound controls: each node holds its control
// with one reference, new nodes go to the front.
#include "controls/datacontrol/DataControl.h"

#include <vector>

#include "core/WhileHolding.h"

void AddBindControl(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind)
{
    if (!dataControl || !control || !BoundKindFits(control, kind)) return;
    for (BoundControlNode* node = dataControl->bound; node; node = node->next)
        if (node->control == control && node->kind == kind) return;
    RuntimeLockObject(&control->header);
    dataControl->bound = new BoundControlNode{control, kind, dataControl->bound};
}

void DelBindControl(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind)
{
    if (!dataControl || !control) return;
    for (BoundControlNode** link = &dataControl->bound; *link; link = &(*link)->next) {
        BoundControlNode* node = *link;
        if (node->control != control || node->kind != kind) continue;
        *link = node->next;
        delete node;
        RuntimeUnlockObject(&control->header);
        return;
    }
}

void ClearBindList(RuntimeDataControl* dataControl)
{
    if (!dataControl) return;
    // The list is detached first: releasing a control may run its
    // finalizer, whose pane unbinds from this same list.
    std::vector<RuntimeControl*> controls;
    for (BoundControlNode* node = dataControl->bound; node;) {
        BoundControlNode* next = node->next;
        controls.push_back(node->control);
        delete node;
        node = next;
    }
    dataControl->bound = nullptr;
    for (RuntimeControl* control : controls) RuntimeUnlockObject(&control->header);
}

void DataControlRepopulate(RuntimeDataControl* dataControl)
{
    if (DataControl* pane = PaneOf(dataControl)) pane->PopulateDataForControls();
}
