/* Printing: the PrinterSetup class and the print jobs that draw through a Graphics. */
#ifndef OMBRIX_PRINTING_H
#define OMBRIX_PRINTING_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Bytes of a PrinterSetup object, header included: the instance size of the PrinterSetup class. */
OMBRIX_API extern const int32_t kPrinterSetupInstanceSize;

/* OpenPrinter(setup): starts a job on the setup (a new one when nil) and returns its Graphics. */
OMBRIX_API RuntimeObject* RuntimeOpenPrinter(RuntimeObject* setup);
/* OpenPrinterDialog(setup, window): the same after the print panel; nil when it is cancelled. */
OMBRIX_API RuntimeObject* RuntimeOpenPrinterDialog(RuntimeObject* setup, RuntimeObject* window);
/* Releases the setup of the last job (shut-down hook). */
OMBRIX_API void ShutdownPrinter(void);

/* PrinterSetup's constructor: a setup on the application's shared print info. */
OMBRIX_API void PrinterSetupConstructor(RuntimeObject* setup);
/* PrinterSetup's destructor. */
OMBRIX_API void PrinterSetupDestructor(RuntimeObject* setup);
/* The geometry property of the index (0 VerticalResolution ... 11 MaxHorizontalResolution). */
OMBRIX_API int32_t printerSetupInfoGetter(RuntimeObject* setup, intptr_t index);
/* MaxVerticalResolution (index 10) and MaxHorizontalResolution (11): stored only. */
OMBRIX_API void printerSetupMaxResSetter(RuntimeObject* setup, intptr_t index, int32_t value);
/* SetupString: the setup flattened (see the README for its layout). */
OMBRIX_API stringStorage* printerSetupStringGetter(RuntimeObject* setup, intptr_t ignored);
/* SetupString = bytes: restores a flattened setup; UnsupportedFormatException for other bytes. */
OMBRIX_API void printerSetupStringSetter(RuntimeObject* setup, intptr_t ignored, stringStorage* value);
/* PageSetupDialog(window): the page-setup panel on the setup; true for OK. */
OMBRIX_API bool printerSetupPageSetup(RuntimeObject* setup, RuntimeObject* window);
/* Whether the setup prints in landscape. */
OMBRIX_API bool printerSetupGetLandscape(RuntimeObject* setup);
/* Sets landscape (true) or portrait (false). */
OMBRIX_API void printerSetupSetLandscape(RuntimeObject* setup, bool landscape);

OMBRIX_END_DECLS

#endif
