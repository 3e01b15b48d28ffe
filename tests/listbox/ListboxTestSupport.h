// A selection layer over an in-memory scroll bar, with a recording
// delegate and provider, for the listbox layer tests.
#pragma once

#include <string>
#include <vector>

#include "listbox/NuListbox.h"

namespace listbox_test {

// A scroll bar keeping its value and range itself, as the platform's does.
struct MemoryScroller final : Scroller {
    MemoryScroller(uint8_t orientation, ScrollerDelegate* delegate, SubPane* parent, int panel, Rect bounds)
        : Scroller(orientation, delegate, parent, panel, bounds, 0, true, false, 0)
    {
    }
    long GetValue() override { return value; }
    long GetMinimum() override { return minimum; }
    long GetMaximum() override { return maximum; }
    void SetValue(long v) override
    {
        v = std::clamp(v, minimum, std::max(minimum, maximum));
        if (v == value) return;
        const long old = value;
        value = v;
        ValueChanged(old, v);
    }
    void SetMinimum(long v) override
    {
        minimum = v;
        if (value < v) SetValue(v);
    }
    void SetMaximum(long v) override
    {
        maximum = v;
        if (value > std::max(minimum, v)) SetValue(v);
    }
    void Redraw(Graphics*) override {}
    long value = 0, minimum = 0, maximum = 1;
};

// Makes the scroll bars of every listbox of the test binary from MemoryScroller.
void InstallMemoryScrollers();

// Every report, as words: "changing", "change", "double", "scrolled <d>",
// "row <r> <x> <y>", "outside <x> <y>".
struct Recorder final : NuListboxDelegate, NuListboxProvider {
    void ListboxDoubleClick(NuListbox*) override { Add("double"); }
    void ListboxSelChanging(NuListbox*) override { Add("changing"); }
    void ListboxSelChange(NuListbox*) override { Add("change"); }
    void ListboxScrolled(NuListbox*, int distance) override { Add("scrolled " + std::to_string(distance)); }
    void HandleDrawEnvironment(Graphics*, const Rect&) override {}
    void HandleDrawRow(Graphics*, int, const Rect&, unsigned char) override {}
    void HandleHighlightRow(Graphics*, int, const Rect&, unsigned char) override {}
    void HandleExternalClick(int x, int y, int) override
    {
        Add("outside " + std::to_string(x) + " " + std::to_string(y));
    }
    int HandleRowClick(int row, int x, int y, int) override
    {
        Add("row " + std::to_string(row) + " " + std::to_string(x) + " " + std::to_string(y));
        return takeRowClicks;
    }
    void Add(std::string s) { calls.push_back(std::move(s)); }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    int takeRowClicks = 0;
};

// A list of 16-pixel rows (no window to measure a font in).
struct TestList final : NuListbox {
    TestList(Recorder* recorder, Rect bounds, int selectionType)
        : NuListbox(recorder, recorder, nullptr, 0, bounds, 1, selectionType)
    {
    }
    long GetRowHeight(long) override { return rowHeight; }
    void InvalidateCell(long row, long column) override { invalidated.push_back({row, column}); }
    void InvalidateRow(long row) override { InvalidateCell(row, -1); }
    void InvalidateColumn(long column) override { InvalidateCell(-1, column); }
    void InvalidateRowAndAllAfter(long row) override { InvalidateCell(row, -2); }
    void InvalidateColumnAndAllAfter(long column) override { InvalidateCell(-2, column); }
    bool IsTrulyVisible() override { return true; }
    std::vector<std::pair<long, long>> invalidated;
    long rowHeight = 16;
};

// The selected rows, ascending, as "1 2 5".
std::string Selected(const NuListbox& list);

} // namespace listbox_test
