// The resolver handed to plug-ins: a thin face over the link-name map of the
// fixed entry-point table and the names bound at run time. Every row
// resolves, whatever its procedure-information word.
#include <ombrix/plugin.h>

#include "core/classes/Resolver.h"

namespace {
OMBRdelegateResolver sDelegateResolver = nullptr;
} // namespace

extern "C" OMBRIX_API void* Resolver(const char* name)
{
    const string key = name ? DefinitionText(name) : string();
    return reinterpret_cast<void*>(ResolveLinkName(key));
}

extern "C" OMBRIX_API void* ResolverPPC(const char* name)
{
    if (sDelegateResolver && name) {
        void* result = nullptr;
        if (sDelegateResolver(name, &result)) return result;
    }
    return Resolver(name);
}

extern "C" OMBRIX_API void PluginSetDelegateResolver(OMBRdelegateResolver delegate)
{
    sDelegateResolver = delegate;
}
