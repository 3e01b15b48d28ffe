// Native mouse cursors: the abstract cursor that panes keep and establish
// while the mouse is over them, implemented by the platform layer, and the
// kinds of the stock cursors.
#pragma once

enum eCursor : int {
    kHandOpenCursor = 0,
    kHandClosedCursor = 1,
    kEastWestCursor = 2,
    kNorthSouthCursor = 3,
    kNorthEastSouthWestCursor = 4,
    kNorthWestSouthEastCursor = 5,
    kAllDirectionsCursor = 6,
    kIBeamCursor = 7,
    kStandardPointerCursor = 8,
    kWaitCursor = 9,
    kSplitterEastWestCursor = 10,
    kSplitterNorthSouthCursor = 11,
    kFingerPointerCursor = 12,
    kCopyCursor = 13,
    kShortcutCursor = 14,
    kNotAllowedCursor = 15,
    kMagLargeCursor = 16,
    kMagSmallCursor = 17,
    kInvisibleCursor = 18,
};

class MouseCursor {
public:
    virtual ~MouseCursor() = default;
    virtual void setCursor(void* cursor) = 0;
    virtual void* cursor() = 0;
    // Makes the cursor current.
    virtual void set() = 0;
};

// New native cursors of a kind, owned by the caller; nil while the platform
// layer is not part of the build. The flag of GetCustomCursor is not used.
MouseCursor* LoadPlatformCursor(int kind);
MouseCursor* GetCocoaCursor(int kind);
MouseCursor* GetStandardCursor(int kind);
MouseCursor* GetCustomCursor(int kind, unsigned char unused);

// Establishes a cached native cursor made once with GetStandardCursor(0).
void ShowStandardCursor();
// Establishes the stock Wait cursor.
void ShowWaitCursor();

// Makes a cursor current; nil does nothing.
void EstablishCursor(MouseCursor* cursor);
// Always nil: nothing records the established cursor.
MouseCursor* GetEstablishedCursor();
