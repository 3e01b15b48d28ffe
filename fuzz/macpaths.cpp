// Path strings and alias records of the Mac file model: alias records,
// colon splitting, shell escapes and their removal, file URLs, and relative
// paths between folders.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/Aliases.h"
#include "tests/common/ExceptionClassMaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    // The exception classes an application makes, for the raises of bad paths.
    static const bool installed = [] {
        auto make = test_support::MakeExceptionClass;
        RuntimeClass* base = make("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(make("NilObjectException", base));
        make("UnsupportedFormatException", base);
        return true;
    }();
    (void)installed;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    platform::carbon::AliasParts parts;
    if (platform::carbon::ParseAliasRecord(data, size, parts))
        fuzz_support::Check(parts.absolutePath.size() + parts.relativePath.size() + 32 <= size);
    std::string resolved;
    const std::string base = "/tmp";
    platform::carbon::ResolveAliasRecordToPath(&base, data, size, resolved, nullptr);

    // Splitting keeps every byte: the pieces joined again give the path.
    const std::vector<std::string> pieces = SplitPath(bytes);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? ":" : "") + pieces[i];
    fuzz_support::Check(joined == bytes);
    for (const std::string& piece : SplitPOSIXPath(bytes))
        fuzz_support::Check(!piece.empty() && piece.find('/') == std::string::npos);

    // Escaping then unescaping gives the path back (newlines go in quotes
    // for a shell, which the unescaper does not read).
    const std::string unescaped = UnescapeShellPath(bytes);
    fuzz_support::Check(unescaped.size() <= bytes.size());
    if (bytes.find('\n') == std::string::npos) fuzz_support::Check(UnescapeShellPath(EscapeShellPath(bytes)) == bytes);

    // Relative paths lead back to where they came from.
    const size_t cut = size / 2;
    const std::string from = "/" + bytes.substr(0, cut), to = "/" + bytes.substr(cut);
    if (from.find('\0') == std::string::npos && to.find('\0') == std::string::npos &&
        from.find("/.") == std::string::npos && to.find("/.") == std::string::npos) {
        const std::string relative = platform::carbon::RelativePathBetween(from, to);
        const std::string back = platform::carbon::AbsoluteFromRelative(from, relative);
        fuzz_support::Check(platform::carbon::AbsoluteFromRelative("/", back) ==
                            platform::carbon::AbsoluteFromRelative("/", to));
    }

    // URLs without resolving name items through the folder on the way; a URL
    // of another scheme raises, which the fuzzer takes as an answer.
    fuzz_support::Raised([&] {
        std::unique_ptr<FolderItemImp> item(FolderItemImpMac2::ConstructFromURL(NameString(bytes), false));
    });
    std::unique_ptr<FolderItemImp> colon(FolderItemImpMac::New(NameString(bytes), nullptr));
    return 0;
}
