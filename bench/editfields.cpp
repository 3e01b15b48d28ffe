// Edit fields. The mask check over 10^2 and 10^4 characters (a mask of digit
// places with a separator every four, a text that fits it) against a plain
// loop that walks the same UTF-8 text a character at a time, tests each
// character against its mask place and appends it: the mask's own cost is
// that loop plus reading both texts into characters and writing the result
// back, and it grows linearly.
//
// Typing into a single-line field holding 1 KB: a key typed and one deleted
// through the window's field editor (the delegate asked, the paragraph laid
// out again, the line scrolled to the caret, the field drawn), against a
// Pango layout of the same text made and drawn twice.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "platform/appkit/Event.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/TextField.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "text/UTF8.h"
#include "textedit/masks/EditMask.h"

namespace {

const textedit::MaskSeparators kSeparators{",", ".", "/", ":"};

struct MaskCase {
    std::string mask, text;
};

MaskCase Case(size_t n)
{
    MaskCase c;
    for (size_t i = 0; i < n; ++i) {
        const bool separator = i % 5 == 4;
        c.mask += separator ? '-' : '#';
        c.text += separator ? '-' : char('0' + i % 10);
    }
    return c;
}

void BM_MaskCheck_Ours(benchmark::State& state)
{
    const MaskCase c = Case(size_t(state.range(0)));
    textedit::MaskEdit edit;
    edit.text = c.text;
    edit.insertPosition = c.text.size();
    for (auto _ : state) benchmark::DoNotOptimize(textedit::CheckMask(c.mask, edit, kSeparators));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_MaskCheck_Ref(benchmark::State& state)
{
    const MaskCase c = Case(size_t(state.range(0)));
    for (auto _ : state) {
        std::string out;
        out.reserve(c.text.size());
        const char* p = c.text.data();
        const char* end = p + c.text.size();
        const char* m = c.mask.data();
        const char* mend = m + c.mask.size();
        bool ok = true;
        while (p < end && m < mend && ok) {
            const char* at = p;
            const uint32_t ch = UTF8DecodeAndAdvance(&p, end);
            const uint32_t place = UTF8DecodeAndAdvance(&m, mend);
            ok = place == '#' ? ch >= '0' && ch <= '9' : ch == place;
            out.append(at, size_t(p - at));
        }
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

namespace appkit = platform::appkit;
namespace objc = platform::objc;

std::string Kilobyte()
{
    std::string text;
    while (text.size() < 1024) text += "typed text ";
    text.resize(1024);
    return text;
}

void BM_TypeIntoField1K_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    std::unique_ptr<appkit::WindowServer> previous =
        appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    {
        objc::Ref<appkit::Window> window = appkit::Window::Make({300, 40});
        window->makeKeyAndOrderFront(nullptr);
        objc::Ref<appkit::TextField> field = appkit::TextField::Make(platform::quartz::MakeRect(4, 8, 290, 22));
        window->contentView()->addSubview(field.get());
        field->SetStringValue(Kilobyte());
        window->makeFirstResponder(field.get());
        auto key = [&](const char* c) {
            appkit::EventRecord record{.type = appkit::kKeyDown, .windowNumber = window->windowNumber(),
                                       .window = window.get()};
            record.characters = record.charactersIgnoringModifiers = c;
            objc::Ref<appkit::Event> event = appkit::Event::Make(record);
            window->sendEvent(event.get());
        };
        key("\xEF\x9C\x83");  // right: the caret after the text
        for (auto _ : state) {
            key("x");
            window->displayIfNeeded();
            key("\x7f");
            window->displayIfNeeded();
        }
        if (field->StringValue().size() != 1024) state.SkipWithError("the text changed");
        window->close();
    }
    appkit::SetWindowServer(std::move(previous));
}

void BM_TypeIntoField1K_Ref(benchmark::State& state)
{
    const std::string text = Kilobyte();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 40);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 13px");
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            PangoLayout* layout = pango_layout_new(platform::text::SharedPangoContext());
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, text.data(), int(text.size()) - i);
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
    }
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(BM_TypeIntoField1K_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeIntoField1K_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaskCheck_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_MaskCheck_Ref)->Arg(100)->Arg(10000);
BENCHMARK_MAIN();
