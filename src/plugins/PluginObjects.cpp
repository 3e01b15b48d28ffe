// The plug-in interface for objects, strings and encodings, and a few facts
// about the running application. Nil objects and strings are accepted
// everywhere: locks ignore them, builders answer nil, encodings read ASCII.
#include <ombrix/files.h>
#include <ombrix/plugin.h>

#include <cstring>

#include "app/BackgroundTask.h"
#include "core/startup/Startup.h"
#include "text/String.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"

namespace {
// A word nothing reads or writes, handed out to old plug-ins.
uint32_t a4ptr = 0;
} // namespace

extern "C" OMBRIX_API void OMBRLockObject(RuntimeObject* object)
{
    if (object) RuntimeLockObject(object);
}

extern "C" OMBRIX_API void OMBRUnlockObject(RuntimeObject* object)
{
    if (object) RuntimeUnlockObject(object);
}

// The result is a new instance of the same class; nothing of the given object's state is handed to
// it.
extern "C" OMBRIX_API RuntimeObject* PluginNewOfSameClass(RuntimeObject* object)
{
    if (!object || !object->classPtr) return nullptr;
    return RuntimeNewObject(RuntimeClassOf(object));
}

extern "C" OMBRIX_API void OMBRLockString(stringStorage* s)
{
    if (s) RuntimeLockString(s);
}

extern "C" OMBRIX_API void OMBRUnlockString(stringStorage* s)
{
    if (s) RuntimeUnlockString(s);
}

// Answers the very storage it was given with one more lock, so the caller owes an unlock for the
// result as for a newly built string.
extern "C" OMBRIX_API stringStorage* PluginInterpretConstantValue(stringStorage* s)
{
    OMBRLockString(s);
    return s;
}

extern "C" OMBRIX_API stringStorage* OMBRBuildStringWithEncoding(const void* bytes, int32_t length, uint32_t encoding)
{
    // The length is tested while still signed: -1 cast to size_t would become an enormous count.
    if (length <= 0 || !bytes) return nullptr;
    return string::FromBytes(bytes, size_t(length), encoding).ExtractStringStorage();
}

// For bytes whose encoding the plug-in does not state; the limits on length and pointer are those
// of the function called.
extern "C" OMBRIX_API stringStorage* OMBRBuildString(const void* bytes, int32_t length)
{
    return OMBRBuildStringWithEncoding(bytes, length, kEncodingUnknown);
}

extern "C" OMBRIX_API uint32_t OMBRGetStringEncoding(stringStorage* s)
{
    return s ? s->encoding : kEncodingASCII;
}

// Changes the label without touching the bytes, so the same bytes are read differently afterwards.
// OMBRConvertString is the one that converts the text.
extern "C" OMBRIX_API void OMBRSetStringEncoding(stringStorage* s, uint32_t encoding)
{
    // The label of the shared storage: every holder sees it.
    if (s) s->encoding = encoding;
}

// The result is a reference of the caller's own, and the label of s is left as it was.
extern "C" OMBRIX_API stringStorage* OMBRConvertString(stringStorage* s, uint32_t encoding)
{
    return ConvertEncoding(string(s), encoding).ExtractStringStorage();
}

extern "C" OMBRIX_API uint32_t OMBRGetFontEncoding(const char* fontName)
{
    return GetEncodingFromFont(string(fontName ? fontName : ""));
}

extern "C" OMBRIX_API const char* StringGetCString(stringStorage* s)
{
    return string(s).CString();
}

extern "C" OMBRIX_API const unsigned char* StringGetPString(stringStorage* s)
{
    return string(s).PString();
}

extern "C" OMBRIX_API CFStringRef OMBRGetStringCFString(stringStorage* s, bool stripAmpersands)
{
    string copy(s);
    // Assigns to the local string, so the caller's storage keeps its ampersands.
    if (stripAmpersands) copy = StripAmpersand(copy, nullptr);
    return copy.CFString();
}

// Writes a Pascal string: a length byte, then the text with no terminating zero. The buffer needs
// room for up to 256 bytes.
extern "C" OMBRIX_API void OMBRGetStringSystemStr(stringStorage* s, bool stripAmpersands, unsigned char* buffer)
{
    if (!buffer) return;
    string converted = ConvertToSystemEncoding(string(s));
    if (stripAmpersands) converted = StripAmpersand(converted, nullptr);
    // One byte holds the length, so a text of 300 is cut to 255. The cut comes after conversion
    // and stripping, as both can change the length.
    const long length = converted.Length() > 255 ? 255 : converted.Length();
    buffer[0] = static_cast<unsigned char>(length);
    if (length > 0) std::memcpy(buffer + 1, converted.CString(), size_t(length));
}

// Replaces the string in the caller's variable; the variable owns one reference before the call
// and one after it.
extern "C" OMBRIX_API void OMBRStripAmpersands(stringStorage** variable)
{
    if (!variable || !*variable) return;
    // The variable's reference moves into the copy; other holders of the old
    // storage keep the unstripped text.
    string held = string::Adopt(*variable);
    *variable = StripAmpersand(held, nullptr).ExtractStringStorage();
}

// Each call hands the caller a reference of its own to release.
extern "C" OMBRIX_API stringStorage* PluginDefaultControlFont(void)
{
    return string("System").ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* PluginDefaultControlCaption(void)
{
    return string("Untitled").ExtractStringStorage();
}

extern "C" OMBRIX_API int32_t PluginDefaultControlFontSize(void)
{
    return 12;
}

// A fixed number, independent of the application that is running.
extern "C" OMBRIX_API double OMBRGetOXVersion(void)
{
    return 2010.03;
}

extern "C" OMBRIX_API bool OMBRInDebugMode(void)
{
    return gDebugBuild;
}

// Constant, since this code is itself part of the runtime.
extern "C" OMBRIX_API int32_t OMBRinRuntime(void)
{
    return 1;
}

extern "C" OMBRIX_API void OMBRYieldToOX(void)
{
    TriggerBackgroundTasks(false);
}

// Every caller gets the address of the same static word, so the pointer stays valid for the life
// of the process.
extern "C" OMBRIX_API void* getA4stackReference(void)
{
    return &a4ptr;
}

// There are no QuickDraw globals to point at, so callers must be ready for nil.
extern "C" OMBRIX_API void* OMBRQDGlobals(void)
{
    return nullptr;
}

// The runtime's own argument array, not a copy; a plug-in must neither free nor change it.
extern "C" OMBRIX_API char** OMBRGetCommandLineForUnix(void)
{
    return gArgv;
}

extern "C" OMBRIX_API RuntimeObject* OMBRGetProjectFolder(void)
{
    return RuntimeGetFolderItem(nullptr, 0);
}
