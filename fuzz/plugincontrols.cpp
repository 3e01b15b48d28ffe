// Plug-in control records made from arbitrary bytes, through registration:
// versions (1 converted, 2 and below 1 ignored, newer taken), data sizes,
// counts (negative, zero, more rows than a nil list has), field offsets,
// export-table indexes of version-1 methods and declarations. Registration
// must build only what the checks admit and never read a row that is not
// there. Then a text-style record through the style calls of a Graphics
// object: whatever it holds, reading it back gives what was set.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <ombrix/graphics.h>
#include <ombrix/plugin.h>

#include "FuzzSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "plugins/PluginControls.h"
#include "text/String.h"

namespace {

void Drop(const std::string&) {}
void Nothing() {}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    int32_t Word()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
        return int32_t(w);
    }
    std::string Text()
    {
        const size_t n = Byte() % 41;
        std::string text;
        for (size_t i = 0; i < n && pos < size; ++i) text += char(Byte());
        return text;
    }
};

// A count with the rows that exist: a nil list, or as many rows as it says (at most 7).
int32_t Count(Reader& in, bool* nilList)
{
    const uint8_t b = in.Byte();
    *nilList = b & 0x80;
    if ((b & 0x70) == 0x70) return -int32_t(b & 0xF);
    return b & 7;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    SetPluginReportSink(&Drop);
    static RuntimeObject* const graphics = [] {
        PluginLookupObjectDefinition(ObjectClass());
        PluginLookupObjectDefinition(GraphicsClass());
        return RuntimeGraphicsNewOffscreen(8, 8);
    }();
    static int sRun = 0;
    // Filed records live for the process: each input files its own name,
    // and keeps its texts and rows.
    static std::deque<std::string> texts;
    auto keep = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };

    Reader in{data, size};
    LoadedPlugin plugin;
    plugin.fileName = string("fuzz");
    OMBRexport exports[4] = {{0, &Nothing, 0}, {0, &Nothing, 0}, {0, &Nothing, 0}, {0, nullptr, 0}};
    plugin.exports = exports;
    loadingPlugin = &plugin;

    const int32_t version = int32_t(in.Byte() % 12) - 1;
    const char* name = keep("FuzzControl" + std::to_string(++sRun));
    const int32_t dataSize = in.Word();
    const uint32_t flags = uint32_t(in.Byte());
    bool nilProperties = false, nilMethods = false, nilEvents = false;
    const int32_t propertyCount = Count(in, &nilProperties);
    const size_t propertyRows = size_t(propertyCount > 0 ? propertyCount : 0);
    std::vector<std::string> propertyNames, propertyTypes;
    std::vector<intptr_t> offsets;
    std::vector<uint8_t> accessors;
    for (size_t i = 0; i < propertyRows; ++i) {
        propertyNames.push_back(in.Text());
        propertyTypes.push_back(in.Text());
        offsets.push_back(in.Word());
        accessors.push_back(in.Byte());
    }
    const int32_t methodCount = Count(in, &nilMethods);
    const size_t methodRows = size_t(methodCount > 0 ? methodCount : 0);
    std::vector<std::string> declarations;
    std::vector<intptr_t> indexes;
    for (size_t i = 0; i < methodRows; ++i) {
        declarations.push_back(in.Text());
        indexes.push_back(in.Word());
    }
    const int32_t eventCount = Count(in, &nilEvents);
    std::vector<std::string> eventTexts;
    for (int32_t i = 0; i < eventCount; ++i) eventTexts.push_back(in.Text());

    // What a filed control keeps is released to it; the rest goes with the input.
    auto events = std::make_unique<OMBRevent[]>(eventTexts.size() + 1);
    for (size_t i = 0; i < eventTexts.size(); ++i) events[i].declaration = keep(eventTexts[i]);
    auto callbacks = std::make_unique<OMBRcontrolCallbacks>();
    if (version == 1) {
        auto rows = std::make_unique<OMBRpropertyV1[]>(propertyRows + 1);
        for (size_t i = 0; i < propertyRows; ++i)
            rows[i] = {"", keep(propertyNames[i]), keep(propertyTypes[i]), accessors[i], offsets[i]};
        auto methods = std::make_unique<OMBRmethodDefinitionV1[]>(methodRows + 1);
        for (size_t i = 0; i < methodRows; ++i) methods[i] = {indexes[i], keep(declarations[i])};
        OMBRcontrolV1 record{.version = 1, .name = name, .dataSize = dataSize, .flags = flags,
                             .properties = nilProperties ? nullptr : rows.get(), .propertyCount = propertyCount,
                             .methods = nilMethods ? nullptr : methods.get(), .methodCount = methodCount,
                             .events = nilEvents ? nullptr : events.get(), .eventCount = eventCount,
                             .callbacks = callbacks.get()};
        PluginRegisterControl(&record);
        fuzz_support::Check(record.dataOffset == kCustomControlDataOffset);
        // The converted record keeps the events and the callbacks; the version-1 rows were copied.
        if (!nilEvents) events.release();
        callbacks.release();
    } else {
        auto rows = std::make_unique<OMBRproperty[]>(propertyRows + 1);
        for (size_t i = 0; i < propertyRows; ++i) {
            rows[i].name = keep(propertyNames[i]);
            rows[i].type = keep(propertyTypes[i]);
            rows[i].flags = accessors[i] >> 4;
            rows[i].getter = accessors[i] & 1 ? OMBRnoImplementation : accessors[i] & 2 ? &Nothing : nullptr;
            rows[i].setter = accessors[i] & 4 ? OMBRnoImplementation : accessors[i] & 8 ? &Nothing : nullptr;
            rows[i].fieldOffset = offsets[i];
        }
        auto methods = std::make_unique<OMBRmethodDefinition[]>(methodRows + 1);
        auto shortMethods = std::make_unique<OMBRmethodDefinition6[]>(methodRows + 1);
        for (size_t i = 0; i < methodRows; ++i) {
            methods[i].function = indexes[i] & 1 ? OMBRnoImplementation : &Nothing;
            methods[i].declaration = keep(declarations[i]);
            shortMethods[i] = {methods[i].function, nullptr, methods[i].declaration};
        }
        void* methodList = version < 7 ? static_cast<void*>(shortMethods.get()) : static_cast<void*>(methods.get());
        auto record = std::make_unique<OMBRcontrol>(OMBRcontrol{
            .version = version, .name = name, .dataSize = dataSize, .flags = flags,
            .properties = nilProperties ? nullptr : rows.get(), .propertyCount = propertyCount,
            .methods = nilMethods ? nullptr : methodList, .methodCount = methodCount,
            .events = nilEvents ? nullptr : events.get(), .eventCount = eventCount, .callbacks = callbacks.get(),
            .interfaces = in.Byte() & 1 ? keep(in.Text()) : nullptr});
        PluginRegisterControl(record.get());
        LoadedControl* loaded = FindLoadedControl(string(name));
        fuzz_support::Check((loaded != nullptr) == (version >= 3));
        if (loaded) {
            fuzz_support::Check(record->dataOffset == kCustomControlDataOffset);
            fuzz_support::Check(loaded->definition.objectSize >= kCustomControlDataOffset);
            fuzz_support::Check(ListLength(loaded->definition.properties) <= int32_t(propertyRows));
            // An object of it is made and destroyed (a size the plug-in
            // asks for is its own affair: huge ones are not made here).
            if (loaded->definition.objectSize <= kCustomControlDataOffset + 65536)
                if (RuntimeObject* o = PluginNewInstance(name)) RuntimeUnlockObject(o);
            // The filed control keeps its record and what the record points at.
            record.release();
            callbacks.release();
            if (!nilProperties) rows.release();
            if (!nilEvents) events.release();
            if (!nilMethods) {
                if (version < 7)
                    shortMethods.release();
                else
                    methods.release();
            }
        }
    }
    loadingPlugin = nullptr;

    // A style record through the style calls.
    PluginGraphicsStyle style{};
    const std::string font = in.Text();
    stringStorage* fontName = in.Byte() & 1 ? string(font.c_str()).ExtractStringStorage() : nullptr;
    style.fontName = fontName;
    style.size = in.Word();
    style.color = uint32_t(in.Word());
    style.bold = in.Byte();
    style.italic = in.Byte();
    style.underline = in.Byte();
    style.unit = in.Byte();
    OMBRSetGraphicsStyle(graphics, &style);
    PluginGraphicsStyle back{};
    OMBRGetGraphicsFontStyle(graphics, &back);
    OMBRGetGraphicsFontStyle(graphics, &back);
    fuzz_support::Check(back.bold == (style.bold != 0) && back.italic == (style.italic != 0) &&
                        back.underline == (style.underline != 0) && back.unit == style.unit);
    fuzz_support::Check(back.color == (style.color & 0xFFFFFF));
    RuntimeUnlockString(back.fontName);
    RuntimeUnlockString(fontName);
    return 0;
}
