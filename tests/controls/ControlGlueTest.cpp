// Self and Me for handlers a window implements for its controls, menu
// handlers of one control, instance event handlers, and the text style.
#include <ombrix/controls.h>
#include <ombrix/windows.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

using Glue = ControlTest;

std::vector<Layout> Nested()
{
    return {
        {.name = "Group", .bounds = {10, 10, 110, 210}},
        {.name = "Inner", .bounds = {20, 20, 60, 100}, .parent = "Group"},
        {.name = "Deep", .bounds = {25, 25, 35, 45}, .parent = "Inner"},
    };
}

TEST_F(Glue, SelfBecomesTheWindowOrTheContainerOfTheClassWithOneReference)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeObject* deep = &Get(form, "Deep")->header;
    RuntimeObject* group = &Get(form, "Group")->header;
    const int32_t deepCount = deep->refCount, formCount = form->header.refCount, groupCount = group->refCount;
    RuntimeObject* inner = &Get(form, "Inner")->header;
    const int32_t innerCount = inner->refCount;

    struct Case {
        const char* label;
        void (*exchange)(RuntimeObject**, RuntimeObject**, RuntimeObject*);
        RuntimeObject* expected;
    };
    const Case table[] = {
        {"window", [](RuntimeObject** s, RuntimeObject** m, RuntimeObject*) { RuntimeExchangeSelfAndMe(s, m); },
         &form->header},
        {"class", [](RuntimeObject** s, RuntimeObject** m, RuntimeObject*) {
             RuntimeExchangeSelfAndMeClass(s, m, TestClasses().group);
         }, group},
        {"object", [](RuntimeObject** s, RuntimeObject** m, RuntimeObject* o) { RuntimeExchangeSelfAndMeObj(s, m, o); },
         group},
    };
    for (const Case& c : table) {
        RuntimeObject* self = deep;
        RuntimeLockObject(self);  // the handler's Self holds one reference
        RuntimeObject* me = nullptr;
        c.exchange(&self, &me, group);
        EXPECT_EQ(self, c.expected) << c.label;
        EXPECT_EQ(me, deep) << c.label;
        // Self carries one reference, Me one; the parents walked past none.
        EXPECT_EQ(deep->refCount, deepCount + 1) << c.label;
        EXPECT_EQ(inner->refCount, innerCount) << c.label;
        RuntimeUnlockObject(self);
        RuntimeUnlockObject(me);
        EXPECT_EQ(deep->refCount, deepCount) << c.label;
        EXPECT_EQ(form->header.refCount, formCount) << c.label;
        EXPECT_EQ(group->refCount, groupCount) << c.label;
    }

    // No container of the class: reported, Self nil.
    AlertRecorder alerts;
    RuntimeObject* self = deep;
    RuntimeLockObject(self);
    RuntimeObject* me = nullptr;
    RuntimeExchangeSelfAndMeClass(&self, &me, TestClasses().form);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(alerts.messages, std::vector<std::string>{"couldn't find Form in container chain"});
    RuntimeUnlockObject(me);
    EXPECT_EQ(deep->refCount, deepCount);
    EXPECT_EQ(inner->refCount, innerCount);
    EXPECT_EQ(group->refCount, groupCount);

    EXPECT_EQ(RaisedBy([] { RuntimeExchangeSelfAndMe(nullptr, nullptr); }), "NilObjectException");
}

bool MenuHandler(RuntimeObject*, int32_t) { return true; }

TEST_F(Glue, MenuHandlersAndInstanceHandlersCheckTheirArguments)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeObject* deep = &Get(form, "Deep")->header;
    stringStorage* name = StringFromCString("EditCopy");
    ControlAddMenuHandler(deep, name, nullptr);  // a nil handler is ignored
    EXPECT_EQ(Get(form, "Deep")->mMenuHandlers, nullptr);
    ControlAddMenuHandler(deep, name, reinterpret_cast<void*>(&MenuHandler));
    void* found = nullptr;
    ASSERT_NE(Get(form, "Deep")->mMenuHandlers, nullptr);
    EXPECT_TRUE(Get(form, "Deep")->mMenuHandlers->GetEntry(string("editcopy"), found));
    EXPECT_EQ(found, reinterpret_cast<void*>(&MenuHandler));
    EXPECT_EQ(RaisedBy([&] { ControlAddMenuHandler(nullptr, name, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { ControlAddMenuHandler(deep, nullptr, nullptr); }), "NilObjectException");

    EXPECT_EQ(RaisedBy([&] { RuntimeInstallInstanceEventHandler(nullptr, name, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { RuntimeInstallInstanceEventHandler(deep, nullptr, nullptr); }), "NilObjectException");
    RuntimeUnlockString(name);

    // An unknown event changes nothing; a second install is reported and wins.
    stringStorage* unknown = StringFromCString("NoSuchEvent");
    RuntimeInstallInstanceEventHandler(deep, unknown, RuntimeCode(&MenuHandler));
    RuntimeUnlockString(unknown);
    stringStorage* wheel = StringFromCString("mousewheel");
    AlertRecorder alerts;
    RuntimeInstallInstanceEventHandler(deep, wheel, RuntimeCode(&MenuHandler));
    EXPECT_TRUE(alerts.messages.empty());
    RuntimeInstallInstanceEventHandler(deep, wheel, RuntimeCode(&MenuHandler));
    EXPECT_EQ(alerts.messages.size(), 1u);
    RuntimeUnlockString(wheel);
    EXPECT_EQ(RectControlEvent(Get(form, "Deep"), kRectMouseWheel), RuntimeCode(&MenuHandler));
}

// A control class with a style field, as a push button keeps one.
struct StyledControl {
    RuntimeControl control;
    ObjFontStructure style;
};
std::vector<FontStructure> gFonts;
void SetFont(StyledControl*, const FontStructure& font) { gFonts.push_back(font); }
using Style = ControlTextStyle<StyledControl, &StyledControl::style, &SetFont>;

TEST_F(Glue, TextStyleStoresWithoutAPaneAndSendsTheWholeStyleWithOne)
{
    RuntimeClass* styled = Subclass("Styled", TestClasses().rect, {{"CreatePane", RuntimeCode(&PlainCreatePane)}});
    styled->instanceSize = int32_t(sizeof(StyledControl));
    RuntimeObject* o = RuntimeNewObject(styled);
    gFonts.clear();
    EXPECT_EQ(Style::FontGetter(o), nullptr);
    stringStorage* font = StringFromCString("Helvetica");
    Style::FontSetter(o, 0, font);
    Style::SizeSetter(o, 0, 10.5f);
    EXPECT_TRUE(gFonts.empty()) << "no pane: only stored";
    EXPECT_EQ(Style::SizeGetter(o), 10.5f);
    RuntimeView* form = MakeForm({});
    stringStorage* name = StringFromCString("S");
    WindowAddControl(&form->header, name, o);  // after the form is open: the pane is made now
    RuntimeUnlockString(name);
    ASSERT_NE(reinterpret_cast<RuntimeControl*>(o)->mImp, nullptr);
    Style::FlagSetter<&ObjFontStructure::bold>(o, 0, true);
    ASSERT_EQ(gFonts.size(), 1u);
    EXPECT_STREQ(gFonts[0].name.CString(), "Helvetica");
    EXPECT_EQ(gFonts[0].bold, 1);
    EXPECT_EQ(gFonts[0].italic, 0);
    EXPECT_EQ(gFonts[0].size, 10.5f);
    EXPECT_TRUE(Style::FlagGetter<&ObjFontStructure::bold>(o));
    stringStorage* read = Style::FontGetter(o);
    EXPECT_STREQ(StringToCString(read), "Helvetica");
    RuntimeUnlockString(read);
    RuntimeUnlockString(font);
    reinterpret_cast<StyledControl*>(o)->style.Release();
    RuntimeUnlockObject(o);
}

} // namespace
} // namespace control_test
