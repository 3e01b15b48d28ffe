// The shortcut normaliser and the command-key texts.
#include <gtest/gtest.h>

#include "platform/appkit/Menu.h"
#include "windows/menus/MenuShortcut.h"

namespace {

namespace appkit = platform::appkit;

TEST(MenuShortcut, NormalisesModifierWordsAndKeyNames)
{
    // Cmd and MenuModifier become Ctrl, while AlternateMenuModifier becomes Shift and still brings
    // Ctrl with it. A single character without modifiers gains Ctrl, but F5 does not. In
    // "Ctrl+Alt+-" the final minus is the key, not a separator.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Cmd-Shift-PgDn", "Ctrl+Shift+Page Down"},
        {"A", "Ctrl+A"},
        {"MenuModifier+AlternateMenuModifier+Delete", "Ctrl+Shift+Del"},
        {"Ctrl+Alt+-", "Ctrl+Alt+-"},
        {"AlternateMenuModifier+X", "Ctrl+Shift+X"},
        {"Option-Escape", "Alt+Esc"},
        {"Command-Left Arrow", "Ctrl+Left Arrow"},
        {"shft+pageup", "Shift+Page Up"},
        {"Ctrl-Bsp", "Ctrl+Bksp"},
        {"F5", "F5"},              // two characters: the whole text is the key
        {"-+", "-+"},              // the first and last characters are never separators
        {"Shift-Insert", "Shift+Ins"},
        {"é", "Ctrl+é"},           // one character of two bytes
        {"Cmd-é", "Ctrl+é"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseMenuShortcut(c.in), c.out) << c.in;
}

TEST(MenuShortcut, EmptyTextLeavesTheOutputAsItWas)
{
    // The starting text shows the difference between an output left untouched and one that was
    // cleared.
    string out("kept");
    Win32InterpretMenuShortcut(string(""), out);
    EXPECT_STREQ(out.CString(), "kept");
    Win32InterpretMenuShortcut(string("Cmd-Shift-PgDn"), out);
    EXPECT_STREQ(out.CString(), "Ctrl+Shift+Page Down");
}

TEST(MenuShortcut, CommandKeyIsTheLastCharacterInLowerCaseWithTheWordsMask)
{
    // Unlike the normaliser, the parser adds no modifier of its own: "Q" gives mask 0, where the
    // normaliser turns "A" into "Ctrl+A".
    const struct {
        const char* in;
        const char* key;
        unsigned long mask;
    } cases[] = {
        {"Cmd-Shift-S", "s", appkit::kMenuCommandKey | appkit::kMenuShiftKey},
        {"Alt+X", "x", appkit::kMenuOptionKey},
        {"Q", "q", 0},
        {"Control-Option-K", "k", appkit::kMenuControlKey | appkit::kMenuOptionKey},
        {"MenuModifier+É", "é", appkit::kMenuCommandKey},  // the last character, not its last byte
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const MenuCommandKey key = ParseMenuCommandKey(c.in);
        EXPECT_EQ(key.key, c.key) << c.in;
        EXPECT_EQ(key.modifierMask, c.mask) << c.in;
    }
}

TEST(MenuShortcut, BrokenUtf8StaysBoundedAndGivesOneByteKeys)
{
    // 0xC3 opens a two-byte UTF-8 sequence, and here the text ends right after it. The key must be
    // that one byte, with no read past the end to find its partner.
    const std::string broken = std::string("Cmd-") + char(0xC3);
    const MenuCommandKey key = ParseMenuCommandKey(broken);
    EXPECT_EQ(key.key, std::string(1, char(0xC3)));
    EXPECT_EQ(NormaliseMenuShortcut(broken), "Ctrl+" + std::string(1, char(0xC3)));
}

} // namespace
