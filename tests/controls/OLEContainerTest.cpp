// The OLEContainer stub: Create fails with or without a ProgramID, Content
// stays nil, the other members do nothing, none of its events is raised,
// and the connection-dialog entry points take any arguments.
#include <gtest/gtest.h>

#include <ombrix/olecontainer.h>
#include <ombrix/plugin.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include <string>
#include <vector>

#include "controls/ole/OLEContainer.h"
#include "core/classes/ClassDefinition.h"
#include "tests/controls/ControlTestSupport.h"

namespace control_test {
namespace {

// Drives the OLE container through its entry points, on a control of a shown form and on a bare
// object, with a subclass whose handlers add their names to the shared log. The first test empties
// that log once the form is up, makes its calls and expects it still empty. It then calls the
// router directly over the same control, which shows that the handlers are wired and would have
// logged. The dialog test needs no form and passes null and the address of an int as dialogs.
void Note(const char* what) { Log().push_back(what); }
void OnShowObject(RuntimeObject*) { Note("ShowObject"); }
RuntimeObject* OnEventTriggered(RuntimeObject*, stringStorage*, RuntimeArray*)
{
    Note("EventTriggered");
    return nullptr;
}
void OnGotFocus(RuntimeObject*) { Note("GotFocus"); }
void OnLostFocus(RuntimeObject*) { Note("LostFocus"); }
bool OnWindowless(RuntimeObject*)
{
    Note("EnableWindowlessMode");
    return true;
}

RuntimeClass* LoggedOLEClass()
{
    // The initializer runs on the first call only, so later callers share one class instead of
    // registering the name again.
    static RuntimeClass* cls = [] {
        TestClasses();
        return Subclass("LoggedOLE", Base(OLEContainerClass()),
                        {{"ShowObject", RuntimeCode(&OnShowObject)},
                         {"EventTriggered", RuntimeCode(&OnEventTriggered)},
                         {"GotFocus", RuntimeCode(&OnGotFocus)},
                         {"LostFocus", RuntimeCode(&OnLostFocus)},
                         {"EnableWindowlessMode", RuntimeCode(&OnWindowless)}});
    }();
    return cls;
}

class OLEContainerTest : public ControlTest {};

TEST_F(OLEContainerTest, CreateFailsAndNothingIsEverRaised)
{
    RuntimeView* form = MakeForm({{.name = "Ole", .bounds = {10, 10, 110, 210}, .cls = LoggedOLEClass()}});
    RuntimeShowWindow(&form->header);
    RuntimeControl* c = Get(form, "Ole");
    // Stops the test here, since everything below dereferences the control or its pane.
    ASSERT_TRUE(c && c->mImp);
    RuntimeObject* o = &c->header;
    auto* pane = dynamic_cast<OLEContainer*>(c->mImp);
    ASSERT_TRUE(pane);
    // Whatever building and showing the form logged must not count against the calls below.
    Log().clear();
    EXPECT_FALSE(OLEContainerCreateObject(o, true));  // no ProgramID
    stringStorage* id = StringFromCString("Shell.Explorer.2");
    // Writes the field by its offset; the test then gives up its own reference to the string.
    stringSetter(o, offsetof(OLEContainerControl, programID), id);
    RuntimeUnlockString(id);
    // With an ID stored, both flag values still fail, so the first failure was not just the
    // missing ID.
    EXPECT_FALSE(OLEContainerCreateObject(o, true));
    EXPECT_FALSE(OLEContainerCreateObject(o, false));
    EXPECT_EQ(OLEContainerContentGetter(o, 0), nullptr);
    OLEContainerDestroyObject(o);
    OLEContainerShow(o);
    OLEContainerShowPropertyPages(o);
    stringStorage* name = StringFromCString("Click");
    OLEContainerSubscribe(o, name);
    OLEContainerUnsubscribe(o, name);
    RuntimeUnlockString(name);
    // The pane takes no focus; focus and moves raise nothing.
    EXPECT_FALSE(pane->AcceptFocus());
    pane->GainedFocus();
    pane->LostFocus();
    // The rectangle is top, left, bottom, right, so the new left is 30.
    pane->MovePane({20, 30, 120, 230}, false);
    EXPECT_EQ(pane->mBounds.left, 30);
    EXPECT_FALSE(pane->CanLoseFocusOnArrowKeyPress());
    // The message is evaluated only on failure, so front() is not reached on an empty log.
    EXPECT_TRUE(Log().empty()) << Log().front();
    EXPECT_EQ(pane->mContent, nullptr);
    // The router itself raises the events it is asked to, with the handlers' answers.
    RuntimeOLEContainerDelegate router(reinterpret_cast<OLEContainerControl*>(o));
    EXPECT_TRUE(router.OLEContainerEnableWindowlessMode());
    EXPECT_EQ(router.OLEContainerEventTriggered(string("x"), nullptr), nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"EnableWindowlessMode", "EventTriggered"}));
}

TEST_F(OLEContainerTest, MembersOfANilControlRaiseAndAControlWithoutAPaneAnswersFalse)
{
    // The unary plus turns each lambda into a plain function pointer; without it the list elements
    // would have four different types.
    for (auto call : {+[] { OLEContainerCreateObject(nullptr, true); }, +[] { OLEContainerDestroyObject(nullptr); },
                      +[] { OLEContainerShow(nullptr); }, +[] { OLEContainerContentGetter(nullptr, 0); }})
        EXPECT_EQ(RaisedBy(call), "NilObjectException");
    // Made outside a form, so the control has no pane: calls answer false or nil instead of
    // raising.
    RuntimeObject* o = RuntimeNewObject(Base(OLEContainerClass()));
    EXPECT_FALSE(OLEContainerCreateObject(o, true));
    EXPECT_EQ(OLEContainerContentGetter(o, 0), nullptr);
    OLEContainerDestroyObject(o);
    RuntimeUnlockObject(o);
}

TEST(ConnectionDialog, TheEntryPointsTakeAnyArguments)
{
    EXPECT_EQ(OMBRDBConnectionDialogCreate(), nullptr);
    // Stands in for a dialog of the wrong kind; it must still be 7 at the end, so nothing wrote
    // through the pointer.
    int junk = 7;
    stringStorage* label = StringFromCString("Host");
    for (void* dialog : {static_cast<void*>(nullptr), static_cast<void*>(&junk)}) {
        OMBRDBConnectionDialogAddField(dialog, label, nullptr, 1);
        OMBRDBConnectionDialogAddField(dialog, nullptr, label, -5);
        EXPECT_EQ(OMBRDBConnectionDialogShow(dialog, label), 0);
        EXPECT_EQ(OMBRDBConnectionDialogShow(dialog, nullptr), 0);
        OMBRDBConnectionDialogDelete(dialog);
    }
    RuntimeUnlockString(label);
    EXPECT_EQ(junk, 7);
}

} // namespace
} // namespace control_test
