// The portable editor's edit pane for examples and tests: a control's
// CreatePane that builds it with a view of its own, as the platform's
// control classes give their panes, and the few calls an example needs
// on its text, bold runs and styled files.
#include <ombrix/atsuedit.h>
#include <ombrix/strings.h>

#include <memory>

#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/objc/AutoreleasePool.h"
#include "textedit/atsuedit/AtsuEditControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace objc = platform::objc;

namespace {

// Null for a null control, for one whose pane has not been created, and for one whose pane is
// another class. The first cast checks nothing, so the object passed in must really be a control.
AtsuEditControl* PaneOf(RuntimeObject* control)
{
    auto* c = reinterpret_cast<RuntimeControl*>(control);
    return c ? dynamic_cast<AtsuEditControl*>(c->mImp) : nullptr;
}

// The caller owns the item; the save and load calls below only borrow it through get().
std::unique_ptr<FolderItemImp> ItemAt(stringStorage* path)
{
    if (!path) return nullptr;
    return std::unique_ptr<FolderItemImp>(FolderItemImpMac2::ConstructFromPOSIXPath(StringToCString(path)));
}

} // namespace

extern "C" {

OMBRIX_API void AtsuEditControlCreatePane(RuntimeObject* control)
{
    auto* c = reinterpret_cast<RuntimeControl*>(control);
    // A control not yet attached to a window pane is left untouched, and later calls on it find no
    // editor.
    if (!c || !c->mWindowPane) return;
    // Objects autoreleased during the setup are let go when this function returns.
    objc::AutoreleaseScope pool;
    FontStructure font;
    font.name = string("System");
    font.size = 12;
    AtsuEditControl* pane =
        newAtsuEditControl(nullptr, c->mWindowPane, c->mPanelIndex, c->mBounds, true, font, true, true, false);
    pane->setMultiline(true);
    // From here on PaneOf finds the editor for this control.
    c->mImp = pane;
    // The parent applies only if its own pane already exists, so a parent control's pane has to be
    // created before its children's.
    if (c->mInitialParent && c->mInitialParent->mImp) pane->ReassignParent(c->mInitialParent->mImp);
    objc::Ref<OXNSView> view = OXNSView::Make(platform::appkit::Rect{}, false);
    objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    // View and controller need each other: the controller is made around the view, and only then
    // can the view be given its delegate. Both local references end with this function, while the
    // controller keeps the view through mView.
    view->setDelegate(controller.get());
    if (pane->mCocoaDelegate) pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->hasFinishedOpen();
    controller->setView(view.get());
    // The scroll bar was made before the pane had its view: it moves into it.
    if (pane->mVScroller) pane->mVScroller->ReassignParent(pane);
}

OMBRIX_API stringStorage* AtsuEditControlTextGetter(RuntimeObject* control)
{
    AtsuEditControl* pane = PaneOf(control);
    if (!pane) return nullptr;
    // Held in a local so that the characters stay valid until StringFromCString has read them.
    const string text = pane->GetText(kEditEncodingUTF8);
    return StringFromCString(text.CString());
}

OMBRIX_API void AtsuEditControlTextSetter(RuntimeObject* control, stringStorage* text)
{
    // A null text is passed on as an empty one, and a control without an editor is ignored.
    if (AtsuEditControl* pane = PaneOf(control)) pane->SetText(text ? string(text) : string(""));
}

OMBRIX_API void AtsuEditControlSetBold(RuntimeObject* control, int32_t start, int32_t length, bool bold)
{
    if (AtsuEditControl* pane = PaneOf(control)) pane->SetBoldRange(start, length, bold);
}

OMBRIX_API bool AtsuEditControlIsBold(RuntimeObject* control, int32_t start, int32_t length)
{
    AtsuEditControl* pane = PaneOf(control);
    // Without an editor the answer is false, the same as for a range that is not bold.
    return pane && pane->GetBoldRange(start, length, nullptr);
}

OMBRIX_API bool AtsuEditControlSaveFile(RuntimeObject* control, stringStorage* path)
{
    AtsuEditControl* pane = PaneOf(control);
    std::unique_ptr<FolderItemImp> item = ItemAt(path);
    // False covers a missing editor, a null path and a failed save alike, so a caller cannot tell
    // them apart. The tests run left to right, which keeps saveToFile from being reached without
    // both objects.
    return pane && item && pane->saveToFile(item.get(), false);
}

OMBRIX_API bool AtsuEditControlOpenFile(RuntimeObject* control, stringStorage* path)
{
    AtsuEditControl* pane = PaneOf(control);
    std::unique_ptr<FolderItemImp> item = ItemAt(path);
    // The item lives until the return, after loadFromFile has finished with it.
    return pane && item && pane->loadFromFile(item.get());
}

} // extern "C"
