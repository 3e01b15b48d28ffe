// ComboBox on a designed window of the Cocoa back end: rows and text, the
// field editor, typing and completion, the list and its choice, the
// remembered selection and its clamping, Tab, KeyDown, tags, and what the
// window and the open list show.
#include <gtest/gtest.h>

#include <ombrix/popups.h>

#include <string>
#include <vector>

#include "cocoa/controls/CocoaComboBox.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/WindowServer.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/controls/PopupTestSupport.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using popup_test::Script;
using popup_test::Take;
using Strings = std::vector<std::string>;

class ComboBoxTest : public popup_test::PopupTest {
protected:
    static const popup_test::PopupClasses& Classes() { return popup_test::Classes(); }
    RuntimeView* One(Rect bounds = {20, 20, 42, 180})
    {
        return Form({{.name = "C", .bounds = bounds, .cls = Classes().combo},
                     {.name = "D", .bounds = {60, 20, 82, 180}, .cls = Classes().combo}});
    }
    CocoaComboBox* Pane(RuntimeView* form, const char* name = "C")
    {
        return dynamic_cast<CocoaComboBox*>(Control(form, name)->mPane);
    }
    OXNSComboBox* Box(RuntimeView* form, const char* name = "C") { return controller(Pane(form, name))->comboBox(); }
    std::string Text(RuntimeView* form, const char* name = "C")
    {
        return Take(RuntimeComboBoxTextGetter(Object(form, name), 0));
    }
    std::pair<int32_t, int32_t> Selection(RuntimeView* form)
    {
        return {RuntimeComboBoxSelStartGetter(Object(form, "C"), 0), RuntimeComboBoxSelLengthGetter(Object(form, "C"), 0)};
    }
    // Clicks into the text of the combo box: it takes the focus and its editor.
    void Focus(RuntimeView* form, const char* name = "C")
    {
        const appkit::Point at = At(form, name, 20, 12);
        Mouse(form, appkit::kLeftMouseDown, at);
        Mouse(form, appkit::kLeftMouseUp, at);
    }
    void Type(RuntimeView* form, const std::string& text)
    {
        for (char c : text) Key(form, std::string(1, c).c_str());
    }
    void Backspace(RuntimeView* form) { Key(form, "\x7f", 51); }
    // Clicks the arrow.
    void Arrow(RuntimeView* form)
    {
        OXNSComboBox* box = Box(form);
        const appkit::Rect arrow = box->ArrowRect();
        const appkit::Point at = box->convertPointToView({arrow.MinX() + 5, arrow.MinY() + 5}, nullptr);
        Mouse(form, appkit::kLeftMouseDown, at);
        Mouse(form, appkit::kLeftMouseUp, at);
    }
};

TEST_F(ComboBoxTest, RowsBeforeThePaneAndTheWishedRowGiveTheText)
{
    Script().initialRows = {"Apple", "Banana", "Cherry"};
    Script().listIndex = 1;
    RuntimeView* form = One();
    EXPECT_EQ(Rows(Object(form, "C")), (Strings{"Apple", "Banana", "Cherry"}));
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Object(form, "C"), 0), 1);
    EXPECT_EQ(Text(form), "Banana");
    // A caption keeps its '&'; a combo box has no separators.
    RuntimeComboBoxAddRow(Object(form, "C"), S("Fish & Chips"));
    RuntimeComboBoxAddSeparator(Object(form, "C"));
    EXPECT_EQ(Rows(Object(form, "C")).back(), "Fish & Chips");
    EXPECT_EQ(RuntimeComboBoxCountGetter(Object(form, "C"), 0), 4);
    EXPECT_TRUE(Log().empty()) << Log()[0];
}

TEST_F(ComboBoxTest, TypingRaisesKeyDownAndTextChangedAndTrueDropsTheKey)
{
    RuntimeView* form = One();
    Focus(form);
    Log().clear();
    Type(form, "hi");
    EXPECT_EQ(Text(form), "hi");
    EXPECT_EQ(Log(), (Strings{"C:KeyDown h", "C:TextChanged h", "C:KeyDown i", "C:TextChanged hi"}));
    Log().clear();
    Script().keyDownTakes = true;
    Type(form, "x");
    EXPECT_EQ(Text(form), "hi");
    EXPECT_EQ(Log(), (Strings{"C:KeyDown x"}));
}

TEST_F(ComboBoxTest, TypingAPrefixCompletesWithTheFirstValueIgnoringCase)
{
    Script().initialRows = {"Apple", "apricot", "Banana"};
    Script().autoComplete = true;
    RuntimeView* form = One();
    Focus(form);
    RuntimeComboBoxTextSetter(Object(form, "C"), 0, nullptr);
    struct Step {
        const char* typed;
        std::string text;
        std::pair<int32_t, int32_t> selection;
    } steps[] = {{"a", "apple", {1, 4}}, {"p", "apple", {2, 3}}, {"r", "apricot", {3, 4}}, {"z", "aprz", {4, 0}}};
    for (const Step& step : steps) {
        Type(form, step.typed);
        EXPECT_EQ(Text(form), step.text) << step.typed;
        EXPECT_EQ(Selection(form), step.selection) << step.typed;
    }
    // Deleting never completes.
    Backspace(form);
    EXPECT_EQ(Text(form), "apr");
    // Without AutoComplete the text is only what was typed.
    RuntimeComboBoxAutoCompleteSetter(Object(form, "C"), 0, false);
    Type(form, "i");
    EXPECT_EQ(Text(form), "apri");
    EXPECT_FALSE(Box(form)->completes());
}

TEST_F(ComboBoxTest, ChoosingAListRowRaisesChangeAndTextChangedEveryTime)
{
    Script().initialRows = {"Apple", "Banana", "Cherry"};
    RuntimeView* form = One();
    driver_.Script({"Cherry"});
    driver_.Script({"Cherry"});
    driver_.Script({});
    Arrow(form);
    EXPECT_EQ(Text(form), "Cherry");
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Object(form, "C"), 0), 2);
    Arrow(form);
    Arrow(form);
    Strings changes;
    for (const std::string& line : Log())
        if (line.find("Change") != std::string::npos) changes.push_back(line);
    EXPECT_EQ(changes, (Strings{"C:Change 2", "C:TextChanged Cherry", "C:Change 2", "C:TextChanged Cherry"}));
    // The editor's down arrow opens the list too.
    driver_.Script({"Apple"});
    Key(form, "\xEF\x9C\x81", 125);
    EXPECT_EQ(Text(form), "Apple");
}

TEST_F(ComboBoxTest, SelStartAndSelLengthAreRememberedAndClampedTogether)
{
    RuntimeView* form = One();
    RuntimeObject* c = Object(form, "C");
    RuntimeComboBoxTextSetter(c, 0, S("hello"));
    struct Case {
        int32_t start, length;
        std::pair<int32_t, int32_t> kept;
    } cases[] = {{1, 2, {1, 2}}, {9, 2, {5, 0}}, {3, 10, {3, 2}}, {-4, 1, {0, 1}}};
    for (const Case& k : cases) {
        RuntimeComboBoxSelStartSetter(c, 0, k.start);
        RuntimeComboBoxSelLengthSetter(c, 0, k.length);
        EXPECT_EQ(Selection(form), k.kept) << k.start << "," << k.length;
    }
    // While editing the selection is the editor's.
    Focus(form);
    RuntimeComboBoxSelStartSetter(c, 0, 1);
    RuntimeComboBoxSelLengthSetter(c, 0, 3);
    auto* editor = dynamic_cast<appkit::TextView*>(controller(Pane(form))->fieldEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedRange(), (appkit::TextRange{1, 3}));
    EXPECT_EQ(Selection(form), (std::pair<int32_t, int32_t>{1, 3}));
}

TEST_F(ComboBoxTest, TabMovesTheFocusToTheNextControl)
{
    RuntimeView* form = One();
    Focus(form, "C");
    Log().clear();
    Key(form, "\t", 48);
    EXPECT_TRUE(controller(Pane(form, "D"))->isFirstResponder());
    EXPECT_FALSE(controller(Pane(form, "C"))->isFirstResponder());
    EXPECT_NE(std::find(Log().begin(), Log().end(), "C:LostFocus"), Log().end());
}

TEST_F(ComboBoxTest, RowTagsAreSetAfterTheRowExistsAndReleasedWithIt)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* c = Object(form, "C");
    RuntimeObject* tag = RuntimeNewObject(control_test::Base(ObjectClass()));
    const int32_t base = tag->refCount;
    setPopupRowTag(c, 1, tag);
    EXPECT_EQ(RuntimeComboBoxGetRowTag(c, 1), tag);
    EXPECT_EQ(tag->refCount, base + 1);
    // Renaming keeps the tag and the place.
    RuntimeComboBoxSetRow(S("B"), c, 1);
    EXPECT_EQ(Rows(c), (Strings{"a", "B"}));
    EXPECT_EQ(RuntimeComboBoxGetRowTag(c, 1), tag);
    EXPECT_EQ(tag->refCount, base + 1);
    RuntimeComboBoxRemoveRow(c, 1);
    EXPECT_EQ(tag->refCount, base);
    RuntimeUnlockObject(tag);
}

TEST_F(ComboBoxTest, MouseDownIsRelativeToThePane)
{
    RuntimeView* form = Form({{.name = "C", .bounds = {50, 60, 72, 200}, .cls = Classes().combo}});
    const appkit::Point at = At(form, "C", 14, 5);  // the box is 4 wider on the left, its top the pane's
    Mouse(form, appkit::kLeftMouseDown, at);
    Mouse(form, appkit::kLeftMouseUp, at);
    Strings mouse;
    for (const std::string& line : Log())
        if (line.find("Mouse") != std::string::npos) mouse.push_back(line);
    EXPECT_EQ(mouse, (Strings{"C:MouseDown 10,5", "C:MouseUp 10,5"}));
}

TEST_F(ComboBoxTest, WithoutTheFocusRingFlagNoRingIsDrawn)
{
    RuntimeView* form = One();
    Pane(form)->SetUseFocus(false);
    EXPECT_EQ(Box(form)->focusRingType(), 1);
    Pane(form)->SetUseFocus(true);
    EXPECT_EQ(Box(form)->focusRingType(), 0);
}

TEST_F(ComboBoxTest, WhatTheWindowAndTheOpenListShow)
{
    Script().initialRows = {"Apple", "Apricot", "Banana"};
    Script().autoComplete = true;
    RuntimeView* form = One();
    RuntimeComboBoxTextSetter(Object(form, "D"), 0, S("Banana"));
    Focus(form);
    Type(form, "ap");
    appkit::Window* window = NativeWindow(form);
    window->display();
    control_test::ExpectWindowMatchesGolden(window, "combo-completing", 2);
    std::string listPath = control_test::ArtifactPath("combo-open-list.png");
    driver_.seen = [&](appkit::Menu*, appkit::ServerWindowId id) {
        ASSERT_TRUE(appkit::TheWindowServer().WritePNG(id, listPath));
    };
    driver_.Script({});
    Arrow(form);
    popup_test::ExpectPNGMatchesGolden(listPath, "combo-open-list", 2);
}

} // namespace
