// StyledTextPrinter over the text engine: Width wraps the printer's own
// engine, and each DrawBlock draws what fits in its rectangle, then drops
// those characters from the printer's text so the next block continues.
#include "textedit/atsuedit/AtsuStyledPrinter.h"

#include <ombrix/atsuedit.h>
#include <ombrix/exceptions.h>

#include <cairo.h>

#include <algorithm>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/quartz/Context.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/atsuedit/AtsuEdit.h"

AtsuEdit* PrinterEngine(StyledPrinterObject* printer)
{
    return printer ? static_cast<AtsuEdit*>(printer->engine) : nullptr;
}

void DeletePrinterEngine(StyledPrinterObject* printer)
{
    if (!printer) return;
    delete PrinterEngine(printer);
    // Clearing the field makes a second call harmless, since it then deletes a null pointer.
    printer->engine = nullptr;
}

RuntimeObject* NewAtsuPrintingObject(const AtsuEdit* source, RuntimeObject* graphics, int32_t width)
{
    // A failed creation returns before the reference on graphics is taken, so there is nothing to
    // give back.
    RuntimeObject* object = CreateInstance(StyledTextPrinterClass());
    if (!object) return nullptr;
    auto* printer = reinterpret_cast<StyledPrinterObject*>(object);
    RuntimeLockObject(graphics);
    printer->graphics = graphics;
    printer->width = width;
    auto* engine = new AtsuEdit;
    // Bounds go in the order top, left, bottom, right. The height of 100 only holds until the
    // first AtsuStyledPrinterDrawBlock, which sets the block's own rectangle.
    engine->SetBounds({0, 0, 100, width});
    // The engine's wrap width is 16-bit, so 40000 becomes 32767 and 0 becomes 1. The printer
    // itself keeps the width as given.
    engine->SetWrapWidth(static_cast<int16_t>(std::clamp(width, 1, 32767)));
    if (source && source->GetTextLength() > 0) engine->CopyParagraphs(source->mParagraphs);
    printer->engine = engine;
    return object;
}

extern "C" {

OMBRIX_API RuntimeObject* AtsuStyledTextPrinterNew(RuntimeObject* styledText, RuntimeObject* graphics, int32_t width)
{
    if (!styledText) {
        RaiseNilObjectException();
        return nullptr;
    }
    // The StyledText's runs and paragraph alignments, in an engine the
    // printer copies.
    AtsuEdit text;
    int32_t runs = StyledTextRunCountGetter(styledText, 0);
    for (int32_t i = 0; i < runs; ++i) {
        RuntimeObject* run = StyledTextRunGetter(styledText, i);
        // Style run positions count from 1, so the count plus one appends the run after those
        // already inserted.
        if (run) text.InsertStyleRun(run, text.GetStyleCount() + 1);
        RuntimeUnlockObject(run);
    }
    // Alignments wait until all runs are in, because a paragraph's range is a position in the
    // whole text: start 10 and length 5 cover 10 up to 15.
    int32_t paragraphs = StyledTextParagraphCountGetter(styledText, 0);
    for (int32_t i = 0; i < paragraphs; ++i) {
        RuntimeObject* object = StyledTextParagraphGetter(styledText, i);
        if (!object) continue;
        const auto* p = reinterpret_cast<ParagraphObject*>(object);
        int alignment = p->alignment == 2 ? AtsuEdit::kCentre : p->alignment == 3 ? AtsuEdit::kRight : AtsuEdit::kLeft;
        text.SetAlignment(alignment, p->range.startPos, p->range.startPos + p->range.length);
        RuntimeUnlockObject(object);
    }
    return NewAtsuPrintingObject(&text, graphics, width);
}

OMBRIX_API void AtsuStyledPrinterWidthSetter(StyledPrinterObject* printer, unsigned long width)
{
    if (!printer) {
        RaiseNilObjectException();
        return;
    }
    printer->width = static_cast<int32_t>(width);
    // Only the text still held by the engine wraps at the new width; blocks already drawn have
    // left it.
    if (AtsuEdit* engine = PrinterEngine(printer))
        engine->SetWrapWidth(static_cast<int16_t>(std::min<unsigned long>(width, 32767)));
}

OMBRIX_API void AtsuStyledPrinterDrawBlock(StyledPrinterObject* printer, int32_t x, int32_t y, int32_t height)
{
    // A finished printer returns quietly, ahead of the check that reports a missing printer or
    // graphics.
    if (printer && printer->eof) return;
    if (!OX_CHECK_TEXT(printer && printer->graphics, "obj and obj->dest")) return;
    AtsuEdit* engine = PrinterEngine(printer);
    if (!engine) return;
    Graphics* g = ContextOf(printer->graphics);
    auto* context = g ? static_cast<platform::quartz::Context*>(g->GetHandle(0)) : nullptr;
    cairo_t* cr = context ? context->Cairo() : nullptr;
    if (cr) {
        g->SelectGraphics();
        int dx = 0, dy = 0;
        GraphicsObject(printer->graphics)->GetOffset(dx, dy);
        // The Graphics offset is added by hand because the drawing below runs under an identity
        // matrix, which leaves out any shift held in the context's transform.
        engine->SetBounds({y + dy, x + dx, y + dy + height, x + dx + printer->width});
        engine->SetPort(cr, context->Width(), context->Height());
    }
    // Goes in as the length of the remaining text and comes back as the number of characters the
    // block took.
    uint32_t drawn = engine->GetTextLength();
    if (cr) {
        // The engine draws in device pixels from the top left; the
        // context's own transform is Quartz's, flipped.
        cairo_save(cr);
        cairo_identity_matrix(cr);
    }
    engine->DrawBlock(&drawn);
    if (cr) cairo_restore(cr);
    // The Cairo context belongs to the Graphics, so the engine lets go of it before the call ends.
    engine->SetPort(nullptr, 0, 0);
    // With 500 characters left and 200 drawn, the first 200 are deleted and the next block starts
    // at the old position 200. When the rest fits, the text stays and only eof is set, which stops
    // later calls at the top.
    if (engine->GetTextLength() <= drawn)
        printer->eof = 1;
    else
        engine->DeleteText(0, drawn);
}

} // extern "C"
