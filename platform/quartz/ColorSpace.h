// Colour spaces ("CGColorSpace") and colours in them ("CGColor"). The
// stand-in knows the RGB and grey spaces by their names; every space maps
// its components straight to device RGB, since Cairo has no colour
// management. Both are immutable and shared by reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/quartz/Color.h"

namespace platform::quartz {

class ColorSpace;
class ColorObject;
using ColorSpaceRef = std::shared_ptr<const ColorSpace>;
using ColorObjectRef = std::shared_ptr<const ColorObject>;

// The names "CGColorSpaceCreateWithName" takes.
inline constexpr const char* kCGColorSpaceGenericRGB = "kCGColorSpaceGenericRGB";
inline constexpr const char* kCGColorSpaceGenericGray = "kCGColorSpaceGenericGray";

enum class ColorSpaceModel { Monochrome = 0, RGB = 1 };

class ColorSpace {
public:
    // A space by its name; nil for a name the stand-in does not know.
    static ColorSpaceRef CreateWithName(const std::string& name);
    static ColorSpaceRef CreateDeviceRGB();
    static ColorSpaceRef CreateDeviceGray();

    ColorSpaceModel Model() const { return model_; }
    const std::string& Name() const { return name_; }
    // The colour components, alpha not counted.
    size_t NumberOfComponents() const { return model_ == ColorSpaceModel::RGB ? 3 : 1; }
    // Components of this space (and an alpha after them) as a device colour;
    // each is clamped to 0..1, a NaN reads as 0.
    Color ToDevice(const float* components, float alpha) const;

    ColorSpace(ColorSpaceModel model, std::string name) : model_(model), name_(std::move(name)) {}

private:
    ColorSpaceModel model_;
    std::string name_;
};

class ColorObject {
public:
    // A colour from the space's components followed by an alpha
    // ("CGColorCreate"); nil without a space or components.
    static ColorObjectRef Create(ColorSpaceRef space, const float* components);

    const ColorSpaceRef& Space() const { return space_; }
    // The components with the alpha last ("CGColorGetComponents").
    const float* Components() const { return components_.data(); }
    size_t NumberOfComponents() const { return components_.size(); }
    float Alpha() const { return components_.back(); }
    Color ToDevice() const { return space_->ToDevice(components_.data(), Alpha()); }

    ColorObject(ColorSpaceRef space, std::vector<float> components)
        : space_(std::move(space)), components_(std::move(components)) {}

private:
    ColorSpaceRef space_;
    std::vector<float> components_;
};

} // namespace platform::quartz
