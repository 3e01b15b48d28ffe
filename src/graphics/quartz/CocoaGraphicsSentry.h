// Brackets direct Quartz drawing on a backing for code that draws without
// a drawing-context call: sets the backing up (saving the state when asked)
// for the life of the sentry.
#pragma once

#include "graphics/quartz/CocoaGraphicsBacking.h"

class CocoaGraphicsSentry {
public:
    CocoaGraphicsSentry(CocoaGraphicsBacking* backing, bool saveState);
    ~CocoaGraphicsSentry();
    CocoaGraphicsSentry(const CocoaGraphicsSentry&) = delete;
    CocoaGraphicsSentry& operator=(const CocoaGraphicsSentry&) = delete;

    // The current context's Quartz context while set up, nil otherwise.
    quartz::Context* CGContext() const;
    bool IsSetUp() const { return mSetUp; }

private:
    CocoaGraphicsBacking* mBacking;
    bool mSaveState;
    bool mSetUp;
};
