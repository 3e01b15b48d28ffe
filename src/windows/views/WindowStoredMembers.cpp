// The stored Window properties under their own entry names. The class's rows
// read and write these fields with the shared field accessors; each entry
// here is the same accessor at the same field, so a lookup by name and the
// property do one thing.
#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "windows/views/RuntimeView.h"

// The parameter the class's row gives the shared accessor of the field.
#define OX_VIEW_FIELD(member) static_cast<intptr_t>(offsetof(RuntimeView, member))

extern "C" {

OMBRIX_API int32_t windowPlacementGetter(RuntimeObject* view, intptr_t)
{
    return intGetter(view, OX_VIEW_FIELD(mPlacement));
}

OMBRIX_API void windowPlacementSetter(RuntimeObject* view, intptr_t, int32_t placement)
{
    intSetter(view, OX_VIEW_FIELD(mPlacement), placement);
}

OMBRIX_API int32_t windowFrameGetter(RuntimeObject* view, intptr_t) { return intGetter(view, OX_VIEW_FIELD(mFrame)); }

OMBRIX_API void windowFrameSetter(RuntimeObject* view, intptr_t, int32_t frame)
{
    intSetter(view, OX_VIEW_FIELD(mFrame), frame);
}

OMBRIX_API int32_t windowCloseBoxGetter(RuntimeObject* view, intptr_t) { return byteGetter(view, OX_VIEW_FIELD(mCloseBox)); }

OMBRIX_API void windowCloseBoxSetter(RuntimeObject* view, intptr_t, int32_t on)
{
    byteSetter(view, OX_VIEW_FIELD(mCloseBox), on);
}

OMBRIX_API int32_t windowGrowIconGetter(RuntimeObject* view, intptr_t) { return byteGetter(view, OX_VIEW_FIELD(mGrowIcon)); }

OMBRIX_API void windowGrowIconSetter(RuntimeObject* view, intptr_t, int32_t on)
{
    byteSetter(view, OX_VIEW_FIELD(mGrowIcon), on);
}

OMBRIX_API int32_t windowZoomIconGetter(RuntimeObject* view, intptr_t) { return byteGetter(view, OX_VIEW_FIELD(mZoomIcon)); }

OMBRIX_API void windowZoomIconSetter(RuntimeObject* view, intptr_t, int32_t on)
{
    byteSetter(view, OX_VIEW_FIELD(mZoomIcon), on);
}

OMBRIX_API int32_t windowMenusVisibleGetter(RuntimeObject* view, intptr_t)
{
    return byteGetter(view, OX_VIEW_FIELD(mMenuBarVisible));
}

OMBRIX_API int32_t windowHasBackColorGetter(RuntimeObject* view, intptr_t)
{
    return byteGetter(view, OX_VIEW_FIELD(mHasBackColor));
}

OMBRIX_API int32_t windowBackColorGetter(RuntimeObject* view, intptr_t) { return intGetter(view, OX_VIEW_FIELD(mBackColor)); }

OMBRIX_API RuntimeObject* windowBackdropGetter(RuntimeObject* view, intptr_t)
{
    return objGetter(view, OX_VIEW_FIELD(mBackdrop));
}

} // extern "C"

#undef OX_VIEW_FIELD
