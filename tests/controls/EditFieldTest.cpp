// EditFields as compiled code uses them, on the Cocoa back end over a
// headless window server: properties stored before the pane and shown by
// it, typing through the window with its events in order and their
// suppression, the length limit, KeyDown and MouseDown handlers that take
// the event, password entry that shows bullets, the StyledText property,
// the selection's colour, the menu items it enables, and the scroll and
// line queries that answer 0; a styled field with selection and caret
// against its golden picture.
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/editfield.h>
#include <ombrix/styledtext.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "app/EventFocus.h"
#include "cocoa/textedit/CocoaEditControl.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "cocoa/textedit/OXEditControlController.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/carbon/SysBeep.h"
#include "controls/DataBindClasses.h"
#include "tests/controls/LanguageClassBuilder.h"
#include "tests/controls/PassiveControlSupport.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;


// Drives edit fields through native window events and runtime property calls, and checks the text,
// the native view and the order in which handlers run. The handlers append "name:event" lines to
// one shared log, which a test clears just before the step it wants to watch. Field classes
// carrying these handlers are built once and reused; the fixture opens forms with them and turns
// form coordinates into window events. Two shared answers decide whether the KeyDown and MouseDown
// handlers take an event, so they are set back before each test. Later tests add a data source
// that counts its receivers and a menu item passed straight to the router.
void LogEvent(RuntimeObject* o, const char* what) { Log().push_back(NameOf(o) + ":" + what); }
void LogTextChange(RuntimeObject* o) { LogEvent(o, "TextChange"); }
void LogSelChange(RuntimeObject* o) { LogEvent(o, "SelChange"); }
void LogGotFocus(RuntimeObject* o) { LogEvent(o, "GotFocus"); }
void LogLostFocus(RuntimeObject* o) { LogEvent(o, "LostFocus"); }
// Shared by all fields with the logging KeyDown handler. True means the handler takes the key, so
// the text view never gets it; SetUp puts it back to false.
bool& KeyDownAnswer()
{
    static bool answer = false;
    return answer;
}
bool LogKeyDown(RuntimeObject* o, stringStorage* key)
{
    // The key is logged before the answer is given, so a refused key still leaves its line. A null
    // key is logged as an empty one.
    Log().push_back(NameOf(o) + ":KeyDown " + (key ? StringToCString(key) : ""));
    return KeyDownAnswer();
}
// A TextChange handler that sets the text again: no second event.
void ResetText(RuntimeObject* o)
{
    LogEvent(o, "TextChange");
    stringStorage* s = StringFromCString("reset");
    // The setter runs inside the event it would normally cause. If it fired TextChange again, this
    // handler would call itself without end.
    editTextSetter(o, 0, s);
    // The setter is done with the string here, so the reference made above is given up.
    RuntimeUnlockString(s);
}

// The styled-text classes a styled field makes objects of.
void UseStyledTextClasses()
{
    // A static initialised by a lambda runs its body once, however many field classes or tests ask
    // for the styled-text classes.
    static const bool done = [] {
        for (ObjectDefinition* (*definition)() : {StyleRunClass, RangeClass, ParagraphClass, StyledTextClass})
            Base(definition());
        return true;
    }();
    (void)done;
}

RuntimeClass* LoggedField()
{
    // The class is built on first use and kept for the whole run, so tests share it. The
    // styled-text classes come first, since a styled field of this class makes objects of them.
    static RuntimeClass* cls = [] {
        TestClasses();
        UseStyledTextClasses();
        return Subclass("LoggedField", Base(EditFieldClass()),
                        {{"TextChange", RuntimeCode(&LogTextChange)},
                         {"SelChange", RuntimeCode(&LogSelChange)},
                         {"GotFocus", RuntimeCode(&LogGotFocus)},
                         {"LostFocus", RuntimeCode(&LogLostFocus)},
                         {"KeyDown", RuntimeCode(&LogKeyDown)},
                         {"MouseDown", RuntimeCode(&LogMouseDown)},
                         {"MouseUp", RuntimeCode(&LogMouseUp)}});
    }();
    return cls;
}

RuntimeClass* ResettingField()
{
    static RuntimeClass* cls = [] {
        TestClasses();
        // TextChange is the one handler replaced here, so typing in such a field logs neither
        // KeyDown nor SelChange.
        return Subclass("ResettingField", Base(EditFieldClass()), {{"TextChange", RuntimeCode(&ResetText)}});
    }();
    return cls;
}




// Fixture for edit fields on the Cocoa back end. It holds no state of its own: the log, the two
// handler answers and the caret interval live outside it, so SetUp and TearDown have to put them
// in order around each test.
class EditFields : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ControlTest::SetUp();
        UsePassiveTestFonts();
        // A caret that blinks would make the golden pictures depend on the moment of drawing;
        // interval 0 keeps it steady. The setting is static, so TearDown restores 0.5.
        appkit::TextView::SetCaretBlinkInterval(0);
        // With this default a click gives focus but is taken by the handler, so it does not move
        // the selection. Tests that want the view to select set it to false.
        MouseDownAnswer() = true;
        KeyDownAnswer() = false;
    }
    void TearDown() override
    {
        ReleaseMouse();
        appkit::TextView::SetCaretBlinkInterval(0.5);
        ControlTest::TearDown();
    }
    RuntimeView* Form(std::vector<Layout> layout)
    {
        RuntimeView* form = MakeForm(std::move(layout));
        WindowMove(&form->header, 100, 100, 320, 200);
        RuntimeShowWindow(&form->header);
        Native(form)->displayIfNeeded();
        // Showing and drawing come first, so events from opening the form are not mixed into what
        // a test logs afterwards.
        Log().clear();
        return form;
    }
    // Null while the form has no pane or the pane no window. The helpers below use the result at
    // once, so they need a form that Form has already opened.
    appkit::Window* Native(RuntimeView* form)
    {
        Window* pane = reinterpret_cast<Window*>(form->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    appkit::Point BasePoint(RuntimeView* form, int x, int y)
    {
        const double h = Native(form)->contentView()->frame().size.height;
        // Flips y, as window points count from the bottom, and aims at the middle of the pixel. In
        // a content view 200 high, (50,30) becomes (50.5,169.5).
        return {x + 0.5, h - y - 0.5};
    }
    void Mouse(RuntimeView* form, unsigned type, int x, int y, long clicks = 1)
    {
        appkit::Window* window = Native(form);
        appkit::EventRecord r{.type = appkit::EventType(type), .location = BasePoint(form, x, y),
                              .windowNumber = window->windowNumber(), .window = window};
        // A drag event carries no click count; the other mouse types take the caller's, where 2
        // stands for a double click.
        r.clickCount = type == appkit::kLeftMouseDragged ? 0 : clicks;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Click(RuntimeView* form, int x, int y)
    {
        Mouse(form, appkit::kLeftMouseDown, x, y);
        Mouse(form, appkit::kLeftMouseUp, x, y);
    }
    // The same characters are passed with and without modifiers, so a shortcut such as Command-Z
    // is sent as "z" plus its flag.
    void Key(RuntimeView* form, const char* characters, unsigned long flags = 0, unsigned short code = 0)
    {
        appkit::Window* window = Native(form);
        appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = flags, .windowNumber = window->windowNumber(),
                              .window = window, .characters = characters, .charactersIgnoringModifiers = characters,
                              .keyCode = code};
        window->sendEvent(appkit::Event::Make(r).get());
    }
    // The cast is unchecked, so the control must be an edit field whose pane was made by the Cocoa
    // back end.
    static CocoaEditControl* PaneOf(RuntimeControl* c) { return static_cast<CocoaEditControl*>(c->mImp); }
    static OXNSTextView* TextViewOf(RuntimeControl* c)
    {
        auto* controller = dynamic_cast<OXEditControlController*>(PaneOf(c)->controller());
        // Null if the field is driven by another kind of controller. The pane itself must exist,
        // as it is used without a check.
        return controller ? controller->oxTextView() : nullptr;
    }
};

// Sets nothing multi-line by itself; that is left to the configure function, which runs before the
// pane exists. Bounds are top, left, bottom, right, so {10, 10, 90, 210} is 200 wide and 80 high.
Layout MultiLine(const char* name, Rect bounds, RuntimeClass* cls, void (*configure)(RuntimeObject*) = nullptr)
{
    return {.name = name, .bounds = bounds, .cls = cls, .configure = configure};
}

void MakeMultiLine(RuntimeObject* o) { editMultiLineSetter(o, 0, true); }

TEST_F(EditFields, PropertiesBeforeThePaneAreShownByIt)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        SetString(editTextSetter, o, "caf\xC3\xA9 au lait");
        editReadOnlySetter(o, 0, true);
        editLimitTextSetter(o, 0, 40);
        editTextColorSetter(o, 0, 0x336699);
        editBackColorSetter(o, 0, 0xFFEEDD);
        EditAlignmentSetter(o, 0, 2);
        // Without a pane the pane's getters answer nothing.
        EXPECT_EQ(editSelStartGetter(o, 0), 0);
        EXPECT_EQ(editSelTextGetter(o, 0), nullptr);
        EXPECT_EQ(Take(editTextGetter(o, 0)), "caf\xC3\xA9 au lait");
    })});
    RuntimeControl* c = Get(form, "Notes");
    ASSERT_NE(PaneOf(c), nullptr);
    OXNSTextView* tv = TextViewOf(c);
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->TextUTF8(), "caf\xC3\xA9 au lait");
    EXPECT_FALSE(tv->isEditable());
    EXPECT_EQ(appkit::OXColorOf(tv->textColor()), 0x336699u);
    EXPECT_EQ(appkit::OXColorOf(tv->backgroundColor()), 0xFFEEDDu);
    EXPECT_EQ(tv->alignment(), appkit::TextAlignment::Center);
    // The configuration fired no event.
    EXPECT_TRUE(Log().empty());
    // Text reads the pane; its length counts characters.
    EXPECT_EQ(PaneOf(c)->GetTextLength(), 12);
    // ReadOnly is still set here. It stops the user from editing, not the program from assigning
    // Text.
    SetString(editTextSetter, &c->header, "x");
    EXPECT_EQ(tv->TextUTF8(), "x");
    // Line and scroll queries answer 0 whatever was set.
    editScrollPositionSetter(&c->header, 0, 5);
    EditScrollPositionXSetter(&c->header, 0, 7);
    EXPECT_EQ(editScrollPositionGetter(&c->header, 0), 0);
    EXPECT_EQ(EditScrollPositionXGetter(&c->header, 0), 0);
    EXPECT_EQ(editLineNumAtCharPos(&c->header, 1), 0);
    EXPECT_EQ(editCharPosAtLineNum(&c->header, 1), 0);
    EXPECT_EQ(editInsertionPosAtXY(&c->header, 3, 4), 0);
}

TEST_F(EditFields, TypingFiresKeyDownSelChangeAndTextChangeInOrder)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, LoggedField(), &MakeMultiLine)});
    RuntimeControl* c = Get(form, "Notes");
    Click(form, 50, 30);
    // The point (50,30) is (40,20) inside the field, whose corner is at (10,10). One MouseUp is
    // logged although Click sends a native up as well: the handler took the press and got its
    // MouseUp with it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notes:GotFocus", "Notes:MouseDown 40 20", "Notes:MouseUp 40 20"}));
    Log().clear();
    Key(form, "h");
    Key(form, "\xC3\xA9");  // reaches KeyDown whole, as UTF-8
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notes:KeyDown h", "Notes:SelChange", "Notes:TextChange",
                                                "Notes:KeyDown \xC3\xA9", "Notes:SelChange", "Notes:TextChange"}));
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "h\xC3\xA9");
    // A KeyDown that answers True keeps the key from the text.
    KeyDownAnswer() = true;
    Log().clear();
    Key(form, "z");
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notes:KeyDown z"}));
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "h\xC3\xA9");
    // Return types a new line in a multi-line field.
    KeyDownAnswer() = false;
    // The key arrives as a carriage return with the Return key's code, and Text gives it back as a
    // line feed.
    Key(form, "\r", 0, 36);
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "h\xC3\xA9\n");
    // The program's changes fire TextChange but not while the pane is configured.
    Log().clear();
    // The caret stands after the new line with nothing selected, so replacing the selection
    // inserts the mark at the end.
    SetString(editSelTextSetter, &c->header, "!");
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "h\xC3\xA9\n!");
}

TEST_F(EditFields, AMouseDownHandlerThatTakesTheClickGetsTheMouseUpAtOnce)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        SetString(editTextSetter, o, "alpha beta");
    })});
    RuntimeControl* c = Get(form, "Notes");
    // Starts from a known selection, so the word found at the end can only come from the double
    // click. The log is cleared next because this may itself fire an event.
    editSelStartSetter(&c->header, 0, 0);
    Log().clear();
    Mouse(form, appkit::kLeftMouseDown, 60, 18);
    // The click makes the view first responder before it reaches it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notes:GotFocus", "Notes:MouseDown 50 8", "Notes:MouseUp 50 8"}));
    // Without the handler's True the view selects: a double click takes a word.
    MouseDownAnswer() = false;
    // Ends the first press before the double click starts, now with the handler letting the view
    // have the mouse.
    Mouse(form, appkit::kLeftMouseUp, 60, 18);
    // Form x 60 is x 50 in the field, which falls in the second word of the text with the test
    // fonts.
    Mouse(form, appkit::kLeftMouseDown, 60, 18, 2);
    Mouse(form, appkit::kLeftMouseUp, 60, 18, 2);
    EXPECT_EQ(Take(editSelTextGetter(&c->header, 0)), "beta");
}

TEST_F(EditFields, TheLengthLimitRefusesGrowthWithABeep)
{
    RuntimeView* form = Form({MultiLine("Code", {10, 10, 90, 210}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        SetString(editTextSetter, o, "abcde");
        editLimitTextSetter(o, 0, 5);
    })});
    RuntimeControl* c = Get(form, "Code");
    Click(form, 50, 30);
    OXNSTextView* tv = TextViewOf(c);
    // The beep count is a running total, so the cases are measured from its value at this point.
    const uint32_t beeps = platform::carbon::BeepCount();
    // One typing step: the range to select as location and length, the text typed over it, the
    // text expected afterwards and the beeps it adds. The rows build on each other, each starting
    // from the text the one before left.
    struct Case {
        appkit::TextRange select;
        const char* type;
        const char* text;
        uint32_t beeps;
    } cases[] = {
        {{1, 1}, "XY", "abcde", 1},   // one character for two: refused
        {{1, 2}, "Z", "aZde", 0},     // two for one: allowed
        {{0, 4}, "12345", "12345", 0},  // five over the whole text
        {{5, 0}, "6", "12345", 1},
    };
    uint32_t expected = beeps;
    for (const Case& k : cases) {
        tv->setSelectedRange(k.select);
        tv->InsertText(appkit::Utf16FromUtf8(k.type));
        expected += k.beeps;
        EXPECT_EQ(tv->TextUTF8(), k.text);
        EXPECT_EQ(platform::carbon::BeepCount(), expected) << k.type;
    }
    // No limit: anything goes.
    editLimitTextSetter(&c->header, 0, 0);
    tv->InsertText(u"6789");
    EXPECT_EQ(tv->TextUTF8(), "123456789");
}

TEST_F(EditFields, ATextChangeHandlerThatSetsTheTextFiresNoSecondEvent)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, ResettingField(), &MakeMultiLine)});
    RuntimeControl* c = Get(form, "Notes");
    Click(form, 50, 30);
    Log().clear();
    Key(form, "q");
    // One line proves that the assignment inside the handler was silent; the text below proves
    // that it still replaced the typed letter.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Notes:TextChange"}));
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "reset");
}

TEST_F(EditFields, PasswordModeShowsBulletsAndRefusesCopy)
{
    RuntimeView* form = Form({MultiLine("Secret", {10, 10, 60, 210}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        SetString(editTextSetter, o, "hunter2");
        editBackColorSetter(o, 0, 0xFFFFFF);
        editPasswordSetter(o, 0, true);
    })});
    RuntimeControl* c = Get(form, "Secret");
    OXNSTextView* tv = TextViewOf(c);
    ASSERT_TRUE(tv->ShowsBullets());
    // The text stays in the storage; the menu gives no Cut or Copy.
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "hunter2");
    appkit::ClearCurrentScrap();
    // All seven characters are selected, so the empty scrap below comes from password mode and not
    // from a lack of selection.
    tv->setSelectedRange({0, 7});
    editCopyToClipboard(&c->header);
    EXPECT_FALSE(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value());
    Native(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(Native(form), "editfield-password", 24);
    // Turning it off shows the text again, unchanged.
    editPasswordSetter(&c->header, 0, false);
    EXPECT_FALSE(tv->ShowsBullets());
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "hunter2");
}

TEST_F(EditFields, AStyledFieldWithSelectionAndCaretMatchesItsPicture)
{
    RuntimeView* form = Form({MultiLine("Styled", {10, 10, 110, 300}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        // The flag is written straight into the object, before the pane is made, so the pane
        // starts out styled.
        reinterpret_cast<EditControlObject*>(o)->styled = 1;
        editBackColorSetter(o, 0, 0xFFFFFF);
        SetString(editTextSetter, o, "Bold start, italic middle,\nand a red end.");
    })});
    RuntimeControl* c = Get(form, "Styled");
    RuntimeObject* o = &c->header;
    // The getter hands out a reference that the caller has to unlock, which happens once the
    // styles are set.
    RuntimeObject* styled = StyledTextObjectGetter(o, 0);
    ASSERT_NE(styled, nullptr);
    // Ranges are a start counted from 0 and a length: 0 and 10 cover "Bold start", 12 and 6
    // "italic", 33 and 3 "red". The line feed counts as one character, at 26.
    StyledTextSetBold(styled, 0, 10, true);
    StyledTextSetItalic(styled, 12, 6, true);
    StyledTextSetColor(styled, 33, 3, 0xCC0000);
    RuntimeUnlockObject(styled);
    // The selection's styles read back through the pane.
    editSelStartSetter(o, 0, 0);
    editSelLengthSetter(o, 0, 4);
    EXPECT_TRUE(editSelBoldGetter(o, 0));
    EXPECT_FALSE(editSelItalicGetter(o, 0));
    editSelStartSetter(o, 0, 33);
    editSelLengthSetter(o, 0, 3);
    EXPECT_EQ(editSelTextColorGetter(o, 0), 0xCC0000);
    // A selection over two colours reads 0.
    editSelStartSetter(o, 0, 30);
    editSelLengthSetter(o, 0, 6);
    EXPECT_EQ(editSelTextColorGetter(o, 0), 0);
    // Underline the selection, then show it with the caret elsewhere.
    editSelUnderlineSetter(o, 0, true);
    EXPECT_TRUE(editSelUnderlineGetter(o, 0));
    // The view needs the focus here, so that the pictures show its active selection and then its
    // caret.
    Native(form)->makeFirstResponder(TextViewOf(c));
    // Start 5 and length 6 select "start,", inside the bold run and past its end, away from the
    // underlined part. Setting the length to 0 later leaves the caret at 5.
    editSelStartSetter(o, 0, 5);
    editSelLengthSetter(o, 0, 6);
    Native(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(Native(form), "editfield-styled-selection", 24);
    editSelLengthSetter(o, 0, 0);
    Native(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(Native(form), "editfield-styled-caret", 24);
}

TEST_F(EditFields, AssigningStyledTextCopiesItsRunsIntoAStyledFieldOnly)
{
    RuntimeView* form = Form({MultiLine("Styled", {10, 10, 110, 300}, LoggedField(), [](RuntimeObject* o) {
                                  editMultiLineSetter(o, 0, true);
                                  reinterpret_cast<EditControlObject*>(o)->styled = 1;
                              }),
                              MultiLine("Plain", {120, 10, 180, 300}, LoggedField(), &MakeMultiLine)});
    // Made directly and not by a field, so the test owns this reference until its last line. The
    // LoggedField calls above have already prepared the styled-text classes.
    RuntimeObject* source = CreateInstance(StyledTextClass());
    SetString(StyledTextSetter, source, "one two");
    StyledTextSetBold(source, 0, 3, true);
    RuntimeObject* styledField = &Get(form, "Styled")->header;
    StyledTextObjectSetter(styledField, 0, source);
    EXPECT_EQ(Take(editTextGetter(styledField, 0)), "one two");
    RuntimeObject* own = StyledTextObjectGetter(styledField, 0);
    // The field keeps an object of its own; were it the same one, the later change to the source
    // would show up in the field.
    EXPECT_NE(own, source);
    // "one" at 0 to 2 kept its bold style and "two" at 4 to 6 stayed plain, so the runs were
    // carried over and not just the text.
    EXPECT_TRUE(StyledTextGetBold(own, 0, 3));
    EXPECT_FALSE(StyledTextGetBold(own, 4, 3));
    RuntimeUnlockObject(own);
    // Later changes to the object given do not reach the field.
    SetString(StyledTextSetter, source, "changed");
    EXPECT_EQ(Take(editTextGetter(styledField, 0)), "one two");
    // Nothing clears the text and gives a new empty object.
    StyledTextObjectSetter(styledField, 0, nullptr);
    EXPECT_EQ(Take(editTextGetter(styledField, 0)), "");
    // A field that is not styled changes nothing.
    RuntimeObject* plain = &Get(form, "Plain")->header;
    // Without the styled flag the assignment is ignored: the getter answers null and even the
    // plain text of the source does not arrive.
    StyledTextObjectSetter(plain, 0, source);
    EXPECT_EQ(StyledTextObjectGetter(plain, 0), nullptr);
    EXPECT_EQ(Take(editTextGetter(plain, 0)), "");
    RuntimeUnlockObject(source);
}

TEST_F(EditFields, UndoAndRedoThroughTheEditMenuActions)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, LoggedField(), &MakeMultiLine)});
    RuntimeControl* c = Get(form, "Notes");
    Click(form, 50, 30);
    // Five keys, the space included, follow each other with no click or selection change between
    // them, so they form one undo step.
    for (const char* k : {"a", "b", "c"}) Key(form, k);
    Key(form, " ");
    Key(form, "d");
    Key(form, "z", appkit::kCommandKeyMask);
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "");  // one run of typing, one step
    Key(form, "z", appkit::kCommandKeyMask | appkit::kShiftKeyMask);
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "abc d");
}

// A source that gives and takes a string and lists its data receivers.
struct BoundSource {
    // Must stay the first member: the runtime passes a pointer to this header, and SourceOf casts
    // it to the whole struct.
    RuntimeObject header;
    // Owned by the instance, made in the initializer and deleted in the finalizer. It is a pointer
    // because the class is described by a size and an initializer function, with no C++
    // constructor to build a string in place.
    std::string* text;
    // Counts adds minus removes without noting who called, which is enough to show whether a field
    // is attached.
    int receivers;
    // What the source answers to DataAvailable; false makes a field that binds to it disabled.
    bool available;
};
BoundSource* SourceOf(RuntimeObject* o) { return reinterpret_cast<BoundSource*>(o); }
void SourceInit(RuntimeObject* o)
{
    SourceOf(o)->text = new std::string("from the source");
    SourceOf(o)->receivers = 0;
    SourceOf(o)->available = true;
}
void SourceFinal(RuntimeObject* o) { delete SourceOf(o)->text; }
stringStorage* SourceGetString(RuntimeObject* o) { return StringFromCString(SourceOf(o)->text->c_str()); }
// A null string from the runtime stands for empty text, so it is stored as "" and not passed on
// for conversion.
void SourceSetString(RuntimeObject* o, stringStorage* s) { *SourceOf(o)->text = s ? StringToCString(s) : ""; }
bool SourceAvailable(RuntimeObject* o) { return SourceOf(o)->available; }
void SourceAdd(RuntimeObject* o, RuntimeObject*) { ++SourceOf(o)->receivers; }
void SourceRemove(RuntimeObject* o, RuntimeObject*) { --SourceOf(o)->receivers; }

RuntimeClass* SourceClass()
{
    using binding_test::ClassOf;
    using binding_test::Code;
    // Built once and kept. The instance size has to cover the members after the header, and the
    // method names must match those of the listed interfaces, since that is how a field reaches
    // the functions.
    static RuntimeClass* cls = binding_test::MakeClass(
        {.name = "EditBindingSource",
         .instanceSize = sizeof(BoundSource),
         .initializer = &SourceInit,
         .finalizer = &SourceFinal,
         .methods = {{"getString", Code(&SourceGetString)},
                     {"setString", Code(&SourceSetString)},
                     {"DataAvailable", Code(&SourceAvailable)},
                     {"addDataNotificationReceiver", Code(&SourceAdd)},
                     {"removeDataNotificationReceiver", Code(&SourceRemove)}},
         .interfaces = {ClassOf(StringProviderClass()), ClassOf(StringInterfaceClass()),
                        ClassOf(DataAvailableProviderClass()), ClassOf(DataNotifierClass())}});
    return cls;
}

TEST_F(EditFields, ABoundSourceFillsTheFieldAndTakesItsTextOnFocusLoss)
{
    RuntimeView* form = Form({MultiLine("Bound", {10, 10, 60, 210}, LoggedField(), &MakeMultiLine),
                              MultiLine("Other", {70, 10, 110, 210}, LoggedField(), &MakeMultiLine)});
    RuntimeObject* field = &Get(form, "Bound")->header;
    RuntimeObject* first = RuntimeNewObject(SourceClass());
    RuntimeObject* second = RuntimeNewObject(SourceClass());
    // Binding does two things at once: it pulls the source's string into the field and registers
    // the field as a receiver.
    editBindValue(field, first);
    EXPECT_EQ(Take(editTextGetter(field, 0)), "from the source");
    EXPECT_EQ(SourceOf(first)->receivers, 1);
    // Bound again elsewhere: the first source is left, the second fills it.
    *SourceOf(second)->text = "second";
    // Set before binding, because the field asks for it when it binds.
    SourceOf(second)->available = false;
    editBindValue(field, second);
    EXPECT_EQ(SourceOf(first)->receivers, 0);
    EXPECT_EQ(SourceOf(second)->receivers, 1);
    EXPECT_EQ(Take(editTextGetter(field, 0)), "second");
    EXPECT_FALSE(controlEnabledGetter(field, 0));  // DataAvailable answered False
    // Typing, then the focus moving on, commits the text to the source.
    controlEnabledSetter(field, 0, true);
    OXNSTextView* tv = TextViewOf(Get(form, "Bound"));
    Native(form)->makeFirstResponder(tv);
    tv->InsertText(u"!");
    // The second field exists for this step: moving the focus to it makes the first one lose it
    // and write its text back.
    Native(form)->makeFirstResponder(TextViewOf(Get(form, "Other")));
    EXPECT_EQ(*SourceOf(second)->text, "second!");
    // LiveUpdate commits on every change.
    boolSetter(field, kEditFieldLiveUpdateParam, true);
    // The focus is still on the other field, so the commit seen below is caused by the change
    // itself. The caret has stayed at the end of the text.
    tv->InsertText(u"?");
    EXPECT_EQ(*SourceOf(second)->text, "second!?");
    // Unbinding takes the receiver off while the test still holds its references, so the counter
    // can be read before they are unlocked.
    editBindValue(field, nullptr);
    EXPECT_EQ(SourceOf(second)->receivers, 0);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
}

// The Edit menu's items as the router handles them, by name.
TEST_F(EditFields, MenuCommandsFollowTheSelectionReadOnlyAndPassword)
{
    RuntimeView* form = Form({MultiLine("Notes", {10, 10, 90, 210}, LoggedField(), [](RuntimeObject* o) {
        editMultiLineSetter(o, 0, true);
        SetString(editTextSetter, o, "some text");
    })});
    RuntimeControl* c = Get(form, "Notes");
    auto* field = reinterpret_cast<EditControlObject*>(c);
    EditControl* pane = PaneOf(c);
    CocoaMenu* menu = new CocoaMenu();
    RunMenuItem item{};
    item.mImp = menu;
    // Gives the one menu item a new name and asks the router to handle it. True means the command
    // was carried out, so a call may also change the selection, the scrap or the text.
    auto handled = [&](const char* name) {
        menu->SetName(string(name));
        return field->router->EditControlHandleRuntimeMenuCommand(pane, &item);
    };
    // An empty scrap to start with, so the flavor found after EditCopy must come from that
    // command.
    appkit::ClearCurrentScrap();
    EXPECT_FALSE(handled("EditCopy"));  // no selection
    EXPECT_TRUE(handled("EditSelectAll"));
    EXPECT_EQ(editSelLengthGetter(&c->header, 0), 9);
    EXPECT_TRUE(handled("EditCopy"));
    EXPECT_TRUE(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value());
    EXPECT_FALSE(handled("FileQuit"));
    // Read-only: no cut, clear or paste; copy still works.
    editReadOnlySetter(&c->header, 0, true);
    EXPECT_FALSE(handled("EditCut"));
    EXPECT_FALSE(handled("EditClear"));
    EXPECT_FALSE(handled("EditPaste"));
    EXPECT_TRUE(handled("EditCopy"));
    // Password: neither cut nor copy; clear stays.
    editReadOnlySetter(&c->header, 0, false);
    editPasswordSetter(&c->header, 0, true);
    EXPECT_FALSE(handled("EditCopy"));
    EXPECT_FALSE(handled("EditCut"));
    EXPECT_TRUE(handled("EditClear"));
    // Clear removed the selection, which SelectAll had set to all nine characters.
    EXPECT_EQ(Take(editTextGetter(&c->header, 0)), "");
    // The item outlives the menu until the end of the scope, so its pointer is emptied before the
    // menu is deleted.
    item.mImp = nullptr;
    delete menu;
}

} // namespace
} // namespace control_test
