// The Keyboard module: modifier keys of the last event and of now, keys
// down now from the events the platform delivered, and key names.
#include <gtest/gtest.h>

#include <ombrix/system.h>

#include <string>

#include "SysTestSupport.h"
#include "app/services/EventModifiers.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/InputState.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace {

namespace appkit = platform::appkit;
using systest::ClassScope;
using systest::Owned;
using systest::ReadProperty;

appkit::EventRecord KeyRecord(appkit::EventType type, unsigned short code, unsigned long flags = 0)
{
    appkit::EventRecord record;
    record.type = type;
    record.keyCode = code;
    record.modifierFlags = flags;
    return record;
}

// Feeds the event straight into the input state, without the application's queue.
// InjectedEventsSetTheKeysDownNow takes the way through the application instead.
void Record(appkit::EventType type, unsigned short code, unsigned long flags = 0)
{
    appkit::RecordInputEvent(*appkit::Event::Make(KeyRecord(type, code, flags)));
}

class Keyboard : public testing::Test {
protected:
    // Both the key map and gLastModifiers are global, so they are cleared before and after each
    // test. The async properties read the first, the plain ones the second.
    void SetUp() override
    {
        appkit::ResetInputState();
        gLastModifiers = 0;
    }
    void TearDown() override
    {
        appkit::ResetInputState();
        gLastModifiers = 0;
    }

    // Declared before keyboard: members are built in this order, so the class is there when the
    // object is made, and destroyed in reverse, so the object goes first.
    ClassScope classes{KeyboardClass()};
    Owned keyboard{getKeyboardObject()};
};

TEST_F(Keyboard, GlobalFunctionGivesANewHiddenObjectEachTime)
{
    ASSERT_NE(keyboard.get(), nullptr);
    Owned second(getKeyboardObject());
    EXPECT_NE(second.get(), keyboard.get());
    EXPECT_STREQ(StringToCString(RuntimeClassOf(keyboard)->name), "_Keyboard");
}

TEST_F(Keyboard, ModifierPropertiesReadTheLastEventsModifiers)
{
    struct Case {
        uint16_t modifiers;
        bool shift, command, control, option;
    };
    // Caps lock alone turns on none of the properties. 0x1F00 sets bits 8 to 12 together and turns
    // on all four kinds.
    const Case cases[] = {
        {0, false, false, false, false},
        {kShiftModifier, true, false, false, false},
        {kCommandModifier, false, true, false, false},
        {kControlModifier | kOptionModifier, false, false, true, true},
        {kCapsLockModifier, false, false, false, false},
        {0x1F00, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        gLastModifiers = c.modifiers;
        EXPECT_EQ(ReadProperty<bool>(keyboard, "ShiftKey"), c.shift);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "CommandKey"), c.command);
        // OSKey and MenuShortcutKey are further names for the command key here, AltKey for option
        // and AlternateMenuShortcutKey for shift.
        EXPECT_EQ(ReadProperty<bool>(keyboard, "OSKey"), c.command);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "ControlKey"), c.control);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "OptionKey"), c.option);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "AltKey"), c.option);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "MenuShortcutKey"), c.command);
        EXPECT_EQ(ReadProperty<bool>(keyboard, "AlternateMenuShortcutKey"), c.shift);
        // The async forms read the keys, none of which is down.
        EXPECT_FALSE(ReadProperty<bool>(keyboard, "AsyncShiftKey"));
        EXPECT_FALSE(ReadProperty<bool>(keyboard, "AsyncCommandKey"));
    }
}

TEST_F(Keyboard, PlatformModifierFlagsBecomeCarbonModifiers)
{
    // The bit for the left shift key adds nothing of its own: only the kind of key reaches
    // gLastModifiers.
    NoteModifierFlagsChanged(appkit::kShiftKeyMask | appkit::kCommandKeyMask | appkit::kDeviceLeftShiftKeyMask);
    EXPECT_EQ(gLastModifiers, kShiftModifier | kCommandModifier);
    // Each call replaces the earlier modifiers, so shift and command from above must be gone.
    NoteModifierFlagsChanged(appkit::kAlternateKeyMask | appkit::kControlKeyMask | appkit::kAlphaShiftKeyMask);
    EXPECT_EQ(gLastModifiers, kOptionModifier | kControlModifier | kCapsLockModifier);
    NoteModifierFlagsChanged(0);
    EXPECT_EQ(gLastModifiers, 0);
}

TEST_F(Keyboard, AsyncModifiersFollowTheKeysEitherSide)
{
    // Only the right option key: the option and alt forms are both held.
    Record(appkit::kFlagsChanged, 61, appkit::kAlternateKeyMask | appkit::kDeviceRightAlternateKeyMask);
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncOptionKey"));
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncAltKey"));
    EXPECT_FALSE(ReadProperty<bool>(keyboard, "AsyncShiftKey"));
    // The same key code with no flags is the release of that key. A flags-changed event does not
    // say up or down; the flags tell.
    Record(appkit::kFlagsChanged, 61, 0);
    EXPECT_FALSE(ReadProperty<bool>(keyboard, "AsyncOptionKey"));

    // Both shift keys, then the left one let go: the right one still holds.
    Record(appkit::kFlagsChanged, 56, appkit::kShiftKeyMask | appkit::kDeviceLeftShiftKeyMask);
    Record(appkit::kFlagsChanged, 60,
           appkit::kShiftKeyMask | appkit::kDeviceLeftShiftKeyMask | appkit::kDeviceRightShiftKeyMask);
    // The event names key 56 while the shift flag stays set, because key 60 is still down. Only
    // the missing left device bit shows that 56 was let go.
    Record(appkit::kFlagsChanged, 56, appkit::kShiftKeyMask | appkit::kDeviceRightShiftKeyMask);
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncShiftKey"));
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncAlternateMenuShortcutKey"));
    EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 56));
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 60));

    // Flags without device bits: the key is down while its kind is.
    Record(appkit::kFlagsChanged, 59, appkit::kControlKeyMask);
    // Without device bits key 59 stays down only while its flag does, so the command event has to
    // repeat the control flag.
    Record(appkit::kFlagsChanged, 55, appkit::kCommandKeyMask | appkit::kControlKeyMask);
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncControlKey"));
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncCommandKey"));
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncMenuShortcutKey"));
    EXPECT_TRUE(ReadProperty<bool>(keyboard, "AsyncOSKey"));
    // A parameter that is no modifier answers false.
    EXPECT_FALSE(asyncModifierKeyGetter(keyboard, 0x400));
}

TEST_F(Keyboard, InjectedEventsSetTheKeysDownNow)
{
    platform::objc::AutoreleaseScope pool;
    appkit::Application* app = appkit::Application::sharedApplication();
    app->InjectEvent(appkit::Event::Make(KeyRecord(appkit::kKeyDown, 0)).get());
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 0));
    // The high-half form: 1 * 65536 stands for key 0.
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 65536));
    app->InjectEvent(appkit::Event::Make(KeyRecord(appkit::kKeyDown, 55, appkit::kCommandKeyMask)).get());
    // A high half above zero is the key code plus one, so 56 gives 55. The added one keeps key 0
    // apart from a plain code, whose high half is zero.
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 56 * 65536)) << "stands for key 55";
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 55));
    app->InjectEvent(appkit::Event::Make(KeyRecord(appkit::kKeyUp, 0)).get());
    EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 0));
    // Posted events count from the moment they are posted.
    app->postEvent_atStart(appkit::Event::Make(KeyRecord(appkit::kKeyDown, 127)).get(), false);
    // No event loop has run here, so the posting itself sets the key.
    EXPECT_TRUE(keyboardAsyncKeyDown(keyboard, 127));
    // Codes run from 0 to 127. 128 is past the map, and 0x7FFFFFFF has the high half 32767, which
    // stands for key 32766; both answer false and do not raise.
    EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 128));
    EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, 0x7FFFFFFF));
    // Ends the shared application together with the event that was posted and not fetched.
    appkit::Application::DestroySharedApplication();
}

TEST_F(Keyboard, NegativeKeyCodeRaisesOutOfBounds)
{
    EXPECT_EQ(systest::RaisedBy([&] { keyboardAsyncKeyDown(keyboard, -1); }).className, "OutOfBoundsException");
    EXPECT_EQ(systest::RaisedBy([&] { keyboardAsyncKeyDown(keyboard, 0); }).className, "");
}

TEST_F(Keyboard, KeyNamesFromTheTableThenTheLayout)
{
    struct Case {
        int32_t code;
        const char* name;
        bool fromTable;
    };
    // Codes from the table have fixed names, and 52 and 76 share one. The others come from the
    // layout as the character typed: code 0 gives "a", and with the bit 0x200 added it gives "A".
    const Case cases[] = {
        {36, "Return", true}, {52, "Enter", true},  {76, "Enter", true}, {53, "Esc", true},  {122, "F1", true},
        {60, "Shift(R)", true}, {82, "KP0", true},  {126, "Up", true},   {0, "a", false},    {12, "q", false},
        {18, "1", false},     {41, ";", false},     {50, "`", false},    {0x200, "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        string name = string::Adopt(keyboardKeyName(keyboard, c.code));
        EXPECT_EQ(std::string(name.CString()), c.name);
        // The encoding shows which way a name took: table names are ASCII, layout names carry the
        // system encoding.
        EXPECT_EQ(name.Encoding(), c.fromTable ? uint32_t(kEncodingASCII) : GetSystemEncoding());
    }
}

} // namespace
