// Drag items built from outside data: a fake dragging pasteboard (accepted
// types, strings, raw data, a size string, a file list, TIFF bytes) dropped
// on a pane through the window server, and a Drag Manager drag of items
// and flavours (file flavours, promises, raw data) read by the legacy
// route. Every item stays well formed: its current item lies within its
// count, NextItem ends, and the drop rectangle is the point or the size.
#include <ombrix/panes.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "files/folderitems/FolderItemObject.h"
#include "fuzz/FuzzSupport.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Window.h"
#include "platform/carbon/Drag.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/values/CompiledClasses.h"
#include "windows/drags/DragItem.h"
#include "windows/drags/LegacyDragReceive.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;
namespace objc = platform::objc;
using fuzz_support::Check;

namespace {

fuzz_support::QuietAssert gAsserts;

class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // Past the end every read gives 0, so counts and flags drawn from a short input come out as
    // zero instead of failing.
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    bool More() const { return mPos < mSize; }
    // A run of bytes with a length byte first.
    std::string Chunk()
    {
        // The length is a wish, not a promise: the copy also stops at the end of the input, so the
        // bytes 5, 'a', 'b' at the end give "ab".
        size_t n = Byte();
        std::string out;
        while (n-- && mPos < mSize) out += char(mData[mPos++]);
        return out;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Stands in for the pane's own handlers during the drop. The comma in both overrides runs the
// checks first and then gives false as the answer, whatever the item holds.
struct Recorder : PaneDelegate {
    bool PaneDragEnter(DragItemObject* item) override { return Look(item), false; }
    bool PaneDragOver(int, int, DragItemObject* item) override { return Look(item), false; }
    static void Look(DragItemObject* item)
    {
        if (!item) return;
        RuntimeObject* o = &item->header;
        Check(item->received == 1 && item->itemCount >= 1);
        Check(dragItemDropWidth(o) >= 0 && dragItemDropHeight(o) >= 0);
        string::Adopt(dragItemTextGetter(o));
        // Each successful NextItem must leave the step count below itemCount: with three items it
        // may succeed twice, and a third success fails 3 < 3. The same test stops a walk that
        // would never end.
        int steps = 0;
        while (DragItemNextItem(o)) Check(++steps < item->itemCount);
        Check(item->currentItem < item->itemCount);
        if (RuntimeObject* f = dragItemFolderItemGetter(o)) RuntimeUnlockObject(f);
    }
};

// A native window with its pane, tied together by a controller. The Rects run top, left, bottom,
// right, so {0, 0, 100, 200} is the same 200 by 100 area that the window and its content view are
// given as width and height.
struct Host {
    Host()
    {
        window = appkit::Window::Make({200, 100});
        windowPane = new Window(Rect{0, 0, 100, 200});
        objc::Ref<appkit::View> content = appkit::View::Make(appkit::Rect{{0, 0}, {200, 100}});
        auto controller = OXPaneController::MakeWithControl(content.get(), windowPane);
        windowPane->mCocoaDelegate->SetController(controller.get());
        window->setContentView(content.get());
    }
    ~Host()
    {
        // The pane is closed while the native window still exists; only then is the window
        // reference dropped.
        windowPane->Close();
        window = nullptr;
    }
    // Ties a new pane to a new view through one controller: the view reports to it as its
    // delegate, and the pane's Cocoa delegate reaches the view by it. The view starts with an
    // empty frame, while the pane's rectangle is 180 wide and 80 high, 10 in from each edge of the
    // window.
    SubPane* AddPane()
    {
        auto* pane = new SubPane(windowPane, 0, Rect{10, 10, 90, 190});
        auto view = OXNSView::Make(appkit::Rect{}, false);
        auto controller = OXPaneController::MakeWithControl(view.get(), pane);
        view->setDelegate(controller.get());
        pane->mCocoaDelegate->SetController(controller.get());
        controller->addSubView(view.get());
        return pane;
    }
    objc::Ref<appkit::Window> window;
    Window* windowPane;
};

void Setup()
{
    // The static makes this run once, on the first input. Classes and the assert delegate then
    // stay in place for every later input, which is why gAsserts lives at namespace scope.
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        InstallEventQueue();
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        valuetest::RegisterLikeCompiledCode(DragItemClass());
        valuetest::RegisterLikeCompiledCode(FolderItemClass());
        return true;
    }();
    (void)done;
}

// The index of a name is its bit in the accepted byte of DropOnPane, and the top bit there adds
// file drops: 0x81 accepts "utxt" and files. An added name must keep clear of bit 7.
const char* const kTypes[] = {"utxt", "PICT", "zzzz", "TEXT", "com.example.long.type", "abc"};
const char* const kPasteboardTypes[] = {appkit::kStringPboardType, appkit::kTIFFPboardType,
                                        "CorePasteboardFlavorType 0x7A7A7A7A", "com.apple.traditional-mac-plain-text",
                                        "com.example.long.type", "com.ombrixsoft.dragndrop.sizehack",
                                        "com.ombrixsoft.ombrix.draganddrop.listreorder", "abc"};

void DropOnPane(Input& in)
{
    Host host;
    SubPane* pane = host.AddPane();
    Recorder recorder;
    pane->addDelegate(&recorder);
    const uint8_t accepted = in.Byte();
    for (size_t i = 0; i < std::size(kTypes); ++i)
        if (accepted & (1u << i)) pane->acceptTypeDrop(string(kTypes[i]));
    if (accepted & 0x80) pane->acceptFileDrop(string("????"));
    appkit::Pasteboard* pasteboard = appkit::Pasteboard::pasteboardWithName("fuzz drag");
    // The pasteboard is found by name and so is shared between runs; declaring an empty list
    // clears what the last input put there.
    pasteboard->declareTypes({});
    // At most seven entries, and a type may come up twice. The More test ends the loop with the
    // input, since further zero reads would only store empty data under the first type.
    for (int n = in.Byte() % 8; n-- > 0 && in.More();) {
        const char* type = kPasteboardTypes[in.Byte() % std::size(kPasteboardTypes)];
        pasteboard->setData(in.Chunk(), type);
    }
    if (in.Byte() & 1) {
        std::vector<std::string> files;
        for (int n = in.Byte() % 4; n-- > 0;) files.push_back("/nonexistent/fuzz/" + in.Chunk());
        pasteboard->setPropertyList(files, appkit::kFilenamesPboardType);
    }
    appkit::ScriptedDrag drag(pasteboard, in.Byte());
    // x reaches 255 in a window 200 wide, and the pane spans 10 to 190, so drags also pass beside
    // the pane and outside the window.
    const double x = in.Byte(), y = in.Byte() % 100;
    drag.MoveTo(host.window.get(), {x, y});
    // A second move one point on lets a drag already over the pane move within it before the drop.
    drag.MoveTo(host.window.get(), {x + 1, y});
    drag.Drop(host.window.get(), {x, y});
    // The recorder is declared after the host and so is destroyed before it. The pointer must be
    // cleared here, or the host would close a pane that still refers to a dead delegate.
    pane->mDelegate = nullptr;
}

void LegacyDrag(Input& in)
{
    Host host;
    SubPane* pane = host.AddPane();
    pane->acceptTypeDrop(string("TEXT"));
    pane->acceptTypeDrop(string("phfs"));
    pane->acceptFileDrop(string("????"));
    carbon::DragRef drag = carbon::NewDrag();
    // The byte goes into the high half, where the classic modifier key bits are: 2 becomes 0x0200,
    // the shift key.
    carbon::SetDragModifiers(drag, int16_t(in.Byte() << 8));
    for (int items = in.Byte() % 4; items-- > 0 && in.More();) {
        // Nothing keeps references apart, so two items may carry the same one, or 0.
        const carbon::DragItemRef ref = in.Byte();
        for (int flavors = in.Byte() % 4; flavors-- > 0;) {
            static const carbon::FlavorType kFlavors[] = {'TEXT', 'hfs ', 'phfs', 'fssP', 'zzzz'};
            carbon::AddDragItemFlavor(drag, ref, kFlavors[in.Byte() % std::size(kFlavors)], in.Chunk());
        }
        // A braced list is evaluated left to right, so the bounds take four bytes in input order.
        // They are not sorted: the second corner may lie above or left of the first.
        const int16_t bounds[4] = {int16_t(in.Byte()), int16_t(in.Byte()), int16_t(in.Byte()), int16_t(in.Byte())};
        carbon::SetDragItemBounds(drag, ref, bounds);
    }
    // The item may be null. When there is one it is unlocked here, before the same drag is offered
    // to the pane, and the drag is disposed of only after both uses.
    if (DragItemObject* item = BuildDragReceived(pane, drag)) {
        Check(item->received == 1);
        Check(item->lists->files.size() <= 4);
        RuntimeUnlockObject(&item->header);
    }
    PaneTakesDrag(pane, drag);
    carbon::DisposeDrag(drag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    // Declared ahead of either route, so the pool outlives the Host built inside it and drains
    // when the run returns.
    objc::AutoreleaseScope pool;
    Input in(data, size);
    // The low bit of the first byte picks the route and the rest feeds it. An empty input reads as
    // 0 and takes the pasteboard route.
    if (in.Byte() & 1)
        LegacyDrag(in);
    else
        DropOnPane(in);
    return 0;
}
