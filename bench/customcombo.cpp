// The self-drawn combo box's completion against the same search done
// plainly: the first of 10^3 and 10^5 rows that begins with the typed text
// ignoring case (only the last row does), found in the combo box's list as
// InStr compares, beside a case-insensitive prefix scan of a
// std::vector<std::string>. Rows whose first letter differs are passed over
// without a search; at 10^5 rows the cost is reaching each row's text
// through the list's row and cell records (the rows are the list's), which
// the vector's packed strings do not pay.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <string>
#include <vector>

#include "listbox/RuntimeListbox.h"
#include "textedit/combobox/CustomComboBox.h"
#include "windows/panes/WindowImpServices.h"
#include "windows/panes/WindowPane.h"

namespace {

// n rows: words of mixed case, none beginning with "zqu" but the last.
std::vector<std::string> Rows(long n)
{
    std::vector<std::string> rows;
    rows.reserve(size_t(n));
    for (long i = 0; i + 1 < n; ++i) {
        std::string v(1, char((i % 2 ? 'A' : 'a') + i % 25));
        v += "item" + std::to_string(i);
        rows.push_back(v);
    }
    rows.push_back("ZQuestion");
    return rows;
}

const char kTyped[] = "zqu";

void BM_CustomComboCompletion_Ours(benchmark::State& state)
{
    // A list pane as the combo box keeps one, in a window of the windows
    // layer alone.
    const WindowImpServices saved = GetWindowImpServices();
    GetWindowImpServices() = WindowImpServices{};
    auto* window = new Window(Rect{0, 0, 200, 200});
    auto* list = new RuntimeListbox(nullptr, window, 0, Rect{0, 0, 200, 200});
    for (const std::string& row : Rows(state.range(0))) {
        auto* cell = new CellEntry;
        cell->text = string(row.c_str());
        list->AddItem(cell, 0, -1);
    }
    const string typed(kTyped);
    for (auto _ : state) benchmark::DoNotOptimize(CustomComboFirstRowBeginningWith(list, typed));
    if (CustomComboFirstRowBeginningWith(list, typed) != state.range(0) - 1) state.SkipWithError("wrong row");
    window->Close();
    GetWindowImpServices() = saved;
}

void BM_CustomComboCompletion_Ref(benchmark::State& state)
{
    const std::vector<std::string> rows = Rows(state.range(0));
    const size_t n = sizeof kTyped - 1;
    for (auto _ : state) {
        long found = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].size() >= n && strncasecmp(rows[i].c_str(), kTyped, n) == 0) {
                found = long(i);
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(BM_CustomComboCompletion_Ours)->Arg(1000)->Arg(100000);
BENCHMARK(BM_CustomComboCompletion_Ref)->Arg(1000)->Arg(100000);
BENCHMARK_MAIN();
