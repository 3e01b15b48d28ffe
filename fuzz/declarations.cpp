// Arbitrary text through the declaration lexer and parser, as plug-in
// records and lookups by declaration hand it in. Every token must lie inside
// the text and within the token buffer, the lexer must reach the end, and a
// declaration that parses must match itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "core/classes/ClassDefinition.h"
#include "plugins/DeclarationLexer.h"
#include "plugins/DeclarationParser.h"
#include "plugins/LoadedPlugin.h"

namespace {
void Drop(const std::string&) {}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    SetPluginReportSink(&Drop);

    // An exact-size heap copy for the lexer, a terminated one for the parser.
    char* bytes = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(bytes, data, size);
    std::string text(bytes, size);

    DeclarationLexer lexer;
    lexer.Start(std::string_view(bytes, size));
    for (size_t steps = 0;; ++steps) {
        fuzz_support::Check(steps <= size + 1);
        const int token = lexer.LexEx();
        fuzz_support::Check(lexer.TokenText().size() < DeclarationLexer::kTokenBufferSize);
        int start = 0, end = 0;
        lexer.LastTokenSpan(&start, &end);
        fuzz_support::Check(start >= 0 && size_t(end) <= size);
        if (token == kTokenIntegerLiteral || token == kTokenColorLiteral || token == kTokenLongColorLiteral)
            numberValue(std::string(lexer.TokenText()).c_str());
        if (token == kTokenEnd) break;
    }

    ParsedDeclaration parsed;
    if (ParseExternalDeclaration(parsed, text.c_str())) {
        fuzz_support::Check(parsed.paramCount >= 0 && parsed.paramCount <= kMaxDeclarationParameters);
        MethodRow row{};
        row.name = parsed.name.CString();
        row.returnType = parsed.returnType;
        row.params = parsed.params;
        row.paramCount = parsed.paramCount;
        fuzz_support::Check(MethodsMatch(&row, &row));
        FreeParsedParams(parsed.params, parsed.paramCount);
    } else {
        fuzz_support::Check(parsed.params == nullptr && parsed.paramCount == 0);
    }
    std::free(bytes);
    return 0;
}
