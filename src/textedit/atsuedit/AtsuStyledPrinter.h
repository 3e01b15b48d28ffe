// The StyledTextPrinter's engine: a text engine of its own holding the
// text to print, drawn block by block into the printer's Graphics.
#pragma once

#include <ombrix/styledtext.h>

class AtsuEdit;

// A new StyledTextPrinter over a copy of the engine's paragraphs (none: an
// empty text), drawing into graphics (a reference is taken) wrapped at width.
RuntimeObject* NewAtsuPrintingObject(const AtsuEdit* source, RuntimeObject* graphics, int32_t width);
// The printer's engine, nil when it has none.
AtsuEdit* PrinterEngine(StyledPrinterObject* printer);
void DeletePrinterEngine(StyledPrinterObject* printer);
