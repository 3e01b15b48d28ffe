// The Picture class: its rows, constructor, destructor and members.
#include "app/startup/ClassRows.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/classes/Resolver.h"
#include "core/exceptions/ExceptionClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"

namespace {

ParamRow sCtorParams[] = {{.name = "width", .parameterType = &integerType},
                          {.name = "height", .parameterType = &integerType},
                          {.name = "depth", .parameterType = &integerType}};
ParamRow sIndexParams[] = {{.name = "v", .parameterType = &integerType}};

// PictureClass fills in the return type of IndexedImage as row 1, so a row put before it must move
// that index too.
MethodRow sPictureMethods[] = {
    {.name = "Constructor", OX_PARAMS(sCtorParams), .method = OX_IMPL(PictureConstructor), .flags = 0x4},
    {.name = "IndexedImage", .returnType = &kUnresolvedClassType, OX_PARAMS(sIndexParams),
     .method = OX_IMPL(pictureIndexedImage)},
};

// PictureClass patches the types of rows 2, 3 and 5 (Graphics, Objects, RGBSurface) by position.
// Inserting or reordering rows here means changing those indices as well.
PropertyRow sPictureProperties[] = {
    {.name = "Width", .type = &integerType, OX_GETTER(pictureWidthGetter)},
    {.name = "Height", .type = &integerType, OX_GETTER(pictureHeightGetter)},
    {.name = "Graphics", .type = &kUnresolvedClassType, OX_GETTER(pictureGraphicsGetter)},
    {.name = "Objects", .type = &kUnresolvedClassType, OX_GETTER(pictureGroup2DGetter),
     OX_SETTER(pictureGroup2DSetter)},
    {.name = "Transparent", .type = &integerType, OX_GETTER(pictureTransparentGetter),
     OX_SETTER(pictureTransparentSetter)},
    {.name = "RGBSurface", .type = &kUnresolvedClassType, OX_GETTER(pictureRGBSurfaceGetter)},
    {.name = "ImageCount", .type = &integerType, OX_GETTER(pictureImageCountGetter)},
    {.name = "Depth", .type = &integerType, OX_GETTER(PictureDepthGetter)},
    {.name = "HorizontalResolution", .type = &integerType, OX_GETTER(PictureHResGetter), OX_SETTER(PictureHResSetter)},
    {.name = "VerticalResolution", .type = &integerType, OX_GETTER(PictureVResGetter), OX_SETTER(PictureVResSetter)},
    {.name = "__oxf_mImp", .type = &integerType},
};

ConstantRow sPictureConstants[] = {{0, "TransparentNone", 1, "0"}, {0, "TransparentWhite", 1, "1"}};

// Null both for a nil object and for a picture without pixels, so the members below cover the two
// cases with one test.
Drawable* PixelsOf(RuntimeObject* object) { return object ? AsPicture(object)->drawable : nullptr; }

// The system version the mask depth was chosen by: above 10.1.x, 32 bits.
constexpr int32_t kMaskDepth = 32;

} // namespace

// The pointers put into parts are borrowed: no reference is added, so they hold only while the
// picture keeps its drawable and group. On false, parts is left untouched; without a drawable,
// pixelWidth and pixelHeight keep what they had.
bool DescribePicture(RuntimeObject* object, PictureParts* parts)
{
    if (!IsPicture(object)) return false;
    PictureObject* picture = AsPicture(object);
    parts->pixels = picture->drawable;
    if (picture->drawable) picture->drawable->getSize(parts->pixelWidth, parts->pixelHeight);
    parts->transparent = picture->transparent != 0;
    parts->vectorGroup = picture->objects;
    // The getters choose between the drawable's size and the stored one, so a vector picture gets
    // its logical size here.
    parts->width = pictureWidthGetter(object, 0);
    parts->height = pictureHeightGetter(object, 0);
    return true;
}

ObjectDefinition* PictureClass()
{
    static ObjectDefinition sDefinition;
    // Graphics names Picture and Picture names Graphics: a call back while
    // the rows are being filled answers the definition being made.
    static bool sDefining = false;
    if (!sDefinition.IsDefined() && !sDefining) {
        sDefining = true;
        const ClassServices& classes = GetClassServices();
        // The class types are known only at run time, so they are written into the rows before
        // DefineClass is given them.
        sPictureMethods[1].returnType = &sDefinition;
        sPictureProperties[2].type = ClassTypeOr(classes.graphicsClass);
        sPictureProperties[3].type = ClassTypeOr(classes.group2DClass);
        sPictureProperties[5].type = RGBSurfaceClass();
        DefineClass(sDefinition, {
                                     .name = "Picture",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(PictureObject),
                                     .finalizer = OX_IMPL(RuntimePictureDestructor),
                                     .methods = KeepResolvedRows(sPictureMethods),
                                     .properties = KeepResolvedRows(sPictureProperties),
                                 });
        FillConstants(&sDefinition, sPictureConstants, int32_t(std::size(sPictureConstants)));
        sDefining = false;
    }
    return &sDefinition;
}

void InitPictureClass()
{
    addIntrinsicClass(PictureClass());
    addIntrinsicClass(RGBSurfaceClass());
    // The packer is entered under its name, cast to the one function type that the table takes.
    AddRelocEntry("PicturePacker", reinterpret_cast<RuntimeCode>(&PicturePacker));
}

bool IsPicture(RuntimeObject* object) { return object && ObjectIsa(object, PictureClass(), false); }

// Takes over one reference to the drawable, also on failure, when it is dropped here. A caller
// that wraps a drawable somebody else still holds must therefore add a reference first, as the
// mask functions do.
PictureObject* NewPictureWithDrawable(Drawable* drawable)
{
    auto* picture = AsPicture(CreateInstance(PictureClass()));
    if (!picture) {
        if (drawable) drawable->removeReference();
        return nullptr;
    }
    picture->drawable = drawable;
    return picture;
}

// A null image for a picture without pixels; a vector picture is not rendered here.
platform::quartz::ImageRef PictureImage(PictureObject* picture, bool whiteTransparent)
{
    if (!picture || !picture->drawable) return nullptr;
    return picture->drawable->getCGImageWithMask(whiteTransparent);
}

namespace {

// Fills a new picture's parts; false when its pixels cannot be had.
bool Construct(PictureObject* picture, int32_t width, int32_t height, int32_t depth)
{
    // Kept for pixel pictures too, though the size getters read these two fields only when there
    // is no drawable.
    picture->width = width;
    picture->height = height;
    // A depth below 1 asks for a vector picture: a group for the shapes and no drawable. It
    // succeeds even when no group can be made, but the size getters then answer 0 whatever was
    // stored.
    if (depth < 1) {
        // The group's class is registered with the shape classes at start-up;
        // a picture made before that has no group.
        ClassServices::Definition group = GetClassServices().group2DClass;
        RuntimeClass* groupClass = group ? LookupObjectDefinition(group()) : nullptr;
        picture->objects = groupClass ? RuntimeNewObject(groupClass) : nullptr;
        return true;
    }
    // Rect holds 16-bit coordinates, so a side of 40000 would wrap to a negative number in the
    // cast. Sizes outside 1 to 32767 become an empty Rect, and IsValid below decides on the pane
    // made from it.
    bool fits = width >= 1 && height >= 1 && width <= 32767 && height <= 32767;
    auto* pane = new DrawablePane(fits ? Rect{0, 0, int16_t(height), int16_t(width)} : Rect{0, 0, 0, 0}, depth, true,
                                  nullptr);
    if (!pane->IsValid()) {
        pane->removeReference();
        return false;
    }
    // The reference the pane was created with passes to the picture; the destructor gives it back.
    picture->drawable = pane;
    return true;
}

} // namespace

extern "C" OMBRIX_API const int32_t kPictureInstanceSize = int32_t(sizeof(PictureObject));

extern "C" {

// Failure to get the pixels is raised as an out-of-memory exception here, whereas newPicture
// answers null for the same failure.
OMBRIX_API void PictureConstructor(RuntimeObject* object, int32_t width, int32_t height, int32_t depth)
{
    if (!object) return;
    if (!Construct(AsPicture(object), width, height, depth)) RaiseExceptionClass(OutOfMemoryExceptionClass());
}

OMBRIX_API RuntimeObject* newPicture(int32_t width, int32_t height, int32_t depth)
{
    RuntimeObject* object = CreateInstance(PictureClass());
    if (!object) return nullptr;
    if (!Construct(AsPicture(object), width, height, depth)) {
        // Construct has already released its pane, so only the object itself is left to let go.
        RuntimeUnlockObject(object);
        return nullptr;
    }
    return object;
}

OMBRIX_API void RuntimePictureDestructor(RuntimeObject* object)
{
    if (!object) return;
    PictureObject* picture = AsPicture(object);
    Pane::AboutToYield();
    RuntimeUnlockObject(picture->mask);
    picture->mask = nullptr;
    if (picture->graphics) {
        // A Graphics object kept past its picture draws nowhere: it keeps
        // neither the pane nor the bitmap of the pixels that go now.
        if (auto* context = dynamic_cast<CocoaGraphics*>(ContextOf(picture->graphics))) {
            // SetBacking hands back the backing it replaces, and that one is deleted here. This
            // has to come before the drawable is released below, while the old backing's pixels
            // still exist.
            delete context->SetBacking(new DetachedGraphicsBacking);
            context->mPane = nullptr;
        }
        // This drops the picture's own reference only; a Graphics that the program still holds
        // lives on with the detached backing.
        RuntimeUnlockObject(picture->graphics);
        picture->graphics = nullptr;
    }
    // Other holders may share the drawable, such as a mask that is also wrapped in a Picture of
    // its own, so it is released rather than deleted.
    if (picture->drawable) picture->drawable->removeReference();
    picture->drawable = nullptr;
    RuntimeUnlockObject(picture->objects);
    picture->objects = nullptr;
}

OMBRIX_API RuntimeObject* pictureGraphicsGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    if (!drawable) return nullptr;
    PictureObject* picture = AsPicture(object);
    // The Graphics object is made on the first read and kept, so later reads answer the same
    // object with whatever state was set on it.
    if (!picture->graphics) {
        Graphics* context = drawable->getGraphics(nullptr);
        if (!context) return nullptr;
        RuntimeGraphics* graphics = NewGraphicsObject(context);
        // Released before the null test, so that the reference from getGraphics is given back also
        // when no object could be made.
        context->Release();
        if (!graphics) return nullptr;
        picture->graphics = &graphics->header;
    }
    // One reference stays with the picture and this one goes to the caller, who must unlock it.
    RuntimeLockObject(picture->graphics);
    return picture->graphics;
}

OMBRIX_API RuntimeObject* pluginPictureGraphicsGetter(RuntimeObject* object) { return pictureGraphicsGetter(object, 0); }

OMBRIX_API RuntimeObject* pictureRGBSurfaceGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    if (!drawable) return nullptr;
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    // Success here is a lease on the pixels. It stays open when a surface is made from it, so the
    // early return below has to close it itself.
    if (!drawable->GetPixelSurface(&depth, &base, &rowBytes)) return nullptr;
    // Surfaces need direct colour: a depth of 8 is refused, 16 and 32 pass.
    if (depth <= 15) {
        drawable->UnlockPixelSurface();
        return nullptr;
    }
    int32_t width = 0, height = 0;
    drawable->getSize(width, height);
    // Nothing is cached: each read makes a new surface over the same pixel memory, not a copy.
    return NewRGBSurface(AsPicture(object), width, height, base, int32_t(rowBytes), int32_t(depth));
}

OMBRIX_API RuntimeObject* pictureIndexedImage(RuntimeObject* object, int32_t index)
{
    Drawable* drawable = PixelsOf(object);
    if (!drawable) return nullptr;
    Drawable* page = drawable->getIndexedPage(index);
    if (!page) return nullptr;
    // No reference is added, unlike for masks: the new picture keeps the one that came with the
    // page. The index is passed on unchecked to getIndexedPage.
    PictureObject* picture = NewPictureWithDrawable(page);
    return picture ? &picture->header : nullptr;
}

OMBRIX_API int32_t pictureImageCountGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    return drawable ? drawable->getPageCount() : 0;
}

OMBRIX_API int32_t PictureDepthGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    return drawable ? drawable->GetPictureDepth() : 0;
}

OMBRIX_API int32_t PictureHResGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    // Without pixels the answer is 72 dpi.
    return drawable ? drawable->GetHorizontalRes() : 72;
}

OMBRIX_API int32_t PictureVResGetter(RuntimeObject* object, intptr_t)
{
    Drawable* drawable = PixelsOf(object);
    return drawable ? drawable->GetVerticalRes() : 72;
}

OMBRIX_API void PictureHResSetter(RuntimeObject* object, intptr_t, int32_t dpi)
{
    // Ignored without pixels: a vector picture set to 300 still reads 72.
    if (Drawable* drawable = PixelsOf(object)) drawable->SetHorizontalRes(dpi);
}

OMBRIX_API void PictureVResSetter(RuntimeObject* object, intptr_t, int32_t dpi)
{
    if (Drawable* drawable = PixelsOf(object)) drawable->SetVerticalRes(dpi);
}

OMBRIX_API int32_t pictureWidthGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return 0;
    PictureObject* picture = AsPicture(object);
    if (picture->drawable) {
        int32_t width = 0, height = 0;
        picture->drawable->getSize(width, height);
        return width;
    }
    // The stored size counts only while there is a group: newPicture(200, 100, 0) answers 200
    // here, and 0 once Objects is set to nil.
    return picture->objects ? picture->width : 0;
}

OMBRIX_API int32_t pictureHeightGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return 0;
    PictureObject* picture = AsPicture(object);
    if (picture->drawable) {
        int32_t width = 0, height = 0;
        picture->drawable->getSize(width, height);
        return height;
    }
    return picture->objects ? picture->height : 0;
}

OMBRIX_API RuntimeObject* pictureGroup2DGetter(RuntimeObject* object, intptr_t)
{
    if (!object) return nullptr;
    RuntimeObject* group = AsPicture(object)->objects;
    // The caller gets a reference of its own, so the group outlives a later change of the
    // property.
    RuntimeLockObject(group);
    return group;
}

OMBRIX_API void pictureGroup2DSetter(RuntimeObject* object, intptr_t, RuntimeObject* group)
{
    if (!object) return;
    PictureObject* picture = AsPicture(object);
    // The new group is locked before the old one is unlocked. When both are the same object, the
    // other order could free it in between.
    RuntimeLockObject(group);
    RuntimeUnlockObject(picture->objects);
    picture->objects = group;
}

OMBRIX_API int32_t pictureTransparentGetter(RuntimeObject* object, intptr_t)
{
    return object ? AsPicture(object)->transparent : 0;
}

OMBRIX_API void pictureTransparentSetter(RuntimeObject* object, intptr_t, int32_t mode)
{
    // Any number is stored as given; DescribePicture takes every value but 0 as transparent.
    if (object) AsPicture(object)->transparent = mode;
}

OMBRIX_API RuntimeObject* pictureMaskGetter(RuntimeObject* object, bool create)
{
    if (!object) return nullptr;
    PictureObject* picture = AsPicture(object);
    Drawable* drawable = picture->drawable;
    // With create false only a mask picture that was made earlier is answered. A vector picture
    // never gets one made, as the mask belongs to the drawable.
    if (drawable && !picture->mask && create) {
        drawable->CreateMask(kMaskDepth);
        Drawable* mask = drawable->GetMask();
        if (mask) {
            // The drawable keeps its own reference to the mask, so the one that
            // NewPictureWithDrawable takes over is added here.
            mask->addReference();
            PictureObject* maskPicture = NewPictureWithDrawable(mask);
            if (maskPicture) {
                picture->mask = &maskPicture->header;
                int32_t width = 0, height = 0;
                drawable->getSize(width, height);
                if (Graphics* context = mask->getGraphics(nullptr)) {
                    Rect all{0, 0, int16_t(height), int16_t(width)};
                    context->FillRect(&all);  // the pen colour, black: all opaque
                    context->Release();
                }
            }
        }
    }
    RuntimeLockObject(picture->mask);
    return picture->mask;
}

OMBRIX_API void PictureMaskSetter(RuntimeObject* object, RuntimeObject* maskObject)
{
    if (!object) return;
    PictureObject* picture = AsPicture(object);
    if (!picture->drawable) return;
    RuntimeUnlockObject(picture->mask);
    picture->mask = nullptr;
    // An object that is no Picture, or a Picture without pixels, gives a null source just as nil
    // does.
    Drawable* source = IsPicture(maskObject) ? AsPicture(maskObject)->drawable : nullptr;
    picture->drawable->SetMask(source);
    if (!maskObject) return;
    // The mask is asked for again and wrapped in a new Picture, so the picture follows what its
    // drawable now holds. Reading the mask back therefore gives another object than maskObject.
    if (Drawable* mask = picture->drawable->GetMask()) {
        mask->addReference();
        if (PictureObject* maskPicture = NewPictureWithDrawable(mask)) picture->mask = &maskPicture->header;
    }
}

OMBRIX_API RuntimeObject* PictureGetSpecialMaskThingy(RuntimeObject* object)
{
    if (!object) return nullptr;
    PictureObject* picture = AsPicture(object);
    // Answers only for a mask that the drawable has but no mask picture wraps yet. The result is
    // not stored in the picture, so each call makes a new object, which the caller owns.
    if (!picture->drawable || !picture->drawable->GetMask() || picture->mask) return nullptr;
    Drawable* mask = picture->drawable->GetMask();
    mask->addReference();
    PictureObject* result = NewPictureWithDrawable(mask);
    return result ? &result->header : nullptr;
}

// Hands back the same pointer without adding a reference, unlike the object getters above.
OMBRIX_API RuntimeObject* pictureGetPicHandle1(RuntimeObject* picture) { return picture; }

} // extern "C"
