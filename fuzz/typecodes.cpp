// Arbitrary link-name type codes and method link names through the
// unmangler and the declaration builder of the by-name plug-in calls. Every
// step must consume the code, and a built declaration must be parseable
// text (whether or not it parses).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "plugins/ClassListing.h"
#include "plugins/DeclarationParser.h"
#include "plugins/LoadedPlugin.h"
#include "plugins/TypeCodes.h"
#include "text/String.h"

namespace {
void Drop(const std::string&) {}
void Nothing() {}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    SetPluginReportSink(&Drop);
    if (size == 0) return 0;
    char* bytes = static_cast<char*>(std::malloc(size));
    std::memcpy(bytes, data, size);

    std::string_view code(bytes + 1, size - 1);
    while (!code.empty()) {
        const size_t before = code.size();
        UnmangleTypeCode(code);
        fuzz_support::Check(code.size() < before);
    }

    // The first byte is the method's flags; the rest its link name.
    RuntimeMethod method{};
    method.name = string("M").ExtractStringStorage();
    method.flags = bytes[0] & 0xE;
    method.linkName = string::FromBytes(bytes + 1, size - 1, kEncodingASCII).ExtractStringStorage();
    method.function = &Nothing;
    std::string declaration;
    if (GetMethodInfo(&method, nullptr, &declaration, nullptr)) {
        ParsedDeclaration parsed;
        if (ParseExternalDeclaration(parsed, declaration.c_str())) FreeParsedParams(parsed.params, parsed.paramCount);
    }
    RuntimeUnlockString(method.name);
    RuntimeUnlockString(method.linkName);
    std::free(bytes);
    return 0;
}
