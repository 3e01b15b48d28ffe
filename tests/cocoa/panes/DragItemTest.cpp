// The DragItem class: raw data by whole type names, items and their
// rectangles, a drag made from a window, nil arguments, and cursors made
// from pictures.
#include "PaneBridgeSupport.h"

#include <ombrix/cursors.h>
#include <ombrix/panes.h>
#include <ombrix/pictures.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Cursor.h"
#include "tests/values/VariantTestSupport.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/WindowImp.h"

using namespace bridge_test;

namespace {

// Adopting the storage takes over the reference a getter returned, so results can be passed in
// directly with no unlock afterwards. The explicit length keeps the copy from depending on a
// terminator.
std::string Text(stringStorage* s)
{
    string text = string::Adopt(s);
    return std::string(text.CString(), size_t(text.Length()));
}

// Holds one reference to a new drag item and gives it up at the end of the scope, also when an
// ASSERT leaves the test early. Do not copy it: the copy would unlock the same object again.
struct Item {
    Item() : item(NewDragItem()) {}
    ~Item() { RuntimeUnlockObject(&item->header); }
    RuntimeObject* object() const { return &item->header; }
    DragItemObject* item;
};

TEST_F(PaneBridge, RawDataIsKeptByItsWholeTypeName)
{
    Item drag;
    string type("abcd"), longer("abcde"), data("bytes\x01");
    DragItemSetMacData(drag.object(), type.Storage(), data.Storage());
    EXPECT_EQ(Text(DragItemGetMacData(drag.object(), type.Storage())), "bytes\x01");
    // "abcde" begins with "abcd", so a lookup cut to four characters would wrongly find the data
    // stored above.
    EXPECT_FALSE(DragItemMacDataAvailable(drag.object(), longer.Storage()));
    EXPECT_EQ(Text(DragItemGetMacData(drag.object(), longer.Storage())), "");
    string other("more");
    // The private setter writes to the same entry, so the public getter now returns the newer
    // data.
    DragItemSetPrivateMacData(drag.object(), type.Storage(), other.Storage());
    EXPECT_EQ(Text(DragItemGetMacData(drag.object(), type.Storage())), "more");
    EXPECT_FALSE(DragItemTextAvailable(drag.object()));
    string text("hello");
    dragItemTextSetter(drag.object(), 0, text.Storage());
    EXPECT_TRUE(DragItemTextAvailable(drag.object()));
    EXPECT_EQ(dragItemGetHandle(drag.object()), 0);
}

TEST_F(PaneBridge, AddedItemsAreVisitedInOrder)
{
    Item drag;
    EXPECT_EQ(drag.item->itemCount, 1);
    EXPECT_FALSE(DragItemNextItem(drag.object()));
    // The arguments are left, top, width and height, so the bottom is 6 + 20 = 26. Adding an item
    // also makes it current, moving currentItem from 0 to 1.
    DragItemAddItem(drag.object(), 5, 6, 10, 20);
    EXPECT_EQ(drag.item->currentItem, 1);
    EXPECT_EQ(drag.item->dragRect.bottom, 26);
    string first("first"), second("second");
    // Text goes to the current item, which is now the added one. That is why the second text is
    // stored first and currentItem is then set back to 0 by hand.
    dragItemTextSetter(drag.object(), 0, second.Storage());
    drag.item->currentItem = 0;
    dragItemTextSetter(drag.object(), 0, first.Storage());
    EXPECT_EQ(Text(dragItemTextGetter(drag.object())), "first");
    EXPECT_TRUE(DragItemNextItem(drag.object()));
    EXPECT_EQ(Text(dragItemTextGetter(drag.object())), "second");
    EXPECT_FALSE(DragItemNextItem(drag.object()));
    // Not received: no drop rectangle.
    EXPECT_EQ(dragItemDropLeft(drag.object()), 0);
    EXPECT_EQ(dragItemDropWidth(drag.object()), 0);
}

TEST_F(PaneBridge, ADragMadeInAWindowStartsAtTheScreenPositionOfItsPoint)
{
    host_->setContentOriginOnScreen({100, 200});
    // The window pane's screen position is its platform half's.
    if (WindowImp* imp = windowPane_->GetWindowImp()) {
        Rect moved;
        imp->SetWindowPosition(&moved, 100, 200);
    }
    Item drag;
    // The window's screen position is added to the point, so it must be set before this call: left
    // 100 + 10 = 110, top 200 + 20 = 220, and right 110 + 30 = 140.
    DragItemConstructorWithWindowPane(drag.item, windowPane_, 10, 20, 30, 40);
    EXPECT_EQ(drag.item->dragRect.left, 110);
    EXPECT_EQ(drag.item->dragRect.top, 220);
    EXPECT_EQ(drag.item->dragRect.right, 140);
    EXPECT_EQ(drag.item->offsetH, 100);
    EXPECT_EQ(drag.item->window, windowPane_);
    EXPECT_EQ(dragItemDropLeft(drag.object()), 0);  // until its drag starts
    // The drop position is reported as 0 until this flag is set; then it is the rectangle's left
    // plus offsetH, 110 + 100 = 210.
    drag.item->received = 1;
    EXPECT_EQ(dragItemDropLeft(drag.object()), 210);
}

TEST_F(PaneBridge, NilDragItemsAndCursorsRaise)
{
    EXPECT_EQ(valuetest::RaisedBy([] { dragItemTextGetter(nullptr); }), "NilObjectException");
    EXPECT_EQ(valuetest::RaisedBy([] { DragItemNextItem(nullptr); }), "NilObjectException");
    RuntimeObject* cursor = CreateInstance(MouseCursorClass());
    EXPECT_EQ(valuetest::RaisedBy([cursor] { mouseCursorConstructor(cursor, nullptr, 0, 0); }), "NilObjectException");
    // A constructor that raised leaves no native cursor behind, but the object itself still has to
    // be unlocked.
    EXPECT_EQ(NativeCursorOf(cursor), nullptr);
    RuntimeUnlockObject(cursor);
}

TEST_F(PaneBridge, PictureCursorsTakeThePicturesPixelsAt16By16)
{
    RuntimeObject* picture = newPicture(32, 32, 32);
    ASSERT_NE(picture, nullptr);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    // Red on the left half and blue on the right puts the seam at x = 8 once the picture is halved
    // to 16 by 16. The samples at 2 and 13 lie well away from it, so blending at the seam cannot
    // affect them.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) rgbSurfaceSetPixel(surface, x, y, x < 16 ? 0xFF0000 : 0x0000FF);
    RuntimeUnlockObject(surface);
    RuntimeObject* cursor = CreateInstance(MouseCursorClass());
    mouseCursorConstructor(cursor, picture, 2, 3);
    MouseCursor* native = NativeCursorOf(cursor);
    ASSERT_NE(native, nullptr);
    auto* made = static_cast<platform::appkit::Cursor*>(static_cast<platform::objc::Object*>(native->cursor()));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->image());
    EXPECT_EQ(made->image()->Width(), 16);
    EXPECT_EQ(made->image()->Height(), 16);
    EXPECT_EQ(made->image()->PixelAt(2, 8) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(made->image()->PixelAt(13, 8) & 0xFFFFFF, 0x0000FFu);
    RuntimeUnlockObject(cursor);
    // A vector picture has no pixels: no cursor can be made.
    RuntimeObject* vector = newPicture(16, 16, 0);
    RuntimeObject* none = CreateInstance(MouseCursorClass());
    EXPECT_EQ(valuetest::RaisedBy([&] { mouseCursorConstructor(none, vector, 0, 0); }), "OutOfMemoryException");
    RuntimeUnlockObject(none);
    RuntimeUnlockObject(vector);
    RuntimeUnlockObject(picture);
}

TEST_F(PaneBridge, StockCursorsAreCachedAndTheModuleIsOne)
{
    RuntimeObject* a = GetTheIBeamCursor();
    RuntimeObject* b = GetTheIBeamCursor();
    EXPECT_EQ(a, b);
    ASSERT_TRUE(NativeCursorOf(a));
    RuntimeObject* module = GetCursorsClass();
    EXPECT_EQ(module, GetCursorsClass());
    // The getters hand out a reference per call even when the object is the same, so the cursor
    // and the module are unlocked twice each.
    for (RuntimeObject* o : {a, b, module, module}) RuntimeUnlockObject(o);
    ShowWaitCursor();
    EXPECT_EQ(platform::appkit::Cursor::currentCursor()->Name(), "arrow");  // the Wait kind shows as the arrow
    HideMouseCursor(nullptr);
    EXPECT_TRUE(platform::appkit::Cursor::IsHidden());
    // Hiding is state of the whole process, so it is undone here before other tests run.
    ShowMouseCursor(nullptr);
    EXPECT_FALSE(platform::appkit::Cursor::IsHidden());
}

} // namespace
