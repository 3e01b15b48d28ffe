// The plug-in interface's pictures: pixel buffers of each format with
// their refusals, the description lock by kind and its balance, icon-suite
// pictures rebuilt from a locked description, the QuickDraw forms refused,
// masks, and every call resolved by name.
#include <gtest/gtest.h>

#include <ombrix/pictures.h>
#include <ombrix/plugin.h>

#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/drawable/DrawableIcons.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"

namespace carbon = platform::carbon;

namespace {

// Exercises the picture calls of the plug-in interface against live picture objects. The fixture
// makes the runtime classes for the object, picture, RGB surface and graphics definitions where
// they do not exist yet, and afterwards destroys just the ones it made. Pixels are read back
// through a picture's RGB surface, which shows how a buffer's bytes were ordered. The lock test
// watches the drawable's reference count, because a held description lock appears there as one
// extra reference until its matching unlock.
class PluginPictures : public testing::Test {
protected:
    void SetUp() override
    {
        InitPictureClass();
        // A definition that already has a runtime class is skipped, so made_ lists only what this
        // fixture has to destroy.
        for (ObjectDefinition* defn : {ObjectClass(), PictureClass(), RGBSurfaceClass(), GraphicsClass()})
            if (!LookupObjectDefinition(defn)) made_.push_back(PluginLookupObjectDefinition(defn));
    }
    void TearDown() override
    {
        // Taken from the back, so classes go in the reverse of the order they were made and the
        // object class, if made here, goes last.
        while (!made_.empty()) {
            RuntimeDestroyClass(made_.back());
            made_.pop_back();
        }
    }
    // Reads one pixel as 0xRRGGBB. The surface getter hands over a reference, which is unlocked
    // here. Without a surface the answer is 0xDEADBEEF, whose top byte is not zero, so it can
    // match neither 0xFF0000 nor 0x0000FF and the comparison fails.
    static uint32_t Pixel(RuntimeObject* picture, int x, int y)
    {
        RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
        const uint32_t p = surface ? rgbSurfaceGetPixel(surface, x, y) : 0xDEADBEEF;
        RuntimeUnlockObject(surface);
        return p;
    }
    std::vector<RuntimeClass*> made_;
};

TEST_F(PluginPictures, BuffersOfEachFormatAreCopied)
{
    // Two rows of two pixels, red then blue, each row padded by one byte.
    struct Case {
        int32_t format, rowBytes;
        // The rows show the byte order of each format: 1 is R G B, 2 is B G R, 3 is a spare byte
        // then R G B, 4 is B G R then a spare byte. The stride is 2 * 3 + 1 = 7 or 2 * 4 + 1 = 9.
        // The 0x11, 0x22 and 0xEE bytes must not reach a pixel.
        std::vector<uint8_t> row;
    } cases[] = {
        {1, 7, {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xEE}},
        {2, 7, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xEE}},
        {3, 9, {0x11, 0xFF, 0x00, 0x00, 0x22, 0x00, 0x00, 0xFF, 0xEE}},
        {4, 9, {0x00, 0x00, 0xFF, 0x11, 0xFF, 0x00, 0x00, 0x22, 0xEE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto* pixels = new std::vector<uint8_t>(c.row);
        // The second row starts at rowBytes. If the stride were ignored, it would begin at the
        // 0xEE padding and its colours would come out shifted.
        pixels->insert(pixels->end(), c.row.begin(), c.row.end());
        RuntimeObject* picture = OMBRBuildPictureFromBuffer(2, 2, c.format, pixels->data(), c.rowBytes);
        delete pixels;  // the picture keeps its own copy
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(pictureWidthGetter(picture, 0), 2);
        EXPECT_EQ(pictureHeightGetter(picture, 0), 2);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(Pixel(picture, 0, y), 0xFF0000u);
            EXPECT_EQ(Pixel(picture, 1, y), 0x0000FFu);
        }
        RuntimeUnlockObject(picture);
    }
    std::vector<uint8_t> big(300, 0x80);
    // A stride of 30 is exactly 10 pixels of 3 bytes, the smallest accepted; the first refused row
    // has 29.
    RuntimeObject* ten = OMBRBuildPictureFromBuffer(10, 1, 1, big.data(), 30);
    EXPECT_NE(ten, nullptr);
    EXPECT_EQ(pictureWidthGetter(ten, 0), 10);
    RuntimeUnlockObject(ten);
    struct Refused {
        int32_t width, height, format, rowBytes;
        const void* pixels;
    } refused[] = {
        {10, 1, 1, 29, big.data()},  {0, 1, 1, 30, big.data()},     {1, -1, 1, 30, big.data()},
        {1, 1, 0, 30, big.data()},   {1, 1, 5, 30, big.data()},     {1, 1, 1, 30, nullptr},
        {2, 1, 3, 7, big.data()},    {1, 70000, 1, 40000, big.data()},  // 2.8 GB of rows
        {40000, 1, 1, 120000, big.data()},                           // wider than a picture
    };
    // Formats 0 and 5 lie outside 1 to 4, and two 4-byte pixels need 8 bytes, not 7. 70000 * 40000
    // is 2,800,000,000, past the signed 32-bit limit of 2,147,483,647. The buffer holds just 300
    // bytes, so the oversized rows have to be refused before their pixels are copied.
    for (const Refused& r : refused)
        EXPECT_EQ(OMBRBuildPictureFromBuffer(r.width, r.height, r.format, r.pixels, r.rowBytes), nullptr)
            << r.width << "x" << r.height << " format " << r.format << " row " << r.rowBytes;
}

TEST_F(PluginPictures, LocksGiveTheKindAskedForAndBalance)
{
    RuntimeObject* picture = newPicture(5, 3, 32);
    ASSERT_NE(picture, nullptr);
    Drawable* drawable = AsPicture(picture)->drawable;
    // The baseline: after each unlock, and after a refused lock, the count has to be back at this
    // value.
    const int32_t count = drawable->referenceCount();
    AsPicture(picture)->transparent = 1;

    PluginPictureDescription d{};
    ASSERT_TRUE(OMBRLockPictureDescription(picture, &d, kDrawableKindBitmap));
    EXPECT_EQ(d.kind, kDrawableKindBitmap);
    EXPECT_NE(d.data, nullptr);
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(d.depth, 32);
    EXPECT_EQ(d.transparent, 1);
    EXPECT_EQ(drawable->referenceCount(), count + 1);
    unlockPictureDescription(picture);
    EXPECT_EQ(drawable->referenceCount(), count);

    EXPECT_FALSE(OMBRLockPictureDescription(picture, &d, kDrawableKindPICT));
    EXPECT_EQ(drawable->referenceCount(), count) << "a refused lock leaves nothing locked";

    PluginPictureDescription none{};
    // Asking for no kind still succeeds on a bitmap picture and fills in the size, but gives no
    // data pointer. It counts as a lock all the same and needs its unlock.
    ASSERT_TRUE(OMBRLockPictureDescription(picture, &none, kDrawableKindNone));
    EXPECT_EQ(none.kind, kDrawableKindNone);
    EXPECT_EQ(none.data, nullptr);
    EXPECT_EQ(none.width, 5);
    unlockPictureDescription(picture);

    PluginPictureDescription own{};
    // This form takes no kind and reports the drawable's own, here a bitmap.
    lockPictureDescription(picture, &own);
    EXPECT_EQ(own.kind, kDrawableKindBitmap);
    unlockPictureDescription(picture);
    EXPECT_EQ(drawable->referenceCount(), count);

    // Nil and vector pictures lock nothing.
    EXPECT_FALSE(OMBRLockPictureDescription(nullptr, &d, 0));
    RuntimeObject* vector = newPicture(5, 3, 0);
    EXPECT_FALSE(OMBRLockPictureDescription(vector, &d, 0));
    // This form returns nothing, so a caller cannot tell that the lock failed; the unlock that
    // follows has to do no harm.
    lockPictureDescription(vector, &d);
    unlockPictureDescription(vector);
    unlockPictureDescription(nullptr);
    RuntimeUnlockObject(vector);
    RuntimeUnlockObject(picture);
}

TEST_F(PluginPictures, IconSuitesComeBackAsCopiesAndQuickDrawFormsAreRefused)
{
    auto suite = std::make_unique<carbon::IconSuite>();
    suite->Add(0x69637338 /* 'ics8' */, std::vector<uint8_t>(256, 35));
    // Taken before the move below. The drawable owns the suite from then on, so the pointer holds
    // until the picture is released.
    const carbon::IconSuite* original = suite.get();
    RuntimeObject* icons = reinterpret_cast<RuntimeObject*>(NewPictureWithDrawable(new DrawableIconSuite(std::move(suite), false)));
    ASSERT_NE(icons, nullptr);

    PluginPictureDescription d{};
    ASSERT_TRUE(OMBRLockPictureDescription(icons, &d, kDrawableKindNone));
    EXPECT_EQ(d.kind, kDrawableKindIconSuite);
    EXPECT_EQ(d.data, original);
    EXPECT_EQ(d.width, 16);
    // With either value of the second argument the new picture has a suite of its own: another
    // address, equal icons. The description's data is only borrowed from the locked picture, so
    // the unlock comes after the loop.
    for (bool pass : {false, true}) {
        RuntimeObject* rebuilt = OMBRBuildPictureFromPictureDescription(&d, pass);
        ASSERT_NE(rebuilt, nullptr);
        auto* drawable = static_cast<DrawableIconSuite*>(AsPicture(rebuilt)->drawable);
        EXPECT_NE(drawable->Suite(), original);
        EXPECT_EQ(drawable->Suite()->Icons(), original->Icons());
        RuntimeUnlockObject(rebuilt);
    }
    unlockPictureDescription(icons);
    RuntimeUnlockObject(icons);

    int bytes = 0;
    PluginPictureDescription other{};
    // The data pointer is not nil, so it is the kind that gets these descriptions refused.
    for (int32_t kind : {0, 1, 2, 4, 5, 8}) {
        other.kind = kind;
        other.data = &bytes;
        EXPECT_EQ(OMBRBuildPictureFromPictureDescription(&other, false), nullptr) << kind;
    }
    EXPECT_EQ(OMBRBuildPictureFromPictureDescription(nullptr, false), nullptr);
    EXPECT_EQ(OMBRBuildPictureFromPicHandle(&bytes, false), nullptr);
    EXPECT_EQ(OMBRBuildPictureFromGWorld(&bytes, true), nullptr);
}

TEST_F(PluginPictures, MasksAndPrimitives)
{
    RuntimeObject* picture = newPicture(4, 4, 32);
    ASSERT_NE(picture, nullptr);
    // False only looks for a mask; true makes one. A later look returns that same object with a
    // reference of its own, hence two unlocks.
    EXPECT_EQ(OMBRGetPictureMask(picture, false), nullptr);
    RuntimeObject* made = OMBRGetPictureMask(picture, true);
    ASSERT_NE(made, nullptr);
    RuntimeObject* again = OMBRGetPictureMask(picture, false);
    EXPECT_EQ(again, made);
    RuntimeUnlockObject(again);
    RuntimeUnlockObject(made);
    EXPECT_EQ(OMBRGetPictureMask(nullptr, true), nullptr);

    // Without its Graphics read nothing is drawn; with it the primitive draws into it.
    const OMBRRect r{0, 0, 4, 4};
    drawPicturePrimitive(picture, &r, 0);
    RuntimeObject* graphics = pluginPictureGraphicsGetter(picture);
    ASSERT_NE(graphics, nullptr);
    // These calls return nothing to check; the test asks that they come back, also with a nil
    // rectangle or picture.
    drawPicturePrimitive(picture, &r, 0);
    drawPicturePrimitive(picture, nullptr, 0);
    drawPicturePrimitive(nullptr, &r, 0);
    OMBRPictureClearCache(picture);
    OMBRPictureClearCache(nullptr);
    RuntimeUnlockObject(graphics);
    RuntimeUnlockObject(picture);
}

TEST_F(PluginPictures, EveryPictureCallResolvesByName)
{
    struct Row {
        const char* name;
        void* function;
    } rows[] = {
        {"OMBRBuildPictureFromPicHandle", reinterpret_cast<void*>(&OMBRBuildPictureFromPicHandle)},
        {"OMBRBuildPictureFromGWorld", reinterpret_cast<void*>(&OMBRBuildPictureFromGWorld)},
        {"OMBRBuildPictureFromPictureDescription", reinterpret_cast<void*>(&OMBRBuildPictureFromPictureDescription)},
        {"OMBRBuildPictureFromBuffer", reinterpret_cast<void*>(&OMBRBuildPictureFromBuffer)},
        {"OMBRLockPictureDescription", reinterpret_cast<void*>(&OMBRLockPictureDescription)},
        {"lockPictureDescription", reinterpret_cast<void*>(&lockPictureDescription)},
        {"unlockPictureDescription", reinterpret_cast<void*>(&unlockPictureDescription)},
        {"drawPicturePrimitive", reinterpret_cast<void*>(&drawPicturePrimitive)},
        {"OMBRGetPictureMask", reinterpret_cast<void*>(&OMBRGetPictureMask)},
        {"OMBRPictureClearCache", reinterpret_cast<void*>(&OMBRPictureClearCache)},
        {"newPicture", reinterpret_cast<void*>(&newPicture)},
        {"pluginPictureGraphicsGetter", reinterpret_cast<void*>(&pluginPictureGraphicsGetter)},
    };
    // Plug-ins reach these calls by string, so each name has to give the address of the very
    // function linked here.
    for (const Row& row : rows) EXPECT_EQ(Resolver(row.name), row.function) << row.name;
}

} // namespace
