// The secure field of the stand-in: typing, moving and deleting over the
// secret, the bullets it shows (a render equals one of a plain field showing
// as many bullets), copy, cut and undo refused with the clipboard left as it
// was, the change notification with the editor in its user info, and the
// secret's storage overwritten before it is freed (searched for in every
// freed block through the replaced operator delete).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreedBlocks.h"
#include "platform/ControlGolden.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/SecretText.h"
#include "platform/appkit/SecureTextField.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/String.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using secrets_test::FreedBlockWatch;

constexpr const char* kSecret = "Sw0rdf1sh!";
// The back-tab character is sent with no modifier flags, unlike the Shift and Tab pair, so it must
// be recognized by the character alone.
constexpr unsigned long kBackTab = 0;

// Collects the editor named in each change notification. The pointers are not retained and serve
// only for comparing identity.
class Observer final : public objc::Object {
    OX_OBJC_CLASS(Observer, objc::Object)
public:
    void changed(objc::Object* note)
    {
        auto* n = static_cast<objc::Notification*>(note);
        objc::Ref<objc::String> key = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSFieldEditor"));
        // A note without user info still adds a null entry, so the list has one entry for each
        // notification and a missing editor fails the comparison.
        editors.push_back(n->userInfo() ? n->userInfo()->objectForKey(key.get()) : nullptr);
    }
    std::vector<objc::Object*> editors;
};

OX_OBJC_DEFINE_CLASS(Observer, "SecureFieldTestObserver");
OX_OBJC_METHOD(Observer, "changed:", &Observer::changed);

class SecureFieldTest : public ::testing::Test {
protected:
    // The two fields name each other as next key view, so Tab and back-tab from the secure field
    // both lead to the plain one. The secure field has the focus when a test begins.
    void SetUp() override
    {
        control_test::UseTestFonts();
        window = control_test::MakeWindow(240, 60);
        field = SecureTextField::Make(platform::quartz::MakeRect(10, 10, 200, 24));
        other = TextField::Make(platform::quartz::MakeRect(10, 36, 200, 20));
        window->contentView()->addSubview(field.get());
        window->contentView()->addSubview(other.get());
        field->setNextKeyView(other.get());
        other->setNextKeyView(field.get());
        window->makeFirstResponder(field.get());
    }
    void TearDown() override
    {
        // A test may close the window and clear the reference itself, as the one on the released
        // field does.
        if (window) {
            window->makeFirstResponder(nullptr);  // ends the editing and its caret timer
            window->close();
        }
    }
    void Type(const char* characters, unsigned long modifiers = 0)
    {
        window->sendEvent(control_test::Key(window.get(), characters, modifiers).get());
    }
    // The plain field takes the focus in its field editor.
    bool OtherHasFocus() const
    {
        // The editor is checked for null first: without that, no editor and no first responder
        // would compare equal and count as focus.
        return other->currentEditor() && window->FirstResponderView() == static_cast<View*>(other->currentEditor());
    }
    // Sends one key event per byte, so the text must be ASCII. Characters of several bytes go
    // through Type whole.
    void TypeEach(const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            Type(one);
        }
    }

    control_test::HeadlessScope headless;
    objc::Ref<Window> window;
    objc::Ref<SecureTextField> field;
    objc::Ref<TextField> other;
};

TEST_F(SecureFieldTest, TypingEditsTheSecretAndShowsOneBulletPerCharacter)
{
    TypeEach("pa");
    Type("\u00E9");         // two bytes, one character
    Type("\U0001F511");     // two UTF-16 units, one bullet
    EXPECT_EQ(field->SecretView(), "pa\u00E9\U0001F511");
    EXPECT_EQ(field->secureEditor()->Bullets(), "\u2022\u2022\u2022\u2022");
    // Ranges count UTF-16 units: three characters of one unit and the key's two make 5, though
    // only four bullets show.
    EXPECT_EQ(field->selectedRange(), (Range{5, 0}));
    Type("\uF702");         // left: over the key, both of its units
    EXPECT_EQ(field->selectedRange(), (Range{3, 0}));
    Type("\uF702", kShiftKeyMask);
    // Shift extends the selection from 3 back over the one unit of the accented letter, giving
    // start 2 and length 1.
    EXPECT_EQ(field->selectedRange(), (Range{2, 1}));
    Type("x");              // replaces the selection
    EXPECT_EQ(field->SecretView(), "pax\U0001F511");
    // The caret stands behind the x, so this backward delete takes the x and leaves the caret
    // right before the key.
    Type("\x7f");
    Type("\uF728");         // forward delete takes the key
    EXPECT_EQ(field->SecretView(), "pa");
    Type("\uF729");         // home
    Type("\uF728");
    EXPECT_EQ(field->SecretView(), "a");
    // The string value is the secret itself, not the bullets.
    EXPECT_EQ(field->StringValue(), "a");
}

TEST_F(SecureFieldTest, EntrySelectsAllAndTabOrBackTabMovesOn)
{
    field->SetSecret("abc");
    // SetUp has already focused the field, so the focus leaves and returns here to make a fresh
    // entry, which selects all three characters.
    window->makeFirstResponder(other.get());
    window->makeFirstResponder(field.get());
    EXPECT_EQ(field->selectedRange(), (Range{0, 3}));
    Type("\t");
    EXPECT_TRUE(OtherHasFocus());
    window->makeFirstResponder(field.get());
    Type("\t", kShiftKeyMask);
    EXPECT_TRUE(OtherHasFocus());
    window->makeFirstResponder(field.get());
    Type("\x19", kBackTab);
    EXPECT_TRUE(OtherHasFocus());
    EXPECT_EQ(field->SecretView(), "abc") << "Tab types nothing";
}

TEST_F(SecureFieldTest, CopyCutAndUndoLeaveTheClipboardAndTheSecret)
{
    ClearCurrentScrap();
    // The word in big-endian UTF-16, two bytes a letter. The length of 8 is given because the zero
    // bytes would otherwise end the string at once.
    PutScrapFlavor(kScrapFlavorUnicode, std::string("\0k\0e\0p\0t", 8));
    TypeEach(kSecret);
    // Everything is selected first, so copy and cut have something they could take, and the paste
    // further down replaces the whole secret.
    Type("a", kCommandKeyMask);
    for (const char* key : {"c", "x", "z"}) Type(key, kCommandKeyMask);
    field->copy(nullptr);
    field->cut(nullptr);
    EXPECT_EQ(*GetScrapFlavor(kScrapFlavorUnicode), std::string("\0k\0e\0p\0t", 8));
    EXPECT_EQ(field->SecretView(), kSecret);
    Type("v", kCommandKeyMask);  // paste replaces the selection
    EXPECT_EQ(field->SecretView(), "kept");
    EXPECT_FALSE(field->secureEditor()->allowsUndo());
}

TEST_F(SecureFieldTest, ChangesPostTheNotificationWithTheEditor)
{
    objc::Ref<Observer> observer = objc::MakeRef<Observer>();
    static const objc::SEL kChanged = objc::SelectorFromString("changed:");
    objc::NotificationCenter::defaultCenter()->addObserver(observer.get(), kChanged, kControlTextDidChangeNotification,
                                                           nullptr);
    TypeEach("ab");
    Type("\uF702");  // a move is no change
    objc::NotificationCenter::defaultCenter()->removeObserver(observer.get());
    // Two typed characters give two entries, both the field's own secure editor. The arrow key
    // adds none.
    EXPECT_EQ(observer->editors, (std::vector<objc::Object*>{field->secureEditor(), field->secureEditor()}));
}

TEST_F(SecureFieldTest, TheRenderShowsBulletsAndNoGlyphOfTheSecret)
{
    TypeEach(kSecret);
    // Editing is ended before drawing, so no caret can differ between the two renders.
    window->makeFirstResponder(nullptr);
    other->SetStringValue(field->secureEditor()->Bullets());
    // The plain field takes over the secure field's frame, so its bullets must land on the same
    // pixels.
    other->setFrame(field->frame());
    field->setHidden(true);
    window->display();
    cairo_surface_t* plain = cairo_surface_map_to_image(window->BackingSurface(), nullptr);
    // The first render is copied to a surface of its own, because the second display draws into
    // the same backing surface.
    cairo_surface_t* bullets = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(plain),
                                                          cairo_image_surface_get_height(plain));
    cairo_t* cr = cairo_create(bullets);
    cairo_set_source_surface(cr, plain, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_unmap_image(window->BackingSurface(), plain);

    field->setHidden(false);
    other->setHidden(true);
    window->display();
    cairo_surface_t* secure = cairo_surface_map_to_image(window->BackingSurface(), nullptr);
    EXPECT_EQ(control_test::DifferingPixels(secure, bullets, 0), 0);
    cairo_surface_write_to_png(secure, control_test::ArtifactPath("secure-field.png").c_str());
    // Unmapping also releases the mapped image, so only the copy needs its own destroy.
    cairo_surface_unmap_image(window->BackingSurface(), secure);
    cairo_surface_destroy(bullets);
}

TEST(SecretStorage, ReplacedGrownAndReleasedBytesAreWiped)
{
    {
        // The watch finds a secret in a block freed without wiping.
        FreedBlockWatch watch(kSecret);
        // At 64 characters the text is too long for a string's inline buffer in the common
        // libraries, so it lies in a heap block that goes back through operator delete.
        auto* copy = new std::string(64, '-');
        // Ten characters replace ten, so the length stays 64 and the buffer is not reallocated.
        // Deleting the string then frees its buffer and the object itself, and only the buffer
        // holds the secret: one hit.
        copy->replace(8, 10, kSecret);
        delete copy;
        EXPECT_EQ(watch.Hits(), 1u);
    }
    // The first watch has left its scope by now, and this one starts with both counters at 0.
    FreedBlockWatch watch(kSecret);
    {
        SecretText text;
        for (const char* p = kSecret; *p; ++p) text.Insert(text.size(), std::string_view(p, 1));
        // Eight inserts of 26 bytes put 208 bytes before the 10 of the secret.
        for (int i = 0; i < 8; ++i) text.Insert(0, "padding-to-grow-the-buffer");  // grows, moving the secret
        text.Assign("other");
        text.Insert(0, kSecret);
        // Removes "Sw0r" from the front and leaves "df1sh!other" for the destructor to release.
        text.Erase(0, 4);
    }
    // Without this check, zero hits could also mean that no block was searched at all.
    EXPECT_GT(watch.Searched(), 0u);
    EXPECT_EQ(watch.Hits(), 0u);
}

TEST_F(SecureFieldTest, ReleasedFieldLeavesNoCopyOfTheSecret)
{
    // Declared outside the inner scope, so it is still armed when the pool drains and the last
    // references go.
    FreedBlockWatch watch(kSecret);
    {
        objc::AutoreleaseScope pool;
        TypeEach(kSecret);
        Type("\t");
        window->makeFirstResponder(field.get());
        // The secret is ASCII, so its byte count equals its character count.
        EXPECT_EQ(field->secureEditor()->CharacterCount(), std::string_view(kSecret).size());
        (void)field->stringValue();  // the copy handed out through the selector's cache
        field->SetSecret("replaced");
        // The focus moves away first, so the field is no longer being edited when it is removed
        // and released.
        window->makeFirstResponder(other.get());
        field->removeFromSuperview();
        field = nullptr;
        window->close();
        // Leaves the reference null, which TearDown checks for.
        window = nullptr;
    }
    EXPECT_GT(watch.Searched(), 0u);
    EXPECT_EQ(watch.Hits(), 0u);
}

} // namespace
