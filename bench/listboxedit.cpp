// A cell edit started and committed in a list of 10^3 and 10^5 rows (the
// editor a bare pane holding its text, so the row measures the list's own
// steps: the record, the selection, hiding the editor, invalidation)
// against storing the text into a vector of strings. The Part fixes those
// steps, so the ratio is large; the two sizes show it does not grow with
// the rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "listbox/ListboxEditorServices.h"
#include "listbox/RuntimeListbox.h"
#include "windows/panes/SubPane.h"

namespace {

constexpr Rect kBounds{0, 0, 400, 300};

// An editor that shows a fixed text and draws nothing.
struct BareEditor final : SubPane {
    BareEditor() : SubPane(nullptr, 0, Rect{-10, -10, -10, -10}) {}
};

void InstallBareEditor()
{
    ListboxEditorServices& editors = GetListboxEditorServices();
    editors.newCellEditor = [](RuntimeListbox*, bool, const FontStructure&, const string&, long,
                               RuntimeObject** object) -> SubPane* {
        *object = nullptr;
        return new BareEditor;
    };
    editors.editorText = [](SubPane*) { return string("edited"); };
    editors.selectAllText = [](SubPane*) {};
    editors.closeCellEditor = [](SubPane* editor) { editor->Close(); };
}

void BM_ListboxCommitEdit_Ours(benchmark::State& state)
{
    const ListboxEditorServices saved = GetListboxEditorServices();
    InstallBareEditor();
    const long rows = state.range(0);
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    for (long i = 0; i < rows; ++i) list->AddRowOrParent(string("a row"), kRowPlain);
    long row = 0;
    for (auto _ : state) {
        list->EditCell(row, 0);
        list->CommitEdit();
        row = (row + 7919) % rows;
    }
    benchmark::DoNotOptimize(list->GetItemCell(0, 0, false));
    list->Close();
    GetListboxEditorServices() = saved;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListboxCommitEdit_Ours)->Arg(1000)->Arg(100000);

void BM_ListboxCommitEdit_Ref(benchmark::State& state)
{
    const long rows = state.range(0);
    std::vector<std::string> cells(size_t(rows), "a row");
    const std::string edited = "edited";
    long row = 0;
    for (auto _ : state) {
        cells[size_t(row)] = edited;
        benchmark::DoNotOptimize(cells[size_t(row)].data());
        row = (row + 7919) % rows;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListboxCommitEdit_Ref)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
