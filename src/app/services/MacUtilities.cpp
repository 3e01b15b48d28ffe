#include "app/services/MacUtilities.h"

#include <cmath>
#include <optional>
#include <utility>

#include "app/WindowServices.h"
#include "core/util/SimpleVector.h"
#include "platform/appkit/InputState.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/CarbonFunctions.h"
#include "platform/corefoundation/CFBundle.h"
#include "text/TextEncoding.h"

namespace cf = platform::corefoundation;

namespace {

struct FunctionRecord {
    string name;
    void* address = nullptr;
};

// One per framework name asked for, kept for the life of the process.
struct FrameworkRecord {
    string name;
    CFBundleRef bundle = nullptr;  // nil when it could not be created
    SimpleVector<FunctionRecord> functions;
};

constexpr uint32_t kGrowBy = 16;

// Never destroyed: a framework's code stays loaded while the process runs.
SimpleVector<FrameworkRecord*>& LoadedFrameworks()
{
    static SimpleVector<FrameworkRecord*>* sFrameworks = [] {
        auto* v = new SimpleVector<FrameworkRecord*>;
        v->setGrowBy(kGrowBy);
        return v;
    }();
    return *sFrameworks;
}

// Replaces the system's Frameworks folder when not empty.
std::string& FrameworksFolderForTesting()
{
    static std::string sFolder;
    return sFolder;
}

// The folder of the system's frameworks, with a final "/"; nothing when the
// system has none.
std::optional<std::string> SystemFrameworksFolder()
{
    if (!FrameworksFolderForTesting().empty()) return FrameworksFolderForTesting();
    std::optional<std::string> folder = platform::carbon::FindFrameworksFolder(platform::carbon::FolderDomain::System);
    if (folder) *folder += "/";
    return folder;
}

// Notes for the developer; this platform discards them.
void DebugChannel(const string&) {}

FrameworkRecord* FindFramework(const string& name)
{
    SimpleVector<FrameworkRecord*>& frameworks = LoadedFrameworks();
    for (uint32_t i = 0; i < frameworks.size(); ++i)
        if (frameworks[i]->name == name) return frameworks[i];
    return nullptr;
}

FrameworkRecord* CreateFramework(const string& name)
{
    auto* record = new FrameworkRecord;
    record->name = name;
    record->functions.setGrowBy(kGrowBy);
    const string utf8 = name.GetUTF8String();
    const std::string text(utf8.CString(), size_t(utf8.Length()));
    const std::optional<std::string> folder = SystemFrameworksFolder();
    CFURLRef url =
        folder ? cf::CFURLCreateWithFileSystemPath(*folder + text, cf::kCFURLPOSIXPathStyle, true) : nullptr;
    record->bundle = url ? cf::CFBundleCreate(url) : nullptr;
    if (url) cf::CFRelease(url);
    if (!record->bundle) DebugChannel(string("Unable to create bundle"));
    LoadedFrameworks().push_back(record);
    return record;
}

void* LookUp(FrameworkRecord* record, const string& function)
{
    if (!record->bundle) return nullptr;
    for (uint32_t i = 0; i < record->functions.size(); ++i)
        if (record->functions[i].name == function) return record->functions[i].address;
    const string ascii = ConvertEncoding(function, kEncodingASCII);
    CFStringRef name = cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(ascii.CString()),
                                                   ascii.Length(), cf::kCFStringEncodingASCII, false);
    void* address = name ? cf::CFBundleGetFunctionPointerForName(record->bundle, name) : nullptr;
    if (name) cf::CFRelease(name);
    record->functions.push_back(FunctionRecord{function, address});
    return address;
}

// The keyboard map's bits of the modifier keys.
struct ModifierKey {
    uint16_t keyCode;
    uint32_t mask;
};
constexpr ModifierKey kModifierKeys[] = {
    {58, kOptionModifier},
    {56, kShiftModifier},
    {59, kControlModifier},
    {55, kCommandModifier},
};

bool IsWideUnicode(uint32_t encoding)
{
    using namespace platform::encoding;
    const uint32_t format = GetTextEncodingFormat(encoding);
    return GetTextEncodingBase(encoding) >= 0x100 && GetTextEncodingBase(encoding) <= 0x1FF && format != 1 &&
           format != 2;
}

string WithMacLineEnds(const string& text)
{
    // Line ends are found byte by byte, which only 8-bit forms allow.
    const string source = IsWideUnicode(text.Encoding()) ? text.GetUTF8String() : text;
    const long n = source.Length();
    const char* bytes = source.CString();
    std::string out;
    out.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        const char c = bytes[i] == '\n' ? '\r' : bytes[i];
        const bool pairStart = c == '\r' && i + 1 < n && (bytes[i + 1] == '\r' || bytes[i + 1] == '\n');
        out += c;
        if (pairStart) ++i;
    }
    return string::FromBytes(out.data(), out.size(), source.Encoding());
}

} // namespace

void* GetFrameworkFuncFromName(const string& framework, const string& function)
{
    // The Carbon framework's functions are the library's own stand-ins.
    const string frameworkText = framework.GetUTF8String(), functionText = function.GetUTF8String();
    if (platform::carbon::IsCarbonFrameworkName(std::string(frameworkText.CString(), size_t(frameworkText.Length()))))
        if (void* served = platform::carbon::CarbonFunctionNamed(std::string(functionText.CString(), size_t(functionText.Length()))))
            return served;
    FrameworkRecord* record = FindFramework(framework);
    if (!record) record = CreateFramework(framework);
    void* address = LookUp(record, function);
    if (!address) DebugChannel(string("Unable to load ") + function);
    return address;
}

void SetFrameworksFolderForTesting(const std::string& folder) { FrameworksFolderForTesting() = folder; }

long FrameworkLookupCountForTesting(const string& framework)
{
    FrameworkRecord* record = FindFramework(framework);
    return record && record->bundle ? cf::CFBundleFunctionLookupCount(record->bundle) : -1;
}

bool IsTextOnClipboard()
{
    auto hasText = GetWindowServices().clipboardHasText;
    return hasText && hasText();
}

void PutStringOnClipboard(const string& text, bool convertLineEnds)
{
    auto setText = GetWindowServices().clipboardSetText;
    if (!setText) return;
    const string converted = convertLineEnds ? WithMacLineEnds(text) : text;
    setText(converted.Storage());
}

bool IsOurCopyClick(uint32_t modifiers)
{
    return (modifiers & kOptionModifier) && (modifiers & kShiftModifier) && !(modifiers & kCommandModifier);
}

uint32_t CurrentModifierKeys()
{
    const platform::appkit::KeyMap keys = platform::appkit::CurrentKeyMap();
    uint32_t held = 0;
    for (const ModifierKey& key : kModifierKeys)
        if (keys.IsDown(key.keyCode)) held |= key.mask;
    return held;
}

bool ModifierKeysDown(uint32_t mask)
{
    const uint32_t known = kOptionModifier | kShiftModifier | kControlModifier | kCommandModifier;
    return (CurrentModifierKeys() & mask & known) == (mask & known);
}

int32_t NumDigits(double value)
{
    double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude) || magnitude < 1) return 0;
    int32_t digits = 0;
    for (magnitude = std::floor(magnitude); magnitude >= 1; magnitude = std::floor(magnitude / 10)) ++digits;
    return digits;
}

void SwapRect(Rect& a, Rect& b) { std::swap(a, b); }
