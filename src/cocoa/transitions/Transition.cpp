/*
 * Animates the change from one view's picture to another's by stepping image filters and painting
 * their output into the current drawing context. The style and both pictures are set first; the
 * pictures are bitmaps taken over the delegate's background at the size of its bounds. start then
 * builds the style's filters and runs the animation. Each progress step makes the delegate
 * display, its drawing calls draw, and draw reads the animation's value to set up and paint that
 * frame. The filters, pictures and style are shared between start and draw until reset lets go of
 * the filters and pictures.
 */
#include "cocoa/transitions/Transition.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/objc/Log.h"
#include "platform/objc/Send.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/GraphicsContext.h"
#include "platform/quartz/Image.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;
using quartz::CIFilter;
using quartz::CIImage;
using quartz::CIVector;

namespace {

constexpr double kPi = std::numbers::pi;

objc::SEL Sel(const char* name) { return objc::SelectorFromString(name); }

// Null when no such filter can be made, so callers test the result before setting inputs. The
// defaults go in first: inputs a style leaves alone then have a value, and those it sets are not
// overwritten.
objc::Ref<CIFilter> Filter(const char* name)
{
    objc::Ref<CIFilter> filter = CIFilter::filterWithName(name);
    if (filter) filter->setDefaults();
    return filter;
}

} // namespace

// ---- TransitionAnimation

objc::Ref<TransitionAnimation> TransitionAnimation::Make(double duration, long curve)
{
    return objc::Ref<TransitionAnimation>::Adopt(new TransitionAnimation(duration, curve));
}

void TransitionAnimation::setCurrentProgress(float progress)
{
    // The base takes the progress first, because the redraw below reads the animation's value back
    // in Transition::draw.
    Animation::setCurrentProgress(progress);
    objc::NSLog("setCurrentProgress calls display %f", double(progress));
    static const objc::SEL kDisplay = Sel("display");
    objc::Send<void>(delegate(), kDisplay);
}

// ---- Transition

objc::Ref<Transition> Transition::Make(objc::Object* delegate, CIImage* shading)
{
    objc::Ref<Transition> t = objc::Ref<Transition>::Adopt(new Transition);
    t->mDelegate = delegate;
    t->mShadingImage = objc::Ref<CIImage>::Retain(shading);
    return t;
}

Transition::~Transition() { reset(); }

// Both start and draw branch on the style, so set it before start and leave it until the run ends:
// style 8 set during a dissolve would make draw put corner points into a dissolve filter.
void Transition::setStyle_direction(int style, float direction)
{
    mStyle = style;
    mDirection = direction;
}

appkit::Rect Transition::DelegateBounds() const
{
    static const objc::SEL kBounds = Sel("bounds");
    return objc::Send<appkit::Rect>(mDelegate, kBounds);
}

// The picture is taken at once, not at start, so the view has to look as wanted when it is handed
// over.
void Transition::setInitialView(appkit::View* view) { mInitialImage = createCoreImage(view); }
void Transition::setFinalView(appkit::View* view) { mFinalImage = createCoreImage(view); }

objc::Ref<CIImage> Transition::createCoreImage(appkit::View* view)
{
    const appkit::Rect b = DelegateBounds();
    const int w = int(b.size.width), h = int(b.size.height);
    // Sizes are tested after truncation, so a width of 0.6 counts as 0 and gives the blank image.
    // Both blank returns come before the graphics state is pushed, which keeps push and pop
    // paired.
    if (!view || w <= 0 || h <= 0 || w > 16384 || h > 16384) return CIImage::Blank(0, 0);
    // Rows are padded to a multiple of 16 bytes: a width of 101 needs 404, and 404 + 15 = 419 with
    // the low four bits cleared gives 416.
    const long rowBytes = (long(w * 4) + 15) & ~15L;
    std::vector<unsigned char> buffer(size_t(rowBytes) * size_t(h), 0);
    quartz::ContextRef context =
        quartz::Context::CreateBitmap(buffer.data(), w, h, rowBytes, quartz::PixelFormat::ARGB32);
    if (!context) return CIImage::Blank(0, 0);
    const appkit::Rect frame = view->frame();
    quartz::GraphicsContext::PushGraphicsState();
    quartz::GraphicsContext::setCurrentContext(quartz::GraphicsContext::graphicsContextWithGraphicsPort(context, false));
    static const objc::SEL kBackground = Sel("drawBackground:");
    objc::Send<void>(mDelegate, kBackground, frame);
    // The view's picture over the background, source over.
    if (quartz::ContextRef cached = view->cacheDisplayInRect(view->bounds())) {
        if (quartz::ImageRef image = cached->CreateImage()) {
            cairo_t* cr = context->Cairo();
            cairo_save(cr);
            cairo_set_source_surface(cr, image->Surface(), frame.origin.x, frame.origin.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    quartz::GraphicsContext::PopGraphicsState();
    // The context draws into the buffer's memory, so this reference goes before the pixels are
    // read and the buffer is freed.
    context.reset();
    return CIImage::Make(buffer.data(), rowBytes, w, h);
}

// Style, direction, delegate and shading image stay, so the object can run again once new views
// are set. Clearing the animation is what makes isAnimating answer false.
void Transition::reset()
{
    mInitialImage = nullptr;
    mFinalImage = nullptr;
    mFilter = nullptr;
    mFilter2 = nullptr;
    mAnimation = nullptr;
    objc::NSLog("Distroy animator");
}

bool Transition::isAnimating() const
{
    if (!mAnimation) return false;
    objc::NSLog("Animating");
    return true;
}

void Transition::start()
{
    mFilter = nullptr;
    mFilter2 = nullptr;
    // reset leaves this flag alone, so it is cleared here; otherwise style 8 after style 9 would
    // feed its first face into the second filter instead of painting it.
    mChaining = false;
    const appkit::Rect b = DelegateBounds();
    const double x = b.origin.x, y = b.origin.y, w = b.size.width, h = b.size.height;
    objc::Ref<CIVector> extent = CIVector::Make(x, y, w, h);
    objc::Ref<CIVector> centre = CIVector::Make(x + w / 2, y + h / 2);
    auto images = [&](CIFilter* f) {
        f->setValue_forKey(mInitialImage.get(), "inputImage");
        f->setValue_forKey(mFinalImage.get(), "inputTargetImage");
    };
    switch (mStyle) {
    case 0:
        if ((mFilter = Filter("CICopyMachineTransition"))) {
            mFilter->setValue_forKey(extent.get(), "inputExtent");
            images(mFilter.get());
        }
        break;
    case 1:
        if ((mFilter = Filter("CIDissolveTransition"))) images(mFilter.get());
        break;
    case 2:
        if ((mFilter = Filter("CIFlashTransition"))) {
            mFilter->setValue_forKey(centre.get(), "inputCenter");
            mFilter->setValue_forKey(extent.get(), "inputExtent");
            images(mFilter.get());
        }
        break;
    case 3:
        if ((mFilter = Filter("CIModTransition"))) {
            mFilter->setValue_forKey(centre.get(), "inputCenter");
            images(mFilter.get());
        }
        break;
    case 4:
        if ((mFilter = Filter("CIPageCurlTransition"))) {
            mFilter->SetNumber(-0.7853982, "inputAngle");
            mFilter->setValue_forKey(mInitialImage.get(), "inputBacksideImage");
            mFilter->setValue_forKey(mShadingImage.get(), "inputShadingImage");
            mFilter->setValue_forKey(extent.get(), "inputExtent");
            images(mFilter.get());
        }
        break;
    case 5:
        if ((mFilter = Filter("CIRippleTransition"))) {
            mFilter->setValue_forKey(centre.get(), "inputCenter");
            mFilter->setValue_forKey(extent.get(), "inputExtent");
            mFilter->setValue_forKey(mShadingImage.get(), "inputShadingImage");
            images(mFilter.get());
        }
        break;
    case 6:
        if ((mFilter = Filter("CISwipeTransition"))) images(mFilter.get());
        break;
    case 7:
        if ((mFilter = Filter("CIPerspectiveTransform"))) mFilter->setValue_forKey(mInitialImage.get(), "inputImage");
        break;
    case 8:
        mFilter = Filter("CIPerspectiveTransform");
        mFilter2 = Filter("CIPerspectiveTransform");
        if (mFilter) mFilter->setValue_forKey(mInitialImage.get(), "inputImage");
        if (mFilter2) mFilter2->setValue_forKey(mFinalImage.get(), "inputImage");
        break;
    case 9:
        mFilter = Filter("CIZoomBlur");
        mFilter2 = Filter("CIDissolveTransition");
        if (mFilter) {
            mFilter->setValue_forKey(centre.get(), "inputCenter");
            mFilter->setValue_forKey(mInitialImage.get(), "inputImage");
        }
        // The dissolve's inputImage is left to draw, which fills it on each frame with the blurred
        // output of the first filter.
        if (mFilter2) mFilter2->setValue_forKey(mFinalImage.get(), "inputTargetImage");
        mChaining = true;
        break;
    default: break;
    }
    // Null for a style outside 0 to 9 or a filter that could not be made. No animation starts
    // then, and the captured pictures stay until reset or the next capture.
    if (!mFilter) return;
    objc::Ref<TransitionAnimation> made = TransitionAnimation::Make(0.5, platform::appkit::kAnimationEaseInOut);
    mAnimation = objc::Ref<platform::appkit::Animation>::Retain(made.get());
    objc::NSLog("Create animator");
    mAnimation->setDelegate(mDelegate);
    mFrames = 0;
    // Displaying the delegate runs outside code that may drop the last other reference; without
    // this one the reset below could run on a destroyed object.
    objc::Ref<Transition> keep = objc::Ref<Transition>::Retain(this);
    mAnimation->startAnimation();
    const unsigned frames = mFrames;
    // Everything is let go straight after startAnimation, so this counts on that call returning
    // only when the last step is done.
    reset();
    objc::NSLog("%d frames", int(frames));
}

// Each edge is upright at depth pz; its x and half height are scaled by dist / pz and moved to the
// centre. With dist 500, width 100 and height 50, an edge at (100, 500) gives xr = 200 and hr =
// 50, so the corners are (200, 100) and (200, 0). At depth 400 the half height grows to 62.5.
// Neither depth may be zero.
void Transition::updatePerspectiveFilter(CIFilter* filter, double px1, double pz1, double px2, double pz2, double dist,
                                         double width, double height)
{
    if (!filter) return;
    const double xr = dist * px1 / pz1 + width, hr = dist * height / pz1;
    filter->setValue_forKey(CIVector::Make(xr, height + hr).get(), "inputTopRight");
    filter->setValue_forKey(CIVector::Make(xr, height - hr).get(), "inputBottomRight");
    const double xl = dist * px2 / pz2 + width, hl = dist * height / pz2;
    filter->setValue_forKey(CIVector::Make(xl, height + hl).get(), "inputTopLeft");
    filter->setValue_forKey(CIVector::Make(xl, height - hl).get(), "inputBottomLeft");
}

void Transition::DrawOutput(CIImage* image, appkit::Rect b)
{
    quartz::GraphicsContext* current = quartz::GraphicsContext::currentContext();
    cairo_t* cr = current && current->graphicsPort() ? current->graphicsPort()->Cairo() : nullptr;
    if (!cr || !image || image->width() == 0) return;
    // The surface wraps the image's pixels without copying them, so the image has to live until
    // the surface is destroyed below.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pixels()),
                                                             CAIRO_FORMAT_ARGB32, image->width(), image->height(),
                                                             image->width() * 4);
    cairo_save(cr);
    // From (0, bh, bw, -bh): the image mirrored vertically into the bounds.
    cairo_translate(cr, b.origin.x, b.origin.y + b.size.height);
    // For a 100-row image in bounds of height 200 at y = 0, row 0 lands at y = 200 and row 50 at
    // 100. This comes before the source is set, since cairo places a source by the transform in
    // force at that moment.
    cairo_scale(cr, b.size.width / image->width(), -b.size.height / image->height());
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void Transition::draw(appkit::Rect r)
{
    ++mFrames;
    const appkit::Rect b = DelegateBounds();
    const double bw = b.size.width, bh = b.size.height;
    const double t = mAnimation ? mAnimation->currentValue() : 0;
    if (!mFilter) return;
    if (mStyle == 8) {
        // The faces are neighbouring sides of a box turning about an upright axis at depth D, and
        // R is the distance from axis to corner. With both widths 200, a = u = 100, d = 500, D =
        // 600 and R is about 141.4; at t = 0 the first face has its edges at (100, 500) and (-100,
        // 500) and fills the bounds.
        const double a = r.size.width / 2, u = bw / 2, v = bh / 2;
        const double R = std::sqrt(a * a + u * u), d = 5 * u, D = a + d;
        const double phi = -mDirection * (kPi / 2) * t, s = a / R;
        for (int face = 0; face < 2; ++face) {
            // At t = 1 phi cancels this turn, so the second face ends where the first began.
            const double turn = face ? mDirection * kPi / 2 : 0;
            const double t1 = phi + std::asin(s) + turn, t2 = phi + std::acos(s) + kPi / 2 + turn;
            updatePerspectiveFilter(face ? mFilter2.get() : mFilter.get(), R * std::cos(t1), D - R * std::sin(t1),
                                    R * std::cos(t2), D - R * std::sin(t2), d, u, v);
        }
    } else if (mStyle == 7) {
        // The edges circle the page's upright centre line at radius a. As d is 5a, their depths
        // stay between 4a and 6a, clear of zero for any positive width.
        const double a = bw / 2, v = bh / 2, d = 5 * a, theta = mDirection * kPi * t;
        double x1 = a * std::cos(theta), z1 = d + a * std::sin(theta);
        double x2 = -a * std::cos(theta), z2 = d - a * std::sin(theta);
        if (t > 0.5) {
            // The back of the page: the final page, once.
            if (mFinalImage) {
                mFilter->setValue_forKey(mFinalImage.get(), "inputImage");
                mFinalImage = nullptr;
            }
            // Past the half turn the edges have changed sides; swapping them keeps the final
            // picture from being mirrored. At t = 1 with direction 1, x1 = -a and x2 = a become a
            // and -a.
            std::swap(x1, x2);
            std::swap(z1, z2);
        }
        updatePerspectiveFilter(mFilter.get(), x1, z1, x2, z2, d, a, v);
    } else if (mStyle == 9) {
        mFilter->SetNumber(20 * t, "inputAmount");
        if (mFilter2) mFilter2->SetNumber(t, "inputTime");
    } else {
        mFilter->SetNumber(t, "inputTime");
    }
    CIImage* out = mFilter->outputImage();
    // When chained, the first output is not painted itself but becomes the dissolve's input, and
    // the line after the else paints the combined result. For style 8 that line paints the second
    // face over the first.
    if (mChaining && mFilter2) mFilter2->setValue_forKey(out, "inputImage");
    else DrawOutput(out, b);
    if (mFilter2) DrawOutput(mFilter2->outputImage(), b);
}

OX_OBJC_DEFINE_CLASS(TransitionAnimation, "TransitionAnimation");
OX_OBJC_METHOD(TransitionAnimation, "setCurrentProgress:", &TransitionAnimation::setCurrentProgress);
OX_OBJC_DEFINE_CLASS(Transition, "Transition");
OX_OBJC_METHOD(Transition, "setStyle:direction:", &Transition::setStyle_direction);
OX_OBJC_METHOD(Transition, "setInitialView:", &Transition::setInitialView);
OX_OBJC_METHOD(Transition, "setFinalView:", &Transition::setFinalView);
OX_OBJC_METHOD(Transition, "start", &Transition::start);
OX_OBJC_METHOD(Transition, "isAnimating", &Transition::isAnimating);
OX_OBJC_METHOD(Transition, "draw:", &Transition::draw);
OX_OBJC_METHOD(Transition, "reset", &Transition::reset);
