// Screens from the window server's list, the first the main screen, in
// global coordinates from the main screen's top left, y down; and the
// language's SelectColor over the colour picker.
#include <ombrix/exceptions.h>
#include <ombrix/screens.h>

#include <cmath>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/ColorPicker.h"
#include "platform/appkit/WindowServer.h"
#include "text/String.h"
#include "windows/screens/ScreenObject.h"

namespace appkit = platform::appkit;

namespace {

// The server's pixels are 32 bits deep.
constexpr int32_t kScreenDepth = 32;

// Converting NaN or an infinity to an integer is undefined in C++, so those become 0. Fractions
// are dropped toward zero: -1919.6 gives -1919.
int32_t Truncated(double v) { return std::isfinite(v) ? int32_t(std::trunc(v)) : 0; }

} // namespace

extern "C" {

OMBRIX_API extern const int32_t kScreenInstanceSize = sizeof(ScreenObject);

// RaiseNilObjectException returns to its caller, so the comma expression supplies 0 as the result
// for a nil screen. The four getters below follow the same pattern.
OMBRIX_API int32_t screenLeftGetter(RuntimeObject* screen)
{
    return screen ? reinterpret_cast<ScreenObject*>(screen)->left : (RaiseNilObjectException(), 0);
}
OMBRIX_API int32_t screenTopGetter(RuntimeObject* screen)
{
    return screen ? reinterpret_cast<ScreenObject*>(screen)->top : (RaiseNilObjectException(), 0);
}
OMBRIX_API int32_t screenWidthGetter(RuntimeObject* screen)
{
    return screen ? reinterpret_cast<ScreenObject*>(screen)->width : (RaiseNilObjectException(), 0);
}
OMBRIX_API int32_t screenHeightGetter(RuntimeObject* screen)
{
    return screen ? reinterpret_cast<ScreenObject*>(screen)->height : (RaiseNilObjectException(), 0);
}
OMBRIX_API int32_t screenDepthGetter(RuntimeObject* screen)
{
    return screen ? reinterpret_cast<ScreenObject*>(screen)->depth : (RaiseNilObjectException(), 0);
}

// Asks the server anew each time, so a count kept by the caller can be out of date by the time it
// calls getScreen.
OMBRIX_API int32_t getScreenCount(void) { return int32_t(appkit::TheWindowServer().Screens().size()); }

// An index out of range gives nil and raises nothing. The object is a snapshot: its numbers are
// copied here and don't follow a later change of the screens.
OMBRIX_API RuntimeObject* getScreen(int32_t index)
{
    // One list serves both the range check and the lookup, so the index can't be checked against
    // one arrangement and used on another.
    const std::vector<appkit::ServerScreen> screens = appkit::TheWindowServer().Screens();
    if (index < 0 || size_t(index) >= screens.size()) return nullptr;
    RuntimeObject* object = CreateInstance(ScreenClass());
    if (!object) return nullptr;
    auto* screen = reinterpret_cast<ScreenObject*>(object);
    const appkit::ServerScreen& s = screens[size_t(index)];
    screen->left = Truncated(s.frame.origin.x);
    screen->top = Truncated(s.frame.origin.y);
    screen->width = Truncated(s.frame.size.width);
    screen->height = Truncated(s.frame.size.height);
    screen->depth = kScreenDepth;
    // The usable area goes into separate fields, stored like the frame as origin and size, not as
    // edges.
    screen->availableLeft = Truncated(s.visibleFrame.origin.x);
    screen->availableTop = Truncated(s.visibleFrame.origin.y);
    screen->availableWidth = Truncated(s.visibleFrame.size.width);
    screen->availableHeight = Truncated(s.visibleFrame.size.height);
    return object;
}

// The colour is both input and output, with red in bits 16 to 23, green in 8 to 15 and blue in 0
// to 7. When the picker returns no choice, the caller's value stays untouched.
OMBRIX_API bool selectColor(uint32_t* color, stringStorage* prompt)
{
    if (!color) {
        RaiseNilObjectException();
        return false;
    }
    appkit::ColorPickerRequest request;
    request.prompt = string(prompt).GetUTF8String().CString();
    // Multiplying by 257 spreads 8 bits over the full 16: 0xFF becomes 65535 and 0x80 becomes
    // 0x8080. Dividing by 257 afterwards restores the same byte, so an unchanged colour survives
    // the round trip; other values round down. Bits 24 to 31 come back as 0.
    request.initial = {uint16_t(((*color >> 16) & 0xFF) * 257), uint16_t(((*color >> 8) & 0xFF) * 257),
                       uint16_t((*color & 0xFF) * 257)};
    const std::optional<appkit::RGB16> chosen = appkit::GetColor(request);
    if (!chosen) return false;
    *color = uint32_t(chosen->red / 257) << 16 | uint32_t(chosen->green / 257) << 8 | uint32_t(chosen->blue / 257);
    return true;
}

} // extern "C"

namespace {

// The first five rows go through the exported getters, with their nil check; the Available rows
// name fields of ScreenObject directly and so depend on its layout.
PropertyRow sScreenProperties[] = {
    {.name = "Left", .type = &integerType, OX_GETTER(screenLeftGetter)},
    {.name = "Top", .type = &integerType, OX_GETTER(screenTopGetter)},
    {.name = "Width", .type = &integerType, OX_GETTER(screenWidthGetter)},
    {.name = "Height", .type = &integerType, OX_GETTER(screenHeightGetter)},
    {.name = "Depth", .type = &integerType, OX_GETTER(screenDepthGetter)},
    {.name = "AvailableLeft", .type = &integerType, OX_READONLY_FIELD(intGetter, ScreenObject, availableLeft)},
    {.name = "AvailableTop", .type = &integerType, OX_READONLY_FIELD(intGetter, ScreenObject, availableTop)},
    {.name = "AvailableWidth", .type = &integerType, OX_READONLY_FIELD(intGetter, ScreenObject, availableWidth)},
    {.name = "AvailableHeight", .type = &integerType, OX_READONLY_FIELD(intGetter, ScreenObject, availableHeight)},
    {.flags = 0x4000, .name = "__oxf_mImp", .type = &integerType, .param = offsetof(ScreenObject, availableHeight)},
};

} // namespace

// The definition is filled in on the first call and shared afterwards. Since getScreen obtains the
// class through here, it is defined before the first instance is created.
ObjectDefinition* ScreenClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Screen",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ScreenObject),
                                     .properties = sScreenProperties,
                                 });
    return &sDefinition;
}
