/*
 * Makes image filters by name and runs them over inputs stored by key. A caller gets a filter from
 * filterWithName, fills its inputs with setDefaults and setValue_forKey, then asks for
 * outputImage. That call reads the current inputs through typed getters, lets a pixel operation
 * such as CrossFade or ZoomBlur fill a blank image, and stores the result in the filter through
 * Keep. Changed inputs therefore show up at the next outputImage call.
 */
#include "platform/quartz/ImageFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/objc/Number.h"

namespace platform::quartz {

namespace {

// Large enough for any window; beyond it an image is empty.
constexpr int kMaxSide = 1 << 14;

// The static is built on first use, so it is ready whenever a caller arrives. While it is empty,
// filterWithName uses MakeFilter.
CIFilter::Factory& TestFactory()
{
    static CIFilter::Factory factory;
    return factory;
}

// The transitions' two-image filters: progress "inputTime" from "inputImage"
// to "inputTargetImage".
enum class Kind { kCrossFade, kSwipe, kFlash };

// One class serves the two-image transitions; the kind selects the pixel operation, while the name
// stays the one asked for.
class TransitionFilter final : public CIFilter {
public:
    TransitionFilter(std::string name, Kind kind) : CIFilter(std::move(name)), kind_(kind) {}
    void setDefaults() override { SetNumber(0, "inputTime"); }
    CIImage* outputImage() override
    {
        CIImage* a = ImageFor("inputImage");
        CIImage* b = ImageFor("inputTargetImage");
        if (!a) return nullptr;
        // Without a target of the same size the transition runs from a to itself, which keeps the
        // equal sizes the pixel operations need.
        if (!b || b->width() != a->width() || b->height() != a->height()) b = a;
        const double t = std::clamp(NumberFor("inputTime", 0), 0.0, 1.0);
        objc::Ref<CIImage> out = CIImage::Blank(a->width(), a->height());
        if (kind_ == Kind::kSwipe) {
            Swipe(*a, *b, t, *out);
        } else {
            CrossFade(*a, *b, t, *out);
            if (kind_ == Kind::kFlash) {
                // A white flash at half way.
                objc::Ref<CIImage> white = CIImage::Blank(a->width(), a->height());
                std::fill(white->pixels(), white->pixels() + size_t(a->width()) * size_t(a->height()), 0xFFFFFFFFu);
                objc::Ref<CIImage> flashed = CIImage::Blank(a->width(), a->height());
                // The share of white peaks half way: t 0.25 gives 0.5, t 0.5 gives 1, and t 0 or 1
                // gives 0, so both ends show the plain cross-fade.
                CrossFade(*out, *white, 1 - std::abs(2 * t - 1), *flashed);
                out = flashed;
            }
        }
        return Keep(out);
    }

private:
    Kind kind_;
};

class PerspectiveFilter final : public CIFilter {
public:
    PerspectiveFilter() : CIFilter("CIPerspectiveTransform") {}
    void setDefaults() override
    {
        // The vector is a temporary that ends with the statement; the filter's inputs hold their
        // own reference.
        setValue_forKey(CIVector::Make(118, 484).get(), "inputTopLeft");
        setValue_forKey(CIVector::Make(646, 507).get(), "inputTopRight");
        setValue_forKey(CIVector::Make(548, 140).get(), "inputBottomRight");
        setValue_forKey(CIVector::Make(155, 153).get(), "inputBottomLeft");
    }
    CIImage* outputImage() override
    {
        CIImage* in = ImageFor("inputImage");
        if (!in) return nullptr;
        // The keys follow the corner order ProjectOnto expects. The bottom right, index 2, fills
        // corners[4] and corners[5]; a missing corner becomes (0, 0).
        const char* keys[] = {"inputTopLeft", "inputTopRight", "inputBottomRight", "inputBottomLeft"};
        double corners[8];
        for (int i = 0; i < 4; ++i) {
            CIVector* v = VectorFor(keys[i]);
            corners[2 * i] = v ? v->X() : 0;
            corners[2 * i + 1] = v ? v->Y() : 0;
        }
        objc::Ref<CIImage> out = CIImage::Blank(in->width(), in->height());
        ProjectOnto(*in, corners, *out);
        return Keep(out);
    }
};

class ZoomBlurFilter final : public CIFilter {
public:
    ZoomBlurFilter() : CIFilter("CIZoomBlur") {}
    void setDefaults() override
    {
        setValue_forKey(CIVector::Make(150, 150).get(), "inputCenter");
        SetNumber(20, "inputAmount");
    }
    CIImage* outputImage() override
    {
        CIImage* in = ImageFor("inputImage");
        if (!in) return nullptr;
        CIVector* c = VectorFor("inputCenter");
        objc::Ref<CIImage> out = CIImage::Blank(in->width(), in->height());
        // The image's middle is used when no centre is set; the fixed 150, 150 applies just after
        // setDefaults.
        ZoomBlur(*in, c ? c->X() : in->width() / 2.0, c ? c->Y() : in->height() / 2.0, NumberFor("inputAmount", 20),
                 *out);
        return Keep(out);
    }
};

objc::Ref<CIFilter> MakeFilter(const std::string& name)
{
    CIFilter* made = nullptr;
    if (name == "CIDissolveTransition" || name == "CIModTransition" || name == "CIRippleTransition")
        made = new TransitionFilter(name, Kind::kCrossFade);
    else if (name == "CISwipeTransition" || name == "CICopyMachineTransition" || name == "CIPageCurlTransition")
        made = new TransitionFilter(name, Kind::kSwipe);
    else if (name == "CIFlashTransition")
        made = new TransitionFilter(name, Kind::kFlash);
    else if (name == "CIPerspectiveTransform")
        made = new PerspectiveFilter;
    else if (name == "CIZoomBlur")
        made = new ZoomBlurFilter;
    // An unknown name leaves made null, and the answer is then nil.
    return objc::Ref<CIFilter>::Adopt(made);
}

} // namespace

// ---- CIImage

objc::Ref<CIImage> CIImage::Blank(int width, int height)
{
    // Both sides drop to zero together, so a bad size gives an empty image without pixels, not
    // nil. The cap also bounds memory: 16384 by 16384 words of 4 bytes take 1 GiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) width = height = 0;
    return objc::Ref<CIImage>::Adopt(new CIImage(width, height));
}

objc::Ref<CIImage> CIImage::Make(const void* data, long rowBytes, int width, int height)
{
    objc::Ref<CIImage> image = Blank(width, height);
    // Null data or too short a row step leaves a transparent image of the requested size. Past
    // this check, width and height equal the image's own.
    if (!data || image->width_ == 0 || rowBytes < long(width) * 4) return image;
    // The image's rows are packed, so row y starts at word y * width, while the source advances by
    // rowBytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(image->pixels_.data() + size_t(y) * size_t(width), static_cast<const char*>(data) + y * rowBytes,
                    size_t(width) * 4);
    return image;
}

// ---- CIVector

objc::Ref<CIVector> CIVector::Make(double x, double y) { return objc::Ref<CIVector>::Adopt(new CIVector(2, x, y, 0, 0)); }
// The two-number form stores zeros for Z and W, so count is what tells it from a four-number
// vector ending in zeros.
objc::Ref<CIVector> CIVector::Make(double x, double y, double z, double w)
{
    return objc::Ref<CIVector>::Adopt(new CIVector(4, x, y, z, w));
}

// ---- CIFilter

objc::Ref<CIFilter> CIFilter::filterWithName(const char* name)
{
    const std::string n = name ? name : "";
    // A test factory replaces the lookup completely: its nil is returned and not retried with
    // MakeFilter.
    if (TestFactory()) return TestFactory()(n);
    return MakeFilter(n);
}

// The previous factory is returned so that a test can put it back afterwards.
CIFilter::Factory CIFilter::SetFactoryForTesting(Factory factory)
{
    Factory previous = std::move(TestFactory());
    TestFactory() = std::move(factory);
    return previous;
}

// This list is separate from the comparisons in MakeFilter, so a new filter name has to be added
// to both.
std::vector<std::string> CIFilter::FilterNames()
{
    return {"CICopyMachineTransition", "CIDissolveTransition", "CIFlashTransition", "CIModTransition",
            "CIPageCurlTransition",    "CIRippleTransition",   "CISwipeTransition", "CIPerspectiveTransform",
            "CIZoomBlur"};
}

void CIFilter::setValue_forKey(objc::Object* value, const char* key)
{
    if (!key) return;
    // Removals are logged too, with a nil value. The log keeps its values retained for the
    // filter's life, even after an input is replaced.
    settings_.push_back({key, objc::Ref<objc::Object>::Retain(value)});
    if (value) inputs_[key] = objc::Ref<objc::Object>::Retain(value);
    else inputs_.erase(key);
}

void CIFilter::SetNumber(double value, const char* key) { setValue_forKey(objc::Number::numberWithDouble(value), key); }

objc::Object* CIFilter::valueForKey(const char* key) const
{
    // Reading this key runs the filter and replaces its kept output, hence the const_cast. Other
    // keys are plain lookups, answered without an extra reference.
    if (key && std::strcmp(key, "outputImage") == 0) return const_cast<CIFilter*>(this)->outputImage();
    auto found = key ? inputs_.find(key) : inputs_.end();
    return found == inputs_.end() ? nullptr : found->second.get();
}

// The cast turns a value of another type into null, so the filters treat it like a missing input.
CIImage* CIFilter::ImageFor(const char* key) const { return dynamic_cast<CIImage*>(valueForKey(key)); }
CIVector* CIFilter::VectorFor(const char* key) const { return dynamic_cast<CIVector*>(valueForKey(key)); }

double CIFilter::NumberFor(const char* key, double fallback) const
{
    auto* number = dynamic_cast<objc::Number*>(valueForKey(key));
    const double v = number ? number->doubleValue() : fallback;
    // NaN and infinity count as missing, so with a finite fallback callers can clamp the result
    // without further checks.
    return std::isfinite(v) ? v : fallback;
}

// Storing a new result drops the filter's reference to the previous one, so a caller that needs an
// earlier output after another run has to retain it.
CIImage* CIFilter::Keep(objc::Ref<CIImage> image)
{
    output_ = std::move(image);
    return output_.get();
}

} // namespace platform::quartz

using platform::quartz::CIFilter;
using platform::quartz::CIImage;
using platform::quartz::CIVector;
OX_OBJC_DEFINE_CLASS(CIImage, "CIImage");
OX_OBJC_DEFINE_CLASS(CIVector, "CIVector");
OX_OBJC_METHOD(CIVector, "X", &CIVector::X);
OX_OBJC_METHOD(CIVector, "Y", &CIVector::Y);
OX_OBJC_METHOD(CIVector, "Z", &CIVector::Z);
OX_OBJC_METHOD(CIVector, "W", &CIVector::W);
OX_OBJC_METHOD(CIVector, "count", &CIVector::count);
OX_OBJC_DEFINE_CLASS(CIFilter, "CIFilter");
// setDefaults and outputImage are virtual, so registering them on the base class still reaches the
// concrete filter's override.
OX_OBJC_METHOD(CIFilter, "setDefaults", &CIFilter::setDefaults);
OX_OBJC_METHOD(CIFilter, "setValue:forKey:", &CIFilter::setValue_forKey);
OX_OBJC_METHOD(CIFilter, "valueForKey:", &CIFilter::valueForKey);
OX_OBJC_METHOD(CIFilter, "outputImage", &CIFilter::outputImage);
