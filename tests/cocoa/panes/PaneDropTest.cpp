// Drops into panes through scripted drags: accepted types become text or
// raw data, files of a real folder become folder items when a file type
// matches, the action follows the source's operations, and a refused
// DragEnter offers no operation.
#include "PaneBridgeSupport.h"

#include <ombrix/files.h>
#include <ombrix/panes.h>
#include <ombrix/pictures.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/folderitems/FileTypes.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/quartz/ImageSource.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "windows/drags/DragItem.h"

namespace appkit = platform::appkit;
using namespace bridge_test;

namespace {

using Strings = std::vector<std::string>;

// What the pane's delegate saw of each drag question.
struct DropDelegate : PaneDelegate {
    // Returning true refuses the drag, so the default `refuseEnter` of false lets it in. The item
    // is kept even when the drag is refused.
    bool PaneDragEnter(DragItemObject* item) override
    {
        Log().push_back("enter");
        Keep(item);
        return refuseEnter;
    }
    // The result is false here as well, and the copy and move operations still come through the
    // move in the first test.
    bool PaneDragOver(int x, int y, DragItemObject* item) override
    {
        Log().push_back("over " + std::to_string(x) + "," + std::to_string(y));
        Keep(item);
        return false;
    }
    void PaneDragExit(DragItemObject*) override { Log().push_back("exit"); }
    // Holds one lock on the newest item, so a test can still read it after `MoveTo` has returned.
    // Passing null only gives up the lock held so far.
    void Keep(DragItemObject* item)
    {
        if (last) RuntimeUnlockObject(&last->header);
        last = item;
        if (item) RuntimeLockObject(&item->header);
    }
    ~DropDelegate() override { Keep(nullptr); }
    bool refuseEnter = false;
    // Null until the first drag question. An exit leaves it set, so it still points to the item of
    // the latest enter or over.
    DragItemObject* last = nullptr;
};

// Takes over the storage handed in and copies by length, not up to the first zero byte. The raw
// data test depends on this, because its third byte is zero.
std::string Text(stringStorage* s)
{
    string text = string::Adopt(s);
    return std::string(text.CString(), size_t(text.Length()));
}

// Each test starts with one pane that has a recording delegate, and an empty drag pasteboard. The
// numbers of a `Rect` are top, left, bottom, right, so the pane is 200 wide and 100 high with its
// top left corner at 30,20.
class PaneDrops : public PaneBridge {
protected:
    void SetUp() override
    {
        PaneBridge::SetUp();
        pane_ = AddPane(windowPane_, "pane", Rect{20, 30, 120, 230});
        pane_->addDelegate(&delegate_);
        pasteboard_ = appkit::Pasteboard::pasteboardWithName("test drag");
        // The pasteboard is found by name, so types left by an earlier test could show up here.
        // Declaring an empty list clears them.
        pasteboard_->declareTypes({});
    }
    ViewPane* pane_ = nullptr;
    DropDelegate delegate_;
    appkit::Pasteboard* pasteboard_ = nullptr;
};

// Positions reach the delegate relative to the pane: the point 45,55 less the pane's left 30 and
// top 20 gives 15,35. The same pair returns as the item's drop left and top.
TEST_F(PaneDrops, TextAndRawDataOfAcceptedTypesArriveWithTheDropRectangle)
{
    pane_->acceptTypeDrop(string("utxt"));
    pane_->acceptTypeDrop(string("zzzz"));
    pasteboard_->setString("dropped words", appkit::kStringPboardType);
    // A four-letter type is named by its character codes in hex: 'z' is 0x7A, so "zzzz" becomes
    // 0x7A7A7A7A. The length 4 must be passed because the bytes contain a zero.
    pasteboard_->setData(std::string("\x01\x02\0\x03", 4), "CorePasteboardFlavorType 0x7A7A7A7A");
    // This entry holds the width and height of the drop rectangle, read below as 12 and 8.
    pasteboard_->setString("{12, 8}", "com.ombrixsoft.dragndrop.sizehack");
    appkit::ScriptedDrag drag(pasteboard_, appkit::kDragOperationCopy | appkit::kDragOperationMove);
    // The first move into the pane asks only the enter question; the over question comes with the
    // second move. That is why the log has one entry of each.
    EXPECT_NE(drag.MoveTo(host_.get(), Base(40, 50)), appkit::kDragOperationNone);
    EXPECT_EQ(drag.MoveTo(host_.get(), Base(45, 55)), appkit::kDragOperationCopy | appkit::kDragOperationMove);
    EXPECT_EQ(Log(), (Strings{"enter", "over 15,35"}));
    ASSERT_TRUE(delegate_.last);
    RuntimeObject* item = &delegate_.last->header;
    EXPECT_EQ(Text(dragItemTextGetter(item)), "dropped words");
    string zzzz("zzzz");
    EXPECT_EQ(Text(DragItemGetMacData(item, zzzz.Storage())), std::string("\x01\x02\0\x03", 4));
    string zzz("zzz");  // a prefix of a type is another type
    EXPECT_FALSE(DragItemMacDataAvailable(item, zzz.Storage()));
    // Copy and move are both allowed, and copy decides the action: 1.
    EXPECT_EQ(delegate_.last->action, 1);
    EXPECT_EQ(dragItemDropLeft(item), 15);
    EXPECT_EQ(dragItemDropTop(item), 35);
    EXPECT_EQ(dragItemDropWidth(item), 12);
    EXPECT_EQ(dragItemDropHeight(item), 8);
    drag.Leave();
    EXPECT_EQ(Log().back(), "exit");
}

TEST_F(PaneDrops, TIFFImagesArriveAsPicturesAndPicturesNeedPixels)
{
    pane_->acceptTypeDrop(string("PICT"));
    // A 3 × 2 image, red with a blue last pixel, as TIFF.
    uint32_t pixels[6] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF};
    // A row takes 12 bytes: 3 pixels of 4 bytes each.
    auto image = platform::quartz::Image::FromPixels(pixels, 3, 2, 12, platform::quartz::PixelFormat::ARGB32);
    std::vector<uint8_t> tiff;
    // The `&&` keeps a null image from being dereferenced for the encoder.
    ASSERT_TRUE(image && platform::quartz::ImageDestination::Encode(*image, "public.tiff", &tiff));
    pasteboard_->setData(std::string(tiff.begin(), tiff.end()), appkit::kTIFFPboardType);
    appkit::ScriptedDrag drag(pasteboard_, appkit::kDragOperationCopy);
    drag.MoveTo(host_.get(), Base(40, 50));
    ASSERT_TRUE(delegate_.last);
    RuntimeObject* item = &delegate_.last->header;
    EXPECT_TRUE(DragItemPictureAvailable(item));
    RuntimeObject* picture = dragItemPictureGetter(item);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictureWidthGetter(picture, 0), 3);
    EXPECT_EQ(pictureHeightGetter(picture, 0), 2);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    ASSERT_NE(surface, nullptr);
    // Surface pixels come back without the alpha byte, so 0xFFFF0000 reads as 0xFF0000. Pixel 2,1
    // is index 1 * 3 + 2 = 5, the blue one, which also shows that rows are not flipped.
    EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgbSurfaceGetPixel(surface, 2, 1), 0x0000FFu);
    // The test holds a reference to both the surface and the picture it got from the getters, and
    // gives each back.
    RuntimeUnlockObject(surface);
    RuntimeUnlockObject(picture);
    drag.Leave();

    // Bytes that are no image give no picture.
    pasteboard_->declareTypes({});
    pasteboard_->setData("not an image", appkit::kTIFFPboardType);
    appkit::ScriptedDrag junk(pasteboard_, appkit::kDragOperationCopy);
    junk.MoveTo(host_.get(), Base(40, 50));
    ASSERT_TRUE(delegate_.last);
    // The new drag's enter has replaced the kept item, so this asks about the junk data and not
    // the earlier image.
    EXPECT_FALSE(DragItemPictureAvailable(&delegate_.last->header));
    junk.Leave();

    // Picture takes a picture of pixels; a vector picture (no drawable) changes nothing.
    RuntimeObject* made = CreateInstance(DragItemClass());
    RuntimeObject* vector = newPicture(4, 4, 0);
    // The last argument decides whether there are pixels: 0 makes the vector picture and 32 one
    // that the item accepts.
    RuntimeObject* pixelsPicture = newPicture(4, 4, 32);
    dragItemPictureSetter(made, 0, vector);
    EXPECT_FALSE(DragItemPictureAvailable(made));
    dragItemPictureSetter(made, 0, pixelsPicture);
    EXPECT_TRUE(DragItemPictureAvailable(made));
    RuntimeUnlockObject(vector);
    RuntimeUnlockObject(pixelsPicture);
    RuntimeUnlockObject(made);
}

TEST_F(PaneDrops, FilesMatchingAnAcceptedTypeBecomeItemsInPasteboardOrder)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("ombrix-drop-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"one.txt", "two.png", "three.TXT"}) std::ofstream(folder / name) << name;
    // A reference to the list's own head pointer, so assigning to `head` changes the list that the
    // drop code searches.
    FileTypeEntry*& head = FileTypeListHead();
    FileTypeEntry* saved = head;
    // The new entry goes in front and links to the saved list, so the types already registered
    // stay reachable.
    head = new FileTypeEntry(string("text"), string(".txt"), 0x54455854, 0x3F3F3F3F, saved);

    pane_->acceptFileDrop(string("text"));
    pasteboard_->setPropertyList({(folder / "one.txt").string(), (folder / "two.png").string(),
                                  (folder / "three.TXT").string()},
                                 appkit::kFilenamesPboardType);
    appkit::ScriptedDrag drag(pasteboard_, appkit::kDragOperationGeneric);
    drag.MoveTo(host_.get(), Base(40, 50));
    ASSERT_TRUE(delegate_.last);
    RuntimeObject* item = &delegate_.last->header;
    // Two of the three files count: two.png matches no accepted type, while three.TXT matches
    // ".txt" whatever its case.
    EXPECT_EQ(delegate_.last->itemCount, 2);
    EXPECT_EQ(delegate_.last->action, 2);
    EXPECT_TRUE(DragItemFolderItemAvailable(item));
    std::vector<std::string> names;
    // The item already stands on its first file, so the body runs before the first step.
    // `DragItemNextItem` returns false once no file is left.
    do {
        RuntimeObject* file = dragItemFolderItemGetter(item);
        ASSERT_TRUE(file);
        char path[4096];
        ASSERT_TRUE(OMBRPathFromFolderItem(path, file));
        std::string text(path);
        // Keeps what follows the last colon or slash, whichever separator the path uses. With
        // neither, `npos + 1` wraps to 0 and the whole text stays.
        names.push_back(text.substr(text.find_last_of(":/") + 1));
        RuntimeUnlockObject(file);
    } while (DragItemNextItem(item));
    EXPECT_EQ(names, (Strings{"one.txt", "three.TXT"}));
    drag.Leave();

    FileTypeEntry* mine = head;
    // The list must stop pointing to the entry before the entry is deleted.
    head = saved;
    delete mine;
    fs::remove_all(folder);
}

// Each row pairs a mask of source operations with the action the item must report. Copy (1) wins
// over move (16), and so does link (2), while generic (4) and move alone both give 2. The private
// operation (8) gives 0.
TEST_F(PaneDrops, AllowedOperationsGiveTheirActions)
{
    struct Case {
        unsigned long mask;
        int action;
    };
    const Case cases[] = {{1 | 16, 1}, {4, 2}, {16, 2}, {2, 3}, {2 | 16, 3}, {8, 0}};
    pane_->acceptTypeDrop(string("utxt"));
    pasteboard_->setString("x", appkit::kStringPboardType);
    for (const Case& c : cases) {
        appkit::ScriptedDrag drag(pasteboard_, c.mask);
        drag.MoveTo(host_.get(), Base(40, 50));
        ASSERT_TRUE(delegate_.last);
        // The mask is printed on failure, because the rows share this one line.
        EXPECT_EQ(delegate_.last->action, c.action) << c.mask;
    }
}

TEST_F(PaneDrops, ARefusedEnterOffersNoOperationAndAPaneWithoutADelegateTakesEveryDrag)
{
    pane_->acceptTypeDrop(string("utxt"));
    pasteboard_->setString("x", appkit::kStringPboardType);
    delegate_.refuseEnter = true;
    appkit::ScriptedDrag refused(pasteboard_, appkit::kDragOperationCopy);
    EXPECT_EQ(refused.MoveTo(host_.get(), Base(40, 50)), appkit::kDragOperationNone);
    // After a refused enter the over question is not asked in this move, so "enter" stands alone.
    EXPECT_EQ(Log(), (Strings{"enter"}));
    refused.Leave();

    // Lies below the first pane, which ends at 120, so the points at 160 and 165 fall in this one
    // only.
    ViewPane* plain = AddPane(windowPane_, "plain", Rect{150, 30, 190, 230});
    plain->acceptTypeDrop(string("utxt"));
    appkit::ScriptedDrag taken(pasteboard_, appkit::kDragOperationCopy);
    EXPECT_EQ(taken.MoveTo(host_.get(), Base(40, 160)), appkit::kDragOperationCopy);
    EXPECT_EQ(taken.MoveTo(host_.get(), Base(45, 165)), appkit::kDragOperationCopy);

    // The drop fires the control's DropObject with the item's action.
    static int dropped, action;
    // Static variables can be used in the lambda without a capture, but they outlive the test, so
    // both are reset on each run.
    dropped = 0;
    action = -1;
    GetPaneControlServices().fireDropObject = [](RuntimeControl*, DragItemObject* item, int32_t a) {
        ++dropped;
        action = a;
        return true;
    };
    // Only the address matters: it serves as a control handle that the replacement function never
    // reads through.
    int control = 0;
    plain->SetRunControl(reinterpret_cast<RuntimeControl*>(&control));
    EXPECT_TRUE(taken.Drop(host_.get(), Base(45, 165)));
    EXPECT_EQ(dropped, 1);
    // The drag allows copy, so the control receives action 1, as in the table of operations above.
    EXPECT_EQ(action, 1);
}

} // namespace
