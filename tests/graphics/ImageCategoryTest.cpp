// The image class and the library's category on it, reached by name
// through the object runtime as compiled code reaches them: the named sort
// indicators, images of Pictures and Quartz images, Pictures of images and
// turned images.
#include <gtest/gtest.h>

#include <ombrix/pictures.h>

#include "GraphicsTestSupport.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Image.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/MethodSignature.h"
#include "platform/objc/Selector.h"
#include "platform/objc/Send.h"
#include "platform/objc/String.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// Calls the class method of NSImage by its selector with its expected signature.
template <class R, class... A>
R ClassSend(const char* selector, A... args)
{
    objc::Class* cls = objc::ClassFromString("NSImage");
    EXPECT_NE(cls, nullptr);
    // A null class skips the lookup, so a missing class shows up as a failed expectation and not
    // as a null dereference.
    const objc::Method* method = cls ? cls->FindClassMethod(objc::SelectorFromString(selector)) : nullptr;
    // "#" is the Objective-C type encoding of a class, which is what a class method receives as
    // its self. The whole signature is compared before the call because the implementation is cast
    // to a plain function pointer, and calling through a type that doesn't match would be
    // undefined.
    const auto signature = objc::MethodSignature::FromTypes(objc::MethodTypes<R, A...>("#"));
    EXPECT_TRUE(method && signature && method->types == signature->Types()) << selector;
    // EXPECT_TRUE records a failure but goes on, and the fatal ASSERT macros can't be used in a
    // function that returns a value. So the mismatch is tested again here and answered with an
    // empty result, null for the pointer types used below.
    if (!method || !signature || method->types != signature->Types()) return R{};
    return reinterpret_cast<R (*)(objc::Class*, objc::SEL, A...)>(method->imp)(cls, objc::SelectorFromString(selector),
                                                                              args...);
}

TEST(ImageCategory, SortIndicatorsAreTheNamedTriangles)
{
    objc::Ref<objc::String> up = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSAscendingSortIndicator"));
    objc::Ref<objc::String> other = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSNoSuchImage"));
    auto* named = ClassSend<appkit::Image*>("imageNamed:", up.get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(ClassSend<appkit::Image*>("imageNamed:", other.get()), nullptr);
    auto* ascending = ClassSend<appkit::Image*>("ascendingSortIndicator");
    auto* descending = ClassSend<appkit::Image*>("descendingSortIndicator");
    // Compares pointers: the category's method has to answer the very object that the lookup by
    // name gives, not an equal copy.
    EXPECT_EQ(ascending, named);
    ASSERT_NE(descending, nullptr);
    EXPECT_NE(descending, ascending);
    EXPECT_EQ(ascending->width(), 9);
    EXPECT_EQ(ascending->height(), 8);
    ascending->CGImage()->WritePNG(graphics_test::ArtifactPath("sort-ascending.png"));
    descending->CGImage()->WritePNG(graphics_test::ArtifactPath("sort-descending.png"));
    // Point up: the bottom row is ink, the top corners clear; down the other way round.
    EXPECT_GT(ascending->CGImage()->PixelAt(4, 6) >> 24, 0x80u);
    // The shift by 24 leaves the alpha byte, so these checks test coverage and not colour. Row 1
    // is near the top of the eight rows and row 6 near the bottom; x 4 is the middle of nine
    // columns.
    EXPECT_EQ(ascending->CGImage()->PixelAt(0, 1) >> 24, 0u);
    EXPECT_GT(descending->CGImage()->PixelAt(4, 1) >> 24, 0x80u);
    EXPECT_EQ(descending->CGImage()->PixelAt(0, 6) >> 24, 0u);
}

TEST(ImageCategory, PicturesAndImagesTurnIntoEachOther)
{
    graphics_test::RegisterLanguageClasses();
    // Released as the last step, so whatever is autoreleased in between stays alive while the test
    // still uses it.
    objc::AutoreleasePool* pool = new objc::AutoreleasePool();
    RuntimeObject* picture = newPicture(4, 2, 32);
    ASSERT_NE(picture, nullptr);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    // The colour is given as RGB without alpha; the image made from the picture reads it back
    // opaque, as 0xFFFF0000.
    rgbSurfaceSetPixel(surface, 0, 0, 0xFF0000);
    RuntimeUnlockObject(surface);

    auto* image = ClassSend<appkit::Image*>("imageWithOXPicture:", picture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->CGImage()->PixelAt(0, 0), 0xFFFF0000u);
    // The cast matters: a bare nullptr would deduce std::nullptr_t for the argument, and the
    // expected signature is built from the deduced types.
    EXPECT_EQ(ClassSend<appkit::Image*>("imageWithOXPicture:", static_cast<RuntimeObject*>(nullptr)), nullptr);

    auto* copy = ClassSend<appkit::Image*>("imageWithCGImageRef:", image->CGImage().get());
    ASSERT_NE(copy, nullptr);
    // The new image holds a different CGImage object, so the pixels are compared separately.
    EXPECT_NE(copy->CGImage(), image->CGImage());
    EXPECT_EQ(copy->CGImage()->PixelAt(0, 0), 0xFFFF0000u);
    // The far corner was never set, so it shows the picture's opaque white ground.
    EXPECT_EQ(copy->CGImage()->PixelAt(3, 1), 0xFFFFFFFFu);

    // An instance method, so it goes through Send with the image as receiver. The quarter turn
    // swaps the sides, 4 × 2 becoming 2 × 4.
    auto* turned = objc::Send<appkit::Image*>(image, objc::SelectorFromString("imageRotatedByDegrees:"), 90.0);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->width(), 2);
    EXPECT_EQ(turned->height(), 4);

    auto* back = objc::Send<RuntimeObject*>(image, objc::SelectorFromString("createPictureObject"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pictureWidthGetter(back, 0), 4);
    EXPECT_EQ(pictureHeightGetter(back, 0), 2);
    // The created picture is unlocked by the caller, separately from the one it came from.
    RuntimeUnlockObject(back);
    RuntimeUnlockObject(picture);
    pool->release();
}

} // namespace
