/*
 * Gives the application and each window a DockItem whose icon is drawn through a Graphics object.
 * The getters create an item on first use, cache it in the application or view object and set its
 * kind, which selects the path for every later call. Asking for Graphics saves the present icon
 * once and makes a picture; UpdateNow turns that picture into unpremultiplied ARGB words and
 * pushes them to the window server; ResetIcon pushes the saved image instead. DockItemObject owns
 * the DockItemImp, while the Graphics reference sits in the object and is shared by both.
 */
#include <ombrix/application.h>
#include <ombrix/exceptions.h>
#include <ombrix/pictures.h>
#include <ombrix/screens.h>

#include <cairo.h>

#include <string>
#include <utility>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "windows/dialogs/SheetParent.h"
#include "windows/dock/DockItem.h"
#include "windows/views/RuntimeView.h"

namespace appkit = platform::appkit;

namespace {

constexpr int kTileSide = 128;

DockItemObject* Item(RuntimeObject* object)
{
    // The callers that pass on an object from outside test the result for null again, so nothing
    // here relies on the raise leaving the function.
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<DockItemObject*>(object);
}

// Unpremultiplied ARGB words of an ARGB32 surface.
std::vector<uint32_t> PixelsOf(cairo_surface_t* surface)
{
    // Cairo may still hold pending drawing; the flush is needed before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> out;
    out.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by stride, not width * 4, because cairo sets the row length. Each
            // pixel is one native-endian 32-bit word with alpha in the top byte.
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t a = p >> 24;
            // Undoes the alpha multiplication, rounding to nearest. With alpha 128 and a stored
            // 64: (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero, so such pixels become
            // 0.
            auto channel = [&](int shift) { return a ? ((p >> shift & 0xFF) * 255 + a / 2) / a : 0; };
            out.push_back(a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
        }
    return out;
}

// The reverse of PixelsOf, ending in PNG bytes because MakePicture builds its drawable from
// encoded data. It indexes pixels without a check, so the caller must pass exactly width * height
// words.
std::string PNGOf(int width, int height, const std::vector<uint32_t>& pixels)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            const uint32_t a = p >> 24;
            // Cairo wants premultiplied colour. A channel of 128 at alpha 128 gives (128 * 128 +
            // 127) / 255 = 64, which PixelsOf turns back into 128.
            auto channel = [&](int shift) { return ((p >> shift & 0xFF) * a + 127) / 255; };
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    // Tells cairo that the pixels were changed behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(surface);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            // Cairo may deliver the PNG in several chunks, so each one is appended.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

} // namespace

DockItemImp::~DockItemImp() { RuntimeUnlockObject(std::exchange(mPicture, nullptr)); }

void DockItemImp::MakePicture(int width, int height, const std::vector<uint32_t>& pixels)
{
    // Clearing the member first also makes the null test at the end mean that no picture came from
    // the original.
    RuntimeUnlockObject(std::exchange(mPicture, nullptr));
    // A 128 by 128 image needs 16384 words; any other count, or a zero size, is treated as no
    // image, which keeps PNGOf within the vector.
    const bool original = width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height);
    if (original) {
        // The picture starts as the original image.
        const std::string png = PNGOf(width, height, pixels);
        if (Drawable* drawable = DrawableFromData(reinterpret_cast<const uint8_t*>(png.data()), png.size()))
            if (PictureObject* picture = NewPictureFromDrawable(drawable)) mPicture = &picture->header;
    }
    // Also the fallback when the PNG could not be turned into a drawable or a picture.
    if (!mPicture) mPicture = newPicture(kTileSide, kTileSide, 32);
}

RuntimeObject* DockItemImp::Graphics()
{
    if (!mPicture) return nullptr;
    // The same Graphics is returned until UpdateImage clears it, so repeated requests before a
    // push draw into one object.
    if (!mItem->mGraphics) mItem->mGraphics = pictureGraphicsGetter(mPicture, 0);
    // The item keeps its own reference; this one belongs to the caller.
    if (mItem->mGraphics) RuntimeLockObject(mItem->mGraphics);
    return mItem->mGraphics;
}

RuntimeObject* DockItemImp::IconGraphicsForApp()
{
    // The original is saved once, before the first Graphics is handed out and so before this item
    // can push anything. Later calls go on drawing on the same picture.
    if (!mHasOriginal) {
        mHasOriginal = true;
        // The application's icon as it is now: the first window's, else none.
        appkit::WindowServer& server = appkit::TheWindowServer();
        // Windows with an icon of their own are passed over, since theirs is not the
        // application's. If none qualifies, the size stays 0 by 0 and MakePicture starts a blank
        // tile.
        for (appkit::ServerWindowId w : server.ZOrder())
            if (const appkit::ServerWindowState* s = server.State(w); s && !s->ownIcon && !s->icon.empty()) {
                mOriginalWidth = s->iconWidth;
                mOriginalHeight = s->iconHeight;
                mOriginal = s->icon;
                break;
            }
        MakePicture(mOriginalWidth, mOriginalHeight, mOriginal);
    }
    return Graphics();
}

RuntimeObject* DockItemImp::IconGraphicsForWindow()
{
    // Checked on each call, so a tile whose window the server no longer knows gives nil even if
    // its picture exists.
    const appkit::ServerWindowState* state = appkit::TheWindowServer().State(mWindow);
    if (!state) return nullptr;
    if (!mHasOriginal) {
        mHasOriginal = true;
        if (state->ownIcon) {
            mOriginalWidth = state->iconWidth;
            mOriginalHeight = state->iconHeight;
            mOriginal = state->icon;
        }
        // Unlike the application's icon, a window tile starts blank; its old image is kept only
        // for ResetIcon.
        MakePicture(0, 0, {});
    }
    return Graphics();
}

void DockItemImp::UpdateImage()
{
    // No picture means Graphics was never obtained, so there is nothing to push.
    if (!mPicture) return;
    PictureObject* picture = AsPicture(mPicture);
    const platform::quartz::ImageRef image = PictureImage(picture, false);
    if (image && image->Surface()) {
        cairo_surface_t* src = image->Surface();
        const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
        // The picture's surface may have another pixel format. Painting it onto an ARGB32 surface
        // gives PixelsOf the four-byte layout it reads.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        std::vector<uint32_t> pixels = PixelsOf(argb);
        cairo_surface_destroy(argb);
        appkit::WindowServer& server = appkit::TheWindowServer();
        if (mItem->mKind == kDockItemApplication) server.SetApplicationIcon(w, h, std::move(pixels));
        else if (mItem->mKind == kDockItemWindow) server.SetIcon(mWindow, w, h, std::move(pixels));
    }
    // The next request makes a fresh Graphics on the same picture.
    RuntimeUnlockObject(std::exchange(mItem->mGraphics, nullptr));
    // The picture holds a Graphics reference too; unless both are dropped, the old object could be
    // handed out again. mPicture itself stays, so later drawing adds to what is already there.
    RuntimeUnlockObject(std::exchange(picture->graphics, nullptr));
}

void DockItemImp::ResetIcon()
{
    appkit::WindowServer& server = appkit::TheWindowServer();
    // mOriginal is passed without a move, so it remains available for another reset.
    if (mItem->mKind == kDockItemApplication) server.SetApplicationIcon(mOriginalWidth, mOriginalHeight, mOriginal);
    else if (mItem->mKind == kDockItemWindow) server.SetIcon(mWindow, mOriginalWidth, mOriginalHeight, mOriginal);
}

extern "C" {

OMBRIX_API void DockItemInitializer(RuntimeObject* object)
{
    DockItemObject* item = Item(object);
    if (!item) return;
    // With kind none, Graphics gives nil and UpdateNow does nothing; AppDockItemGetter or
    // NewWindowDockItem sets the real kind right after creation.
    item->mKind = kDockItemNone;
    item->mImp = new DockItemImp(item);
    item->mGraphics = nullptr;
}

OMBRIX_API void DockItemFinalizer(RuntimeObject* object)
{
    DockItemObject* item = Item(object);
    if (!item) return;
    delete std::exchange(item->mImp, nullptr);
    RuntimeUnlockObject(std::exchange(item->mGraphics, nullptr));
}

OMBRIX_API RuntimeObject* DockItemIconGraphicsGetter(RuntimeObject* object)
{
    DockItemObject* item = Item(object);
    if (!item || !item->mImp) return nullptr;
    if (item->mKind == kDockItemApplication) return item->mImp->IconGraphicsForApp();
    if (item->mKind == kDockItemWindow) return item->mImp->IconGraphicsForWindow();
    return nullptr;
}

OMBRIX_API void DockItemResetIcon(RuntimeObject* object)
{
    DockItemObject* item = Item(object);
    if (item && item->mImp) item->mImp->ResetIcon();
}

OMBRIX_API void DockItemIconUpdate(RuntimeObject* object)
{
    DockItemObject* item = Item(object);
    if (item && item->mImp && item->mKind != kDockItemNone) item->mImp->UpdateImage();
}

OMBRIX_API RuntimeObject* AppDockItemGetter(RuntimeObject* app, intptr_t)
{
    if (!app) {
        RaiseNilObjectException();
        return nullptr;
    }
    // The slot keeps the reference from CreateInstance, and each call adds one for its caller.
    // Being a reference into the application object, it stores the new item there directly.
    RuntimeObject*& slot = reinterpret_cast<ApplicationObject*>(app)->DockItem;
    if (!slot) {
        slot = CreateInstance(DockItemClass());
        if (slot) Item(slot)->mKind = kDockItemApplication;
    }
    if (slot) RuntimeLockObject(slot);
    return slot;
}

OMBRIX_API RuntimeObject* WindowDockItemGetter(RuntimeObject* window)
{
    if (!window) {
        RaiseNilObjectException();
        return nullptr;
    }
    if (!IsViewObject(window)) return nullptr;
    auto* view = reinterpret_cast<RuntimeView*>(window);
    // Looked up before the cached tile is considered, so a closed window gives nil even when it
    // already has a DockItem.
    const appkit::ServerWindowId server = SheetParentOf(window);
    // A window without a live pane has no tile.
    if (server == appkit::kNoServerWindow) return nullptr;
    if (!view->mDockItem) view->mDockItem = NewWindowDockItem(server);
    if (view->mDockItem) RuntimeLockObject(view->mDockItem);
    return view->mDockItem;
}

// Returns the creation reference to the caller; WindowDockItemGetter stores it in the view and
// locks once more for its own caller.
OMBRIX_API RuntimeObject* NewWindowDockItem(uint32_t serverWindow)
{
    RuntimeObject* object = CreateInstance(DockItemClass());
    if (!object) return nullptr;
    DockItemObject* item = Item(object);
    item->mKind = kDockItemWindow;
    if (item->mImp) item->mImp->SetWindow(serverWindow);
    return object;
}

} // extern "C"

namespace {

// The Graphics type is null here and filled in by the prepare callback in DockItemClass.
PropertyRow sDockItemProperties[] = {
    {.name = "Graphics", .type = nullptr, OX_GETTER(DockItemIconGraphicsGetter)},
};

MethodRow sDockItemMethods[] = {
    {.name = "ResetIcon", .method = OX_IMPL(DockItemResetIcon)},
    {.name = "UpdateNow", .method = OX_IMPL(DockItemIconUpdate)},
};

} // namespace

ObjectDefinition* DockItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "DockItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DockItemObject),
                                     .initializer = OX_IMPL(DockItemInitializer),
                                     .finalizer = OX_IMPL(DockItemFinalizer),
                                     .methods = sDockItemMethods,
                                     .properties = sDockItemProperties,
                                     .prepare = [] { sDockItemProperties[0].type = GraphicsClass(); },
                                 });
    return &sDefinition;
}
