// Image filters ("CIImage", "CIVector", "CIFilter"): images over
// premultiplied ARGB pixel words (Cairo's ARGB32, rows top down), vectors
// of up to four numbers, and filters chosen by name whose inputs are set by
// key and whose "outputImage" is computed on the CPU over pixman. Each name
// the page transitions use has a filter of its own: the dissolve is a
// cross-fade, the swipe a moving edge, the perspective transform a
// projective mapping of the image onto its four corners, the zoom blur an
// average of copies scaled about the centre; the copy machine, flash, mod,
// page curl and ripple transitions are plain forms of those (their
// contracts are kept, not their looks). Names without a filter answer nil.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::quartz {

class CIImage final : public objc::Object {
    OX_OBJC_CLASS(CIImage, objc::Object)
public:
    // A copy of width by height pixel words, rowBytes apart
    // ("initWithBitmapData:bytesPerRow:size:format:colorSpace:"); one
    // reference for the caller. A size out of bounds gives an empty image.
    static objc::Ref<CIImage> Make(const void* data, long rowBytes, int width, int height);
    // A transparent image of the size.
    static objc::Ref<CIImage> Blank(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t PixelAt(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

private:
    CIImage(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0) {}
    ~CIImage() override = default;
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

class CIVector final : public objc::Object {
    OX_OBJC_CLASS(CIVector, objc::Object)
public:
    // "vectorWithX:Y:" and "vectorWithX:Y:Z:W:"; one reference for the caller.
    static objc::Ref<CIVector> Make(double x, double y);
    static objc::Ref<CIVector> Make(double x, double y, double z, double w);

    int count() const { return count_; }
    double X() const { return v_[0]; }
    double Y() const { return v_[1]; }
    double Z() const { return v_[2]; }
    double W() const { return v_[3]; }

private:
    CIVector(int count, double x, double y, double z, double w) : count_(count), v_{x, y, z, w} {}
    ~CIVector() override = default;
    int count_;
    double v_[4];
};

class CIFilter : public objc::Object {
    OX_OBJC_CLASS(CIFilter, objc::Object)
public:
    // "filterWithName:": a new filter (one reference), nil for an unknown name.
    static objc::Ref<CIFilter> filterWithName(const char* name);
    // The names that have a filter.
    static std::vector<std::string> FilterNames();

    const std::string& name() const { return name_; }
    // The inputs' documented defaults.
    virtual void setDefaults() {}
    // An input by key: an image, a vector or a number (NSNumber). Nil removes it.
    void setValue_forKey(objc::Object* value, const char* key);
    void SetNumber(double value, const char* key);
    objc::Object* valueForKey(const char* key) const;
    CIImage* ImageFor(const char* key) const;
    CIVector* VectorFor(const char* key) const;
    // A number input; the fallback when it is missing or not a number.
    double NumberFor(const char* key, double fallback) const;
    // "outputImage": computed from the inputs now; nil without an input image.
    virtual CIImage* outputImage() = 0;

    // Every input set so far, in order (key and value), for tests to read.
    struct Setting {
        std::string key;
        objc::Ref<objc::Object> value;
    };
    const std::vector<Setting>& Settings() const { return settings_; }

    // Tests replace how filters are made (nil restores the library's);
    // the made filters still run.
    using Factory = std::function<objc::Ref<CIFilter>(const std::string& name)>;
    static Factory SetFactoryForTesting(Factory factory);

protected:
    explicit CIFilter(std::string name) : name_(std::move(name)) {}
    ~CIFilter() override = default;
    // Keeps the output (the answer of outputImage stays valid while the filter lives).
    CIImage* Keep(objc::Ref<CIImage> image);

private:
    std::string name_;
    std::map<std::string, objc::Ref<objc::Object>> inputs_;
    std::vector<Setting> settings_;
    objc::Ref<CIImage> output_;
};

// The pixel operations the filters run, over images of the same size:
// out = a * (1 - t) + b * t.
void CrossFade(const CIImage& a, const CIImage& b, double t, CIImage& out);
// b left of the edge at t of the width, a right of it.
void Swipe(const CIImage& a, const CIImage& b, double t, CIImage& out);
// The image mapped onto the quadrilateral (top left, top right, bottom
// right, bottom left; the image's own coordinates), transparent outside.
void ProjectOnto(const CIImage& in, const double corners[8], CIImage& out);
// The average of copies scaled about the centre by up to amount pixels.
void ZoomBlur(const CIImage& in, double cx, double cy, double amount, CIImage& out);

} // namespace platform::quartz
