// Key and click sequences into a Listbox pane with editable, check-box and
// folder cells: bytes are read as steps (a key, a Unicode key including
// surrogates, combining marks and characters past the BMP, a press with
// modifiers, a drag, a release, a command-arrow, a wheel turn, a move over
// help tags, a cell text, a redraw). After every step the selection and
// the rows must agree: selected rows exist, the count of selected rows is
// what the runs hold, the top row is inside the list, and folders' children
// are indented under them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "listbox/ListboxRows.h"
#include "listbox/RuntimeListbox.h"
#include "tests/common/LanguageExceptions.h"

namespace {

using fuzz_support::Check;

struct FuzzList final : RuntimeListbox {
    FuzzList() : RuntimeListbox(nullptr, nullptr, 0, Rect{0, 0, 160, 240}) {}
    bool IsTrulyVisible() override { return true; }
    long GetRowHeight(long) override { return 16; }
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Bytes(size_t n)
    {
        std::string s;
        while (n-- && at_ < size_) s += char(data_[at_++]);
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void CheckConsistent(FuzzList& list)
{
    const long count = list.GetCount();
    Check(list.Rows().Count() == count);
    int selected = 0;
    for (int row = -1; list.nextSelectedRow(row);) {
        Check(row >= 0 && row < count);
        ++selected;
    }
    Check(selected == list.getSelCount());
    Check(list.mTopRow >= 0 && (count == 0 || list.mTopRow <= count));
    for (long r = 1; r < count; ++r) {
        const RowEntry* above = list.GetItemRow(r - 1);
        const RowEntry* row = list.GetItemRow(r);
        Check(above && row && row->indent >= 0);
        // A row is at most one level deeper than the row above it, and only under a folder.
        Check(row->indent <= above->indent + (above->state == kRowPlain ? 0 : 1));
    }
}

void Run(const uint8_t* data, size_t size)
{
    auto* list = new FuzzList;
    list->mHierarchical = 1;
    list->mColumnCount = 3;
    list->SetColWidthActual(0, 100);
    list->SetColWidthActual(1, 60);
    list->SetColWidthActual(2, 60);
    for (int r = 0; r < 12; ++r) {
        list->AddRowOrParent(string(("row " + std::to_string(r)).c_str()), r % 4 == 0 ? kFolderCollapsed : kRowPlain);
        list->GetItemCell(r, 1, true)->type = kCellTypeCheckbox;
        list->GetItemCell(r, 2, true)->type = kCellTypeEditable;
        if (r % 3 == 0) list->GetItemCell(r, 0, true)->helpTag = string("tag");
    }
    OffscreenImage image(240, 160);
    Graphics* g = image.NewGraphics();
    Reader in(data, size);
    int steps = 0;
    while (in.More() && steps++ < 256) {
        const uint8_t op = in.Byte();
        const int x = in.Byte(), y = in.Byte() % 170;
        switch (op % 12) {
        case 0: list->HandleKeyPress(uint8_t(x), uint8_t(y), short((op >> 4) & 3) << 8); break;
        case 1: {
            // Up to 0x10FFFF and a little past it, surrogates included.
            const long c = (long(x) << 13) | (long(y) << 5) | (op >> 3);
            list->HandleUnicodeInput(c % 0x110100, 0, 0);
            break;
        }
        case 2: list->HandleUnicodeInput(0x300 + x % 0x70, 0, 0); break;  // a combining mark
        case 3: list->HandleClick(x, y, ((op >> 4) & 3) << 8); break;
        case 4: list->HandleMouseDrag(x, y); break;
        case 5: list->HandleMouseUp(x, y); break;
        case 6: list->HandleCmdKeyPress(uint8_t(28 + x % 4), 0, kListboxCommandKey); break;
        case 7: list->HandleMouseWheel(x, y, 0, long(int8_t(in.Byte()))); break;
        case 8: list->HandleMouseMove(x, y); break;
        case 9: {
            const long count = list->GetCount();
            if (count) {
                CellEntry* cell = list->GetItemCell(x % count, y % 3, true);
                const std::string text = in.Bytes(in.Byte() % 24);
                if (cell) cell->text = string::FromBytes(text.data(), text.size(), kEncodingUTF8);
            }
            break;
        }
        case 10: list->Redraw(g); break;
        default:
            if (list->GetCount() < 200) list->AddRowOrParent(string("added"), (x & 1) ? kFolderCollapsed : kRowPlain);
            break;
        }
        CheckConsistent(*list);
    }
    g->Release();
    list->HandleMouseExit();
    list->Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        test_support::InstallLanguageExceptionClasses();
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        return true;
    }();
    (void)once;
    Run(data, size);
    return 0;
}
