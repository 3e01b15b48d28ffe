// Script files of arbitrary bytes run with arbitrary arguments: the file is
// read (bounded by the size limit) and loaded into a scripting component
// whose answer is the file's bytes as UTF-16 text, so the answer's text
// conversion sees arbitrary units too. Whatever the bytes, the run ends
// with a text and nothing is left behind in the component.
#include <ombrix/arrays.h>
#include <ombrix/variants.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "cocoa/CocoaAppleScriptUtility.h"
#include "fuzz/FuzzSupport.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Components.h"
#include "platform/osa/OSA.h"
#include "tests/values/CompiledClasses.h"

namespace {

namespace ae = platform::appleevents;
namespace osa = platform::osa;
using fuzz_support::Check;

fuzz_support::QuietAssert gAsserts;
std::map<osa::OSAID, std::string> gValues;
osa::OSAID gNext = 1;

// Scripts are their bytes; an event's answer is the script itself (an
// empty script answers nothing, one starting with 'F' fails).
class EchoScripting final : public osa::ScriptingComponent {
public:
    osa::OSAError Load(const ae::AEDesc& data, long, osa::OSAID* id) override
    {
        std::string bytes(size_t(ae::AEGetDescDataSize(&data)), '\0');
        ae::AEGetDescData(&data, bytes.data(), ae::Size(bytes.size()));
        gValues[*id = gNext++] = bytes;
        return 0;
    }
    osa::OSAError Execute(osa::OSAID, osa::OSAID, long, osa::OSAID*) override { return osa::errOSAScriptError; }
    osa::OSAError ExecuteEvent(const ae::AppleEvent&, osa::OSAID context, long, osa::OSAID* result) override
    {
        const std::string script = gValues.at(context);
        if (script.empty()) return 0;
        if (script[0] == 'F') return osa::errOSAScriptError;
        gValues[*result = gNext++] = script;
        return 0;
    }
    osa::OSAError Display(osa::OSAID value, ae::DescType, long, ae::AEDesc* text) override
    {
        const std::string& bytes = gValues.at(value);
        return ae::AECreateDesc(ae::typeUnicodeText, bytes.data(), ae::Size(bytes.size()), text);
    }
    osa::OSAError Dispose(osa::OSAID id) override
    {
        gValues.erase(id);
        return 0;
    }
    osa::OSAError SetDefaultScriptingComponent(osa::OSType) override { return 0; }
};

std::string gPath;

void Setup()
{
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        platform::carbon::RegisterComponent(osa::kOSAComponentType, osa::kOSAGenericScriptingComponentSubtype,
                                            [] { return std::make_unique<EchoScripting>(); });
        char pattern[] = "/tmp/ombrix-fuzz-script-XXXXXX";
        const int fd = mkstemp(pattern);
        Check(fd >= 0);
        close(fd);
        gPath = pattern;
        setenv("OMBRIX_MAX_SCRIPT_FILE_BYTES", "4096", 1);
        std::atexit([] { std::remove(gPath.c_str()); });
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    // The first byte: how many arguments, each made of the bytes after the file.
    const size_t arguments = size ? data[0] % 5 : 0;
    const size_t fileSize = size > 1 ? (size - 1) / 2 : 0;
    FILE* file = std::fopen(gPath.c_str(), "wb");
    Check(file != nullptr);
    if (fileSize) std::fwrite(data + 1, 1, fileSize, file);
    std::fclose(file);

    RuntimeArray* list =
        reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayObject, int32_t(arguments) - 1));
    const uint8_t* rest = data + 1 + fileSize;
    const size_t restSize = size > 1 + fileSize ? size - 1 - fileSize : 0;
    for (size_t i = 0; i < arguments; ++i) {
        const size_t from = restSize * i / arguments, to = restSize * (i + 1) / arguments;
        const string text = string::FromBytes(rest + from, to - from, i % 2 ? 0x08000100 : 0);
        RuntimeObject* value = i == 3 ? ColorToVariant(1) : StringToVariant(text.Storage());
        RuntimeDirectWriteObjectArray(list, int32_t(i), value);
        RuntimeUnlockObject(value);
    }
    const string result = RunAppleScriptFile(string(gPath.c_str()), list);
    // Only a script that answers nothing (here: an empty file) gives "".
    Check((result.Length() == 0) == (fileSize == 0));
    RuntimeUnlockArray(list);
    Check(gValues.empty());
    return 0;
}
