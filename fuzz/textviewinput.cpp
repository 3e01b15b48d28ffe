// Key, paste, click and undo sequences into a text view: text with non-BMP
// characters, lone surrogates and combining marks. After every step the
// selection lies in the text and splits no surrogate pair, and the
// paragraph layout kept up edit by edit equals one made afresh.
//
// Input: steps of one operation byte and its operands.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/TextBoundaries.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Utf16Text.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

fuzz_support::QuietAssert gAsserts;

// The commands a key can give.
const char* const kCommands[] = {
    "moveLeft:", "moveRight:", "moveUp:", "moveDown:", "moveWordLeft:", "moveWordRight:",
    "moveToBeginningOfLine:", "moveToEndOfLine:", "moveToBeginningOfParagraph:", "moveToEndOfParagraph:",
    "moveToBeginningOfDocument:", "moveToEndOfDocument:", "moveLeftAndModifySelection:",
    "moveRightAndModifySelection:", "moveUpAndModifySelection:", "moveDownAndModifySelection:",
    "moveWordLeftAndModifySelection:", "moveWordRightAndModifySelection:", "pageUp:", "pageDown:",
    "deleteBackward:", "deleteForward:", "deleteWordBackward:", "deleteWordForward:", "deleteToBeginningOfLine:",
    "deleteToEndOfLine:", "insertNewline:", "insertTab:", "selectAll:", "cut:", "copy:", "paste:", "delete:",
    "undo:", "redo:",
};

bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

void CheckView(appkit::TextView* view)
{
    const std::u16string_view text = view->Text();
    const long n = long(text.size());
    const appkit::TextRange r = view->selectedRange();
    fuzz_support::Check(r.location >= 0 && r.length >= 0 && r.End() <= n);
    for (long at : {r.location, r.End()})
        fuzz_support::Check(!(at > 0 && at < n && IsHigh(text[size_t(at - 1)]) && IsLow(text[size_t(at)])));
    // The paragraphs kept up edit by edit cover the text as a fresh layout's do.
    appkit::ParagraphLayouts fresh(*view->textStorage());
    appkit::ParagraphLayouts& kept = view->Layouts();
    fuzz_support::Check(fresh.ParagraphCount() == kept.ParagraphCount());
    for (long i = 0; i < fresh.ParagraphCount(); ++i)
        fuzz_support::Check(fresh.ParagraphRange(i) == kept.ParagraphRange(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts), true);
    (void)sInstalled;
    if (size > 4096) return 0;
    appkit::TextView::SetCaretBlinkInterval(0);
    objc::Ref<appkit::TextView> view = appkit::TextView::Make({{0, 0}, {160, 80}});
    view->setFieldEditor(data[0] & 1);
    size_t i = 0;
    while (i < size) {
        const uint8_t op = data[i++];
        switch (op % 6) {
        case 0: {  // typed UTF-16 units, any of them, up to 8
            std::u16string units;
            const size_t count = size_t(op / 6) % 8 + 1;
            for (size_t k = 0; k < count && i + 1 < size; ++k, i += 2)
                units += char16_t((data[i] << 8) | data[i + 1]);
            view->InsertText(units);
            break;
        }
        case 1:  // a command
            view->doCommandBySelector(objc::SelectorFromString(kCommands[(op / 6) % std::size(kCommands)]));
            break;
        case 2: {  // a selection from two bytes
            if (i + 1 >= size) return 0;
            view->setSelectedRange({long(data[i]), long(data[i + 1] % 16)});
            i += 2;
            break;
        }
        case 3: {  // a click, drag and release at two points, with a click count
            if (i + 3 >= size) return 0;
            const appkit::Point from{double(data[i] % 170), double(data[i + 1] % 90)};
            const appkit::Point to{double(data[i + 2] % 170), double(data[i + 3] % 90)};
            i += 4;
            const long clicks = op / 6 % 3 + 1;
            for (unsigned type : {appkit::kLeftMouseDown, appkit::kLeftMouseDragged, appkit::kLeftMouseUp}) {
                appkit::EventRecord r{.type = appkit::EventType(type),
                                      .location = type == appkit::kLeftMouseDown ? from : to};
                r.clickCount = clicks;
                objc::Ref<appkit::Event> e = appkit::Event::Make(r);
                if (type == appkit::kLeftMouseDown) view->mouseDown(e.get());
                else if (type == appkit::kLeftMouseDragged) view->mouseDragged(e.get());
                else view->mouseUp(e.get());
            }
            break;
        }
        case 4: {  // the clipboard's text set to UTF-16 bytes
            const size_t n = std::min(size - i, size_t(op / 6) % 16 + 1);
            appkit::ClearCurrentScrap();
            appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, std::string(reinterpret_cast<const char*>(data + i), n));
            i += n;
            break;
        }
        default:  // a key with UTF-8 characters
        {
            const size_t n = std::min(size - i, size_t(op / 6) % 6 + 1);
            const std::string chars(reinterpret_cast<const char*>(data + i), n);
            i += n;
            const std::string utf8 = appkit::Utf8FromUtf16(appkit::Utf16FromUtf8(chars));
            appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = (op & 0x40) ? appkit::kShiftKeyMask : 0ul,
                                  .characters = utf8, .charactersIgnoringModifiers = utf8};
            view->keyDown(appkit::Event::Make(r).get());
            break;
        }
        }
        CheckView(view.get());
    }
    return 0;
}
