// The pane side of drag and drop: the types and file types a pane
// accepts, and the drag notifications passed to its delegate.
#include <algorithm>

#include "windows/controls/DragHighlight.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/SubPane.h"

namespace {

// Compares by equality only, so there are no wildcards or partial matches.
bool Listed(const std::forward_list<string>& list, const string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

void SubPane::acceptTypeDrop(const string& type)
{
    // A type that is already listed stops here, so the Cocoa delegate is not told about it twice.
    if (Listed(mAcceptTypes, type)) return;
    mAcceptTypes.push_front(type);
    if (mCocoaDelegate) mCocoaDelegate->acceptTypeDrop(type);
}

void SubPane::acceptFileDrop(const string& fileType)
{
    if (Listed(mAcceptFiles, fileType)) return;
    mAcceptFiles.push_front(fileType);
    // The Cocoa delegate learns only that files are accepted, not which kind; the kind is kept in
    // mAcceptFiles, where SupportsFileType looks it up.
    if (mCocoaDelegate) mCocoaDelegate->acceptFileDrop();
}

bool SubPane::SupportsDropType(const string& type) const { return Listed(mAcceptTypes, type); }

bool SubPane::SupportsFileType(const string& type) const { return Listed(mAcceptFiles, type); }

bool SubPane::HandleDragEnter(DragItemObject* item) { return mDelegate && mDelegate->PaneDragEnter(item); }

bool SubPane::HandleDragOver(int x, int y, DragItemObject* item)
{
    // The delegate's answer is reversed: true from PaneDragOver gives false here, and a pane
    // without a delegate gives true. HandleDragEnter does neither, so the two results can't be
    // read alike.
    return !mDelegate || !mDelegate->PaneDragOver(x, y, item);
}

void SubPane::HandleDragLeave(DragItemObject* item)
{
    if (mDelegate) mDelegate->PaneDragExit(item);
}

void SubPane::DropObject(int x, int y)
{
    if (mDelegate) mDelegate->PaneDropObject(this, x, y);
}

void SubPane::ShowDragHilite() { TheDragHighlighter().ShowDragHighlight(this, mBounds); }

void SubPane::HideDragHilite() { TheDragHighlighter().HideDragHighlight(this); }
