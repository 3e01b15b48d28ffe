// The drop of a Listbox's reorder drag on its own view: the list, which
// is the drag's source, takes it at the point the drag-over questions
// were asked at (the dragged image's place, from the pane's top left).
#include "cocoa/listbox/CocoaListbox.h"
#include "cocoa/panes/CocoaConversions.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/View.h"

namespace appkit = platform::appkit;

platform::objc::BOOL OXListboxController::performDragOperation(DraggingInfo* info)
{
    RuntimeListbox* list = List();
    if (!list || !info || !list->mDragReorderActive) return OXPaneController::performDragOperation(info);
    HideDragHiliteIfShown();
    appkit::View* view = this->view();
    appkit::Point p = view ? view->convertPointFromView(info->draggedImageLocation(), nullptr) : info->draggedImageLocation();
    if (view && !view->isFlipped()) p = FlipNSPointForRect(p, view->frame());
    list->DropObject(TruncateTo16(p.x), TruncateTo16(p.y));
    return platform::objc::YES;
}

OX_OBJC_METHOD(OXListboxController, "performDragOperation:", &OXListboxController::performDragOperation);
