/*
 * Makes the shared, immutable spaces and colours and turns their components into device colours; a
 * colour hands its components back to its space for that.
 */
#include "platform/quartz/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace platform::quartz {

namespace {

// The NaN test comes first, since clamp would pass a NaN through.
double Unit(float v) { return std::isnan(v) ? 0.0 : std::clamp(double(v), 0.0, 1.0); }

} // namespace

ColorSpaceRef ColorSpace::CreateWithName(const std::string& name)
{
    if (name == kCGColorSpaceGenericRGB) return std::make_shared<ColorSpace>(ColorSpaceModel::RGB, name);
    if (name == kCGColorSpaceGenericGray) return std::make_shared<ColorSpace>(ColorSpaceModel::Monochrome, name);
    return nullptr;
}

ColorSpaceRef ColorSpace::CreateDeviceRGB() { return std::make_shared<ColorSpace>(ColorSpaceModel::RGB, "DeviceRGB"); }

ColorSpaceRef ColorSpace::CreateDeviceGray()
{
    return std::make_shared<ColorSpace>(ColorSpaceModel::Monochrome, "DeviceGray");
}

Color ColorSpace::ToDevice(const float* c, float alpha) const
{
    if (model_ == ColorSpaceModel::RGB) return {Unit(c[0]), Unit(c[1]), Unit(c[2]), Unit(alpha)};
    // Grey repeats its single component: 0.5 gives red, green and blue 0.5.
    return {Unit(c[0]), Unit(c[0]), Unit(c[0]), Unit(alpha)};
}

ColorObjectRef ColorObject::Create(ColorSpaceRef space, const float* components)
{
    if (!space || !components) return nullptr;
    // Reads one float past the colour components for the alpha, so an RGB array must hold four.
    std::vector<float> values(components, components + space->NumberOfComponents() + 1);
    return std::make_shared<ColorObject>(std::move(space), std::move(values));
}

} // namespace platform::quartz
