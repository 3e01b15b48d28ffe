// The legacy drawing path of the list's folder widgets and check boxes
// ("ListCustomQD"): while one is drawn through QuickDraw for a row, the
// current port's rectangle and bits procedures are replaced. An erase
// first sets the row's background colour for its selection state; a bits
// transfer erases its target first. The listbox, row and column being
// drawn are kept process-wide for the procedures; the scope restores the
// port's own procedures afterwards. The list itself draws through
// Graphics; this path serves QuickDraw-drawn widgets.
#pragma once

#include "platform/carbon/QuickDrawBottlenecks.h"

struct NuListbox;

class ListCustomQD {
public:
    // A row or column of -1 is an internal error ("-1 != row",
    // "-1 != column") and installs nothing.
    ListCustomQD(NuListbox* listbox, long row, long column);
    ~ListCustomQD();
    ListCustomQD(const ListCustomQD&) = delete;
    ListCustomQD& operator=(const ListCustomQD&) = delete;

    bool Installed() const { return mPort != nullptr; }

    // What the procedures read while a scope is open.
    static NuListbox* CurrentListbox();
    static long CurrentRow();
    static long CurrentColumn();

    // The background of the row for its selection state on the current
    // port; it takes effect only in the look before the focus-dependent
    // selection (kLegacySelectionLook), as the platform's did.
    static void SetRowBackgroundColor(NuListbox* listbox, long row);
    static bool& LegacySelectionLook();

private:
    static void RectProc(platform::carbon::GrafVerb verb, const platform::carbon::QDRect& r);
    static void BitsProc(const platform::carbon::QDPixMap& source, const platform::carbon::QDRect& sourceRect,
                         const platform::carbon::QDRect& destRect, int16_t mode);

    platform::carbon::GrafPort* mPort = nullptr;
    const platform::carbon::QDProcs* mSaved = nullptr;
    platform::carbon::QDProcs mProcs;
    NuListbox* mPreviousListbox;
    long mPreviousRow, mPreviousColumn;
};
