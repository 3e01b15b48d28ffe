// The database connection dialog of the plug-in interface: there is none
// on this platform, so each entry point ignores what it is given.
#include <ombrix/plugin.h>

extern "C" {

OMBR_PLUGIN_API void* OMBRDBConnectionDialogCreate(void) { return nullptr; }
OMBR_PLUGIN_API void OMBRDBConnectionDialogAddField(void*, stringStorage*, stringStorage*, int32_t) {}
OMBR_PLUGIN_API int32_t OMBRDBConnectionDialogShow(void*, stringStorage*) { return 0; }
OMBR_PLUGIN_API void OMBRDBConnectionDialogDelete(void*) {}

} // extern "C"
