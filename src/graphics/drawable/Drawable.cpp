#include "graphics/drawable/Drawable.h"

#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/CocoaDrawableDelegate.h"
#include "graphics/drawable/DrawablePane.h"
#include "windows/Pane.h"

Drawable::Drawable() : mStore(new CocoaDrawableDelegate(this)) {}

Drawable::~Drawable()
{
    if (mMask) mMask->removeReference();
    mMask = nullptr;
    delete mPageProvider;
    delete mStore;
}

void Drawable::removeReference()
{
    if (--mRefCount > 0) return;
    Closing();
    delete this;
}

bool Drawable::lockDescription(drawableDescription* description)
{
    if (!description) return false;
    addReference();
    description->kind = kDrawableKindNone;
    description->data = nullptr;
    getSize(description->width, description->height);
    return true;
}

bool Drawable::lockDescription(drawableDescription* description, int32_t kind)
{
    if (!lockDescription(description)) return false;
    if (description->kind == kind) return true;
    unlockDescription();
    return false;
}

void Drawable::Draw(Graphics* graphics, const Rect* rect, bool transparent)
{
    if (!graphics || !rect) return;
    if (IsCacheable()) {
        Rect source{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
        DrawPiece(graphics, source, *rect, transparent);
        return;
    }
    graphics->SelectGraphics();
    DrawPrimitive(graphics, rect, transparent);
}

void Drawable::PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                                  bool transparent)
{
    mStore->PrimitiveDrawPiece(graphics, source, destination, subPane, transparent);
}

void Drawable::DrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool transparent)
{
    if (!graphics) return;
    graphics->SelectGraphics();
    graphics->SelectPen();
    PrimitiveDrawPiece(graphics, source, destination, graphics->mPane && graphics->mPane->isSubPane(), transparent);
}

void Drawable::SetMask(Drawable* source)
{
    if (mMask) {
        mMask->removeReference();
        mMask = nullptr;
    }
    ClearCGImageCache();
    if (!source) return;
    int32_t width = 0, height = 0;
    getSize(width, height);
    Rect bounds{0, 0, int16_t(height), int16_t(width)};
    auto* mask = new DrawablePane(bounds, 32, false, nullptr);
    mMask = mask;
    if (Graphics* graphics = mask->getGraphics(nullptr)) {
        graphics->FillRect(&bounds);  // the pen colour, black: all opaque
        source->Draw(graphics, &bounds, false);
        graphics->Release();
    }
}

void Drawable::CreateMask(int32_t depth)
{
    if (mMask) return;
    int32_t width = 0, height = 0;
    getSize(width, height);
    mMask = new DrawablePane(Rect{0, 0, int16_t(height), int16_t(width)}, depth, false, nullptr);
    ClearCGImageCache();
}

void Drawable::AdoptMask(Drawable* mask)
{
    if (mMask) mMask->removeReference();
    mMask = mask;
    ClearCGImageCache();
}

int32_t Drawable::getPageCount() { return mPageProvider ? mPageProvider->getPageCount() : 1; }

Drawable* Drawable::getIndexedPage(int32_t index)
{
    if (mPageProvider) return mPageProvider->getPage(index);
    addReference();
    return this;
}

void Drawable::SetPageProvider(DrawablePageProvider* provider)
{
    delete mPageProvider;
    mPageProvider = provider;
}

DrawablePixelStore* Drawable::PixelStore() const { return mStore; }

platform::quartz::ContextRef Drawable::getContext() { return mStore->getContext(); }

void Drawable::setContext(platform::quartz::ContextRef context) { mStore->setContext(std::move(context)); }

platform::quartz::ImageRef Drawable::getCGImageWithMask(bool whiteTransparent)
{
    return mStore->getCGImageWithMask(whiteTransparent);
}

void Drawable::FallbackDrawPrimitiveTransparent()
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/drawable", 620, "false",
                             "Drawable::FallbackDrawPrimitiveTransparent this code should never get called in cocoa. "
                             "Why is it getting called? \n");
}
