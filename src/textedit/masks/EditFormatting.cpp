/*
 * Connects the mask checker and the number formatter to a live pane. A change is translated from
 * the pane's UTF-16 positions to whole characters, judged by CheckMask, and the outcome is written
 * back in UTF-16 units. The formatted display keeps its state in the field: text holds the raw
 * text, formattedText what was shown in its place, and savedSelStart and savedSelEnd the selection
 * to bring back. EditFormatForDisplay fills these and EditShowRawText uses them on the next focus.
 */
#include "textedit/masks/EditFormatting.h"

#include <ombrix/numbertext.h>

#include "app/EventFocus.h"
#include "core/WhileHolding.h"
#include "core/classes/ObjectDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "platform/carbon/SysBeep.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "textedit/masks/EditMask.h"
#include "textedit/masks/MaskText.h"
#include "values/numbers/DigitSeparators.h"

namespace {

using ValidationHandler = void (*)(RuntimeObject*, stringStorage*, int32_t);

RuntimeObject* ObjectOf(EditControlObject* field) { return &field->control.header; }

bool Empty(const stringStorage* s) { return !s || s->length == 0; }

void Store(stringStorage*& slot, const string& value)
{
    // The new reference is taken before the old one is released, so a value that shares the slot's
    // storage survives the exchange.
    stringStorage* held = value.ExtractStringStorage();
    RuntimeUnlockString(slot);
    slot = held;
}

// Between the pane's UTF-16 positions and the mask's characters.
size_t CharactersOfUnits(const std::u32string& chars, long units)
{
    // A character above 0xFFFF takes two UTF-16 units. In "a", U+1F600, "b", unit 3 gives
    // character 2; unit 2, inside the pair, also gives 2, as the whole character is counted.
    size_t i = 0;
    for (long u = 0; i < chars.size() && u < units; ++i) u += chars[i] > 0xFFFF ? 2 : 1;
    return i;
}

long UnitsOfCharacters(const std::u32string& chars, size_t count)
{
    // A count beyond the end measures the whole text.
    long units = 0;
    for (size_t i = 0; i < count && i < chars.size(); ++i) units += chars[i] > 0xFFFF ? 2 : 1;
    return units;
}

// The view borrows the string's bytes, so the string must be a local that outlives it.
std::string_view View(const string& s) { return {s.CString(), size_t(s.Length())}; }

textedit::MaskSeparators Separators()
{
    // Read anew for each check, so a change of separators applies from the next edit.
    const DigitSeparatorSet& s = CurrentDigitSeparators();
    return {s.thousands, s.decimal, s.date, s.time};
}

} // namespace

bool EditMaskTextChanging(EditControlObject* field, EditControl* pane, long start, long deleteLength,
                          long insertPosition, const string& text, bool selectInserted)
{
    if (!field || !pane || Empty(field->mask)) return false;
    const string now = pane->GetText(kEditEncodingUTF8);
    const string inserted = text.GetUTF8String();
    const string mask = string(field->mask).GetUTF8String();
    const std::u32string nowChars = textedit::DecodeMaskText(View(now));

    textedit::MaskEdit edit;
    edit.text = View(now);
    edit.start = CharactersOfUnits(nowChars, start);
    // Taken as the difference of two converted positions: deleting the two units of one U+1F600
    // counts as one character.
    edit.deleteLength = CharactersOfUnits(nowChars, start + deleteLength) - edit.start;
    edit.insertPosition = CharactersOfUnits(nowChars, insertPosition);
    edit.inserted = View(inserted);
    edit.selectionLength = size_t(std::max(0, pane->GetSelLength()));
    edit.selectInserted = selectInserted;
    const textedit::MaskOutcome out = textedit::CheckMask(View(mask), edit, Separators());

    // Reserved carries no usable text or selection, so it is handled before the outcome is
    // applied. The answer is true, so the pane does not make the change itself.
    if (out.result == textedit::MaskOutcome::Result::Reserved) {
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), string(textedit::kReservedMaskMessage), 0);
        return true;
    }
    WhileHolding(ObjectOf(field), [&] {
        const std::u32string shown = textedit::DecodeMaskText(out.shown);
        // The text is set before the selection, whose positions refer to the new text. An
        // unchanged text leaves the pane and its selection alone.
        if (out.changed) {
            pane->SetText(string::FromBytes(out.shown.data(), out.shown.size(), kEncodingUTF8));
            pane->SetSelStart(int(UnitsOfCharacters(shown, out.selStart)));
            pane->SetSelLength(int(UnitsOfCharacters(shown, out.selStart + out.selLength) -
                                   UnitsOfCharacters(shown, out.selStart)));
        }
        if (out.result != textedit::MaskOutcome::Result::Failed) return;
        // By now the pane shows just the part that fitted. The handler gets the whole refused text
        // and the one-based position of the first character that did not fit.
        if (RuntimeCode code = FindObjectCode(ObjectOf(field), EditFieldHook(kEditValidationError))) {
            const string invalid = string::FromBytes(out.proposed.data(), out.proposed.size(), kEncodingUTF8);
            reinterpret_cast<ValidationHandler>(code)(ObjectOf(field), invalid.Storage(), int32_t(out.failPosition));
        } else {
            platform::carbon::SysBeep(3);
        }
    });
    return true;
}

void EditFormatForDisplay(EditControlObject* field, bool focused)
{
    if (!field || Empty(field->format)) return;
    EditControl* pane = EditPaneOf(field);
    if (!pane || (focused && GetFocusPane(false) == pane)) return;
    // The flag keeps the replacement from firing TextChange, since the field's value has not
    // changed.
    field->inTextChange = 1;
    // The selection must be read before SetText, while its positions still refer to the raw text.
    field->savedSelStart = pane->GetSelStart();
    field->savedSelEnd = pane->GetSelEnd();
    const string raw = pane->GetText(kEditEncodingUTF8);
    const string formatted = string::Adopt(StringFormat(StringVal(raw.Storage()), field->format));
    Store(field->formattedText, formatted);
    pane->SetText(formatted);
    // Stored after SetText, so that the field's text ends as the raw text, not the display.
    Store(field->text, raw);
    field->inTextChange = 0;
}

void EditShowRawText(EditControlObject* field)
{
    if (!field || Empty(field->format)) return;
    EditControl* pane = EditPaneOf(field);
    if (!pane) return;
    // Only a pane that shows the formatted text gets the raw text back: a
    // format assigned since takes effect at the next loss of focus.
    const string shown = pane->GetText(kEditEncodingUTF8);
    if (Empty(field->formattedText) || shown.CompareWithCase(string(field->formattedText)) != 0) return;
    field->inTextChange = 1;
    pane->SetText(string(field->text));
    field->inTextChange = 0;
    // The selection is restored last, because its positions belong to the raw text.
    pane->SetSelection(field->savedSelStart, field->savedSelEnd);
}

bool EditTabbedIntoFormatted(EditControlObject* field)
{
    if (!field || Empty(field->format)) return false;
    const string raw(field->text);
    // Leaves the pane alone and only replaces the saved selection. EditShowRawText applies it, so
    // this must run before the focus report does.
    field->savedSelStart = 0;
    field->savedSelEnd = int32_t(UnitsOfCharacters(textedit::DecodeMaskText(View(raw.GetUTF8String())), ~size_t(0)));
    return true;
}

void InstallEditFormatHooks()
{
    EditFormatHooks& hooks = GetEditFormatHooks();
    hooks.textChanging = &EditMaskTextChanging;
    hooks.formatForDisplay = &EditFormatForDisplay;
    hooks.showRawText = &EditShowRawText;
    hooks.tabbedInto = &EditTabbedIntoFormatted;
}
