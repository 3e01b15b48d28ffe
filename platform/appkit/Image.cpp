/*
 * Wraps Quartz pixels as image objects and draws each of the two sort indicators with cairo when
 * it is first asked for. Named keeps each drawn image in a static pointer, so repeated calls
 * return the same object.
 */
#include "platform/appkit/Image.h"

#include <cairo.h>

namespace platform::appkit {

namespace {

// A 9 × 8 triangle, its point up or down.
quartz::ImageRef SortIndicator(bool up)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 9, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
    // Cairo's y grows downwards, so the corner at y = 1 is the upper one.
    if (up) {
        cairo_move_to(cr, 4.5, 1);
        cairo_line_to(cr, 8.5, 7);
        cairo_line_to(cr, 0.5, 7);
    } else {
        cairo_move_to(cr, 0.5, 1);
        cairo_line_to(cr, 8.5, 1);
        cairo_line_to(cr, 4.5, 7);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    // The context holds its own reference to the surface; destroying it leaves the one from the
    // create call for Adopt.
    cairo_destroy(cr);
    return quartz::Image::Adopt(surface, quartz::PixelFormat::ARGB32);
}

} // namespace

objc::Ref<Image> Image::Make(quartz::ImageRef pixels)
{
    // Null must be refused here, since width and height read through pixels_ without a test.
    if (!pixels) return objc::Ref<Image>();
    return objc::Ref<Image>::Adopt(new Image(std::move(pixels)));
}

Image* Image::Named(const std::string& name)
{
    if (name == "NSAscendingSortIndicator") {
        static Image* image = new Image(SortIndicator(true));
        return image;
    }
    if (name == "NSDescendingSortIndicator") {
        static Image* image = new Image(SortIndicator(false));
        return image;
    }
    return nullptr;
}

Image* Image::imageNamed(objc::String* name) { return name ? Named(std::string(name->Text())) : nullptr; }

OX_OBJC_DEFINE_CLASS(Image, "NSImage");
OX_OBJC_CLASS_METHOD(Image, "imageNamed:", &Image::imageNamed);
OX_OBJC_METHOD(Image, "width", &Image::width);
OX_OBJC_METHOD(Image, "height", &Image::height);

} // namespace platform::appkit
