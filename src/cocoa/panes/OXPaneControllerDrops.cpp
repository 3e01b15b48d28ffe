// Drop receiving in panes: the view is registered for the pasteboard types
// of the pane's drop types, and every dragging question builds a new drag
// item from the dragging pasteboard for the pane's drag handlers.
#include <cmath>
#include <cstdio>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXPaneController.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/posix/FolderItemImpPOSIX.h"
#include "platform/appkit/Pasteboard.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/SubPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// Only the presence of a string under this type matters: dragItemForSender sets listReorder from
// it and never reads the text.
constexpr const char* kListReorderType = "com.ombrixsoft.ombrix.draganddrop.listreorder";
constexpr const char* kSizeType = "com.ombrixsoft.dragndrop.sizehack";

// The size string AppKit writes ("{w, h}"); false when it is not one.
bool ParseSize(const std::string& text, double& width, double& height)
{
    // Longer text is refused before any scanning. The trailing %c proves that a closing brace
    // follows the second number: "{120, 40}" yields three conversions with width 120 and height
    // 40, while "{120, 40" yields two and is refused.
    if (text.size() > 128) return false;
    char close = 0;
    if (std::sscanf(text.c_str(), " {%lf ,%lf %c", &width, &height, &close) != 3 || close != '}') return false;
    // The %lf conversion also accepts "inf" and "nan", which could not be turned into 16-bit
    // coordinates later. On a false answer width and height may already have been written, so a
    // caller must not use them.
    return std::isfinite(width) && std::isfinite(height);
}

// Drag items are released after each question, in ordinary code (a folder
// item's finalizer may run compiled code).
struct ItemReference {
    DragItemObject* item;
    // The destructor deliberately releases nothing, so each function holding an ItemReference has
    // to call Release itself before it returns.
    ~ItemReference() = default;
    void Release()
    {
        // The pointer is cleared as it is handed to the unlock, so a second Release does nothing,
        // and neither does one on a null item.
        if (item) RuntimeUnlockObject(&std::exchange(item, nullptr)->header);
    }
};

} // namespace

std::string OXPaneController::pasteboardTypeForOXType(const std::string& type)
{
    // These two names are four characters long themselves, so they must be tested before the
    // general four-character rule below, which would otherwise take them. A name of any other
    // length is used unchanged as the pasteboard type.
    if (type == "utxt") return appkit::kStringPboardType;
    if (type == "PICT") return appkit::kTIFFPboardType;
    if (type.size() == 4) return CocoaPasteboardTypeForCarbonFlavor(type);
    return type;
}

void OXPaneController::addDropType(const char* type)
{
    if (mView && type) mView->registerForDraggedTypes({pasteboardTypeForOXType(type)});
}

void OXPaneController::removeDropType(const char* type)
{
    if (!mView || !type) return;
    std::vector<std::string> types = mView->registeredDraggedTypes();
    std::erase(types, std::string(type));
    mView->unregisterDraggedTypes();
    mView->registerForDraggedTypes(types);
}

int OXPaneController::dragAction(unsigned long mask) { return DragActionForOperationMask(mask); }

// Returns null without info or when no item can be made; otherwise the caller owns one reference
// and must release it. Without a pasteboard or a pane the item still carries its action and drop
// rectangle, just no content.
DragItemObject* OXPaneController::dragItemForSender(DraggingInfo* info)
{
    if (!info) return nullptr;
    appkit::Pasteboard* pasteboard = info->draggingPasteboard();
    DragItemObject* item = NewDragItem();
    if (!item) return nullptr;
    item->received = 1;
    item->action = dragAction(info->draggingSourceOperationMask());
    if (pasteboard && pasteboard->stringForType(kListReorderType)) item->listReorder = 1;
    if (pasteboard && mSubPane) {
        // The accepted types in list order (newest first).
        for (const string& accepted : mSubPane->mAcceptTypes) {
            // Branching is on the mapped pasteboard type, not the pane's own name, so differently
            // named types that map to the string type are all read as text.
            const std::string name(accepted.GetUTF8String().CString());
            const std::string mapped = pasteboardTypeForOXType(name);
            if (mapped == appkit::kStringPboardType) {
                if (auto text = pasteboard->stringForType(mapped))
                    DragItemSetTextValue(item, string::FromBytes(text->data(), text->size(), kEncodingUTF8));
            } else if (mapped == appkit::kTIFFPboardType) {
                auto tiff = pasteboard->dataForType(mapped);
                // The TIFF decoder is a service that may not be installed; the picture entry is
                // then left out and the other types are still collected.
                auto pictureFromTIFF = GetPaneControlServices().pictureFromTIFF;
                if (tiff && pictureFromTIFF)
                    if (RuntimeObject* picture = pictureFromTIFF(tiff->data(), tiff->size())) {
                        DragItemSetObjectEntry(item, kDragPicture, picture);
                        // Drops the reference that came from pictureFromTIFF, once the entry has
                        // been set.
                        RuntimeUnlockObject(picture);
                    }
            } else {
                // Unlike text and pictures, a type the pasteboard does not hold is still entered
                // here, with zero bytes.
                const std::string bytes = pasteboard->dataForType(mapped).value_or(std::string());
                DragItemSetRawData(item, accepted, string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown));
            }
        }
        int32_t files = 0;
        if (!mSubPane->mAcceptFiles.empty())
            if (auto paths = pasteboard->propertyListForType(appkit::kFilenamesPboardType))
                for (const std::string& path : *paths) {
                    // Filters are matched against the last path component: "/tmp/a.txt" gives
                    // "a.txt". Without a slash, find_last_of answers npos, and adding 1 wraps to
                    // 0, which keeps the whole text.
                    const std::string fileName = path.substr(path.find_last_of('/') + 1);
                    const string name = string::FromBytes(fileName.data(), fileName.size(), kEncodingUTF8);
                    bool matches = false;
                    for (const string& filter : mSubPane->mAcceptFiles)
                        if (fileMatchesFilter(filter, name, 0, 0)) matches = true;
                    // A path with an embedded zero byte is skipped because POSIX calls would stop
                    // at that byte and reach a different file.
                    if (!matches || path.find('\0') != std::string::npos) continue;
                    bool parentMissing = false;
                    const string posixPath = string::FromBytes(path.data(), path.size(), kEncodingUTF8);
                    RuntimeObject* folderItem = NewFolderItem(new FolderItemImpPOSIX(posixPath, &parentMissing));
                    if (!folderItem) continue;
                    // The index advances only for files really added, so skipped paths leave no
                    // gaps.
                    DragItemAddFile(item, files++, folderItem);
                    RuntimeUnlockObject(folderItem);
                }
        // The first file adds nothing to itemCount: three accepted files get indexes 0, 1 and 2
        // and raise the count by 2. With no files the subtraction must not run, or the count would
        // drop.
        if (files > 0) item->itemCount += files - 1;
    }
    // A nil source view means the point is in window coordinates. An unflipped view has its origin
    // at the bottom, so the point is then turned over to make y grow downwards.
    appkit::Point p = mView ? mView->convertPointFromView(info->draggingLocation(), nullptr) : info->draggingLocation();
    if (mView && !mView->isFlipped()) p = FlipNSPointForRect(p, mView->bounds());
    // The fields run top, left, bottom, right, so y comes first. The rectangle starts empty at the
    // mouse point and keeps that form when no usable size is on the pasteboard.
    Rect r{TruncateTo16(p.y), TruncateTo16(p.x), TruncateTo16(p.y), TruncateTo16(p.x)};
    double width = 0, height = 0;
    if (pasteboard)
        if (auto size = pasteboard->stringForType(kSizeType); size && ParseSize(*size, width, height)) {
            // The size is added before truncating: x 30.7 with width 100.5 gives left 30 and right
            // 131, where adding truncated values would give 130.
            r.right = TruncateTo16(p.x + width);
            r.bottom = TruncateTo16(p.y + height);
        }
    DragItemSetDropRect(item, r);
    return item;
}

// Compares offered types only. File names are not run through the mAcceptFiles filters here, so a
// file list counts as acceptable even when dragItemForSender would add none of its files.
bool OXPaneController::acceptsDrag(DraggingInfo* info) const
{
    appkit::Pasteboard* pasteboard = info ? info->draggingPasteboard() : nullptr;
    if (!pasteboard || !mSubPane) return false;
    std::vector<std::string> wanted;
    for (const string& accepted : mSubPane->mAcceptTypes)
        wanted.push_back(pasteboardTypeForOXType(std::string(accepted.GetUTF8String().CString())));
    if (!mSubPane->mAcceptFiles.empty()) wanted.push_back(appkit::kFilenamesPboardType);
    return !wanted.empty() && pasteboard->availableTypeFromArray(wanted).has_value();
}

unsigned long OXPaneController::draggingEntered(DraggingInfo* info)
{
    if (!mSubPane || !info) return appkit::kDragOperationNone;
    ItemReference item{dragItemForSender(info)};
    // HandleDragEnter answers true to refuse, the opposite sense of HandleDragOver in
    // draggingUpdated, where true means taken.
    const bool refused = mSubPane->HandleDragEnter(item.item);
    item.Release();
    // A pane that takes what is dragged shows the drop frame while the drag
    // is over it.
    if (!refused && !mDragHilited && acceptsDrag(info)) {
        mDragHilited = true;
        mSubPane->ShowDragHilite();
    }
    return refused ? appkit::kDragOperationNone : info->draggingSourceOperationMask();
}

void OXPaneController::HideDragHiliteIfShown()
{
    if (!mDragHilited) return;
    // The flag is cleared before the pane is called, so a nested call returns at once, and it is
    // cleared even when the pane is gone.
    mDragHilited = false;
    if (mSubPane) mSubPane->HideDragHilite();
}

void OXPaneController::draggingExited(DraggingInfo* info)
{
    // Runs ahead of the null checks so that the drop frame comes down whatever else is missing.
    HideDragHiliteIfShown();
    if (!mSubPane || !info) return;
    ItemReference item{dragItemForSender(info)};
    mSubPane->HandleDragLeave(item.item);
    item.Release();
}

unsigned long OXPaneController::draggingUpdated(DraggingInfo* info)
{
    if (!mSubPane || !info) return appkit::kDragOperationNone;
    ItemReference item{dragItemForSender(info)};
    // The position given to HandleDragOver comes from the dragged image's location, whereas the
    // item's drop rectangle comes from the mouse location; the two can differ.
    appkit::Point p = mView ? mView->convertPointFromView(info->draggedImageLocation(), nullptr) : info->draggedImageLocation();
    if (mView && !mView->isFlipped()) p = FlipNSPointForRect(p, mView->frame());
    const bool taken = mSubPane->HandleDragOver(TruncateTo16(p.x), TruncateTo16(p.y), item.item);
    item.Release();
    return taken ? info->draggingSourceOperationMask() : appkit::kDragOperationNone;
}

objc::BOOL OXPaneController::performDragOperation(DraggingInfo* info)
{
    // A completed drop does not bring a draggingExited:, so the frame has to be taken down here
    // too.
    HideDragHiliteIfShown();
    if (!mSubPane || !info || !mSubPane->mRunControl) return objc::YES;
    auto fire = GetPaneControlServices().fireDropObject;
    if (!fire) return objc::YES;
    ItemReference item{dragItemForSender(info)};
    // The action travels both inside the item and as its own argument. The answer is YES on every
    // path, whether or not a handler was run.
    if (item.item) fire(mSubPane->mRunControl, item.item, item.item->action);
    item.Release();
    return objc::YES;
}
