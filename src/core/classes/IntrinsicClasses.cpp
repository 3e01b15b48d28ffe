#include "core/classes/IntrinsicClasses.h"

#include "core/util/Assert.h"
#include "core/classes/Resolver.h"
#include "core/util/StringMap.h"

namespace {

using DefinitionMap = StringMap<ObjectDefinition*>;

DefinitionMap* gIntrinsicClassMap = nullptr;
DefinitionMap* gIntrinsicModuleMap = nullptr;

DefinitionMap& MapOf(DefinitionMap*& map)
{
    if (!map) map = new DefinitionMap;
    return *map;
}

ObjectDefinition* Find(DefinitionMap* map, const string& name)
{
    ObjectDefinition* defn = nullptr;
    if (map) map->GetEntry(name, defn);
    return defn;
}

} // namespace

void addIntrinsicClass(ObjectDefinition* defn)
{
    if (!OX_CHECK_TEXT(defn, "defn")) return;
    MapOf(gIntrinsicClassMap).AddEntry(defn->className, defn);
    RegisterEntrypoints(defn);
}

void AddIntrinsicModule(ObjectDefinition* defn)
{
    if (!OX_CHECK_TEXT(defn, "defn")) return;
    OX_CHECK_TEXT(0 == defn->objectSize, "0 == defn->objectSize");
    OX_CHECK_TEXT(nullptr == defn->super, "NULL == defn->super");
    OX_CHECK_TEXT(nullptr == defn->initializer.toc, "NULL == defn->initializer.toc");
    OX_CHECK_TEXT(nullptr == defn->finalizer.toc, "NULL == defn->finalizer.toc");
    OX_CHECK_TEXT(nullptr == defn->hooks, "NULL == defn->hooks");
    OX_CHECK_TEXT(nullptr == defn->hookInstances, "NULL == defn->hookInstances");
    OX_CHECK_TEXT(nullptr == defn->menuHandlers, "NULL == defn->menuHandlers");
    OX_CHECK_TEXT(nullptr == defn->interfaces, "NULL == defn->interfaces");
    DefinitionMap& modules = MapOf(gIntrinsicModuleMap);
    OX_CHECK_TEXT(!modules.HasEntry(defn->className), "not gIntrinsicModuleMap->HasEntry( defn->className )");
    modules.AddEntry(defn->className, defn);
    RegisterEntrypoints(defn);
}

ObjectDefinition* getIntrinsicClass(const string& name)
{
    return Find(gIntrinsicClassMap, name);
}

ObjectDefinition* getIntrinsicModule(const string& name)
{
    return Find(gIntrinsicModuleMap, name);
}

void DisposeIntrinsicClassMap()
{
    delete gIntrinsicClassMap;
    gIntrinsicClassMap = nullptr;
}

void DisposeIntrinsicModuleMap()
{
    delete gIntrinsicModuleMap;
    gIntrinsicModuleMap = nullptr;
}
