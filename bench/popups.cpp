// Popup menus, combo boxes and toolbars against the same work done plainly:
// completion while a prefix is typed into a combo box (the field editor's
// typing, the first value with the prefix ignoring case, the tail added and
// selected) of 10^3 and 10^5 values, beside a case-insensitive prefix scan
// over std::vector<std::u16string>; AddRow of 10^3 and 10^5 rows before the
// pane (collected in InitialValue) and after it (into the pop-up's menu),
// beside std::vector<std::string>::push_back; and rebuilding a button held
// by 10 toolbars of 10^2 items after its caption changed, beside replacing
// one vector entry in each. (The rebuild is what the toolbars do: each
// removes the button and builds its platform item again, so that row's cost
// is the platform item's, not the lists'.)
#include <benchmark/benchmark.h>

#include <ombrix/popups.h>
#include <ombrix/toolbar.h>

#include <unicode/uchar.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/controls/CocoaPopupMenu.h"
#include "controls/popups/PopupControls.h"
#include "controls/toolbar/ToolbarControls.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/ComboBox.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// The static initialiser does the loading on the first call in the process; later calls find it
// done, so each benchmark that needs fonts can call this without caring which one runs first.
void UseProjectFonts()
{
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)loaded;
}

// n values: words of mixed case, none starting with "zq" but the last.
std::vector<std::string> Values(long n)
{
    std::vector<std::string> values;
    values.reserve(size_t(n));
    // The loop stops one short to leave room for the last value: n = 1000 gives 999 generated
    // words and then the match, so the size is exactly n for n of 1 or more.
    for (long i = 0; i + 1 < n; ++i) {
        // The offset i % 25 runs from 0 to 24, so first letters go from a to y in either case: i =
        // 24 gives "yitem24" and i = 27 gives "Citem27". No generated word starts with z, so even
        // the one-letter prefix has a single match.
        std::string v(1, char((i % 2 ? 'A' : 'a') + i % 25));
        v += "item" + std::to_string(i);
        values.push_back(v);
    }
    // Placed last, the only match makes a front-to-back search pass every other value. Its
    // capitals mean that it is found only when case is ignored.
    values.push_back("ZQuestion");
    return values;
}

// Both completion rows take their prefixes from here and count to 3 themselves, so a change of
// this text also needs those loops, the last entry of Values and the expected "zquestion" changed.
const char16_t kTyped[] = u"zqu";

// ---- Completion

void BM_Completion_Ours(benchmark::State& state)
{
    UseProjectFonts();
    // The replaced server is kept so that it can be put back. The inner block ends before that
    // happens, so the box, the window and then the pool, in that order, are gone while the
    // headless server is still installed.
    std::unique_ptr<appkit::WindowServer> previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    {
        objc::AutoreleaseScope pool;
        objc::Ref<appkit::Window> window = appkit::Window::Make({300, 100});
        objc::Ref<appkit::ComboBox> box = appkit::ComboBox::Make(platform::quartz::MakeRect(10, 40, 200, 24));
        for (const std::string& v : Values(state.range(0))) box->addItemWithObjectValue(v.c_str());
        box->setCompletes(true);
        window->contentView()->addSubview(box.get());
        window->makeKeyAndOrderFront(nullptr);
        window->makeFirstResponder(box.get());
        // The editor is asked for only after the box has been made first responder.
        appkit::TextView* editor = box->currentEditor();
        // SkipWithError does not return from the function, but it makes the timed loop run no
        // iterations, so a null editor is never used in it.
        if (!editor) state.SkipWithError("no field editor");
        for (auto _ : state) {
            // Emptying the text makes each iteration start from the same state; otherwise the
            // letters would be typed after the previous completion.
            editor->SetText(u"");
            // One letter per call, so the prefixes "z", "zq" and "zqu" are each completed, the
            // same three that the reference scans for.
            for (int i = 0; i < 3; ++i) editor->InsertText(std::u16string_view(kTyped + i, 1));
        }
        // The typed letters keep their case and only the tail comes from the value: "zqu" and
        // "estion" make "zquestion", not "ZQuestion".
        if (editor && editor->TextUTF8() != "zquestion") state.SkipWithError("no completion");
    }
    appkit::SetWindowServer(std::move(previous));
}

// The same three prefixes scanned for, folding each candidate as it is compared.
void BM_Completion_Ref(benchmark::State& state)
{
    std::vector<std::u16string> values;
    // Each byte is widened to one UTF-16 unit, which is correct because the values are plain
    // ASCII.
    for (const std::string& v : Values(state.range(0))) values.emplace_back(v.begin(), v.end());
    auto fold = [](char16_t c) { return char16_t(u_foldCase(c, U_FOLD_CASE_DEFAULT)); };
    for (auto _ : state) {
        for (size_t n = 1; n <= 3; ++n) {
            const std::u16string_view prefix(kTyped, n);
            long found = -1;
            // The scan stops at the first match. With 1000 values that is index 999, so each
            // prefix costs a full pass.
            for (size_t i = 0; i < values.size() && found < 0; ++i) {
                const std::u16string& v = values[i];
                // A value shorter than the prefix cannot match, and skipping it keeps v[k] in
                // range below.
                if (v.size() < n) continue;
                size_t k = 0;
                while (k < n && fold(v[k]) == fold(prefix[k])) ++k;
                if (k == n) found = long(i);
            }
            benchmark::DoNotOptimize(found);
        }
    }
}

// ---- AddRow

RuntimeClass* PopupClassForBench()
{
    // The definitions are looked up once, the object, control and rect control ones ahead of the
    // popup menu's, and the class is kept for later runs.
    static RuntimeClass* cls = [] {
        for (ObjectDefinition* defn : {ObjectClass(), ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
        return PluginLookupObjectDefinition(PopupMenuClass());
    }();
    return cls;
}

// The caller owns the returned strings and has to unlock each one when it is done.
std::vector<stringStorage*> RowTexts(long n)
{
    std::vector<stringStorage*> texts;
    for (long i = 0; i < n; ++i) texts.push_back(StringFromCString(("row " + std::to_string(i)).c_str()));
    return texts;
}

void BM_AddRowBeforePane_Ours(benchmark::State& state)
{
    std::vector<stringStorage*> texts = RowTexts(state.range(0));
    RuntimeClass* cls = PopupClassForBench();
    for (auto _ : state) {
        // A new popup for each iteration starts with no rows. It is given no pane, and its
        // creation and release are part of the measured time.
        RuntimeObject* popup = RuntimeNewObject(cls);
        for (stringStorage* text : texts) RuntimeComboBoxAddRow(popup, text);
        benchmark::DoNotOptimize(reinterpret_cast<ComboBoxControl*>(popup)->mInitialValue);
        RuntimeUnlockObject(popup);
    }
    for (stringStorage* s : texts) RuntimeUnlockString(s);
}

void BM_AddRowBeforePane_Ref(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (long i = 0; i < state.range(0); ++i) texts.push_back("row " + std::to_string(i));
    for (auto _ : state) {
        // Nothing is reserved, so the vector's repeated growth is measured, as is its destruction
        // at the end of each iteration.
        std::vector<std::string> rows;
        for (const std::string& text : texts) rows.push_back(text);
        benchmark::DoNotOptimize(rows.data());
    }
}

// A shown window pane of 300 by 200.
struct PaneWindow {
    PaneWindow()
    {
        InstallEventQueue();
        previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        // The rectangle reads top, left, bottom, right: 400 - 100 is the width of 300 and 300 -
        // 100 the height of 200.
        pane = new Window(string("Bench"), Rect{100, 100, 300, 400}, 0, 1, 0, 1, 1);
        pane->GetWindowImp()->SelectWindow();
        pane->GetWindowImp()->hasFinishedOpen();
    }
    ~PaneWindow()
    {
        pane->Close();
        appkit::SetWindowServer(std::move(previous));
    }
    std::unique_ptr<appkit::WindowServer> previous;
    Window* pane;
    // As a member, the pool is open before the constructor's body runs, so it covers the making of
    // the window.
    objc::AutoreleaseScope pool;
};

void BM_AddRowWithPane_Ours(benchmark::State& state)
{
    UseProjectFonts();
    PaneWindow w;
    std::vector<string> texts;
    for (long i = 0; i < state.range(0); ++i) texts.push_back(string(("row " + std::to_string(i)).c_str()));
    auto* popup = new CocoaPopupMenu(nullptr, nullptr, FontStructure{}, w.pane, 0, Rect{20, 20, 40, 180});
    for (auto _ : state) {
        for (const string& text : texts) popup->AddItem(text, nullptr);
        // The clock is stopped while the menu is reset, so only the AddItem calls are measured and
        // rows do not pile up from one iteration to the next.
        state.PauseTiming();
        popup->ResetContent();
        state.ResumeTiming();
    }
    popup->Close();
}

// The plain work is the same with or without a pane; running it under this name gives the report a
// matching row.
void BM_AddRowWithPane_Ref(benchmark::State& state) { BM_AddRowBeforePane_Ref(state); }

// ---- Rebuilding a button across toolbars

constexpr int kToolbars = 10, kItems = 100;

void BM_RebuildAcrossToolbars_Ours(benchmark::State& state)
{
    UseProjectFonts();
    InstallEventQueue();
    std::unique_ptr<appkit::WindowServer> previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    {
        objc::AutoreleaseScope pool;
        for (ObjectDefinition* defn : {ObjectClass(), ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
        RuntimeClass* toolbarClass = PluginLookupObjectDefinition(ToolbarClass());
        PluginLookupObjectDefinition(ToolItemClass());
        RuntimeClass* buttonClass = PluginLookupObjectDefinition(ToolButtonClass());
        std::vector<Window*> windows;
        std::vector<RuntimeObject*> toolbars, buttons;
        // This one button is appended to all ten toolbars, so a single caption change reaches each
        // of them.
        RuntimeObject* shared = RuntimeNewObject(buttonClass);
        stringStorage* captions[2] = {StringFromCString("One"), StringFromCString("Two")};
        for (int t = 0; t < kToolbars; ++t) {
            Window* pane = new Window(string("Bench"), Rect{100, 100, 300, 400}, 0, 1, 0, 1, 1);
            pane->GetWindowImp()->hasFinishedOpen();
            windows.push_back(pane);
            RuntimeObject* toolbar = RuntimeNewObject(toolbarClass);
            auto* control = reinterpret_cast<RuntimeControl*>(toolbar);
            // The pane, bounds and flags are filled in by hand, before ToolbarCreatePane is called
            // on the control.
            control->mWindowPane = pane;
            control->mBounds = Rect{0, 0, 30, 300};
            control->mVisible = control->mEnabled = 1;
            ToolbarCreatePane(toolbar);
            for (int i = 0; i < kItems; ++i) {
                // The shared button takes index 50, leaving 99 buttons of the toolbar's own around
                // it.
                if (i == kItems / 2) {
                    ToolbarAppendItem(toolbar, shared);
                    continue;
                }
                RuntimeObject* b = RuntimeNewObject(buttonClass);
                ToolButtonCaptionSetter(b, 0, captions[0]);
                ToolbarAppendItem(toolbar, b);
                buttons.push_back(b);
            }
            toolbars.push_back(toolbar);
        }
        int flip = 0;
        // The flip yields 1 first, so the captions go "Two", "One", "Two" and no call sets the
        // caption that is already there.
        for (auto _ : state) ToolButtonCaptionSetter(shared, 0, captions[flip ^= 1]);
        for (RuntimeObject* toolbar : toolbars) {
            reinterpret_cast<RuntimeControl*>(toolbar)->mImp->Close();
            // The pointer is cleared after the close so that releasing the toolbar does not find a
            // closed pane. Buttons, windows and captions are let go only after the toolbars.
            reinterpret_cast<RuntimeControl*>(toolbar)->mImp = nullptr;
            RuntimeUnlockObject(toolbar);
        }
        for (RuntimeObject* b : buttons) RuntimeUnlockObject(b);
        RuntimeUnlockObject(shared);
        for (Window* pane : windows) pane->Close();
        for (stringStorage* s : captions) RuntimeUnlockString(s);
    }
    appkit::SetWindowServer(std::move(previous));
}

void BM_RebuildAcrossToolbars_Ref(benchmark::State& state)
{
    std::vector<std::vector<std::string>> lists(kToolbars, std::vector<std::string>(kItems, "One"));
    int flip = 0;
    for (auto _ : state) {
        const char* caption = (flip ^= 1) ? "Two" : "One";
        for (auto& list : lists) list[kItems / 2] = caption;
        benchmark::DoNotOptimize(lists.data());
    }
}

} // namespace

BENCHMARK(BM_Completion_Ours)->Arg(1000)->Arg(100000);
BENCHMARK(BM_Completion_Ref)->Arg(1000)->Arg(100000);
BENCHMARK(BM_AddRowBeforePane_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRowBeforePane_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRowWithPane_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRowWithPane_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// No Arg here: the sizes are fixed by kToolbars and kItems.
BENCHMARK(BM_RebuildAcrossToolbars_Ours);
BENCHMARK(BM_RebuildAcrossToolbars_Ref);
BENCHMARK_MAIN();
