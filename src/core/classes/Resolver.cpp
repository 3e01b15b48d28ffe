#include "core/classes/Resolver.h"

#include <memory>

#include "core/util/Assert.h"
#include "core/util/SimpleVector.h"

namespace {

// Entries added at run time, in the order of addition. They live until exit.
SimpleVector<RelocEntry*>& DynamicRelocTable()
{
    static SimpleVector<RelocEntry*> sDynamicRelocTable;
    return sDynamicRelocTable;
}

ResolverMap* sResolver = nullptr;

// A repeated name keeps its first entry.
void Enter(ResolverMap& map, RelocEntry* entry)
{
    string name(entry->name);
    if (!map.HasEntry(name)) map.AddEntry(name, entry);
}

} // namespace

ResolverMap& GetResolver()
{
    if (!sResolver) {
        // Never destroyed: plug-ins and compiled code may resolve names while
        // the process exits.
        sResolver = new ResolverMap;
        for (const RelocEntry& row : HardCodedRelocTable())
            if (row.name && row.code) Enter(*sResolver, const_cast<RelocEntry*>(&row));
        SimpleVector<RelocEntry*>& dynamic = DynamicRelocTable();
        for (uint32_t i = 0; i < dynamic.size(); ++i)
            if (dynamic[i]->name) Enter(*sResolver, dynamic[i]);
    }
    return *sResolver;
}

RuntimeCode ResolveLinkName(const string& name)
{
    RelocEntry* entry = nullptr;
    if (!GetResolver().GetEntry(name, entry) || !entry) return nullptr;
    return reinterpret_cast<RuntimeCode>(entry->code);
}

RelocEntry* resolveRelocEntry(const string& name)
{
    RelocEntry* entry = nullptr;
    return GetResolver().GetEntry(name, entry) ? entry : nullptr;
}

RelocEntry* GetRelocEntry(int32_t index)
{
    if (index < 0) return nullptr;
    std::span<const RelocEntry> fixed = HardCodedRelocTable();
    if (uint64_t(index) < fixed.size()) return const_cast<RelocEntry*>(&fixed[size_t(index)]);
    const uint64_t dynamic = uint64_t(index) - fixed.size();
    SimpleVector<RelocEntry*>& table = DynamicRelocTable();
    return dynamic < table.size() ? table[uint32_t(dynamic)] : nullptr;
}

int32_t GetRelocEntryTableSize()
{
    return int32_t(HardCodedRelocTable().size() + DynamicRelocTable().size());
}

void AddRelocEntry(const char* name, RuntimeCode function)
{
    if (!function) return;
    if (name) {
        // Checking against the resolver builds it, so a conflict is found
        // however early the name is added.
        RelocEntry* old = nullptr;
        if (GetResolver().GetEntry(string(name), old) && old) {
            OX_CHECK_TEXT(reinterpret_cast<void*>(function) == old->code, "functionPtr == oldEntry->code");
            return;
        }
    }
    auto* entry = new RelocEntry{name, reinterpret_cast<void*>(function), 0, 0};
    DynamicRelocTable().push_back(entry);
    if (name && sResolver) Enter(*sResolver, entry);
}

void RegisterMethodRelocEntry(const MethodImplementation* impl)
{
    if (!OX_CHECK_TEXT(impl, "meth")) return;
    if (impl->linkName && impl->toc) AddRelocEntry(impl->linkName, impl->toc);
}

void RegisterEntrypoints(const ObjectDefinition* defn)
{
    for (const ObjectMethod* method = defn->methods; method; method = method->next) {
        RegisterMethodRelocEntry(&method->row.method);
        RegisterMethodRelocEntry(&method->row.setter);
    }
    for (const InstanceVariable* ivar = defn->properties; ivar; ivar = ivar->next) {
        if (ivar->getter && ivar->getterLinkName) AddRelocEntry(ivar->getterLinkName, ivar->getter);
        if (ivar->setter && ivar->setterLinkName) AddRelocEntry(ivar->setterLinkName, ivar->setter);
    }
    if (defn->initializer.toc) AddRelocEntry(defn->initializer.linkName, defn->initializer.toc);
    if (defn->finalizer.toc) AddRelocEntry(defn->finalizer.linkName, defn->finalizer.toc);
}
