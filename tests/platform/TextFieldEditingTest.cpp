// Text fields edited in the window's field editor: entry selects everything,
// typing changes the editor's text (and the field's string value) and posts
// NSControlTextDidChangeNotification with the editor, Return sends the action
// and selects all again, Tab and back-tab end editing and move on, another
// view taking the focus ends editing, a long text scrolls sideways on its
// one line, and a field that is not editable is never edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlGolden.h"
#include "platform/appkit/TextField.h"
#include "platform/appkit/TextView.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/String.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

// Stands in for the owner of a form: it counts the actions a field sends and keeps the editor
// named by each change notification.
class EditingTarget final : public objc::Object {
    OX_OBJC_CLASS(EditingTarget, objc::Object)
public:
    void fired(objc::Object*) { ++actions; }
    void changed(objc::Object* note)
    {
        auto* n = static_cast<objc::Notification*>(note);
        objc::Ref<objc::String> key = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSFieldEditor"));
        // A notification without user info leaves a null entry, so the list keeps one entry for
        // each notification.
        editors.push_back(n->userInfo() ? n->userInfo()->objectForKey(key.get()) : nullptr);
    }
    int actions = 0;
    // Kept without a reference, as the test only compares their identity.
    std::vector<objc::Object*> editors;
};

OX_OBJC_DEFINE_CLASS(EditingTarget, "TextFieldEditingTarget");
OX_OBJC_METHOD(EditingTarget, "fired:", &EditingTarget::fired);
OX_OBJC_METHOD(EditingTarget, "changed:", &EditingTarget::changed);

class TextFieldEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        control_test::UseTestFonts();
        window = control_test::MakeWindow(260, 90);
        first = TextField::Make(MakeRect(10, 10, 120, 22));
        second = TextField::Make(MakeRect(10, 40, 120, 22));
        label = TextField::Make(MakeRect(140, 10, 100, 22));
        label->setEditable(false);
        for (TextField* f : {first.get(), second.get(), label.get()}) window->contentView()->addSubview(f);
        // The two editable fields form a ring, so Tab from first and back-tab from second both
        // have a definite goal. The label is left out of it.
        first->setNextKeyView(second.get());
        second->setNextKeyView(first.get());
        first->SetStringValue("hello");
        first->setTarget(target.get());
        first->setAction(objc::SelectorFromString("fired:"));
    }
    void TearDown() override
    {
        // Ending the editing stops the field editor's caret timer.
        window->makeFirstResponder(nullptr);
        window->close();
    }
    void Type(const char* characters, unsigned long modifiers = 0)
    {
        // Keys enter through the window, which hands them to its first responder; while a field is
        // edited that is the editor, not the field.
        window->sendEvent(control_test::Key(window.get(), characters, modifiers).get());
    }
    bool Editing(TextField* f) const
    {
        // Having an editor is not enough: the editor must also hold the window's focus. The cast
        // brings both pointers to the same type for the comparison.
        return f->currentEditor() && window->FirstResponderView() == static_cast<View*>(f->currentEditor());
    }

    // Declared first, so it is set up before the window and the fields and taken down after them.
    control_test::HeadlessScope headless;
    objc::Ref<EditingTarget> target = objc::MakeRef<EditingTarget>();
    objc::Ref<Window> window;
    objc::Ref<TextField> first, second, label;
};

TEST_F(TextFieldEditingTest, EntrySelectsAllAndTypingReplacesIt)
{
    ASSERT_TRUE(window->makeFirstResponder(first.get()));
    ASSERT_TRUE(Editing(first.get()));
    TextView* editor = first->currentEditor();
    EXPECT_TRUE(editor->isFieldEditor());
    // The whole of "hello", five characters from 0.
    EXPECT_EQ(editor->selectedRange(), (TextRange{0, 5}));
    // The null object means notifications from every sender. The centre is shared, so the observer
    // is removed again as soon as the typing is done.
    objc::NotificationCenter::defaultCenter()->addObserver(target.get(), objc::SelectorFromString("changed:"),
                                                           "NSControlTextDidChangeNotification", nullptr);
    // The first key replaces the selected "hello" and leaves the caret after the "w"; the second
    // is added there. Each posts one notification, hence the two editor entries.
    Type("w");
    Type("\u00E9");
    objc::NotificationCenter::defaultCenter()->removeObserver(target.get());
    EXPECT_EQ(first->StringValue(), "w\u00E9");
    EXPECT_EQ(target->editors, (std::vector<objc::Object*>{editor, editor}));
}

TEST_F(TextFieldEditingTest, ReturnSendsTheActionAndKeepsEditingAllSelected)
{
    window->makeFirstResponder(first.get());
    // Without this step the selection would still be the one made on entry, and the check for {0,
    // 5} below would pass even if Return selected nothing.
    Type("\uF703");  // right: the caret at the end
    Type("\r");
    EXPECT_EQ(target->actions, 1);
    EXPECT_TRUE(Editing(first.get()));
    EXPECT_EQ(first->currentEditor()->selectedRange(), (TextRange{0, 5}));
    EXPECT_EQ(first->StringValue(), "hello") << "one line: Return types nothing";
}

TEST_F(TextFieldEditingTest, TabAndBackTabEndEditingAndMoveTheKeyView)
{
    window->makeFirstResponder(first.get());
    // Replaces "hello", which is all selected on entry, so the field must hold "x" once Tab has
    // taken the editor away.
    Type("x");
    Type("\t");
    EXPECT_FALSE(first->IsBeingEdited());
    EXPECT_EQ(first->StringValue(), "x") << "the editor's text stays in the field";
    EXPECT_TRUE(Editing(second.get()));
    Type("\x19", kShiftKeyMask);  // back-tab
    EXPECT_TRUE(Editing(first.get()));
    EXPECT_FALSE(second->IsBeingEdited());
}

TEST_F(TextFieldEditingTest, AnotherViewTakingTheFocusEndsEditing)
{
    window->makeFirstResponder(first.get());
    window->makeFirstResponder(second.get());
    EXPECT_FALSE(first->IsBeingEdited());
    EXPECT_EQ(first->StringValue(), "hello");
    EXPECT_TRUE(Editing(second.get()));
    window->makeFirstResponder(nullptr);
    EXPECT_FALSE(second->IsBeingEdited());
    // The editor is a subview of the field while it edits, so an empty list shows that it was
    // taken out.
    EXPECT_TRUE(second->subviews().empty()) << "the editor left the field";
}

TEST_F(TextFieldEditingTest, ALongTextScrollsSidewaysOnOneLine)
{
    first->SetStringValue("");
    window->makeFirstResponder(first.get());
    // Forty letters are far wider than the 120-point field. Without sideways scrolling the caret
    // would end up beyond the editor's width, and with wrapping the text would be two lines high
    // or more.
    for (int i = 0; i < 40; ++i) Type("m");
    TextView* editor = first->currentEditor();
    const Rect caret = editor->CaretRect();
    EXPECT_LE(caret.origin.x, editor->bounds().size.width);
    EXPECT_GE(caret.origin.x, 0);
    EXPECT_LT(editor->TextHeight(), 2 * caret.size.height) << "one line";
    window->display();
    window->WritePNG(control_test::ArtifactPath("text-field-editing.png"));
}

TEST_F(TextFieldEditingTest, ALabelIsNeverEdited)
{
    // The label takes the focus itself, but no editor is put in it.
    window->makeFirstResponder(label.get());
    EXPECT_FALSE(label->IsBeingEdited());
    EXPECT_EQ(window->FirstResponderView(), label.get());
}

} // namespace
