// The DockItem object of the language and its platform half: the
// application's icon (kind 1) or one window's icon (kind 2), drawn through
// a Graphics object on a 128-pixel picture and pushed to the window
// server (_NET_WM_ICON under X11; headless, the server's icon slots).
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "core/classes/ObjectDefinition.h"
#include "platform/appkit/WindowServer.h"

class DockItemImp;

struct DockItemObject {
    RuntimeObject header;
    int32_t mKind;               // 0 none, 1 the application's icon, 2 a window's tile
    DockItemImp* mImp;           // owned
    int32_t reserved;
    RuntimeObject* mGraphics;    // one reference while handed out; nil after a push
};

enum : int32_t { kDockItemNone = 0, kDockItemApplication = 1, kDockItemWindow = 2 };

class DockItemImp {
public:
    explicit DockItemImp(DockItemObject* item) : mItem(item) {}
    ~DockItemImp();
    DockItemImp(const DockItemImp&) = delete;
    DockItemImp& operator=(const DockItemImp&) = delete;

    void SetWindow(platform::appkit::ServerWindowId window) { mWindow = window; }
    // The Graphics to draw into with one more reference; nil for a window
    // tile without a window.
    RuntimeObject* IconGraphicsForApp();
    RuntimeObject* IconGraphicsForWindow();
    // Pushes what was drawn and forgets the Graphics object.
    void UpdateImage();
    // Puts back the image the icon had before any drawing.
    void ResetIcon();

private:
    RuntimeObject* Graphics();
    void MakePicture(int width, int height, const std::vector<uint32_t>& pixels);
    DockItemObject* mItem;
    bool mHasOriginal = false;
    int mOriginalWidth = 0, mOriginalHeight = 0;
    std::vector<uint32_t> mOriginal;  // ARGB, unpremultiplied; empty: no image
    RuntimeObject* mPicture = nullptr;  // one reference
    platform::appkit::ServerWindowId mWindow = platform::appkit::kNoServerWindow;
};

ObjectDefinition* DockItemClass();
