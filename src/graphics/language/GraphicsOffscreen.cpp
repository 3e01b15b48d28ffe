// An offscreen image to draw on through a Graphics object, and its PNG.
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/language/RuntimeGraphics.h"

extern "C" {

OMBRIX_API RuntimeObject* RuntimeGraphicsNewOffscreen(int32_t width, int32_t height)
{
    auto* image = new OffscreenImage(width, height);
    if (!image->IsValid()) {
        delete image;
        return nullptr;
    }
    Graphics* context = image->NewGraphics();
    context->mOwnsPane = true;  // the image goes with its context
    RuntimeGraphics* object = NewGraphicsObject(context);
    context->Release();
    return object ? &object->header : nullptr;
}

OMBRIX_API bool RuntimeGraphicsWriteOffscreenPNG(RuntimeObject* object, const char* path)
{
    Graphics* context = ContextOf(object);
    if (!context || !path || !context->mOwnsPane) return false;
    auto* image = dynamic_cast<OffscreenImage*>(context->mPane);
    return image && image->WritePNG(path);
}

} // extern "C"
