/*
 * Replaces the scroll bar factory of the value pane services with one that makes MemoryScroller
 * objects, and writes a list's selection as text for the tests to compare.
 */
#include "ListboxTestSupport.h"

#include "controls/values/ValuePaneServices.h"

namespace listbox_test {

void InstallMemoryScrollers()
{
    GetValuePaneServices().makeScrollBar = [](unsigned char orientation, ScrollerDelegate* delegate, SubPane* parent,
                                              int panel, Rect bounds, int, unsigned char, unsigned char) -> Scroller* {
        return new MemoryScroller(orientation, delegate, parent, panel, bounds);
    };
}

std::string Selected(const NuListbox& list)
{
    std::string out;
    // Starting at -1 puts the search before row 0.
    int row = -1;
    while (list.nextSelectedRow(row)) out += (out.empty() ? "" : " ") + std::to_string(row);
    return out;
}

} // namespace listbox_test
