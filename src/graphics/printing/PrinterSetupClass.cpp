// The class definition of PrinterSetup and its members.
#include <ombrix/printing.h>

#include <cmath>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "graphics/printing/PrinterSetup.h"

// Takes the same sizeof as objectSize in the class definition below, so a field added to
// PrinterSetupObject changes both together.
extern "C" OMBRIX_API const int32_t kPrinterSetupInstanceSize = int32_t(sizeof(PrinterSetupObject));

namespace {

// Each value is the .param of a property row and comes back as the index of the getter and the
// maximum setter. A new property needs its enumerator, its row and its case in the getter; an
// index without a case reads as 0.
enum Info : intptr_t {
    kVerticalResolution = 0,
    kHorizontalResolution,
    kLeft,
    kTop,
    kWidth,
    kHeight,
    kPageLeft,
    kPageTop,
    kPageWidth,
    kPageHeight,
    kMaxVerticalResolution,
    kMaxHorizontalResolution,
};

// Gives null for a nil object and for one whose platform half the destructor has deleted, so
// callers need only one test.
CocoaPrinterSetup* Setup(RuntimeObject* object)
{
    return object ? AsPrinterSetup(object)->mCocoaPrinterSetup : nullptr;
}

// Rounds towards zero: 540.9 gives 540 and -18.5 gives -18. Infinities and NaN become 0, since
// converting them to an integer is undefined; finite values must still fit an int32_t.
int32_t Truncated(double value) { return std::isfinite(value) ? int32_t(std::trunc(value)) : 0; }

// A row without a setter, for values that can only be read.
#define OX_INFO(text, index)                                                                       \
    {.name = text, .type = &integerType, OX_GETTER(printerSetupInfoGetter), .param = index}

// The default of 0 reaches printerSetupPageSetup as a nil window, and the panel is then not shown
// as a sheet. The parameter's type is left out here because Prepare fills it in.
ParamRow sPageSetupParams[] = {{.name = "window", .hasDefault = 1, .defaultValue = 0}};
MethodRow sPrinterSetupMethods[] = {
    {.name = "PageSetupDialog", .returnType = &booleanType, OX_PARAMS(sPageSetupParams),
     .method = OX_IMPL(printerSetupPageSetup)},
};

// The ten measurements are read-only; the two maximums and SetupString can also be set. All but
// SetupString share one getter and differ by .param.
PropertyRow sPrinterSetupProperties[] = {
    OX_INFO("VerticalResolution", kVerticalResolution),
    OX_INFO("HorizontalResolution", kHorizontalResolution),
    OX_INFO("Left", kLeft),
    OX_INFO("Top", kTop),
    OX_INFO("Width", kWidth),
    OX_INFO("Height", kHeight),
    OX_INFO("PageLeft", kPageLeft),
    OX_INFO("PageTop", kPageTop),
    OX_INFO("PageWidth", kPageWidth),
    OX_INFO("PageHeight", kPageHeight),
    {.name = "MaxVerticalResolution", .type = &integerType, OX_GETTER(printerSetupInfoGetter),
     OX_SETTER(printerSetupMaxResSetter), .param = kMaxVerticalResolution},
    {.name = "MaxHorizontalResolution", .type = &integerType, OX_GETTER(printerSetupInfoGetter),
     OX_SETTER(printerSetupMaxResSetter), .param = kMaxHorizontalResolution},
    {.name = "SetupString", .type = &stringType, OX_GETTER(printerSetupStringGetter),
     OX_SETTER(printerSetupStringSetter)},
};
#undef OX_INFO

// The window class is looked up through the class services at run time, so it cannot stand in the
// static table.
void Prepare() { sPageSetupParams[0].parameterType = ClassTypeOr(GetClassServices().windowBaseClass); }

} // namespace

ObjectDefinition* PrinterSetupClass()
{
    static ObjectDefinition sDefinition;
    // The first call fills the definition and later calls return the same one; being static, its
    // address stays valid.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "PrinterSetup",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(PrinterSetupObject),
                                     .initializer = OX_IMPL(PrinterSetupConstructor),
                                     .finalizer = OX_IMPL(PrinterSetupDestructor),
                                     .methods = sPrinterSetupMethods,
                                     .properties = sPrinterSetupProperties,
                                     .prepare = &Prepare,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API void PrinterSetupConstructor(RuntimeObject* object)
{
    // An existing platform half is kept, so constructing twice neither leaks it nor resets its
    // settings. This relies on the field being null in a new object.
    if (object && !AsPrinterSetup(object)->mCocoaPrinterSetup)
        AsPrinterSetup(object)->mCocoaPrinterSetup = new CocoaPrinterSetup;
}

extern "C" OMBRIX_API void PrinterSetupDestructor(RuntimeObject* object)
{
    if (!object) return;
    delete AsPrinterSetup(object)->mCocoaPrinterSetup;
    // Cleared so that a second call deletes only null and the accessors see an object without a
    // setup.
    AsPrinterSetup(object)->mCocoaPrinterSetup = nullptr;
}

extern "C" OMBRIX_API int32_t printerSetupInfoGetter(RuntimeObject* object, intptr_t index)
{
    CocoaPrinterSetup* setup = Setup(object);
    if (!setup) return 0;
    const printing::PrintInfo& info = *setup->mPrintInfo;
    // The page rectangle is the printable area with its top left at 0, 0;
    // the paper rectangle is given relative to it.
    const printing::PrintRect page = info.ImageableBounds();
    switch (index) {
    case kVerticalResolution:
    // The print info has a single resolution, so both properties give the same number.
    case kHorizontalResolution: return Truncated(info.resolution);
    case kLeft:
    case kTop: return 0;
    case kWidth: return Truncated(page.width);
    case kHeight: return Truncated(page.height);
    // Negative whenever the printable area is inset: if it starts 18 points in from the paper's
    // left edge, Left is 0 and PageLeft is -18.
    case kPageLeft: return Truncated(-page.x);
    case kPageTop: return Truncated(-page.y);
    case kPageWidth: return Truncated(info.PaperWidth());
    case kPageHeight: return Truncated(info.PaperHeight());
    case kMaxVerticalResolution: return setup->mMaxVerticalResolution;
    case kMaxHorizontalResolution: return setup->mMaxHorizontalResolution;
    default: return 0;
    }
}

extern "C" OMBRIX_API void printerSetupMaxResSetter(RuntimeObject* object, intptr_t index, int32_t value)
{
    CocoaPrinterSetup* setup = Setup(object);
    if (!setup) return;
    // Stored exactly as given and read back unchanged by the getter; other indexes change nothing.
    if (index == kMaxVerticalResolution) setup->mMaxVerticalResolution = value;
    if (index == kMaxHorizontalResolution) setup->mMaxHorizontalResolution = value;
}

extern "C" OMBRIX_API stringStorage* printerSetupStringGetter(RuntimeObject* object, intptr_t)
{
    CocoaPrinterSetup* setup = Setup(object);
    return setup ? setup->Flatten().ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API void printerSetupStringSetter(RuntimeObject* object, intptr_t, stringStorage* value)
{
    CocoaPrinterSetup* setup = Setup(object);
    if (!setup) return;
    // Refused bytes leave the earlier print info in place, so code that catches the exception
    // still has the setup as it was.
    if (!setup->Unflatten(string(value))) RaiseExceptionClass(UnsupportedFormatExceptionClass());
}

extern "C" OMBRIX_API bool printerSetupPageSetup(RuntimeObject* object, RuntimeObject* window)
{
    CocoaPrinterSetup* setup = Setup(object);
    // False stands both for a panel not confirmed and for an object without a setup.
    return setup && setup->DoPageSetup(window);
}

extern "C" OMBRIX_API bool printerSetupGetLandscape(RuntimeObject* object)
{
    CocoaPrinterSetup* setup = Setup(object);
    return setup && setup->GetIsLandscape();
}

extern "C" OMBRIX_API void printerSetupSetLandscape(RuntimeObject* object, bool landscape)
{
    // While the setup still holds the shared print info, this turns the page for every other
    // holder as well.
    if (CocoaPrinterSetup* setup = Setup(object)) setup->SetIsLandscape(landscape);
}
