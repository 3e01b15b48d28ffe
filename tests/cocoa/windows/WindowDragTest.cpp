// Drags the program starts from a window: what the drag pasteboard gets
// for text, pictures and raw data, the drag image (the text drawn, the
// picture, else a framed placeholder, 1 by 1 at the least) and where the
// drag starts.
#include <gtest/gtest.h>

#include <ombrix/objects.h>

#include <memory>
#include <string>

#include "cocoa/CompiledClassesOnce.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/windows/OXWindowController.h"
#include "cocoa/windows/WindowImpCocoa.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;

// Gives each test an open window pane on its own headless server. The pool is a member, so it
// opens before SetUp and drains after TearDown, and autoreleased objects last for the whole test.
class WindowDrags : public testing::Test {
protected:
    void SetUp() override
    {
        cocoa_test::InstallCompiledClassesOnce();
        previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        pane_ = new Window(string("Drags"), Rect{100, 100, 300, 400}, 0, 1, 0, 1, 1);
        // The platform half belongs to the pane; imp_ only points at it and must not be used once
        // the pane is closed.
        imp_ = dynamic_cast<WindowImpCocoa*>(pane_->GetWindowImp());
        ASSERT_NE(imp_, nullptr);
    }
    void TearDown() override
    {
        // The pane closes while the server it was made on is still installed; swapping the servers
        // first would leave its window without that server.
        pane_->Close();
        appkit::SetWindowServer(std::move(previous_));
    }
    // The caller owns the new item and unlocks it at the end of the test. The rectangle sets the
    // size of the drag image.
    DragItemObject* Item(Rect r)
    {
        DragItemObject* item = NewDragItem();
        item->dragRect = r;
        return item;
    }
    appkit::Pasteboard* Drag() { return appkit::Pasteboard::pasteboardWithName(appkit::kDragPboard); }

    std::unique_ptr<appkit::WindowServer> previous_;
    Window* pane_ = nullptr;
    WindowImpCocoa* imp_ = nullptr;
    platform::objc::AutoreleaseScope pool_;
};

TEST_F(WindowDrags, TextGoesOnThePasteboardAndIsDrawnTenPointsLower)
{
    // Top 10, left 20, bottom 40, right 120: 100 wide and 30 high, the size expected both on the
    // pasteboard and for the image.
    DragItemObject* item = Item(Rect{10, 20, 40, 120});
    DragItemSetTextValue(item, string("dragged"));
    // Read before the drag starts, because the expected image position below is worked out from
    // it.
    const appkit::Point mouse = imp_->GetNSWindow()->mouseLocationOutsideOfEventStream();
    imp_->startDragOperation(item);
    EXPECT_EQ(item->received, 1);
    EXPECT_EQ(Drag()->stringForType(appkit::kStringPboardType), "dragged");
    EXPECT_EQ(Drag()->stringForType("com.ombrixsoft.dragndrop.sizehack"), "{100, 30}");
    // The drawn text is only the drag image; it is not offered to the receiver as a picture.
    EXPECT_FALSE(Drag()->HasType(appkit::kTIFFPboardType));
    const appkit::Window::DragStart& d = appkit::Window::LastDragStart();
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->Width(), 100);
    EXPECT_EQ(d.image->Height(), 30);
    // Window coordinates grow upwards, so the image's origin, its lower edge, is the mouse less
    // the image's height of 30 and less another 10.
    EXPECT_EQ(d.at.y, mouse.y - 10 - 30);
    EXPECT_EQ(d.source, imp_->GetController());
    EXPECT_TRUE(d.slideBack);
    RuntimeUnlockObject(&item->header);
}

TEST_F(WindowDrags, RawDataAloneGetsTheFramedPlaceholder)
{
    DragItemObject* item = Item(Rect{0, 0, 20, 30});
    // A type of four characters is looked up through the Carbon flavor conversion, while a longer
    // one is used as the pasteboard type unchanged, as the two reads below show.
    DragItemSetRawData(item, string("abcd"), string("four"));
    DragItemSetRawData(item, string("com.example.long-type"), string("long"));
    item->listReorder = 1;
    imp_->startDragOperation(item);
    EXPECT_EQ(Drag()->dataForType(CocoaPasteboardTypeForCarbonFlavor("abcd")), "four");
    EXPECT_EQ(Drag()->dataForType("com.example.long-type"), "long");
    EXPECT_EQ(Drag()->stringForType("com.ombrixsoft.ombrix.draganddrop.listreorder"), "");
    const appkit::Window::DragStart& d = appkit::Window::LastDragStart();
    ASSERT_TRUE(d.image);
    EXPECT_EQ(d.image->Width(), 30);
    // The frame: half-black on the edge, clear inside.
    EXPECT_EQ(d.image->PixelAt(0, 10) >> 24, 0x80u);
    // The top byte of a pixel is its alpha, and (15, 10) is the middle of the 30 by 20
    // placeholder.
    EXPECT_EQ(d.image->PixelAt(15, 10) >> 24, 0u);
    RuntimeUnlockObject(&item->header);

    // Only the image is raised to 1 by 1; the pasteboard still carries the item's own size of 0 by
    // 0. The pane starts a second drag here, so the pasteboard and the last drag start are read
    // again.
    DragItemObject* empty = Item(Rect{5, 5, 5, 5});  // of zero size
    imp_->startDragOperation(empty);
    EXPECT_EQ(appkit::Window::LastDragStart().image->Width(), 1);
    EXPECT_EQ(appkit::Window::LastDragStart().image->Height(), 1);
    EXPECT_EQ(Drag()->stringForType("com.ombrixsoft.dragndrop.sizehack"), "{0, 0}");
    RuntimeUnlockObject(&empty->header);
}

} // namespace
