#include "plugins/CocoaPluginPaneDelegate.h"

#include "platform/objc/Class.h"
#include "platform/objc/Send.h"
#include "windows/panes/SubPane.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

namespace {

// A new controller of the class (one reference), from its "alloc".
objc::Object* Allocate(const char* className)
{
    objc::Class* cls = objc::ClassFromString(className);
    static const objc::SEL kAlloc = objc::SelectorFromString("alloc");
    const objc::Method* method = cls ? cls->FindClassMethod(kAlloc) : nullptr;
    static const std::string kTypes = [] {
        auto signature = objc::MethodSignature::FromTypes(objc::MethodTypes<objc::Object*>("#"));
        return signature ? signature->Types() : std::string();
    }();
    if (!method || method->types != kTypes) return nullptr;
    return reinterpret_cast<objc::Object* (*)(objc::Class*, objc::SEL)>(method->imp)(cls, kAlloc);
}

} // namespace

CocoaPluginPaneDelegate::CocoaPluginPaneDelegate(SubPane* pane, SubPane* parent, Rect bounds)
{
    // The view's size; the controller places it at the pane's bounds in
    // the parent's view (flipped there) once it is in a window.
    (void)parent;
    const appkit::Rect frame{{0, 0}, {double(bounds.right - bounds.left), double(bounds.bottom - bounds.top)}};
    objc::Object* controller = Allocate("OXPluginPaneController");
    static const objc::SEL kInit = objc::SelectorFromString("initWithFrame:withOwner:");
    controller = objc::Send<objc::Object*>(controller, kInit, frame, static_cast<void*>(pane));
    pane->SetPaneDelegate(this);
    SetController(controller);
    // SetController retained it: the allocation's reference goes.
    if (controller) controller->release();
}
