// The classes "PagePanel" and "TabPanel": rows, accessors, methods,
// CreatePane and the finalizer. The PagePanel functions serve both
// classes and choose by the object's class, since the two panes share no
// page operations.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/panels.h>

#include "controls/panels/PanelControls.h"
#include "controls/panels/PanelPaneServices.h"
#include "controls/panels/TabDefinition.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

#include <algorithm>

namespace {

// Null covers three cases alike: no control, no pane yet, and a pane of another class. Callers
// therefore test only the result.
PagePanel* PagePaneOf(PagePanelControl* c) { return c ? dynamic_cast<PagePanel*>(c->control.mImp) : nullptr; }
TabPanel* TabPaneOf(TabPanelControl* c) { return c ? dynamic_cast<TabPanel*>(c->panel.control.mImp) : nullptr; }

// Handed to Style below as the way to reach the pane. Before the pane exists it does nothing, and
// TabPanelCreatePane later passes the stored style's font to the new pane.
void SetPaneFont(TabPanelControl* c, const FontStructure& font)
{
    if (TabPanel* pane = TabPaneOf(c)) pane->setFont(font);
}

using Style = ControlTextStyle<TabPanelControl, &TabPanelControl::mStyle, &SetPaneFont>;

// The nil check every accessor and method makes first.
bool Present(RuntimeObject* o)
{
    if (o) return true;
    RaiseNilObjectException();
    return false;
}

// Raises OutOfBoundsException unless 0 <= index < limit.
bool InRange(int32_t index, int32_t limit)
{
    // Insert passes the count plus one as the limit, so that the place after the last page is
    // allowed: with 3 pages Insert takes 0 to 3 and Remove takes 0 to 2.
    if (index >= 0 && index < limit) return true;
    RaiseOutOfBoundsException();
    return false;
}

// Needs the parent's pane to exist already; otherwise the new pane stays under the parent it was
// built with.
void PlaceInInitialParent(RuntimeControl* control, SubPane* pane)
{
    if (control->mInitialParent && control->mInitialParent->mImp) pane->ReassignParent(control->mInitialParent->mImp);
}

ParamRow sIndexParam[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sNameParam[] = {{.name = "name", .parameterType = &stringType}};
ParamRow sIndexNameParams[] = {{.name = "index", .parameterType = &integerType},
                               {.name = "name", .parameterType = &stringType}};
ParamRow sPointParams[] = {{.name = "x", .parameterType = &integerType}, {.name = "y", .parameterType = &integerType}};

// PanelCount is written at its offset in the record, but its getter asks the pane and so answers 0
// until there is one.
PropertyRow sPageProperties[] = {
    {.name = "Enabled", .type = &booleanType, OX_GETTER(controlEnabledGetter), OX_SETTER(controlEnabledSetter)},
    {.name = "Value", .type = &integerType, OX_GETTER(PagePanelValueGetter), OX_SETTER(PagePanelValueSetter)},
    {.name = "PanelCount", .type = &integerType, OX_GETTER(PagePanelCountGetter), OX_SETTER(intSetter),
     .param = offsetof(PagePanelControl, mPanelCount)},
};
MethodRow sPageMethods[] = {
    {.name = "Append", .method = OX_IMPL(PagePanelAppendPage)},
    {.name = "Insert", OX_PARAMS(sIndexParam), .method = OX_IMPL(PagePanelInsertPage)},
    {.name = "Remove", OX_PARAMS(sIndexParam), .method = OX_IMPL(PagePanelRemovePage)},
};
// PagePanelChangeCode reads row 0, so Change has to stay first.
EventRow sPageEvents[] = {{.name = "Change"}};
// TabPanel registers no CreatePane of its own, so this handler has to serve its objects too and
// passes them on to TabPanelCreatePane.
EventInstanceRow sPageHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(PagePanelCreatePane)}};

ConstantRow sTabConstants[] = {
    {.name = "FacingNorth", .isText = 1, .value = "0"},
    {.name = "FacingSouth", .isText = 1, .value = "1"},
    {.name = "FacingEast", .isText = 1, .value = "2"},
    {.name = "FacingWest", .isText = 1, .value = "3"},
};
// Value appears here again with the tab accessors, which reject an index out of range where the
// PagePanel setter limits it. TabDefinition has a setter only.
PropertyRow sTabProperties[] = {
    {.name = "Enabled", .type = &booleanType, OX_GETTER(controlEnabledGetter), OX_SETTER(controlEnabledSetter)},
    {.name = "TabDefinition", .type = &stringType, OX_SETTER(stringSetter),
     .param = offsetof(TabPanelControl, mTabDefinition)},
    {.name = "Value", .type = &integerType, OX_GETTER(tabPanelValueGetter), OX_SETTER(tabPanelValueSetter)},
    {.name = "SmallTabs", .type = &booleanType, OX_FIELD(boolGetter, tabPanelSmallTabsSetter, TabPanelControl, mSmallTabs)},
    {.name = "TextFont", .type = &stringType, OX_FIELD(stringGetter, tabPanelTextFontSetter, TabPanelControl, mStyle.name)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(tabPanelTextSizeGetter), OX_SETTER(tabPanelTextSizeSetter)},
    {.name = "Bold", .type = &booleanType, OX_FIELD(boolGetter, tabPanelBoldSetter, TabPanelControl, mStyle.bold)},
    {.name = "Italic", .type = &booleanType, OX_FIELD(boolGetter, tabPanelItalicSetter, TabPanelControl, mStyle.italic)},
    {.name = "Underline", .type = &booleanType,
     OX_FIELD(boolGetter, tabPanelUnderlineSetter, TabPanelControl, mStyle.underline)},
};
// Caption is a method with a setter, so that a caption can be both read and assigned by its index.
MethodRow sTabMethods[] = {
    {.name = "Caption", .returnType = &stringType, OX_PARAMS(sIndexParam), .method = OX_IMPL(tabPanelCaptionGetter),
     .setter = OX_IMPL(tabPanelCaptionSetter)},
    {.name = "Append", OX_PARAMS(sNameParam), .method = OX_IMPL(TabPanelAppendTab)},
    {.name = "Insert", OX_PARAMS(sIndexNameParams), .method = OX_IMPL(TabPanelInsertTab)},
    {.name = "Remove", OX_PARAMS(sIndexParam), .method = OX_IMPL(TabPanelRemoveTab)},
    {.name = "_TabClickedOn", .returnType = &integerType, OX_PARAMS(sPointParams), .method = OX_IMPL(TabPanelTabClickedOn)},
};
// The order must match TabPanelEventRow, whose values index this table: kTabMouseDown is 2 and so
// finds the third row.
EventRow sTabEvents[] = {
    {.name = "GotFocus"},
    {.name = "LostFocus"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "X As Integer, Y As Integer"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
};

} // namespace

// The static definition is filled by the first call and handed out unchanged afterwards, so every
// caller gets the same pointer, which the ObjectIsa tests compare against.
ObjectDefinition* PagePanelClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "PagePanel",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(PagePanelControl),
                                  .methods = sPageMethods,
                                  .properties = sPageProperties,
                                  .events = sPageEvents,
                                  .eventInstances = sPageHooks});
    return &sDefinition;
}

ObjectDefinition* TabPanelClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // Naming PagePanelClass() as the super defines that class first, whichever of the two is
        // asked for first.
        DefineClass(sDefinition, {.name = "TabPanel",
                                  .super = PagePanelClass(),
                                  .objectSize = sizeof(TabPanelControl),
                                  .finalizer = OX_IMPL(tabPanelDestructor),
                                  .methods = sTabMethods,
                                  .properties = sTabProperties,
                                  .events = sTabEvents});
        // Inside the same check as DefineClass, so the constants are added only once.
        FillConstants(&sDefinition, sTabConstants, int32_t(std::size(sTabConstants)));
    }
    return &sDefinition;
}

PagePanelControl* AsPagePanel(RuntimeObject* object)
{
    // The cast relies on the record layout: RuntimeControl is the first member of
    // PagePanelControl, which is itself the first member of TabPanelControl. One address therefore
    // serves as object, page panel and tab panel.
    return object && ObjectIsa(object, PagePanelClass(), false) ? reinterpret_cast<PagePanelControl*>(object) : nullptr;
}

TabPanelControl* AsTabPanel(RuntimeObject* object)
{
    return object && ObjectIsa(object, TabPanelClass(), false) ? reinterpret_cast<TabPanelControl*>(object) : nullptr;
}

RuntimeCode TabPanelEventCode(TabPanelControl* control, TabPanelEventRow row)
{
    if (!control) return nullptr;
    // Called for its effect: the class must be defined before the hook of one of its event rows is
    // used for the lookup.
    TabPanelClass();
    return FindObjectCode(&control->panel.control.header, sTabEvents[row].hook);
}

RuntimeCode PagePanelChangeCode(PagePanelControl* control)
{
    if (!control) return nullptr;
    PagePanelClass();
    return FindObjectCode(&control->control.header, sPageEvents[0].hook);
}

// Without a control or a handler nothing is called and the result is false. The handler runs at
// once and may do anything to the panel, so callers raise Change as their last step.
bool FirePagePanelChange(PagePanelControl* control)
{
    RuntimeCode code = PagePanelChangeCode(control);
    if (!code) return false;
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->control.header);
    return true;
}

extern "C" {

OMBRIX_API extern const int32_t kPagePanelInstanceSize = int32_t(sizeof(PagePanelControl));
OMBRIX_API extern const int32_t kTabPanelInstanceSize = int32_t(sizeof(TabPanelControl));

// ---- PagePanel

OMBRIX_API int32_t PagePanelCountGetter(RuntimeObject* o, intptr_t)
{
    if (!Present(o)) return 0;
    // A tab panel counts the tabs in its pane, not mPanelCount in the record, so this test has to
    // come before the page panel path.
    if (TabPanelControl* tab = AsTabPanel(o)) {
        TabPanel* pane = TabPaneOf(tab);
        return pane ? pane->GetCount() : 0;
    }
    PagePanel* pane = PagePaneOf(reinterpret_cast<PagePanelControl*>(o));
    return pane ? int32_t(pane->GetCount()) : 0;
}

OMBRIX_API int32_t PagePanelValueGetter(RuntimeObject* o, intptr_t p)
{
    if (!Present(o)) return 0;
    if (AsTabPanel(o)) return tabPanelValueGetter(o, p);
    PagePanel* pane = PagePaneOf(reinterpret_cast<PagePanelControl*>(o));
    // The pane numbers pages from 1 and the language from 0: current page 3 reads as Value 2.
    // Without a pane the answer is 0, whatever the record holds.
    return pane ? int32_t(pane->GetValue() - 1) : 0;
}

OMBRIX_API void PagePanelValueSetter(RuntimeObject* o, intptr_t p, int32_t value)
{
    if (!Present(o)) return;
    if (AsTabPanel(o)) {
        tabPanelValueSetter(o, p, value);
        return;
    }
    auto* panel = reinterpret_cast<PagePanelControl*>(o);
    // Stored before the pane is looked up, so a Value set before the pane exists is still there
    // for PagePanelCreatePane to apply.
    panel->mValue = value;
    PagePanel* pane = PagePaneOf(panel);
    if (!pane) return;
    // The unsigned comparison catches both ends in one test, since a negative value turns into a
    // very large one. With 3 pages both -1 and 7 select page 2, the last.
    if (uint32_t(value) >= uint32_t(panel->mPanelCount)) value = panel->mPanelCount - 1;
    // SetValue writes the limited value back to the record and raises no event itself. Change
    // follows here on each assignment, even when the page stays the same.
    pane->SetValue(value);
    FirePagePanelChange(panel);
}

OMBRIX_API void PagePanelAppendPage(RuntimeObject* o)
{
    if (!Present(o)) return;
    if (AsTabPanel(o)) {
        // The method called has no name to give, so the tab is added with a null caption.
        TabPanelAppendTab(o, nullptr);
        return;
    }
    if (PagePanel* pane = PagePaneOf(reinterpret_cast<PagePanelControl*>(o))) pane->AppendPage();
}

OMBRIX_API void PagePanelInsertPage(RuntimeObject* o, int32_t index)
{
    if (!Present(o)) return;
    if (AsTabPanel(o)) {
        TabPanelInsertTab(o, index, nullptr);
        return;
    }
    PagePanel* pane = PagePaneOf(reinterpret_cast<PagePanelControl*>(o));
    // The limit is read from the pane before the insertion. Without a pane the call ends quietly,
    // before the range check can raise anything.
    if (!pane || !InRange(index, int32_t(pane->GetCount()) + 1)) return;
    pane->InsertPage(index);
}

OMBRIX_API void PagePanelRemovePage(RuntimeObject* o, int32_t index)
{
    if (!Present(o)) return;
    if (AsTabPanel(o)) {
        TabPanelRemoveTab(o, index);
        return;
    }
    PagePanel* pane = PagePaneOf(reinterpret_cast<PagePanelControl*>(o));
    if (!pane || !InRange(index, int32_t(pane->GetCount()))) return;
    pane->RemovePage(index);
}

// Runs for both classes. Without a window pane nothing is built and mImp keeps its value, so the
// accessors go on treating the panel as having no pane.
OMBRIX_API void PagePanelCreatePane(RuntimeObject* o)
{
    if (AsTabPanel(o)) {
        TabPanelCreatePane(o);
        return;
    }
    auto* panel = reinterpret_cast<PagePanelControl*>(o);
    RuntimeControl& c = panel->control;
    if (!c.mWindowPane) return;
    auto make = GetPanelPaneServices().newPagePanel;
    // A platform pane is preferred; the portable one stands in while no maker is installed.
    PagePanel* pane = make ? make(panel, 1) : new PagePanel(panel, 1);
    c.mImp = pane;
    PlaceInInitialParent(&c, pane);
    // The page count and Value live in the control's record and the pane reaches them through this
    // pointer, so it has to be set before SetValue below.
    pane->mControl = panel;
    // The stored Value picks the first page shown, raising no Change.
    const int32_t count = panel->mPanelCount;
    // A stored Value past the end is limited to the last page: 5 with 3 pages becomes 2. Zero, a
    // negative Value or a panel without pages stores 0 and leaves the pane's own starting page.
    if (count > 0 && panel->mValue > 0) pane->SetValue(std::min(panel->mValue, count - 1));
    else panel->mValue = 0;
}

// ---- TabPanel

OMBRIX_API int32_t tabPanelValueGetter(RuntimeObject* o, intptr_t)
{
    if (!Present(o)) return 0;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    // The pane counts tabs from 1, hence the subtraction; the third tab reads as 2.
    return pane ? pane->getValue() - 1 : 0;
}

OMBRIX_API void tabPanelValueSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!Present(o)) return;
    TabPanelControl* tab = AsTabPanel(o);
    if (!tab) return;
    // Kept even without a pane, because TabPanelCreatePane picks the first tab from it.
    tab->panel.mValue = value;
    TabPanel* pane = TabPaneOf(tab);
    if (!pane || !InRange(value, pane->GetCount())) return;
    // Change is not raised here. It comes from the router, when the pane reports the new tab to
    // its delegate.
    pane->setValue(value + 1);
}

OMBRIX_API void tabPanelTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* v)
{
    if (Present(o)) Style::FontSetter(o, p, v);
}

OMBRIX_API int32_t tabPanelTextSizeGetter(RuntimeObject* o, intptr_t p)
{
    // The language's TextSize is an Integer while the style setter takes a float, so the size is
    // converted both ways and a fraction is cut on reading.
    return Present(o) ? int32_t(Style::SizeGetter(o, p)) : 0;
}

OMBRIX_API void tabPanelTextSizeSetter(RuntimeObject* o, intptr_t p, int32_t v)
{
    if (Present(o)) Style::SizeSetter(o, p, float(v));
}

OMBRIX_API void tabPanelBoldSetter(RuntimeObject* o, intptr_t p, bool v)
{
    // The member pointer given as template argument chooses which flag of the style is set; the
    // three flag setters differ in nothing else.
    if (Present(o)) Style::FlagSetter<&ObjFontStructure::bold>(o, p, v);
}

OMBRIX_API void tabPanelItalicSetter(RuntimeObject* o, intptr_t p, bool v)
{
    if (Present(o)) Style::FlagSetter<&ObjFontStructure::italic>(o, p, v);
}

OMBRIX_API void tabPanelUnderlineSetter(RuntimeObject* o, intptr_t p, bool v)
{
    if (Present(o)) Style::FlagSetter<&ObjFontStructure::underline>(o, p, v);
}

OMBRIX_API void tabPanelSmallTabsSetter(RuntimeObject* o, intptr_t, bool v)
{
    if (!Present(o)) return;
    TabPanelControl* tab = reinterpret_cast<TabPanelControl*>(o);
    // The record keeps the choice for a pane built later, as the maker takes the small size as an
    // argument. An existing pane is told directly.
    tab->mSmallTabs = v;
    if (TabPanel* pane = TabPaneOf(tab)) pane->setSmallTabs(v);
}

OMBRIX_API stringStorage* tabPanelCaptionGetter(RuntimeObject* o, int32_t index)
{
    if (!Present(o)) return nullptr;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    // A pane that is closing is treated like a missing one: null comes back and no exception is
    // raised, even for a bad index.
    if (!pane || pane->mClosing) return nullptr;
    if (!InRange(index, pane->GetCount())) return nullptr;
    return pane->GetCaption(index).ExtractStringStorage();
}

OMBRIX_API void tabPanelCaptionSetter(RuntimeObject* o, int32_t index, stringStorage* caption)
{
    if (!Present(o)) return;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    // As in the getter, this comes before the range check, so assigning a caption during closing
    // is quietly ignored.
    if (!pane || pane->mClosing) return;
    if (!InRange(index, pane->GetCount())) return;
    pane->SetCaption(index, string(caption));
}

OMBRIX_API void TabPanelAppendTab(RuntimeObject* o, stringStorage* name)
{
    if (!Present(o)) return;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    if (!pane) return;
    pane->addPanel(string(name));
    // The portable InsertPanel refreshes the pane itself; after a plain addPanel the caller has to
    // do it.
    pane->Refresh();
}

OMBRIX_API void TabPanelInsertTab(RuntimeObject* o, int32_t index, stringStorage* name)
{
    if (!Present(o)) return;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    // An index equal to the count is accepted and puts the tab at the end.
    if (!pane || !InRange(index, pane->GetCount() + 1)) return;
    pane->InsertPanel(index, string(name));
}

OMBRIX_API void TabPanelRemoveTab(RuntimeObject* o, int32_t index)
{
    if (!Present(o)) return;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    if (!pane || !InRange(index, pane->GetCount())) return;
    pane->RemovePanel(index);
}

OMBRIX_API int32_t TabPanelTabClickedOn(RuntimeObject* o, int32_t x, int32_t y)
{
    // Tab 0 is a possible answer, so a nil object or a missing pane gives -1.
    if (!Present(o)) return -1;
    TabPanel* pane = TabPaneOf(AsTabPanel(o));
    return pane ? int32_t(pane->TabClickedOn(x, y)) : -1;
}

// Builds the pane in a fixed order: router, pane, links, tabs, then the first tab shown. Unlike a
// page panel, a tab panel has no portable fallback, so without an installed maker it stays without
// a pane.
OMBRIX_API void TabPanelCreatePane(RuntimeObject* o)
{
    TabPanelControl* tab = AsTabPanel(o);
    if (!tab) return;
    RuntimeControl& c = tab->panel.control;
    auto make = GetPanelPaneServices().newTabPanel;
    if (!c.mWindowPane || !make) return;
    const string definition(tab->mTabDefinition);
    // Drops the router left by an earlier run. The new one must exist before the pane, which
    // receives it as its delegate.
    delete tab->mRouter;
    tab->mRouter = new RuntimeTabPanelRouter(tab);
    TabPanel* pane = make(tab->mRouter, tab->mStyle.getFont(), c.mWindowPane, c.mPanelIndex, c.mBounds, tab->mSmallTabs);
    // When the maker fails, mImp is left alone; the router stays owned by the control and is
    // deleted by the destructor or the next run.
    if (!pane) return;
    c.mImp = pane;
    PlaceInInitialParent(&c, pane);
    pane->mControl = tab;
    // The view, and the captions cut from it, point into the bytes of definition, so that string
    // has to live until the loop ends. Each caption takes over its encoding.
    const std::string_view text(definition.CString(), definition.Length());
    for (std::string_view caption : SplitTabDefinition(text))
        pane->addPanel(string::FromBytes(caption.data(), caption.size(), definition.Encoding()));
    // The stored Value picks the first tab shown, raising no Change.
    const int32_t value = tab->panel.mValue;
    // Checked only after the tabs are added, since the count comes from them. With 3 tabs a stored
    // 2 selects the pane's tab 3, while a stored 3 is reset to 0 and not limited to the last tab.
    if (value > 0 && value < pane->GetCount()) {
        // The pane may report the change while setValue runs. With this set, the router applies
        // the visibility but raises no event.
        tab->mRouter->mQuiet = 1;
        pane->setValue(value + 1);
        tab->mRouter->mQuiet = 0;
    } else {
        tab->panel.mValue = 0;
    }
}

// The finalizer first cuts the pane's two links, because the router and the control they point to
// are about to go while the pane may still exist.
OMBRIX_API void tabPanelDestructor(RuntimeObject* o)
{
    TabPanelControl* tab = reinterpret_cast<TabPanelControl*>(o);
    if (TabPanel* pane = TabPaneOf(tab)) {
        pane->mDelegate = nullptr;
        pane->mControl = nullptr;
    }
    // The record holds its own reference to the definition text and gives it back here.
    RuntimeUnlockString(tab->mTabDefinition);
    tab->mTabDefinition = nullptr;
    tab->mStyle.Release();
    // Deleted only after the pane has lost its delegate pointer; deleting null, when no pane was
    // ever built, does nothing.
    delete tab->mRouter;
    tab->mRouter = nullptr;
}

} // extern "C"
