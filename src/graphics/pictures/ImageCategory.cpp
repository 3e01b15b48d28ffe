// The library's category on the AppKit image class ("NSImageOXExtra"),
// registered with the object runtime: the sort indicators, images of
// Pictures and of Quartz images, a Picture of an image, and an image
// turned by an angle. Images made here are autoreleased.
#include "platform/appkit/Image.h"
#include "platform/objc/MethodSignature.h"
#include "platform/objc/Selector.h"

#include "graphics/pictures/PictureImages.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

namespace {

appkit::Image* Autoreleased(quartz::ImageRef pixels)
{
    objc::Ref<appkit::Image> image = appkit::Image::Make(std::move(pixels));
    if (!image) return nullptr;
    image->autorelease();
    return image.leak();
}

// The named image, else the table view's private one when it answers it.
appkit::Image* SortIndicator(const char* name, const char* tableViewSelector)
{
    if (appkit::Image* image = appkit::Image::Named(name)) return image;
    objc::Class* tableView = objc::ClassFromString("NSTableView");
    const objc::Method* method = tableView ? tableView->FindClassMethod(objc::SelectorFromString(tableViewSelector)) : nullptr;
    static const auto signature = objc::MethodSignature::FromTypes(objc::MethodTypes<objc::Object*>("#"));
    if (!method || !signature || method->types != signature->Types()) return nullptr;
    objc::Object* answer = reinterpret_cast<objc::Object* (*)(objc::Class*, objc::SEL)>(method->imp)(
        tableView, objc::SelectorFromString(tableViewSelector));
    return answer && answer->objcClass()->IsSubclassOf(appkit::Image::StaticClass()) ? static_cast<appkit::Image*>(answer)
                                                                                      : nullptr;
}

appkit::Image* AscendingSortIndicator() { return SortIndicator("NSAscendingSortIndicator", "_defaultTableHeaderSortImage"); }

appkit::Image* DescendingSortIndicator()
{
    return SortIndicator("NSDescendingSortIndicator", "_defaultTableHeaderReverseSortImage");
}

appkit::Image* ImageWithOXPicture(RuntimeObject* picture) { return Autoreleased(imageWithOXPicture(picture)); }

// A copy of the Quartz image drawn into a new image of its size.
appkit::Image* ImageWithCGImageRef(const quartz::Image* image)
{
    if (!image) return nullptr;
    const quartz::ImageRef borrowed(image, [](const quartz::Image*) {});
    return Autoreleased(imageRotatedByDegrees(borrowed, 0.0));
}

RuntimeObject* CreatePictureObject(appkit::Image* self) { return createPictureObject(self->CGImage()); }

appkit::Image* ImageRotatedByDegrees(appkit::Image* self, double degrees)
{
    return Autoreleased(imageRotatedByDegrees(self->CGImage(), degrees));
}

} // namespace

OX_OBJC_CLASS_METHOD(appkit::Image, "ascendingSortIndicator", &AscendingSortIndicator);
OX_OBJC_CLASS_METHOD(appkit::Image, "descendingSortIndicator", &DescendingSortIndicator);
OX_OBJC_CLASS_METHOD(appkit::Image, "imageWithOXPicture:", &ImageWithOXPicture);
OX_OBJC_CLASS_METHOD(appkit::Image, "imageWithCGImageRef:", &ImageWithCGImageRef);
OX_OBJC_CATEGORY_METHOD(appkit::Image, "createPictureObject", &CreatePictureObject);
OX_OBJC_CATEGORY_METHOD(appkit::Image, "imageRotatedByDegrees:", &ImageRotatedByDegrees);
