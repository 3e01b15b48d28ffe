// Single-line EditFields (the Cocoa pane's text-field mode) as compiled code
// uses them, on the Cocoa back end over a headless window server: focus
// reported once, typing, Tab and Return through the window's field editor,
// the length limit on assignment and on typing, the kept selection of a
// field not being edited, password mode swapped with the focus and the
// selection kept and no focus events, AppendText, the mask while typing,
// the format shown across focus by click and by Tab, the alignment a
// single-line field answers, the hidden TextField and TextArea made as the
// listbox makes them, and a password that never reaches the log, an alert,
// the clipboard, the field editor or the picture.
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/editfield.h>
#include <ombrix/textfields.h>
#include <ombrix/windows.h>

#include <cairo.h>

#include <cstddef>

#include "app/EventFocus.h"
#include "cocoa/textedit/CocoaEditControl.h"
#include "cocoa/textfields/OXTextFieldController.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Window.h"
#include "platform/carbon/SysBeep.h"
#include "platform/objc/Log.h"
#include "tests/controls/PassiveControlSupport.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/textfields/TextFieldClasses.h"
#include "values/numbers/DigitSeparators.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// Typed into a password field by the last test, which then searches for it in all it recorded.
constexpr const char* kSecret = "Sw0rdf1sh";


// Puts one line in the shared log, such as "First:GotFocus". Many tests compare the whole log with
// a list, so the order and number of events count as well as their names.
void LogEvent(RuntimeObject* o, const char* what) { Log().push_back(NameOf(o) + ":" + what); }
void LogTextChange(RuntimeObject* o) { LogEvent(o, "TextChange"); }
void LogSelChange(RuntimeObject* o) { LogEvent(o, "SelChange"); }
void LogGotFocus(RuntimeObject* o) { LogEvent(o, "GotFocus"); }
void LogLostFocus(RuntimeObject* o) { LogEvent(o, "LostFocus"); }
// Returns false so that the key still goes on into the field: the tests see the typed text after
// the KeyDown line. A null key is logged as an empty one.
bool LogKeyDown(RuntimeObject* o, stringStorage* key)
{
    Log().push_back(NameOf(o) + ":KeyDown " + (key ? StringToCString(key) : ""));
    return false;
}
// Logs the text that failed, then the position, as in "First:ValidationError 12/x 4". A null text
// leaves that part empty.
void LogValidation(RuntimeObject* o, stringStorage* text, int32_t position)
{
    Log().push_back(NameOf(o) + ":ValidationError " + (text ? StringToCString(text) : "") + " " +
                    std::to_string(position));
}

// Built on the first call and shared by the tests after it, with TestClasses run before the
// subclass is made. Each handler's parameters must fit the event it is listed under, since the
// control calls it by that event.
RuntimeClass* LineField()
{
    static RuntimeClass* cls = [] {
        TestClasses();
        return Subclass("LineField", Base(EditFieldClass()),
                        {{"TextChange", RuntimeCode(&LogTextChange)},
                         {"SelChange", RuntimeCode(&LogSelChange)},
                         {"GotFocus", RuntimeCode(&LogGotFocus)},
                         {"LostFocus", RuntimeCode(&LogLostFocus)},
                         {"KeyDown", RuntimeCode(&LogKeyDown)},
                         {"ValidationError", RuntimeCode(&LogValidation)}});
    }();
    return cls;
}



// Reads through the property getter, so it gives what a program would see: for a field with a
// format, the formatted text while the focus is elsewhere and the raw text while it is being
// edited.
std::string TextOf(RuntimeControl* c) { return Take(editTextGetter(&c->header, 0)); }

// The string made here is this function's own reference, dropped once the call returns.
void Append(RuntimeControl* c, const char* text)
{
    stringStorage* s = StringFromCString(text);
    editAppendText(&c->header, s);
    RuntimeUnlockString(s);
}

// Drives the fields without an X server: events are built as records and handed straight to the
// window's sendEvent, so their effects can be checked on the next line. The handlers of LineField
// write to Log(), which Form empties before a test starts.
class TextFields : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ControlTest::SetUp();
        UsePassiveTestFonts();
        // The blink interval is static and outlives the fixture, so TearDown sets it to 0.5 again.
        appkit::TextView::SetCaretBlinkInterval(0);
        // The format test expects "1,234.50", with the comma and the point of en_US, whatever the
        // locale of the machine.
        ReloadDigitSeparators("en_US");
    }
    void TearDown() override
    {
        ReleaseMouse();
        appkit::TextView::SetCaretBlinkInterval(0.5);
        ReloadDigitSeparators(nullptr);
        ControlTest::TearDown();
    }
    // Clears the log last, so that events from building, configuring, showing and first drawing
    // the form, such as a TextChange from an initial text, don't show up in what a test compares.
    RuntimeView* Form(std::vector<Layout> layout)
    {
        RuntimeView* form = MakeForm(std::move(layout));
        WindowMove(&form->header, 100, 100, 320, 200);
        RuntimeShowWindow(&form->header);
        Native(form)->displayIfNeeded();
        Log().clear();
        return form;
    }
    // Two single-line fields, First above Second.
    RuntimeView* TwoFields(void (*first)(RuntimeObject*) = nullptr, void (*second)(RuntimeObject*) = nullptr)
    {
        // Bounds are top, left, bottom, right. Click(form, 50, 20) therefore lands in First (rows
        // 10 to 32) and Click(form, 50, 60) in Second (rows 50 to 72).
        return Form({{.name = "First", .bounds = {10, 10, 32, 210}, .cls = LineField(), .configure = first},
                     {.name = "Second", .bounds = {50, 10, 72, 210}, .cls = LineField(), .configure = second}});
    }
    // Null while the form has no pane or the pane no implementation. The event helpers below use
    // the result directly, so they need a form that Form has opened.
    appkit::Window* Native(RuntimeView* form)
    {
        Window* pane = reinterpret_cast<Window*>(form->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // Takes x and y from the top left of the content, as the layout does, and turns y over because
    // event locations count up from the bottom. In a content view 200 high, the point (50, 20)
    // becomes (50.5, 179.5), the middle of that pixel.
    void Mouse(RuntimeView* form, unsigned type, int x, int y)
    {
        appkit::Window* window = Native(form);
        const double h = window->contentView()->frame().size.height;
        appkit::EventRecord r{.type = appkit::EventType(type), .location = {x + 0.5, h - y - 0.5},
                              .windowNumber = window->windowNumber(), .window = window};
        // Two Clicks in quick succession stay two single clicks; a count of 2 would make a double
        // click, which selects a word in a Cocoa text view.
        r.clickCount = 1;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Click(RuntimeView* form, int x, int y)
    {
        Mouse(form, appkit::kLeftMouseDown, x, y);
        Mouse(form, appkit::kLeftMouseUp, x, y);
    }
    void Key(RuntimeView* form, const char* characters, unsigned long flags = 0, unsigned short code = 0)
    {
        appkit::Window* window = Native(form);
        appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = flags, .windowNumber = window->windowNumber(),
                              .window = window, .characters = characters, .charactersIgnoringModifiers = characters,
                              .keyCode = code};
        window->sendEvent(appkit::Event::Make(r).get());
    }
    // Sends one key per byte, so the text must be ASCII: a longer UTF-8 character would be split
    // into invalid pieces. Such characters go through Key whole.
    void Type(RuntimeView* form, const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            Key(form, one);
        }
    }
    // An unchecked cast, right only for a control whose pane is the Cocoa edit control, which
    // BackendOf sees to here.
    static CocoaEditControl* PaneOf(RuntimeControl* c) { return static_cast<CocoaEditControl*>(c->mImp); }
    // Null when the pane is run by another kind of controller, which is how a single-line field is
    // told from a multi-line one.
    static OXTextFieldController* ControllerOf(RuntimeControl* c)
    {
        return dynamic_cast<OXTextFieldController*>(PaneOf(c)->controller());
    }
};

TEST_F(TextFields, ASingleLineFieldIsATextFieldEditedInTheFieldEditor)
{
    RuntimeView* form = TwoFields();
    RuntimeControl* first = Get(form, "First");
    OXTextFieldController* controller = ControllerOf(first);
    ASSERT_NE(controller, nullptr);
    Click(form, 50, 20);
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:GotFocus"})) << "one focus gain, reported once";
    EXPECT_EQ(GetFocusPane(false), PaneOf(first));
    ASSERT_TRUE(controller->isFirstResponder());
    Log().clear();
    Key(form, "h");
    // KeyDown comes before the text changes, and for a plain insertion SelChange comes before
    // TextChange.
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:KeyDown h", "First:SelChange", "First:TextChange"}));
    Type(form, "i");
    EXPECT_EQ(TextOf(first), "hi");
    // Return types nothing on one line; Tab moves to the next field.
    Key(form, "\r", 0, 36);
    EXPECT_EQ(TextOf(first), "hi");
    Log().clear();
    Key(form, "\t", 0, 48);
    // The Tab is offered to First's KeyDown before the focus moves, and the old field loses the
    // focus before the new one gains it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:KeyDown \t", "First:LostFocus", "Second:GotFocus"}));
    EXPECT_TRUE(ControllerOf(Get(form, "Second"))->isFirstResponder());
    EXPECT_EQ(TextOf(first), "hi");
}

TEST_F(TextFields, TheLimitHoldsForAssignmentAndTyping)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) {
        // The text goes in before the limit; its three characters fit within the four allowed.
        SetString(editTextSetter, o, "abc");
        editLimitTextSetter(o, 0, 4);
    });
    RuntimeControl* first = Get(form, "First");
    // The counter runs on across tests, so only the difference from this starting value means
    // anything.
    const uint32_t beeps = platform::carbon::BeepCount();
    // The assignment is refused as a whole, with one beep, and not cut down to "abcd".
    SetString(editTextSetter, &first->header, "abcdef");  // longer than the limit and the text
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
    EXPECT_EQ(TextOf(first), "abc");
    EXPECT_TRUE(Log().empty()) << "a refused change reports nothing";
    // Four characters are exactly the limit and still pass.
    SetString(editTextSetter, &first->header, "wxyz");
    EXPECT_EQ(TextOf(first), "wxyz");
    Click(form, 50, 20);
    // Nothing may stay selected here: "q" would then replace the selection and fit the limit. At a
    // bare caret it would be the fifth character and is refused with a second beep.
    Key(form, "\uF703");  // right: the caret at the end
    Type(form, "q");
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 2);
    EXPECT_EQ(TextOf(first), "wxyz");
}

TEST_F(TextFields, AFieldNotBeingEditedKeepsItsSelection)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { SetString(editTextSetter, o, "hello"); });
    RuntimeControl* first = Get(form, "First");
    editSelStartSetter(&first->header, 0, 99);
    EXPECT_EQ(editSelStartGetter(&first->header, 0), 5) << "beyond the end: the end";
    // Start 1 and length 3 select "ell" in "hello".
    editSelStartSetter(&first->header, 0, 1);
    editSelLengthSetter(&first->header, 0, 3);
    EXPECT_EQ(editSelStartGetter(&first->header, 0), 1);
    EXPECT_EQ(editSelLengthGetter(&first->header, 0), 3);
    Log().clear();
    // "EY" replaces "ell", giving "hEYo". No SelChange is logged, because the kept start and
    // length are left as they were and now cover "EYo".
    SetString(editSelTextSetter, &first->header, "EY");
    EXPECT_EQ(TextOf(first), "hEYo");
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:TextChange"}));
    EXPECT_EQ(editSelStartGetter(&first->header, 0), 1) << "the kept selection stays where it was";
    EXPECT_EQ(editSelLengthGetter(&first->header, 0), 3);
    // Appending gives the old text and the new one, in one change.
    Log().clear();
    Append(first, "!");
    EXPECT_EQ(TextOf(first), "hEYo!");
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:TextChange"}));
}

TEST_F(TextFields, SettingTheTextOfAFocusedFieldSelectsThenReplaces)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { SetString(editTextSetter, o, "old"); });
    RuntimeControl* first = Get(form, "First");
    Click(form, 50, 20);
    // Puts the selection somewhere other than the whole text, so that selecting all of it is a
    // real change to report.
    editSelStartSetter(&first->header, 0, 1);
    Log().clear();
    SetString(editTextSetter, &first->header, "new text");
    // An ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "First:SelChange") << "the whole text selected first";
    EXPECT_EQ(Log().back(), "First:TextChange");
    // Selecting and replacing are two steps inside, but the program must see a single TextChange.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "First:TextChange"), 1);
    EXPECT_EQ(TextOf(first), "new text");
}

TEST_F(TextFields, PasswordSwapsKeepFocusAndSelectionWithoutFocusEvents)
{
    RuntimeView* form = TwoFields();
    RuntimeControl* first = Get(form, "First");
    Click(form, 50, 20);
    Type(form, "abcd");
    // Selects "bc" in "abcd", a selection that can be told from both a caret and the whole text
    // after the swap.
    editSelStartSetter(&first->header, 0, 1);
    editSelLengthSetter(&first->header, 0, 2);
    Log().clear();
    // Changing the mode puts another field in charge of the text while First has the focus. The
    // new one must take over the first-responder role and the selection without the program
    // hearing of a focus change.
    editPasswordSetter(&first->header, 0, true);
    EXPECT_TRUE(ControllerOf(first)->passwordField());
    EXPECT_TRUE(ControllerOf(first)->isFirstResponder());
    EXPECT_EQ(editSelStartGetter(&first->header, 0), 1);
    EXPECT_EQ(editSelLengthGetter(&first->header, 0), 2);
    // Only focus events are ruled out; other lines, such as a SelChange, may appear during the
    // swap.
    for (const std::string& line : Log()) EXPECT_EQ(line.find("Focus"), std::string::npos) << line;
    // Typed into the secret, reported as the plain field reports.
    Log().clear();
    Key(form, "Z");
    // "Z" replaces the two selected characters, giving "aZd". Here TextChange comes before
    // SelChange, the reverse of the order that the first test sees for "h" typed into an empty
    // plain field.
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:KeyDown Z", "First:TextChange", "First:SelChange"}));
    EXPECT_EQ(TextOf(first), "aZd");
    // AppendText in password mode appends to the secret.
    Append(first, "!");
    EXPECT_EQ(TextOf(first), "aZd!");
    editPasswordSetter(&first->header, 0, false);
    EXPECT_TRUE(ControllerOf(first)->isFirstResponder());
    EXPECT_EQ(TextOf(first), "aZd!");
    // Focus moves away and back on the secure field as on the plain one.
    editPasswordSetter(&first->header, 0, true);
    Log().clear();
    Click(form, 50, 60);
    Click(form, 50, 20);
    // Keeps only the focus lines, since the clicks may log selection changes too.
    std::erase_if(Log(), [](const std::string& line) { return line.find("Focus") == std::string::npos; });
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:LostFocus", "Second:GotFocus", "Second:LostFocus",
                                                "First:GotFocus"}));
}

// In "##/##" the slash is supplied by the mask: typing "12" gives "12/", and the next digit goes
// after it.
TEST_F(TextFields, AMaskChecksWhatIsTyped)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { SetString(EditMaskSetter, o, "##/##"); });
    RuntimeControl* first = Get(form, "First");
    Click(form, 50, 20);
    Type(form, "12");
    EXPECT_EQ(TextOf(first), "12/");
    Log().clear();
    Key(form, "x");
    EXPECT_EQ(TextOf(first), "12/");
    // The error carries the text as it would have become, "12/x", and the position of the bad
    // character counted from 1, hence 4. The text stays "12/", so neither SelChange nor TextChange
    // follows.
    EXPECT_EQ(Log(), (std::vector<std::string>{"First:KeyDown x", "First:ValidationError 12/x 4"}));
    Type(form, "3");
    EXPECT_EQ(TextOf(first), "12/3");
}

// Sets the format through the general string setter, which finds the property by its offset in
// EditControlObject. With "#,##0.00" the text "1234.5" is shown as "1,234.50".
void FormatAmount(RuntimeObject* o)
{
    SetString(editTextSetter, o, "1234.5");
    stringStorage* format = StringFromCString("#,##0.00");
    stringSetter(o, static_cast<intptr_t>(offsetof(EditControlObject, format)), format);
    RuntimeUnlockString(format);
}

TEST_F(TextFields, AFormatShowsWhileTheFieldLacksTheFocus)
{
    RuntimeView* form = TwoFields(&FormatAmount);
    RuntimeControl* first = Get(form, "First");
    auto* f = reinterpret_cast<EditControlObject*>(first);
    // The getter answers the formatted text here, as First has never had the focus.
    EXPECT_EQ(TextOf(first), "1,234.50") << "shown formatted from the start";
    EXPECT_STREQ(StringToCString(f->formattedText), "1,234.50");
    // By click: the raw text comes back.
    Click(form, 50, 20);
    EXPECT_EQ(TextOf(first), "1234.5");
    // Moves the caret behind the last character, so that "9" makes "1234.59" and not a number
    // changed in the middle.
    Key(form, "\uF72B");  // end
    Type(form, "9");
    // By Tab: away and back (the second field's key view loop leads back).
    ControllerOf(Get(form, "Second"))->oxSecureField()->textField()->setNextKeyView(
        ControllerOf(first)->oxSecureField()->textField());
    Key(form, "\t", 0, 48);
    EXPECT_EQ(TextOf(first), "1,234.59");
    // Second's next key view was set to First above, so this Tab leads back. The getter must then
    // give "1234.59" without the comma: the formatted text must never replace the raw one.
    Key(form, "\t", 0, 48);
    EXPECT_EQ(TextOf(first), "1234.59") << "the raw text, typed into";
    EXPECT_TRUE(std::find(Log().begin(), Log().end(), "First:GotFocus") != Log().end());
}

TEST_F(TextFields, ASingleLineFieldAnswersItsAlignment)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { EditAlignmentSetter(o, 0, 3); });
    RuntimeControl* first = Get(form, "First");
    // Made before the getters run, so that an alert raised by asking a single-line field for its
    // selection's alignment is caught by the last check.
    AlertRecorder alerts;
    EXPECT_EQ(EditSelAlignmentGetter(&first->header, 0), 3);
    EditAlignmentSetter(&first->header, 0, 2);
    EXPECT_EQ(EditSelAlignmentGetter(&first->header, 0), 2);
    EXPECT_TRUE(alerts.messages.empty());
}

TEST_F(TextFields, TextFieldAndTextAreaAreMadeAsTheListboxMakesThem)
{
    // The classes of styled text are set up first, because the TextArea pass below ends up with a
    // StyledText object.
    for (ObjectDefinition* (*definition)() : {StyleRunClass, RangeClass, ParagraphClass, StyledTextClass})
        Base(definition());
    RuntimeView* form = TwoFields();
    Window* window = reinterpret_cast<Window*>(form->mImp);
    for (bool area : {false, true}) {
        SCOPED_TRACE(area ? "TextArea" : "TextField");
        // These controls are not in the form's layout, so the window, bounds and flags are filled
        // in by hand, and all of it before the pane is created from them.
        RuntimeObject* o = RuntimeNewObject(Base(area ? TextAreaClass() : TextFieldClass()));
        auto* f = reinterpret_cast<EditControlObject*>(o);
        f->control.mWindowPane = window;
        f->control.mBounds = {100, 10, 122, 210};
        f->control.mEnabled = f->control.mVisible = 1;
        f->border = 1;
        f->multiLine = f->styled = 1;  // a TextField's pane is single-line and plain all the same
        f->text = StringFromCString("cell");
        f->hideSelection = 1;
        if (area) {
            TextAreaCreatePane(o);
        } else {
            // The lambda gives the cue text setter the shape that SetString takes.
            SetString([](RuntimeObject* x, intptr_t p, stringStorage* s) { TextFieldCueTextSetter(x, p, s); }, o,
                      "Name");
            TextFieldCreatePane(o);
        }
        auto* pane = static_cast<CocoaEditControl*>(f->control.mImp);
        ASSERT_NE(pane, nullptr);
        // A text-field controller means a single-line pane. TextField must get one although
        // multiLine is set above, and TextArea must not.
        EXPECT_EQ(dynamic_cast<OXTextFieldController*>(pane->controller()) != nullptr, !area);
        EXPECT_EQ(f->styledText != nullptr, area) << "only a styled TextArea gets a StyledText";
        EXPECT_EQ(Take(editTextGetter(o, 0)), "cell");
        if (!area) {
            EXPECT_EQ(Take(TextFieldCueTextGetter(o)), "Name");
        }
        EXPECT_FALSE(TextAreaOpenFile(o, nullptr)) << "no folder item";
        // The pane is closed by hand and the pointer cleared before the object is released, so
        // that the object doesn't go on pointing to a closed pane.
        pane->Close();
        f->control.mImp = nullptr;
        RuntimeUnlockObject(o);
    }
}

// The pixels of a view as the window's backing store has them.
std::vector<uint32_t> Pixels(appkit::Window* window, appkit::View* view)
{
    // Maps the backing store for direct reading, whatever kind of cairo surface it is.
    cairo_surface_t* store = cairo_surface_map_to_image(window->BackingSurface(), nullptr);
    // Base space counts up from the bottom and image rows count down from the top, so the row is
    // the content height less the y: in a content view 200 high, a y of 190 is row 10.
    const appkit::Point origin = view->convertPointToView({0, 0}, nullptr);  // base space, y up
    const int left = int(origin.x), top = int(window->contentView()->frame().size.height - origin.y);
    const int w = int(view->frame().size.width), h = int(view->frame().size.height);
    std::vector<uint32_t> out;
    const int stride = cairo_image_surface_get_stride(store);
    const unsigned char* data = cairo_image_surface_get_data(store);
    // Rows and columns are cut off at the surface's far edges only, so the view must start inside
    // the window. The rows may be padded, hence the stride, with 4 bytes to a pixel.
    for (int y = top; y < top + h && y < cairo_image_surface_get_height(store); ++y)
        for (int x = left; x < left + w && x < cairo_image_surface_get_width(store); ++x)
            out.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4));
    // The data pointer is no longer valid once the image is unmapped, which is why the pixels were
    // copied out first.
    cairo_surface_unmap_image(window->BackingSurface(), store);
    return out;
}

TEST_F(TextFields, CharPosAtXYAsksTheFieldsOwnLayout)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { SetString(editTextSetter, o, "hello"); },
                                  [](RuntimeObject* o) { SetString(editTextSetter, o, "another text"); });
    RuntimeControl* first = Get(form, "First");
    Click(form, 50, 60);  // the field editor works for Second
    // editCharPosAtXY takes screen coordinates, so the content's place on the server is added to
    // First's left edge at 10 and to row 20 inside it.
    const appkit::Rect content = Native(form)->ContentOnServer();
    const int top = int(content.origin.y) + 20;
    const int left = int(content.origin.x) + 10;
    EXPECT_EQ(editCharPosAtXY(&first->header, left + 1, top), 0);
    // 190 is still within First's width of 200 but right of "hello", whose end is 5. The layout of
    // "another text" could answer up to 12.
    EXPECT_EQ(editCharPosAtXY(&first->header, left + 190, top), 5) << "past the end of its own text, not Second's";
    // Without a window there is nothing to ask.
    OXSecureField* wrapper = ControllerOf(first)->oxSecureField();
    // Holds a reference across the removal, since the superview's own may have been the last one.
    objc::Ref<OXSecureField> keep = objc::Ref<OXSecureField>::Retain(wrapper);
    appkit::View* parent = wrapper->superview();
    wrapper->removeFromSuperview();
    // The largest 32-bit integer is the answer when the field is in no window; it can't be
    // mistaken for a position in the text.
    EXPECT_EQ(editCharPosAtXY(&first->header, left + 1, top), 0x7FFFFFFF);
    parent->addSubview(wrapper);
}

// The log sink below captures nothing, so its lines need a place it can reach by name. The list
// lasts for the whole run and is cleared at the start of the test.
std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// Records the log, the alerts and the clipboard while a password is typed, copied, cut and tabbed
// away from, then searches each record for it. After that it looks into the shared field editor
// and compares the drawn pixels.
TEST_F(TextFields, APasswordNeverLeavesTheField)
{
    RuntimeView* form = TwoFields([](RuntimeObject* o) { editPasswordSetter(o, 0, true); });
    RuntimeControl* first = Get(form, "First");
    LogLines().clear();
    // The previous sink, alert driver and scrap peer are each kept and put back, since they are
    // shared by the whole process.
    objc::LogSink previousSink = objc::SetLogSink([](std::string_view line) { LogLines().emplace_back(line); });
    std::vector<std::string> alertTexts;
    // Answers each alert with 0 at once and keeps its title, message and explanation for the
    // search below.
    appkit::AlertDriver previousDriver = appkit::SetAlertDriver([&](const appkit::AlertRequest& r) {
        alertTexts.push_back(r.title + "\n" + r.message + "\n" + r.explanation);
        return 0;
    });
    AlertRecorder alerts;
    // The application's own clipboard, whatever another test left as its peer.
    std::unique_ptr<appkit::ScrapPeer> previousPeer = appkit::SetScrapPeer(nullptr);
    appkit::ClearCurrentScrap();
    // A marker that must survive the copy and the cut: "kept" as four UTF-16 units, high byte
    // first. The length of 8 has to be given, as the literal starts with a zero byte and would
    // otherwise make an empty string.
    appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, std::string("\0k\0e\0p\0t", 8));

    Click(form, 50, 20);
    Type(form, kSecret);
    EXPECT_EQ(TextOf(first), kSecret) << "the program reads it";
    // Selects everything first, so that the copy and the cut that follow have something they could
    // take.
    Key(form, "a", appkit::kCommandKeyMask);
    for (const char* k : {"c", "x", "z"}) Key(form, k, appkit::kCommandKeyMask);
    editCopyToClipboard(&first->header);
    // Tab takes the focus to Second, so no caret or selection of First is in the picture compared
    // below, and the shared field editor is in use next to a password field.
    Key(form, "\t", 0, 48);
    appkit::Window* window = Native(form);
    window->display();

    // Put back before the first ASSERT below, because a failing ASSERT leaves the test at once.
    objc::SetLogSink(previousSink);
    appkit::SetAlertDriver(previousDriver);
    // Read before the peer is put back, so that it is still the application's own clipboard that
    // answers.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).value_or(""), std::string("\0k\0e\0p\0t", 8));
    appkit::SetScrapPeer(std::move(previousPeer));
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    for (const std::string& text : alertTexts) EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
    for (const std::string& text : alerts.messages) EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
    // The shared field editor, its text and its undo stack, never held it.
    auto* editor = dynamic_cast<appkit::TextView*>(
        window->fieldEditor_forObject(false, ControllerOf(first)->oxSecureField()->textField()));
    ASSERT_NE(editor, nullptr);
    // Searches for the first three characters only, so that a part of the password is found too.
    EXPECT_EQ(editor->TextUTF8().find("Sw0"), std::string::npos);
    // The picture shows bullets: the same pixels as a plain field showing as many.
    OXSecureField* wrapper = ControllerOf(first)->oxSecureField();
    // Taken before the secure field is hidden, from the picture drawn after the Tab.
    const std::vector<uint32_t> secure = Pixels(window, wrapper);
    wrapper->secureField()->setHidden(true);
    // The plain field gets the text field's frame, and below it the same bullets as the secure
    // editor, so that only a difference in drawing could change the pixels.
    objc::Ref<appkit::TextField> bullets = appkit::TextField::Make(wrapper->textField()->frame());
    bullets->setBordered(false);
    bullets->setBezeled(true);
    bullets->SetStringValue(wrapper->secureField()->secureEditor()->Bullets());
    wrapper->addSubview(bullets.get());
    // Draws the replacement into the backing store, which Pixels reads; without it the old picture
    // would be compared with itself.
    window->display();
    const std::vector<uint32_t> plain = Pixels(window, wrapper);
    // Two empty vectors would compare equal, so an empty picture must fail here.
    ASSERT_FALSE(secure.empty());
    EXPECT_EQ(secure, plain);
    bullets->removeFromSuperview();
    wrapper->secureField()->setHidden(false);
}

} // namespace
} // namespace control_test
