// Sequences of run-store operations on either store against a model that
// keeps one style per character: ranges at the edges, negative and
// overflowing are refused alike (OutOfBoundsException, nothing changes);
// after every operation the text, the runs (maximal stretches of one
// style) and what the getters answer match the model.
//
// Input: a store byte (even: attributed, odd: portable), then operations of
// four bytes each: code, start, length, value.
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "platform/text/FontConfiguration.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextBaseImp.h"
#include "textedit/StyledTextClasses.h"

namespace {

// Each input starts with an empty store and an empty model and applies every operation to both.
// Whether the store raised is compared with what the model says about the range or run index, and
// then the whole store is compared with the model. The model keeps no runs; they are worked out
// afresh from its per-character styles, so merging and splitting in the store are tested against a
// plain scan. The runtime classes have to exist before the first operation, since refusals are
// raised as exception objects.
fuzz_support::QuietAssert gAsserts;
using fuzz_support::Check;
using fuzz_support::Raised;

// Equality over all six fields decides where a run ends, so an attribute added here takes part in
// run boundaries by itself. Sizes compare exactly, which works because they are copied from kSizes
// and never calculated.
struct Style {
    bool bold = false, italic = false, underline = false;
    uint32_t color = 0;
    int font = 0;  // index into kFonts
    float size = 0;
    bool operator==(const Style&) const = default;
};

const char* const kFonts[] = {"", "DejaVu Serif", "No Such Font", "System"};
// Each letter is a single UTF-16 unit, so a position in the text is also an index into the styles.
// The two non-ASCII letters take 2 and 3 bytes in UTF-8, which would show up byte counts used as
// character counts.
const char16_t kLetters[] = u"abcé€xyz";
const uint32_t kColors[] = {0, 0xFF0000, 0x00FF00, 0x123456};
const float kSizes[] = {0, 9, 12.5f, 30};

// Both members must have the same length; every insertion and removal changes the two together.
struct Model {
    std::u16string text;
    std::vector<Style> styles;
    size_t Length() const { return text.size(); }
};

void MakeClasses()
{
    // The initializer of a function-local static runs once, so later inputs reuse the classes
    // instead of registering them again.
    static const bool sDone = [] {
        InstallAssertDelegate(&gAsserts);
        auto make = [](const char* name, RuntimeClass* base) {
            RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
            cls->name = StringFromCString(name);
            cls->instanceSize = sizeof(RuntimeExceptionObject);
            if (!base) {
                cls->initializer = RuntimeExceptionInitializer;
                cls->finalizer = RuntimeExceptionFinalizer;
            }
            return cls;
        };
        // The root comes first because the other two exception classes are built on it; only the
        // root is given the initializer and finalizer.
        RuntimeClass* root = make("RuntimeException", nullptr);
        SetExceptionClass(root);
        SetNilObjectExceptionClass(make("NilObjectException", root));
        SetOutOfBoundsExceptionClass(make("OutOfBoundsException", root));
        for (ObjectDefinition* d : {ObjectClass(), StyleRunClass(), RangeClass(), ParagraphClass()}) {
            addIntrinsicClass(d);
            // Looked up first, so that a class already known is not registered a second time.
            if (!LookupObjectDefinition(d)) PluginLookupObjectDefinition(d);
        }
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        return true;
    }();
    (void)sDone;
}

string Font(int index) { return string(kFonts[index]); }

int FontIndex(const string& name)
{
    for (int i = 0; i < 4; ++i)
        if (name.CompareWithCase(string(kFonts[i])) == 0) return i;
    // No style has font -1, so a name outside kFonts fails the comparison in Compare.
    return -1;
}

std::string UTF8Of(std::u16string_view units)
{
    // Empty text never reaches the conversion. Otherwise the unit count is passed along, since a
    // view into the middle of the model's text has no terminator at its end.
    if (units.empty()) return {};
    string s;
    s.ConstructFromUTF16String(reinterpret_cast<const uint16_t*>(units.data()), long(units.size()));
    const string utf8 = s.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

std::string Std(const string& s)
{
    // Converting first lets text be compared by bytes whatever encoding the store hands back.
    const string utf8 = s.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

// A position or length: small values around the text, or an edge.
long Number(uint8_t byte, const Model& model)
{
    // LONG_MAX / 4 is far out of range, yet two of them add up without overflowing in InRange.
    // Byte 240 gives -1, 244 gives LONG_MAX / 4, and 247 wraps round to -1 again.
    static const long kEdges[] = {-1, INT32_MAX, INT32_MIN, -2, LONG_MAX / 4, 0, 1};
    if (byte >= 240) return kEdges[(byte - 240) % 7];
    // Reaches up to two past the end: with 5 characters the divisor is 8, and byte 7 gives 7.
    return byte % long(model.Length() + 3);
}

// Builds a run and its description for the model from the same two bytes. Length 8 and value 5
// give 1 + 8 % 6 = 3 letters at indexes 5, 0 and 3, "xaé", bold and underlined, with colour 0,
// font 0 and size 9. The caller has to unlock the returned run.
StyleRunData* NewRun(const Model&, uint8_t length, uint8_t value, Style* style, std::u16string* text)
{
    const size_t n = 1 + length % 6;
    for (size_t i = 0; i < n; ++i) text->push_back(kLetters[(value + i * 3) % 8]);
    style->bold = value & 1;
    style->italic = value & 2;
    style->underline = value & 4;
    style->color = kColors[value >> 3 & 3];
    style->font = value >> 5 & 3;
    style->size = kSizes[(value >> 6 | value) & 3];
    StyleRunData* run = NewStyleRun(string());
    Check(run != nullptr);
    run->bold = style->bold;
    run->italic = style->italic;
    run->underline = style->underline;
    run->textColor = style->color;
    run->size = style->size;
    SetRunFont(run, Font(style->font));
    const std::string utf8 = UTF8Of(*text);
    SetRunText(run, string::FromBytes(utf8.data(), utf8.size(), kEncodingUTF8));
    return run;
}

// The runs of the model: maximal stretches of one style.
std::vector<std::pair<size_t, size_t>> ModelRuns(const Model& model)
{
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < model.Length(); ++i) {
        // The first character always opens a run, so back() is valid below. Styles A A B give the
        // pairs {0, 2} and {2, 1}: first position, then length.
        if (i == 0 || !(model.styles[i] == model.styles[i - 1])) runs.push_back({i, 0});
        ++runs.back().second;
    }
    return runs;
}

void Compare(StyledTextDelegate& store, const Model& model, bool portable)
{
    Check(Std(store.GetText()) == UTF8Of(model.text));
    const auto runs = ModelRuns(model);
    const long count = store.StyleRunCount();
    if (model.Length() == 0) {
        // The portable store may keep one empty run when there is no text; the other must report
        // none.
        Check(count == 0 || (portable && count == 1));
        return;
    }
    Check(count == long(runs.size()));
    for (long i = 0; i < count; ++i) {
        StyleRunData* run = store.GetStyleRun(i);
        Check(run != nullptr);
        // All characters of a model run share one style, so its first character speaks for the
        // run.
        const Style& want = model.styles[runs[size_t(i)].first];
        Check((run->bold != 0) == want.bold && (run->italic != 0) == want.italic &&
              (run->underline != 0) == want.underline && run->textColor == want.color && run->size == want.size);
        Check(FontIndex(RunFont(run)) == want.font);
        Check(Std(RunText(run)) == UTF8Of(std::u16string_view(model.text).substr(runs[size_t(i)].first,
                                                                                   runs[size_t(i)].second)));
        // Each run and range object fetched in this loop is unlocked once it has been compared.
        RuntimeUnlockObject(&run->header);
        RangeObject* range = store.MakeTextRangeForStyle(i);
        Check(range && range->startPos == long(runs[size_t(i)].first) &&
              range->length == long(runs[size_t(i)].second));
        RuntimeUnlockObject(&range->header);
    }
}

bool InRange(long start, long length, const Model& model)
{
    // An empty range at the very end is valid: with 4 characters, start 4 and length 0 pass, while
    // start 4 and length 1 are refused. Negative values are turned away before the addition.
    return start >= 0 && length >= 0 && start + length <= long(model.Length());
}

// What a getter answers for the model.
void CheckGetters(StyledTextDelegate& store, const Model& model, long start, long length, bool portable)
{
    const bool valid = InRange(start, length, model);
    bool answer = false;
    bool mixed = false;
    const bool raised = Raised([&] { answer = store.GetBoldRange(start, length, portable ? &mixed : nullptr); });
    Check(raised == !valid);
    // Past this point the range is valid and there is at least one character to index.
    if (!valid || model.Length() == 0) return;
    if (!portable) {
        // The attributed store answers for the first character of the range. A start at the very
        // end falls back to the last character: with 5 characters, start 5 reads index 4.
        const size_t at = size_t(start) < model.Length() ? size_t(start) : model.Length() - 1;
        Check(answer == model.styles[at].bold);
        Check(store.GetColorRange(start, length, nullptr) == model.styles[at].color);
        Check(store.GetSizeRange(start, length, nullptr) == model.styles[at].size);
        Check(FontIndex(store.GetFontRange(start, length, nullptr)) == model.styles[at].font);
        return;
    }
    if (length == 0) return;  // the boundary rules pick a neighbouring run
    bool uniform = true;
    for (long i = start + 1; i < start + length; ++i) uniform = uniform && model.styles[size_t(i)].bold == model.styles[size_t(start)].bold;
    Check(mixed == !uniform);
    // The portable store reports bold as true for a mixed range, whichever style comes first, and
    // mixed tells that apart from a range that is bold throughout.
    Check(answer == (uniform ? model.styles[size_t(start)].bold : true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MakeClasses();
    // Allows the store byte and at most 64 operations, which bounds the work as every operation is
    // followed by a full comparison.
    if (size < 1 || size > 4 * 64 + 1) return 0;
    const bool portable = data[0] & 1;
    std::unique_ptr<StyledTextDelegate> store;
    if (portable) store = std::make_unique<StyledTextBaseImp>();
    else store = std::make_unique<CocoaStyledText>();
    Model model;
    // One to three bytes left over at the end do not make an operation and are ignored.
    for (size_t at = 1; at + 4 <= size; at += 4) {
        const uint8_t code = data[at] % 10, value = data[at + 3];
        // Both numbers depend on the text's current length, so the same byte can mean another
        // position after an insertion. They must be worked out before the model changes.
        const long start = Number(data[at + 1], model), length = Number(data[at + 2], model);
        const bool valid = InRange(start, length, model);
        // Changes the model only for a valid range. A refused operation leaves it as it was, and
        // Compare then shows whether the store also stayed unchanged.
        auto apply = [&](auto change) {
            if (!valid) return;
            for (long i = start; i < start + length; ++i) change(model.styles[size_t(i)]);
        };
        bool raised = false;
        switch (code) {
        case 0:
            raised = Raised([&] { store->SetBoldRange(start, length, value & 1); });
            apply([&](Style& s) { s.bold = value & 1; });
            break;
        case 1:
            raised = Raised([&] { store->SetItalicRange(start, length, value & 1); });
            apply([&](Style& s) { s.italic = value & 1; });
            break;
        case 2:
            raised = Raised([&] { store->SetUnderlineRange(start, length, value & 1); });
            apply([&](Style& s) { s.underline = value & 1; });
            break;
        case 3:
            raised = Raised([&] { store->SetColorRange(start, length, kColors[value & 3]); });
            apply([&](Style& s) { s.color = kColors[value & 3]; });
            break;
        case 4:
            raised = Raised([&] { store->SetSizeRange(start, length, kSizes[value & 3]); });
            apply([&](Style& s) { s.size = kSizes[value & 3]; });
            break;
        case 5:
            raised = Raised([&] { store->SetFontRange(start, length, Font(value & 3)); });
            apply([&](Style& s) { s.font = value & 3; });
            break;
        case 6:
        case 7: {  // append, or insert before a run
            // An addition is skipped above 400 characters, so with at most 6 letters a run the
            // text stops at 406. Here continue also passes over the checks after the switch, as
            // nothing has changed.
            if (model.Length() > 400 || (code == 7 && portable && model.Length() == 0)) continue;
            Style style;
            std::u16string text;
            StyleRunData* run = NewRun(model, data[at + 2], value, &style, &text);
            const auto runs = ModelRuns(model);
            // Inserting reads start as a run index, not a character position; appending has no
            // index.
            const long index = code == 6 ? -1 : start;
            const bool validIndex = index >= 0 && index < long(runs.size());
            if (code == 6) {
                store->AppendStyleRun(run);
                model.text += text;
                model.styles.insert(model.styles.end(), text.size(), style);
                // Set to what the shared check after the switch expects, because this operation
                // takes no range and start and length may be out of bounds.
                raised = !valid;  // no range to check
            } else {
                raised = Raised([&] { store->InsertStyleRun(run, index); });
                Check(raised == !validIndex);
                if (validIndex) {
                    // The new text goes before the run's first character. If its style equals a
                    // neighbour's, ModelRuns joins them, and the store has to do the same.
                    const size_t pos = runs[size_t(index)].first;
                    model.text.insert(pos, text);
                    model.styles.insert(model.styles.begin() + long(pos), text.size(), style);
                }
                raised = !valid;  // checked above
            }
            // Unlocked whether the store took the run or refused it, to balance its creation in
            // NewRun.
            RuntimeUnlockObject(&run->header);
            break;
        }
        case 8: {  // remove a run
            if (portable && model.Length() == 0) continue;  // its one empty run is not in the model
            const auto runs = ModelRuns(model);
            // Here start is a run index. With two runs, 0 and 1 are removed and 2 must raise, even
            // where 2 is a valid character position.
            const bool validIndex = start >= 0 && start < long(runs.size());
            raised = Raised([&] { store->RemoveStyleRun(start); });
            Check(raised == !validIndex);
            if (validIndex) {
                const auto [pos, n] = runs[size_t(start)];
                model.text.erase(pos, n);
                model.styles.erase(model.styles.begin() + long(pos), model.styles.begin() + long(pos + n));
            }
            raised = !valid;
            break;
        }
        default:
            CheckGetters(*store, model, start, length, portable);
            raised = !valid;
            break;
        }
        // Codes 0 to 5 reach this with the store's own answer; the others have set raised to match
        // after doing their own checks.
        Check(raised == !valid);
        Compare(*store, model, portable);
    }
    return 0;
}
