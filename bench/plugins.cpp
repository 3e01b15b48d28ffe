// The plug-in interface's hot paths against plain containers doing the same
// work: a property read by name (the cached lookup, then the getter), a
// miss, and declarations parsed into method rows.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <ombrix/classes.h>
#include <ombrix/objects.h>
#include <ombrix/plugin.h>

#include "plugins/DeclarationParser.h"
#include "text/String.h"

namespace {

// The header comes first, so a RuntimeObject pointer also points at the whole object. The array
// caps PropertyClass at 1024 properties.
struct Object {
    RuntimeObject header;
    int32_t fields[1024];
};

// Folds each character to upper case, so "p1" and "P1" both hash to 80 * 31 + 49 = 2529. It has to
// agree with FoldedEqual, or equal names would land in different buckets. The unsigned char
// matters because toupper is undefined for negative values other than EOF.
struct FoldedHash {
    size_t operator()(const std::string& s) const
    {
        size_t h = 0;
        for (unsigned char c : s) h = h * 31 + static_cast<size_t>(std::toupper(c));
        return h;
    }
};
struct FoldedEqual {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // Comparing the lengths first rules out prefixes and keeps the comparison inside both
        // strings.
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    }
};

// A class of n Int32 properties "P0".."Pn-1" kept by the library's field accessor.
struct PropertyClass {
    RuntimeClass* cls;
    RuntimeObject* object;
    std::vector<std::string> names;

    explicit PropertyClass(int n)
    {
        cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, n, 0);
        cls->name = StringFromCString(("BenchProps" + std::to_string(n)).c_str());
        // The same size for every n, since the object always has room for all the fields.
        cls->instanceSize = sizeof(Object);
        for (int i = 0; i < n; ++i) {
            names.push_back("P" + std::to_string(i));
            RuntimeProperty& entry = cls->properties.entries[i];
            entry.name = StringFromCString(names.back().c_str());
            entry.typeCode = StringFromCString("i4");
            entry.getter = reinterpret_cast<RuntimeCode>(&intGetter);
            entry.setter = reinterpret_cast<RuntimeCode>(&intSetter);
            // The accessor parameter is the field's byte offset within the object: property 3 lies
            // 12 bytes after the start of fields. The getter receives it as its second argument.
            entry.accessorParameter = intptr_t(offsetof(Object, fields) + sizeof(int32_t) * size_t(i));
        }
        // Created only after every property row is filled in.
        object = RuntimeNewObject(cls);
    }
};

// One class per size, built on first use and kept until the process ends, so the library and
// reference benchmarks read the same object.
PropertyClass& Props(int n)
{
    static std::unordered_map<int, PropertyClass*> made;
    PropertyClass*& slot = made[n];
    if (!slot) slot = new PropertyClass(n);
    return *slot;
}

// The names asked for: the last 8 properties, spelled in lower case.
std::vector<std::string> Asked(const PropertyClass& c)
{
    std::vector<std::string> asked;
    // Needs at least 8 properties, or the unsigned subtraction wraps. For 1000 it picks P992 to
    // P999, asked for as "p992" to "p999", which a scan from the front reaches last and only a
    // comparison without case can match.
    for (size_t i = c.names.size() - 8; i < c.names.size(); ++i) {
        std::string name = c.names[i];
        name[0] = 'p';
        asked.push_back(name);
    }
    return asked;
}

void BM_PropertyByName_Ours(benchmark::State& state)
{
    PropertyClass& c = Props(int(state.range(0)));
    const std::vector<std::string> asked = Asked(c);
    size_t i = 0;
    for (auto _ : state) {
        int32_t value = 0;
        benchmark::DoNotOptimize(OMBRGetPropValueInt(c.object, asked[i].c_str(), &value));
        benchmark::DoNotOptimize(value);
        // Cycles through the eight names, so successive lookups ask for different entries.
        if (++i == asked.size()) i = 0;
    }
}
BENCHMARK(BM_PropertyByName_Ours)->Arg(10)->Arg(1000);

// The same cache as plain maps (class -> name folded -> accessor), then the getter.
struct RefInfo {
    std::string type;
    RuntimeCode getter;
    intptr_t param;
};
using RefCache = std::unordered_map<const RuntimeClass*, std::unordered_map<std::string, RefInfo*, FoldedHash, FoldedEqual>>;

// Scans the property rows only the first time a class is asked for a name; afterwards the maps
// answer. The result is null when the class has no such property.
RefInfo* RefLookup(RefCache& cache, RuntimeObject* object, const char* name)
{
    auto& names = cache[object->classPtr];
    auto it = names.find(name);
    // The stored pointer may be null, which is a remembered miss and not a reason to scan again.
    if (it != names.end()) return it->second;
    RefInfo* info = nullptr;
    const RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->properties.count; ++i) {
        const RuntimeProperty& entry = cls->properties.entries[i];
        if (strcasecmp(StringToCString(entry.name), name) == 0) {
            info = new RefInfo{"Int32", entry.getter, entry.accessorParameter};
            break;
        }
    }
    // Misses are stored too, so "Absent" costs one pass over the 1000 rows and a map lookup from
    // then on.
    names.emplace(name, info);
    return info;
}

void BM_PropertyByName_Ref(benchmark::State& state)
{
    PropertyClass& c = Props(int(state.range(0)));
    const std::vector<std::string> asked = Asked(c);
    RefCache cache;
    size_t i = 0;
    for (auto _ : state) {
        int32_t value = 0;
        RefInfo* info = RefLookup(cache, c.object, asked[i].c_str());
        if (info && info->type == "Int32")
            value = reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(info->getter)(c.object, info->param);
        benchmark::DoNotOptimize(value);
        if (++i == asked.size()) i = 0;
    }
}
BENCHMARK(BM_PropertyByName_Ref)->Arg(10)->Arg(1000);

void BM_PropertyMiss_Ours(benchmark::State& state)
{
    PropertyClass& c = Props(int(state.range(0)));
    for (auto _ : state) {
        int32_t value = 0;
        // A name that is no property, no method and no variant conversion.
        benchmark::DoNotOptimize(OMBRGetPropValueDouble(c.object, "Absent", reinterpret_cast<double*>(&value)));
    }
}
BENCHMARK(BM_PropertyMiss_Ours)->Arg(10)->Arg(1000);

void BM_PropertyMiss_Ref(benchmark::State& state)
{
    // The cache outlives the passes, so all but the first measure a remembered miss.
    PropertyClass& c = Props(int(state.range(0)));
    RefCache cache;
    for (auto _ : state) benchmark::DoNotOptimize(RefLookup(cache, c.object, "Absent"));
}
BENCHMARK(BM_PropertyMiss_Ref)->Arg(10)->Arg(1000);

// Between them these cover a by-reference parameter, a default value, an array, Extends and
// Assigns, a Sub without a result and a Function without parameters.
const char* const kDeclarations[] = {
    "Function Resize(ByRef w As Integer, h As Integer, name As String = \"\") As Boolean",
    "Sub Draw(g As Object, x As Double, y As Double)",
    "Function Count() As Int32",
    "Sub SetValues(Extends o As Object, values() As String, Assigns v As UInt64)",
};

void BM_ParseDeclaration_Ours(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        ParsedDeclaration parsed;
        benchmark::DoNotOptimize(ParseExternalDeclaration(parsed, kDeclarations[i]));
        // Parsing allocates the parameter rows, so they are freed on every pass and their release
        // is part of the timing.
        FreeParsedParams(parsed.params, parsed.paramCount);
        // The 4 is the length of kDeclarations, here and in the reference; a declaration added
        // there needs both changed.
        if (++i == 4) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ParseDeclaration_Ours);

// A plain scanner doing the same work: words and punctuation, keywords and
// type names looked up without regard to case, parameter names copied out.
void BM_ParseDeclaration_Ref(benchmark::State& state)
{
    // The numbers group the words, and only group 4, the type names, is counted. Other listed
    // words are recognised and dropped, and a word that isn't listed is taken as a name.
    static const std::unordered_map<std::string, int, FoldedHash, FoldedEqual> words = {
        {"Function", 1}, {"Sub", 1},     {"As", 2},      {"ByRef", 3},   {"ByVal", 3},    {"Extends", 3},
        {"Assigns", 3},  {"Integer", 4}, {"String", 4},  {"Boolean", 4}, {"Double", 4},   {"Object", 4},
        {"Int32", 4},    {"UInt64", 4},  {"Select", 5},  {"Single", 4},  {"Color", 4},    {"Super", 6},
    };
    size_t i = 0;
    for (auto _ : state) {
        const char* p = kDeclarations[i];
        std::vector<std::string> names;
        std::string word;
        int types = 0;
        // The terminating zero goes through the body as well, so a word at the very end, such as
        // "Boolean", is still looked up before the loop stops.
        for (;; ++p) {
            const char c = *p;
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                word += c;
                continue;
            }
            if (!word.empty()) {
                auto it = words.find(word);
                // The first declaration yields four names (Resize, w, h, name) and four types
                // (Integer twice, String, Boolean).
                if (it == words.end())
                    names.push_back(word);
                else if (it->second == 4)
                    ++types;
                word.clear();
            }
            // Skips a quoted default value so its text is not taken for words. This stops on the
            // closing quote and the loop's own increment steps past it; for an empty literal the
            // inner loop does not run at all.
            if (c == '"') {
                while (p[1] && p[1] != '"') ++p;
                if (p[1]) ++p;
            }
            if (!c) break;
        }
        benchmark::DoNotOptimize(names.data());
        benchmark::DoNotOptimize(types);
        if (++i == 4) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ParseDeclaration_Ref);

} // namespace

BENCHMARK_MAIN();
