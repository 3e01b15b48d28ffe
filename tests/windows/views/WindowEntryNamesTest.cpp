// The Window members compiled code finds by name in the fixed entry-point
// table: each row binds to the member's own accessor, and that accessor
// reads and writes what the class's property does.
#include <gtest/gtest.h>

#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include <cstring>

#include "core/entrypoints/EntryPointTable.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/pictures/PictureObject.h"
#include "tests/windows/views/ViewTestSupport.h"

namespace {

using namespace view_test;

// Searches the table from the start and returns the code of the first row with that name. A
// missing row gives null, which matches no accessor, so it fails the comparison instead of being
// skipped.
void* RowCode(const char* name)
{
    for (const RelocEntry& row : HardCodedRelocTable())
        if (std::strcmp(row.name, name) == 0) return row.code;
    return nullptr;
}

// The accessors have different signatures; as a template this takes them all and turns them into
// the plain pointer type that the table's rows hold.
template <class F>
void* Code(F* function)
{
    return reinterpret_cast<void*>(function);
}

// Compares addresses and calls nothing, so no window is needed. The mouse position, the window
// pointer and the HWND have getters alone here, and getterWinHWND is a second name for the
// accessor behind windowHWNDGetter.
TEST(WindowEntryNames, EveryWindowRowBindsToItsAccessor)
{
    const struct {
        const char* row;
        void* function;
    } cases[] = {
        {"windowTitleGetter", Code(&windowTitleGetter)},
        {"windowTitleSetter", Code(&windowTitleSetter)},
        {"windowFullScreenGetter", Code(&windowFullScreenGetter)},
        {"windowFullScreenSetter", Code(&windowFullScreenSetter)},
        {"windowMenusVisibleGetter", Code(&windowMenusVisibleGetter)},
        {"windowMenusVisibleSetter", Code(&windowMenusVisibleSetter)},
        {"windowPlacementGetter", Code(&windowPlacementGetter)},
        {"windowPlacementSetter", Code(&windowPlacementSetter)},
        {"windowCloseBoxGetter", Code(&windowCloseBoxGetter)},
        {"windowCloseBoxSetter", Code(&windowCloseBoxSetter)},
        {"windowGrowIconGetter", Code(&windowGrowIconGetter)},
        {"windowGrowIconSetter", Code(&windowGrowIconSetter)},
        {"windowZoomIconGetter", Code(&windowZoomIconGetter)},
        {"windowZoomIconSetter", Code(&windowZoomIconSetter)},
        {"windowFrameGetter", Code(&windowFrameGetter)},
        {"windowFrameSetter", Code(&windowFrameSetter)},
        {"windowBackdropGetter", Code(&windowBackdropGetter)},
        {"windowBackdropSetter", Code(&windowBackdropSetter)},
        {"windowBackColorGetter", Code(&windowBackColorGetter)},
        {"windowBackColorSetter", Code(&windowBackColorSetter)},
        {"windowHasBackColorGetter", Code(&windowHasBackColorGetter)},
        {"windowHasBackColorSetter", Code(&windowHasBackColorSetter)},
        {"windowMouseXGetter", Code(&windowMouseXGetter)},
        {"windowMouseYGetter", Code(&windowMouseYGetter)},
        {"windowWindowPtrGetter", Code(&windowWindowPtrGetter)},
        {"windowHWNDGetter", Code(&windowHWNDGetter)},
        {"getterWinHWND", Code(&windowHWNDGetter)},
    };
    // The row's name is added to the failure message, since the two addresses would not tell which
    // entry is wrong.
    for (const auto& c : cases) EXPECT_EQ(RowCode(c.row), c.function) << c.row;
}

// A fixture of its own for the test that needs a live window; the table test above runs without a
// back end.
class WindowEntryNamesOnAWindow : public ViewTest {};

// The entries of the stored properties and the fields the class's rows
// read and write with the shared accessors are one.
TEST_P(WindowEntryNamesOnAWindow, StoredPropertiesReadAndWriteTheClassFields)
{
    RuntimeView* view = MakeDesigned();
    RuntimeObject* o = &view->header;
    // Each case pairs an accessor's getter and setter with a small function that reads the
    // matching member directly. The functions capture nothing, so they convert to plain function
    // pointers, and they widen the byte-sized flags to int32_t for the comparison.
    const struct {
        const char* name;
        int32_t (*get)(RuntimeObject*, intptr_t);
        void (*set)(RuntimeObject*, intptr_t, int32_t);
        int32_t value;
        int32_t (*field)(const RuntimeView*);
    } cases[] = {
        {"Placement", windowPlacementGetter, windowPlacementSetter, 3, [](const RuntimeView* v) { return v->mPlacement; }},
        {"Frame", windowFrameGetter, windowFrameSetter, 5, [](const RuntimeView* v) { return v->mFrame; }},
        {"CloseBox", windowCloseBoxGetter, windowCloseBoxSetter, 0, [](const RuntimeView* v) { return int32_t(v->mCloseBox); }},
        {"GrowIcon", windowGrowIconGetter, windowGrowIconSetter, 0, [](const RuntimeView* v) { return int32_t(v->mGrowIcon); }},
        {"ZoomIcon", windowZoomIconGetter, windowZoomIconSetter, 1, [](const RuntimeView* v) { return int32_t(v->mZoomIcon); }},
        {"MenuBarVisible", windowMenusVisibleGetter, windowMenusVisibleSetter, 0,
         [](const RuntimeView* v) { return int32_t(v->mMenuBarVisible); }},
        {"HasBackColor", windowHasBackColorGetter, windowHasBackColorSetter, 1,
         [](const RuntimeView* v) { return int32_t(v->mHasBackColor); }},
        {"BackColor", windowBackColorGetter, windowBackColorSetter, 0x336699,
         [](const RuntimeView* v) { return v->mBackColor; }},
    };
    for (const auto& c : cases) {
        // Reading the member directly shows where the setter wrote, and the getter then has to
        // find the same value there.
        c.set(o, 0, c.value);
        EXPECT_EQ(c.field(view), c.value) << c.name;
        EXPECT_EQ(c.get(o, 0), c.value) << c.name;
        // Flipping the lowest bit gives a second value that is sure to differ, so a getter with a
        // fixed answer cannot pass. Flags stay within 0 and 1, 3 becomes 2 and 0x336699 becomes
        // 0x336698.
        c.set(o, 0, c.value ^ 1);
        EXPECT_EQ(c.get(o, 0), c.value ^ 1) << c.name;
    }

    // Backdrop answers the picture with one more reference for the caller.
    PictureObject* picture = NewPictureWithDrawable(new OffscreenImage(4, 4));
    ASSERT_NE(picture, nullptr);
    windowBackdropSetter(o, 0, &picture->header);
    // Taken after the setter has run, so any reference the window took is already counted and the
    // difference below comes from the getter alone.
    const int32_t held = picture->header.refCount;
    RuntimeObject* backdrop = windowBackdropGetter(o, 0);
    EXPECT_EQ(backdrop, &picture->header);
    EXPECT_EQ(picture->header.refCount, held + 1);
    RuntimeUnlockObject(backdrop);
    // Setting nil takes the picture off the window; the test's own reference is still there and is
    // dropped two lines further on.
    windowBackdropSetter(o, 0, nullptr);
    EXPECT_EQ(windowBackdropGetter(o, 0), nullptr);
    RuntimeUnlockObject(&picture->header);

    stringStorage* title = StringFromCString("Named");
    windowTitleSetter(o, 0, title);
    // Released before the title is read back, so the window cannot depend on the caller's
    // reference to the string.
    RuntimeUnlockString(title);
    stringStorage* read = windowTitleGetter(o, 0);
    EXPECT_STREQ(StringToCString(read), "Named");
    RuntimeUnlockString(read);
    // An ordinary designed window starts out of full screen.
    EXPECT_EQ(windowFullScreenGetter(o, 0), 0);

    gCancelAnswer = 0;
    RuntimeCloseWindow(o);
    RuntimeUnlockObject(o);
}

// Runs the suite over the window back ends; the plain TEST above is not part of it.
OMBRIX_WINDOW_BACKENDS(WindowEntryNamesOnAWindow);

} // namespace
