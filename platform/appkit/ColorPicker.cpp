#include "platform/appkit/ColorPicker.h"

namespace platform::appkit {
namespace {

ColorPickerDriver& Driver()
{
    static ColorPickerDriver driver;
    return driver;
}

} // namespace

ColorPickerDriver SetColorPickerDriver(ColorPickerDriver driver)
{
    ColorPickerDriver previous = std::move(Driver());
    Driver() = std::move(driver);
    return previous;
}

std::optional<RGB16> GetColor(const ColorPickerRequest& request)
{
    if (Driver()) return Driver()(request);
    return request.initial;
}

} // namespace platform::appkit
