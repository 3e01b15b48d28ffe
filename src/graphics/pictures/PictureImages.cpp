/*
 * Links Picture objects with Quartz images: one function extracts the image, one wraps an image in
 * a new Picture, and one draws an image turned onto a new cairo surface.
 */
#include "graphics/pictures/PictureImages.h"

#include <cmath>

#include "graphics/drawable/DrawablePane.h"
#include "graphics/pictures/PictureObject.h"

platform::quartz::ImageRef imageWithOXPicture(RuntimeObject* object)
{
    if (!IsPicture(object)) return nullptr;
    PictureObject* picture = AsPicture(object);
    return PictureImage(picture, picture->transparent == 1);
}

RuntimeObject* createPictureObject(const platform::quartz::ImageRef& image)
{
    if (!image || image->Width() < 1 || image->Height() < 1) return nullptr;
    PictureObject* picture = NewPictureWithDrawable(GetPictureFromNSImage(image));
    return picture ? &picture->header : nullptr;
}

platform::quartz::ImageRef imageRotatedByDegrees(const platform::quartz::ImageRef& image, double degrees)
{
    if (!image) return nullptr;
    const double w = image->Width(), h = image->Height(), a = degrees * M_PI / 180.0;
    const double bw = std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a));
    const double bh = std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a));
    // The small subtraction absorbs rounding noise: 100 by 50 turned 90 degrees gives a width just
    // above 50, which ceil alone would make 51. The result is 50 by 100.
    const int iw = std::max(1, int(std::ceil(bw - 1e-9))), ih = std::max(1, int(std::ceil(bh - 1e-9)));
    if (iw > 32767 || ih > 32767) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(surface);
    // Cairo applies these to the image in reverse order: its centre moves to the origin, is turned
    // there, then moves to the canvas centre.
    cairo_translate(cr, iw / 2.0, ih / 2.0);
    cairo_rotate(cr, a);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    cairo_set_source_surface(cr, image->Surface(), 0, 0);
    // An image with separate coverage is painted through it, so uncovered pixels stay transparent.
    if (image->Coverage())
        cairo_mask_surface(cr, image->Coverage(), 0, 0);
    else
        cairo_paint(cr);
    cairo_destroy(cr);
    return platform::quartz::Image::Adopt(surface, platform::quartz::PixelFormat::ARGB32);
}
