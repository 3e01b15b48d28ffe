#include "cocoa/controls/CocoaTabPanel.h"

#include <algorithm>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "cocoa/panes/OXNSView.h"
#include "core/util/Assert.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Send.h"
#include "text/TextTransforms.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

std::string Label(const string& caption) { return UTF8Bytes(StripAmpersand(caption, nullptr)); }

OXNSView* PageOf(appkit::TabViewItem* item) { return item ? dynamic_cast<OXNSView*>(item->view()) : nullptr; }

} // namespace

// ---- CocoaTabPanel

CocoaTabPanel::CocoaTabPanel(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                             Rect bounds, bool small)
    : TabPanel(delegate, font, parent, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXTabViewController> made =
        OXTabViewController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
    setFont(font);
    if (small)
        if (OXNSTabView* tabs = made->tabview()) tabs->setControlSize(appkit::kSmallControlSize);
}

OXTabViewController* controller(CocoaTabPanel* pane)
{
    auto* retval = pane && pane->mCocoaDelegate ? dynamic_cast<OXTabViewController*>(pane->mCocoaDelegate->GetController())
                                                : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "CocoaTabPanel", 22, "retval", nullptr);
    return retval;
}

int CocoaTabPanel::getValue()
{
    OXTabViewController* c = controller(this);
    OXNSTabView* tabs = c ? c->tabview() : nullptr;
    if (!tabs) return 1;
    const long index = tabs->indexOfTabViewItem(tabs->selectedTabViewItem());
    return index == appkit::kNotFound ? 0 : int(index + 1);
}

void CocoaTabPanel::setValue(int tab)
{
    OXTabViewController* c = controller(this);
    if (OXNSTabView* tabs = c ? c->tabview() : nullptr) tabs->selectTabViewItemAtIndex(tab - 1);
}

void CocoaTabPanel::addPanel(const string& caption)
{
    if (OXTabViewController* c = controller(this)) c->addPanelWithTitle(Label(caption).c_str());
}

void CocoaTabPanel::InsertPanel(long index, const string& caption)
{
    OXTabViewController* c = controller(this);
    if (!c || index < 0 || index > GetCount()) return;
    c->insertTabWithTitle_atIndex(Label(caption).c_str(), int(index));
    Refresh();
    ShiftPanelChildren(this, index, +1);
    if (index == getValue() - 1) SetTabPanelVisible(IsTrulyVisible());
}

void CocoaTabPanel::DeleteTab(long index)
{
    if (OXTabViewController* c = controller(this)) c->removeTabAtIndex(int(index));
}

void CocoaTabPanel::SetCaption(int index, const string& caption)
{
    if (OXTabViewController* c = controller(this)) c->setTitle_atIndex(Label(caption).c_str(), index);
}

string CocoaTabPanel::GetCaption(int index)
{
    OXTabViewController* c = controller(this);
    const char* title = c ? c->titleAtIndex(index) : nullptr;
    return title ? string::FromBytes(title, strlen(title), kEncodingUTF8) : string();
}

int CocoaTabPanel::GetCount()
{
    OXTabViewController* c = controller(this);
    OXNSTabView* tabs = c ? c->tabview() : nullptr;
    return tabs ? int(tabs->numberOfTabViewItems()) : 0;
}

void CocoaTabPanel::resetPanels()
{
    if (OXTabViewController* c = controller(this)) c->deleteAllTabs();
}

void CocoaTabPanel::DeletePanels() { resetPanels(); }

void CocoaTabPanel::setFont(const FontStructure& font)
{
    if (OXTabViewController* c = controller(this)) c->setOXFontStructure(&font);
}

void CocoaTabPanel::setSmallTabs(unsigned char small)
{
    OXTabViewController* c = controller(this);
    if (OXNSTabView* tabs = c ? c->tabview() : nullptr)
        tabs->setControlSize(small ? appkit::kSmallControlSize : appkit::kRegularControlSize);
}

long CocoaTabPanel::TabClickedOn(long x, long y)
{
    OXTabViewController* c = controller(this);
    OXNSTabView* tabs = c ? c->tabview() : nullptr;
    if (!tabs) return -1;
    const long index = tabs->indexOfTabViewItem(tabs->tabViewItemAtPoint({double(x), double(y)}));
    return index == appkit::kNotFound ? -1 : index;
}

// ---- OXNSTabView

objc::Ref<OXNSTabView> OXNSTabView::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSTabView>::Adopt(new OXNSTabView(frame));
}

void OXNSTabView::setDelegate(Object* controller)
{
    OXControlView::setDelegate(controller);
    TabView::setDelegate(controller);
}

void OXNSTabView::mouseDown(Event* event)
{
    appkit::Window* w = window();
    const appkit::Point local =
        convertPointFromView(w ? w->mouseLocationOutsideOfEventStream() : event->locationInWindow(), nullptr);
    if (tabViewItemAtPoint(local)) TabView::mouseDown(event);
    OXEventAssistant::mouseDown(event, mDelegate.get());
}

bool OXNSTabView::acceptsFirstResponder()
{
    static const objc::SEL kAccepts = objc::SelectorFromString("acceptsFirstResponder");
    Object* d = mDelegate.get();
    if (d && d->respondsToSelector(kAccepts)) return objc::Send<BOOL>(d, kAccepts) != NO;
    return true;
}

OX_OBJC_DEFINE_CLASS(OXNSTabView, "OXNSTabView");
OX_CONTROL_VIEW_METHODS(OXNSTabView);
OX_OBJC_METHOD(OXNSTabView, "mouseDragged:", &OXNSTabView::mouseDragged);
OX_OBJC_METHOD(OXNSTabView, "acceptsFirstResponder", &OXNSTabView::acceptsFirstResponder);

// ---- OXTabViewController

objc::Ref<OXTabViewController> OXTabViewController::Make(appkit::Rect frame, CocoaTabPanel* owner,
                                                         TabPanelDelegate* delegate)
{
    auto controller = objc::Ref<OXTabViewController>::Adopt(new OXTabViewController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSTabView> tabs = OXNSTabView::Make(frame);
    tabs->setDelegate(controller.get());
    controller->addSubView(tabs.get());
    controller->setView(tabs.get());
    return controller;
}

void OXTabViewController::tabView_didSelectTabViewItem(objc::Object* sender, objc::Object* item)
{
    if (!sender || sender != view()) return;
    if (OXNSView* page = PageOf(dynamic_cast<TabViewItem*>(item))) {
        // The page's controls are placed again for the page now shown.
        const std::vector<objc::Ref<appkit::View>> subviews = page->subviews();
        for (const auto& sub : subviews) {
            static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
            auto* pane = dynamic_cast<OXPaneController*>(objc::Send<objc::Object*>(sub.get(), kDelegate));
            if (pane && pane->owner()) pane->setOXFrame(&pane->owner()->mBounds);
        }
    }
    if (mOXDelegate) mOXDelegate->tabPanelChanged(oxTabPanel());
}

void OXTabViewController::addPanelWithTitle(const char* title)
{
    OXNSTabView* tabs = tabview();
    insertTabWithTitle_atIndex(title, tabs ? int(tabs->numberOfTabViewItems()) : 0);
}

void OXTabViewController::insertTabWithTitle_atIndex(const char* title, int index)
{
    OXNSTabView* tabs = tabview();
    if (!tabs) return;
    objc::Ref<TabViewItem> item = TabViewItem::Make(title);
    const appkit::Rect frame = tabs->frame();
    objc::Ref<OXNSView> page = OXNSView::Make(appkit::Rect{{0, 0}, frame.size}, false);
    page->setDelegate(this);
    page->setFlipped(true);
    // A page made later takes the drop types the panel took before it.
    if (!tabs->registeredDraggedTypes().empty()) page->registerForDraggedTypes(tabs->registeredDraggedTypes());
    item->setView(page.get());
    item->setLabel(title);
    tabs->insertTabViewItem(item.get(), index);
}

void OXTabViewController::setTitle_atIndex(const char* title, int index)
{
    OXNSTabView* tabs = tabview();
    if (TabViewItem* item = tabs ? tabs->tabViewItemAtIndex(index) : nullptr) item->setLabel(title);
}

const char* OXTabViewController::titleAtIndex(int index) const
{
    OXNSTabView* tabs = tabview();
    TabViewItem* item = tabs ? tabs->tabViewItemAtIndex(index) : nullptr;
    return item ? item->label() : nullptr;
}

void OXTabViewController::removeTabAtIndex(int index)
{
    OXNSTabView* tabs = tabview();
    TabViewItem* item = tabs ? tabs->tabViewItemAtIndex(index) : nullptr;
    if (!item) return;
    if (OXNSView* page = PageOf(item)) page->setDelegate(nullptr);
    tabs->removeTabViewItem(item);
}

void OXTabViewController::deleteAllTabs()
{
    OXNSTabView* tabs = tabview();
    while (tabs && tabs->numberOfTabViewItems() > 0) removeTabAtIndex(int(tabs->numberOfTabViewItems() - 1));
}

void OXTabViewController::setOXFontStructure(const FontStructure* font)
{
    OXNSTabView* tabs = tabview();
    if (!tabs || !font) return;
    // The plain system font is the tab view's own, which follows its control size.
    const bool plain = font->size <= 0 && !font->bold && !font->italic && !font->underline &&
                       (font->name.Length() == 0 || font->name == string("System"));
    tabs->setFont(plain ? nullptr : &FontWithOXFontStructure(*font, 1.0f));
}

void OXTabViewController::addDropType(const char* type)
{
    OXPaneController::addDropType(type);
    OXNSTabView* tabs = tabview();
    if (!tabs) return;
    for (long i = 0; i < tabs->numberOfTabViewItems(); ++i)
        if (OXNSView* page = PageOf(tabs->tabViewItemAtIndex(i))) page->registerForDraggedTypes(tabs->registeredDraggedTypes());
}

BOOL OXTabViewController::mouseDownToDelegate(Event* event)
{
    CocoaTabPanel* pane = oxTabPanel();
    if (!pane || !mOXDelegate) return NO;
    const Point p = MouseInWindow();
    const bool handled = mOXDelegate->TabPanelHandleClick(pane, p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
    setMouseHandled(handled);
    return handled ? YES : NO;
}

BOOL OXTabViewController::mouseUpToDelegate(Event*)
{
    if (CocoaTabPanel* pane = oxTabPanel()) {
        const Point p = MouseInWindow();
        pane->HandleMouseUp(p.h, p.v);
    }
    return YES;
}

BOOL OXTabViewController::becomeFirstResponderToDelegate()
{
    OXPaneController::becomeFirstResponderToDelegate();
    if (mOXDelegate) mOXDelegate->TabPanelGotFocus(oxTabPanel());
    return YES;
}

BOOL OXTabViewController::resignFirstResponderToDelegate()
{
    if (mOXDelegate) mOXDelegate->TabPanelLostFocus(oxTabPanel());
    return YES;
}

void OXTabViewController::removeRefs()
{
    if (OXNSTabView* tabs = tabview()) {
        for (long i = 0; i < tabs->numberOfTabViewItems(); ++i)
            if (OXNSView* page = PageOf(tabs->tabViewItemAtIndex(i))) page->setDelegate(nullptr);
        tabs->TabView::setDelegate(nullptr);
    }
    mOXDelegate = nullptr;
    OXPaneController::removeRefs();
}

OX_OBJC_DEFINE_CLASS(OXTabViewController, "OXTabViewController");
OX_OBJC_METHOD(OXTabViewController, "tabview", &OXTabViewController::tabview);
OX_OBJC_METHOD(OXTabViewController, "oxTabPanel", &OXTabViewController::oxTabPanel);
OX_OBJC_METHOD(OXTabViewController, "tabView:didSelectTabViewItem:", &OXTabViewController::tabView_didSelectTabViewItem);
OX_OBJC_METHOD(OXTabViewController, "addPanelWithTitle:", &OXTabViewController::addPanelWithTitle);
OX_OBJC_METHOD(OXTabViewController, "insertTabWithTitle:atIndex:", &OXTabViewController::insertTabWithTitle_atIndex);
OX_OBJC_METHOD(OXTabViewController, "setTitle:atIndex:", &OXTabViewController::setTitle_atIndex);
OX_OBJC_METHOD(OXTabViewController, "titleAtIndex:", &OXTabViewController::titleAtIndex);
OX_OBJC_METHOD(OXTabViewController, "removeTabAtIndex:", &OXTabViewController::removeTabAtIndex);
OX_OBJC_METHOD(OXTabViewController, "deleteAllTabs", &OXTabViewController::deleteAllTabs);
OX_OBJC_METHOD(OXTabViewController, "setOXFontStructure:", &OXTabViewController::setOXFontStructure);
OX_OBJC_METHOD(OXTabViewController, "addDropType:", &OXTabViewController::addDropType);
OX_OBJC_METHOD(OXTabViewController, "mouseDownToDelegate:", &OXTabViewController::mouseDownToDelegate);
OX_OBJC_METHOD(OXTabViewController, "mouseUpToDelegate:", &OXTabViewController::mouseUpToDelegate);
OX_OBJC_METHOD(OXTabViewController, "becomeFirstResponderToDelegate", &OXTabViewController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXTabViewController, "resignFirstResponderToDelegate", &OXTabViewController::resignFirstResponderToDelegate);
