#include "platform/appkit/Dragging.h"

#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"

namespace platform::appkit {

ScriptedDrag::ScriptedDrag(Pasteboard* pasteboard, unsigned long sourceOperationMask)
    : info_(objc::Ref<DraggingInfo>::Adopt(new DraggingInfo(pasteboard, sourceOperationMask)))
{
}

ScriptedDrag::~ScriptedDrag() { Leave(); }

unsigned long ScriptedDrag::MoveTo(Window* window, Point location)
{
    if (over_ && over_ != window) Leave();
    info_->SetLocation(window, location);
    if (!window) return kDragOperationNone;
    const bool entering = over_ != window;
    over_ = window;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    lastOperation_ = entering ? window->DraggingEntered(info_.get()) : window->DraggingUpdated(info_.get());
    return lastOperation_;
}

void ScriptedDrag::Leave()
{
    if (!over_) return;
    Window* window = over_;
    over_ = nullptr;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    window->DraggingExited(info_.get());
}

bool ScriptedDrag::Drop(Window* window, Point location)
{
    if (MoveTo(window, location) == kDragOperationNone) {
        Leave();
        return false;
    }
    over_ = nullptr;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    return window->PerformDrag(info_.get());
}

OX_OBJC_DEFINE_CLASS(DraggingInfo, "NSDraggingInfo");
OX_OBJC_METHOD(DraggingInfo, "draggingPasteboard", &DraggingInfo::draggingPasteboard);
OX_OBJC_METHOD(DraggingInfo, "draggingSourceOperationMask", &DraggingInfo::draggingSourceOperationMask);
OX_OBJC_METHOD(DraggingInfo, "draggingLocation", &DraggingInfo::draggingLocation);
OX_OBJC_METHOD(DraggingInfo, "draggedImageLocation", &DraggingInfo::draggedImageLocation);
OX_OBJC_METHOD(DraggingInfo, "draggingDestinationWindow", &DraggingInfo::draggingDestinationWindow);

} // namespace platform::appkit
