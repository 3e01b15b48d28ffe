// The Clipboard class over the in-memory scrap: text in its two flavours,
// raw flavours by four-character type, pictures, the first-write rule, and
// the scrap calls with their handles.
#include <gtest/gtest.h>

#include <ombrix/clipboard.h>
#include <ombrix/exceptions.h>
#include <ombrix/strings.h>

#include <cairo.h>

#include <string>

#include "windows/DesktopTestClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Scrap.h"
#include "platform/carbon/Handles.h"
#include "text/String.h"
#include "windows/clipboard/ClipboardObject.h"
#include "windows/clipboard/ScrapFunctions.h"

namespace {

namespace appkit = platform::appkit;

// Fixture that gives each test an empty scrap with no peer attached, so what a test reads back is
// what it wrote itself. The peer found at the start is owned by the fixture while the test runs.
class ClipboardTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterDesktopTestClasses();
    }
    void SetUp() override
    {
        // The peer is detached before the scrap is cleared, so the clearing happens with no peer
        // installed.
        previousPeer_ = appkit::SetScrapPeer(nullptr);
        appkit::ClearCurrentScrap();
    }
    // Moves ownership of the saved peer back, which leaves previousPeer_ empty.
    void TearDown() override { appkit::SetScrapPeer(std::move(previousPeer_)); }

private:
    std::unique_ptr<appkit::ScrapPeer> previousPeer_;
};

// Holds one reference to a new Clipboard object for the length of a scope. Which Clip a test
// writes through matters: the first write of an object replaces the scrap's contents, and later
// writes of the same object add to them.
struct Clip {
    Clip() : object(CreateInstance(ClipboardClass())) {}
    ~Clip() { RuntimeUnlockObject(object); }
    operator RuntimeObject*() const { return object; }
    RuntimeObject* object;
};

// Consumes the caller's reference to s, so a getter's result can be passed straight in and must
// not be unlocked afterwards. The text is converted to UTF-8, which lets it be compared with the
// literals here whatever its own encoding is.
std::string Text(stringStorage* s)
{
    string text = string::Adopt(s);
    const string utf8 = text.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

// Makes the PNG in memory, so the picture test needs no file. An RGB24 pixel is a 32-bit word with
// red in bits 16 to 23 and blue in bits 0 to 7, so 0xFF0000 is red and 0x0000FF is blue.
std::string TwoPixelPNG()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 1);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo wants a flush before its pixels are written directly and a mark_dirty after, or it may
    // work from stale contents.
    cairo_surface_flush(surface);
    pixels[0] = 0xFF0000;
    pixels[1] = 0x0000FF;
    cairo_surface_mark_dirty(surface);
    std::string png;
    // Cairo may hand over the PNG in several pieces, so the callback appends each one to the
    // string.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

// Like Text it consumes the reference, but it keeps the bytes as they are. Flavour data is not
// text, and the explicit length keeps zero bytes.
std::string Raw(stringStorage* s)
{
    string text = string::Adopt(s);
    return std::string(text.CString(), size_t(text.Length()));
}

TEST_F(ClipboardTest, SetTextWritesBothTextFlavours)
{
    Clip c;
    ASSERT_NE(c.object, nullptr);
    string text("Grüße €");
    clipboardSetText(c, text.GetUTF8String().Storage());
    const auto utxt = appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode);
    ASSERT_TRUE(utxt);
    // UTF-16 big-endian, as the flavour is stored everywhere.
    EXPECT_EQ(utxt->substr(0, 4), std::string("\0G\0r", 4));
    // The text has seven characters, each one UTF-16 unit of two bytes, which makes 14. There is
    // no room for a byte order mark, and the first four bytes are already G and r.
    EXPECT_EQ(utxt->size(), 14u);
    EXPECT_TRUE(appkit::GetScrapFlavor(appkit::kScrapFlavorText));
    EXPECT_TRUE(clipboardTextAvailable(c));
    EXPECT_EQ(Text(clipboardTextGetter(c)), "Grüße €");
}

TEST_F(ClipboardTest, TextFallsBackToTheSystemEncodingThenEmpty)
{
    Clip c;
    EXPECT_FALSE(clipboardTextAvailable(c));
    // An empty scrap gives an empty string, not an exception.
    EXPECT_EQ(Text(clipboardTextGetter(c)), "");
    // "Caf\x8e" is "Café" in Mac Roman, the system encoding.
    PutScrap(4, appkit::kScrapFlavorText, "Caf\x8e");
    EXPECT_TRUE(clipboardTextAvailable(c));
    string got = string::Adopt(clipboardTextGetter(c));
    EXPECT_EQ(got.Encoding(), kEncodingMacRoman);
    // ExtractStringStorage hands the storage to Text, which consumes it. The encoding therefore
    // has to be checked before this line.
    EXPECT_EQ(Text(got.ExtractStringStorage()), "Café");
    // An odd last byte of UTF-16 from another client is dropped.
    appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, std::string("\0O\0K\0", 5));
    // The five bytes are two whole units, 00 4F and 00 4B, and a lone 00. The two units give "OK".
    EXPECT_EQ(Text(clipboardTextGetter(c)), "OK");
}

TEST_F(ClipboardTest, WritesThroughOneObjectAddAndANewObjectReplaces)
{
    string type("abcd"), bytes(std::string("\x00\x01raw", 5).c_str());
    // The length is given because the first byte is zero, and a C string would end there.
    string data = string::FromBytes("\x00\x01raw", 5, kEncodingUnknown);
    {
        // This object is released at the end of the block. The reader made after it shows that the
        // data belongs to the scrap and outlives its writer.
        Clip first;
        clipboardSetText(first, string("hello").Storage());
        clipboardAddMacData(first, data.Storage(), type.Storage());
        EXPECT_TRUE(clipboardMacDataAvailable(first, type.Storage()));
        EXPECT_EQ(Raw(clipboardMacData(first, type.Storage())), std::string("\x00\x01raw", 5));
        EXPECT_TRUE(clipboardTextAvailable(first));
    }
    // A new object that just reads leaves the scrap alone; the replacing is done by a first write.
    Clip reader;
    EXPECT_TRUE(clipboardMacDataAvailable(reader, type.Storage()));
    Clip second;
    clipboardSetText(second, string("again").Storage());
    EXPECT_FALSE(clipboardMacDataAvailable(reader, type.Storage()));
    EXPECT_EQ(Raw(clipboardMacData(reader, type.Storage())), "");
    EXPECT_EQ(Text(clipboardTextGetter(reader)), "again");
    // Close changes nothing; the object stays usable.
    clipboardClose(second);
    // Were Close to reset the first-write state, this call would replace the scrap and "again"
    // would be lost.
    clipboardAddMacData(second, data.Storage(), type.Storage());
    EXPECT_TRUE(clipboardMacDataAvailable(reader, type.Storage()));
    EXPECT_EQ(Text(clipboardTextGetter(reader)), "again");
}

// A type longer than four characters is cut, so "abcdef" is found as "abcd". A shorter one is
// filled with zero bytes, so "ab" is found as "ab\0\0".
TEST_F(ClipboardTest, TypesAreFourCharacterCodes)
{
    Clip c;
    string data("x");
    struct Case {
        const char* written;
        const char* read;
        bool same;
    } cases[] = {
        {"abcd", "abcd", true}, {"abcdef", "abcd", true}, {"ab", "ab\0\0", true}, {"abcd", "abce", false},
    };
    for (const Case& k : cases) {
        // A new writer for each case clears the data of the case before. With one shared writer,
        // "abcd" from the first case would still be there and the second would pass without
        // testing the cut.
        Clip writer;
        string written(k.written), read = string::FromBytes(k.read, 4, kEncodingMacRoman);
        clipboardAddMacData(writer, data.Storage(), written.Storage());
        EXPECT_EQ(clipboardMacDataAvailable(c, read.Storage()), k.same) << k.written << " / " << k.read;
    }
}

TEST_F(ClipboardTest, PicturesRoundTripAndNilChangesNothing)
{
    Clip c;
    clipboardSetText(c, string("kept").Storage());
    // A nil picture must neither add a picture nor remove the text already written.
    clipboardPictureSetter(c, nullptr);
    EXPECT_FALSE(clipboardPictureAvailable(c));
    EXPECT_EQ(clipboardPictureGetter(c), nullptr);
    EXPECT_EQ(Text(clipboardTextGetter(c)), "kept");

    // A 2 by 1 picture: red then blue.
    const std::string png = TwoPixelPNG();
    Drawable* drawable = DrawableFromData(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    ASSERT_NE(drawable, nullptr);
    PictureObject* picture = NewPictureFromDrawable(drawable);
    ASSERT_NE(picture, nullptr);
    Clip writer;
    clipboardPictureSetter(writer, &picture->header);
    // The test's reference goes before the reads, so the scrap has to supply the picture without
    // it.
    RuntimeUnlockObject(&picture->header);
    EXPECT_TRUE(clipboardPictureAvailable(c));
    EXPECT_TRUE(appkit::GetScrapFlavor(appkit::kScrapFlavorPicture));
    EXPECT_FALSE(clipboardTextAvailable(c));  // the picture went through a new object
    RuntimeObject* back = clipboardPictureGetter(c);
    ASSERT_NE(back, nullptr);
    // The getter's reference is the test's own, released at the end.
    EXPECT_NE(AsPicture(back)->drawable, nullptr);
    // Other X clients get the same picture as PNG.
    const auto png2 = appkit::GetScrapType(appkit::kPNGPboardType);
    ASSERT_TRUE(png2);
    Drawable* again = DrawableFromData(reinterpret_cast<const uint8_t*>(png2->data()), png2->size());
    ASSERT_NE(again, nullptr);
    RuntimeUnlockObject(&NewPictureFromDrawable(again)->header);
    RuntimeUnlockObject(back);
}

// GetScrap returns the byte count of a flavour, or 0 when the scrap lacks it. In that case the
// handle keeps both its size and its contents.
TEST_F(ClipboardTest, GetScrapAnswersTheSizeAndFillsTheHandle)
{
    namespace carbon = platform::carbon;
    carbon::Handle h = carbon::NewHandle(2);
    (*h)[0] = 'k';
    (*h)[1] = 'p';
    EXPECT_EQ(GetScrap(h, 0x6e6f6e65 /* 'none' */, nullptr), 0);
    EXPECT_EQ(carbon::GetHandleSize(h), 2);
    EXPECT_EQ(std::string(*h, 2), "kp");
    PutScrap(5, 0x64617461 /* 'data' */, "12345");
    // With a null handle the call just answers the size.
    EXPECT_EQ(GetScrap(nullptr, 0x64617461, nullptr), 5);
    // The handle is resized to fit, here from 2 bytes to 5.
    EXPECT_EQ(GetScrap(h, 0x64617461, nullptr), 5);
    EXPECT_EQ(std::string(*h, size_t(carbon::GetHandleSize(h))), "12345");
    carbon::DisposeHandle(h);
}

TEST_F(ClipboardTest, NilClipboardRaisesNilObjectException)
{
    std::string raised;
    OMBRIX_TRY { clipboardSetText(nullptr, nullptr); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    // Had nothing been raised, the string would still be empty and the comparison would fail.
    EXPECT_EQ(raised, "NilObjectException");
}

} // namespace
