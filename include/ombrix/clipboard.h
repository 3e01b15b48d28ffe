/* The Clipboard class: text, pictures and raw four-character flavours on the
   system clipboard (the X CLIPBOARD selection under X11). */
#ifndef OMBRIX_CLIPBOARD_H
#define OMBRIX_CLIPBOARD_H

#include <stdbool.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance size of the Clipboard class, for compiled code that makes its run-time class. */
OMBRIX_API extern const int32_t kClipboardInstanceSize;

/* Initializer: opens the object for use. */
OMBRIX_API void ClipboardInitializer(RuntimeObject* clipboard);
/* Text: the "utxt" flavour as UTF-16, else "TEXT" in the system encoding, else empty. */
OMBRIX_API stringStorage* clipboardTextGetter(RuntimeObject* clipboard);
/* Text = value: as SetText. */
OMBRIX_API void clipboardTextSetter(RuntimeObject* clipboard, stringStorage* text);
/* SetText(text): writes "utxt" (unless the encoding is unknown) and "TEXT". */
OMBRIX_API void clipboardSetText(RuntimeObject* clipboard, stringStorage* text);
/* Picture: a new Picture of the "PICT" flavour (or of PNG from another client), nil when none. */
OMBRIX_API RuntimeObject* clipboardPictureGetter(RuntimeObject* clipboard);
/* Picture = value: writes the "PICT" flavour (and PNG); nil changes nothing. */
OMBRIX_API void clipboardPictureSetter(RuntimeObject* clipboard, RuntimeObject* picture);
/* Close: does nothing. */
OMBRIX_API void clipboardClose(RuntimeObject* clipboard);
/* TextAvailable: whether "TEXT" or "utxt" has data. */
OMBRIX_API bool clipboardTextAvailable(RuntimeObject* clipboard);
/* PictureAvailable: whether a picture flavour has data. */
OMBRIX_API bool clipboardPictureAvailable(RuntimeObject* clipboard);
/* MacDataAvailable(type), RawDataAvailable(type): whether the flavour has data. */
OMBRIX_API bool clipboardMacDataAvailable(RuntimeObject* clipboard, stringStorage* macType);
/* MacData(type), RawData(type): the flavour's bytes, empty when none. */
OMBRIX_API stringStorage* clipboardMacData(RuntimeObject* clipboard, stringStorage* macType);
/* AddMacData(data, type), AddRawData(data, type): writes the bytes as the flavour. */
OMBRIX_API void clipboardAddMacData(RuntimeObject* clipboard, stringStorage* data, stringStorage* macType);

OMBRIX_END_DECLS

#endif
