// Plug-in class records made from arbitrary bytes: counts (negative, zero,
// more than the rows given as nil lists), field offsets, data sizes,
// versions, names and declarations, and export-table indexes. Finalizing
// them must build only what the checks admit, never read a row that is not
// there, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "PluginRecordReader.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "plugins/PluginClasses.h"

namespace {

void Drop(const std::string&) {}
// Gives the export table and the rows a non-null function address.
void Nothing() {}

using fuzz_support::Count;
using fuzz_support::Reader;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    SetPluginReportSink(&Drop);
    // Runs in the first call only, so Object is added once per process however many inputs follow.
    static const bool objectReady = [] {
        addIntrinsicClass(ObjectClass());
        return true;
    }();
    (void)objectReady;

    Reader in{data, size};
    std::deque<std::string> texts;  // stable addresses for the records' texts
    // Growing a deque at its end leaves its elements where they are, so pointers handed out
    // earlier stay good. A vector would move short strings when it reallocates and leave the
    // records pointing at freed memory.
    auto keep = [&texts](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };

    LoadedPlugin plugin;
    plugin.fileName = string("fuzz");
    plugin.version = in.Byte() % 12;

    // Export table and an index into it.
    OMBRexport exports[4] = {{0, &Nothing, 0}, {0, &Nothing, 0}, {0, &Nothing, 0}, {0, nullptr, 0}};
    plugin.exports = exports;
    const intptr_t index = in.Word();
    OMBRproc found = PluginExportFunction(&plugin, index);
    // Index 3 lies inside the table but its function is null, so it must give null just as -1 or 4
    // does. The check runs one way: a function found implies an index from 0 to 2.
    fuzz_support::Check(found == nullptr || (index >= 0 && index < 3));

    OMBRclassDefinition record{};
    record.version = in.Byte() % 12;
    record.name = keep("FuzzClass");
    const uint8_t superChoice = in.Byte() % 3;
    // Covers no super, a known super and an arbitrary name. A byte of 5 gives 5 % 3 = 2, so the
    // name is read from the input.
    record.superName = superChoice == 0 ? nullptr : superChoice == 1 ? keep("Object") : keep(in.Text());
    record.dataSize = in.Word();

    bool nil = false;
    const int32_t propertyCount = Count(in, &nil);
    // A negative count makes no rows, yet the record still carries the negative number. With nil
    // set, the record keeps its count but its list is null.
    std::vector<OMBRproperty> properties(size_t(propertyCount > 0 ? propertyCount : 0));
    for (OMBRproperty& row : properties) {
        row.name = keep(in.Text());
        row.type = keep(in.Text());
        const uint8_t accessors = in.Byte();
        // The lower bit of each pair wins: accessors of 3 gives OMBRnoImplementation, 2 gives
        // Nothing and 0 leaves the getter null. The setter reads bits 2 and 3 the same way.
        row.getter = accessors & 1 ? OMBRnoImplementation : accessors & 2 ? &Nothing : nullptr;
        row.setter = accessors & 4 ? OMBRnoImplementation : accessors & 8 ? &Nothing : nullptr;
        row.fieldOffset = in.Word();
        row.flags = in.Byte();
    }
    record.properties = nil ? nullptr : properties.data();
    record.propertyCount = propertyCount;

    const int32_t methodCount = Count(in, &nil);
    const size_t methodRows = size_t(methodCount > 0 ? methodCount : 0);
    std::vector<OMBRmethodDefinition> methods(methodRows);
    std::vector<OMBRmethodDefinition6> shortMethods(methodRows);
    for (size_t i = 0; i < methodRows; ++i) {
        methods[i].function = in.Byte() & 1 ? OMBRnoImplementation : &Nothing;
        methods[i].declaration = keep(in.Text());
        // Both layouts hold the same function and declaration, so the version changes only the
        // shape of the rows.
        shortMethods[i] = {methods[i].function, nullptr, methods[i].declaration};
    }
    // Rows in the form the record's version says they have.
    void* rows = record.version < 7 ? static_cast<void*>(shortMethods.data()) : static_cast<void*>(methods.data());
    record.methods = nil ? nullptr : rows;
    record.methodCount = methodCount;

    const int32_t eventCount = Count(in, &nil);
    std::vector<OMBRevent> events(size_t(eventCount > 0 ? eventCount : 0));
    for (OMBRevent& row : events) row.declaration = keep(in.Text());
    record.events = nil ? nullptr : events.data();
    record.eventCount = eventCount;

    const int32_t handlerCount = Count(in, &nil);
    // Like the other row vectors, this one is sized once and never grows, so the pointer stored in
    // the record stays valid through finalizing.
    std::vector<OMBReventInstance> handlers(size_t(handlerCount > 0 ? handlerCount : 0));
    for (OMBReventInstance& row : handlers) {
        row.name = keep(in.Text());
        row.handler = &Nothing;
    }
    record.eventInstances = nil ? nullptr : handlers.data();
    record.eventInstanceCount = handlerCount;
    record.interfaces = in.Byte() & 1 ? keep(in.Text()) : nullptr;

    auto* loaded = new LoadedClass;
    loaded->definition.className = string("FuzzClass");
    loaded->definition.isStatic = 0;
    // The plugin and the record are locals that loaded merely points at, so both must outlive it.
    // It is deleted before they leave scope.
    loaded->plugin = &plugin;
    loaded->record = &record;
    loadingPlugin = &plugin;
    FinalizeOnePluginDef(loaded);
    // Cleared because the global would otherwise point at this call's plugin after it returns.
    loadingPlugin = nullptr;
    fuzz_support::Check(record.dataOffset >= kObjectHeaderSize);
    // The object must reach at least to where the plug-in's data begins, even when the record
    // asked for a negative data size.
    fuzz_support::Check(loaded->definition.objectSize >= record.dataOffset);
    // Rows may be turned down, so fewer properties than rows is fine, but more is not. A count of
    // -3 must leave the list empty.
    fuzz_support::Check(ListLength(loaded->definition.properties) <= (propertyCount > 0 ? propertyCount : 0));
    delete loaded;
    return 0;
}
