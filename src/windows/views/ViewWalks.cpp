// The walks over the views of a window: the views of embedded containers,
// their objects and controls, and the views that share the keyboard.
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

// The embedded containers among the view's objects, in map order.
template <typename Visit>
void ForEachEmbeddedContainer(RuntimeView* view, Visit&& visit)
{
    if (!view->mControls) return;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    while (entries.Next(value)) {
        auto* inner = reinterpret_cast<RuntimeView*>(value);
        if (value && IsViewObject(value) && IsContainerControl(inner) && inner->mParentView == view) visit(inner);
    }
}

} // namespace

void FindAllViews(RuntimeView* view, SimpleVector<RuntimeView*>& out)
{
    if (!view) return;
    out.push_back(view);
    ForEachEmbeddedContainer(view, [&](RuntimeView* inner) { FindAllViews(inner, out); });
}

void FindAllViewObjects(RuntimeView* view, SimpleVector<RuntimeObject*>& out)
{
    SimpleVector<RuntimeView*> views;
    FindAllViews(view, views);
    for (uint32_t i = views.size(); i-- > 0;) {
        if (!views[i]->mControls) continue;
        StringMapIterator<RuntimeObject*> entries(views[i]->mControls);
        RuntimeObject* value = nullptr;
        while (entries.Next(value)) out.push_back(value);
    }
}

void FindAllControls(RuntimeView* view, SimpleVector<RuntimeControl*>& out)
{
    SimpleVector<RuntimeObject*> objects;
    FindAllViewObjects(view, objects);
    for (uint32_t i = objects.size(); i-- > 0;)
        if (RuntimeControl* control = AsControl(objects[i])) out.push_back(control);
}

void FindViewsWhichShareKeyboard(RuntimeView* view, SimpleVector<RuntimeView*>& out)
{
    if (!view) return;
    const bool visible = view->mImp ? view->mImp->IsVisible() : view->mVisible;
    if (!visible) return;
    out.push_back(view);
    ForEachEmbeddedContainer(view, [&](RuntimeView* inner) {
        if (inner->mSharesKeyboard) FindViewsWhichShareKeyboard(inner, out);
    });
}

RuntimeViewWindow* GetRuntimeViewWindow(RuntimeView* view)
{
    if (!view) return nullptr;
    if (view->mImp) return view->mImp;
    if (RuntimeControl* control = view->mEmbeddedWindowControl) {
        SubPane* pane = control->mImp;
        Window* window = pane ? GetSubPaneWindow(pane) : control->mWindowPane;
        return window && window->IsRuntimeWindow() ? static_cast<RuntimeViewWindow*>(window) : nullptr;
    }
    return nullptr;
}

SubPane* GetViewSubPane(RuntimeView* view)
{
    if (!view) return nullptr;
    if (view->mImp) return view->mImp;
    return view->mEmbeddedWindowControl ? view->mEmbeddedWindowControl->mImp : nullptr;
}

MenuHandlerFunction FindViewMenuHandler(RuntimeView* view, const string& itemName)
{
    void* handler = nullptr;
    if (!view || !view->mMenuHandlers || !view->mMenuHandlers->GetEntry(itemName, handler)) return nullptr;
    return reinterpret_cast<MenuHandlerFunction>(handler);
}
