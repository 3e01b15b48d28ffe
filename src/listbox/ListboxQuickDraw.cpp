/*
 * Swaps the current port's drawing procedures for the life of a scope object and puts the earlier
 * ones back when it ends. The procedures receive no context, so the constructor leaves the listbox
 * and row in file-level variables for RectProc. Scopes may nest, each saving the values before it,
 * and must end in reverse order.
 */
#include "listbox/ListboxQuickDraw.h"

#include "core/util/Assert.h"
#include "listbox/NuListbox.h"

namespace carbon = platform::carbon;

namespace {

NuListbox* gListbox = nullptr;
long gRow = -1;
long gColumn = -1;

} // namespace

NuListbox* ListCustomQD::CurrentListbox() { return gListbox; }
long ListCustomQD::CurrentRow() { return gRow; }
long ListCustomQD::CurrentColumn() { return gColumn; }

bool& ListCustomQD::LegacySelectionLook()
{
    static bool legacy = false;
    return legacy;
}

ListCustomQD::ListCustomQD(NuListbox* listbox, long row, long column)
    : mPreviousListbox(gListbox), mPreviousRow(gRow), mPreviousColumn(gColumn)
{
    if (row == -1) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/ListCustomQD", 40, "-1 != row", nullptr);
        return;
    }
    if (column == -1) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/ListCustomQD", 41, "-1 != column", nullptr);
        return;
    }
    mPort = carbon::GetPort();
    // Each early return leaves mPort null, which tells the destructor that there is nothing to
    // restore.
    if (!mPort) return;
    gListbox = listbox;
    gRow = row;
    gColumn = column;
    mProcs.rectProc = &RectProc;
    mProcs.bitsProc = &BitsProc;
    // The port uses mProcs until the destructor runs, so the scope must outlive the drawing.
    mSaved = carbon::SetPortGrafProcs(mPort, &mProcs);
}

ListCustomQD::~ListCustomQD()
{
    if (!mPort) return;
    carbon::SetPortGrafProcs(mPort, mSaved);
    gListbox = mPreviousListbox;
    gRow = mPreviousRow;
    gColumn = mPreviousColumn;
}

void ListCustomQD::SetRowBackgroundColor(NuListbox* listbox, long row)
{
    if (!LegacySelectionLook() || !listbox) return;
    // A negative row counts as unselected and gets white.
    const bool selected = row >= 0 && listbox->getSelected(int(row));
    carbon::RGBBackColor(selected ? carbon::QDColor{0xB5B5, 0xD5D5, 0xFFFF} : carbon::QDColor{0xFFFF, 0xFFFF, 0xFFFF});
}

void ListCustomQD::RectProc(carbon::GrafVerb verb, const carbon::QDRect& r)
{
    // Only an erase needs the colour, and it must be set before StdRect fills with it.
    if (verb == carbon::kErase) SetRowBackgroundColor(gListbox, gRow);
    carbon::StdRect(verb, r);
}

void ListCustomQD::BitsProc(const carbon::QDPixMap& source, const carbon::QDRect& sourceRect,
                            const carbon::QDRect& destRect, int16_t mode)
{
    carbon::EraseRect(destRect);
    carbon::StdBits(source, sourceRect, destRect, mode);
}
