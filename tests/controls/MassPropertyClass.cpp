/*
 * Supplies one run-time class whose property setters append a name and value to a shared record,
 * so a test can see which setters ran, in what order and with what. Class() builds the class on
 * its first call and keeps it. NewObject() empties the record before it instantiates the class,
 * and Sets() returns a reference to the live record, so results must be read before the next
 * NewObject().
 */
#include "tests/controls/MassPropertyClass.h"

#include <ombrix/strings.h>

namespace mass_test {
namespace {

std::vector<Set> gSets;

// Set's equality compares the variant's alternative as well as its value, so integers are widened
// to int64_t here and floats to double to match what the tests expect.
void FlagSetter(RuntimeObject*, intptr_t, int32_t v) { gSets.push_back({"Flag", int64_t(v)}); }
void TintSetter(RuntimeObject*, intptr_t, int32_t v) { gSets.push_back({"Tint", int64_t(v)}); }
void RatioSetter(RuntimeObject*, intptr_t, double v) { gSets.push_back({"Ratio", v}); }
void SizeSetter(RuntimeObject*, intptr_t, float v) { gSets.push_back({"Size", double(v)}); }
// Records a name of its own although its property is also called Count, which shows which of the
// two entries was chosen.
void BaseCountSetter(RuntimeObject*, intptr_t, int32_t v) { gSets.push_back({"BaseCount", int64_t(v)}); }
void CountSetter(RuntimeObject*, intptr_t, int32_t v) { gSets.push_back({"Count", int64_t(v)}); }
void TitleSetter(RuntimeObject*, intptr_t, stringStorage* v)
{
    // A null string is recorded as an empty one.
    gSets.push_back({"Title", std::string(v ? StringToCString(v) : "")});
}
void OddSetter(RuntimeObject*, intptr_t, int32_t) { gSets.push_back({"Odd", int64_t(0)}); }
int32_t FixedGetter(RuntimeObject*, intptr_t) { return 0; }

struct Row {
    const char* name;
    const char* code;
    RuntimeCode setter;
    RuntimeCode getter = nullptr;
};

} // namespace

RuntimeClass* Class()
{
    static RuntimeClass* cls = [] {
        // Table order matters for Count: the base entry comes first and the derived one last.
        // Fixed has a getter and a null setter, which makes it read-only.
        const Row rows[] = {
            {"Count", "i4", RuntimeCode(&BaseCountSetter)},
            {"Flag", "b", RuntimeCode(&FlagSetter)},
            {"Tint", "c", RuntimeCode(&TintSetter)},
            {"Ratio", "d", RuntimeCode(&RatioSetter)},
            {"Size", "f4", RuntimeCode(&SizeSetter)},
            {"Title", "s", RuntimeCode(&TitleSetter)},
            {"Odd", "x", RuntimeCode(&OddSetter)},
            {"Fixed", "i4", nullptr, RuntimeCode(&FixedGetter)},
            {"Count", "i4", RuntimeCode(&CountSetter)},
        };
        const int32_t count = int32_t(std::size(rows));
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, count, 0);
        c->name = StringFromCString("MassTarget");
        c->instanceSize = int32_t(sizeof(RuntimeObject));
        for (int32_t i = 0; i < count; ++i) {
            RuntimeProperty& p = c->properties.entries[i];
            p.name = StringFromCString(rows[i].name);
            p.typeCode = StringFromCString(rows[i].code);
            p.setter = rows[i].setter;
            p.getter = rows[i].getter;
        }
        return c;
    }();
    return cls;
}

RuntimeObject* NewObject()
{
    gSets.clear();
    return RuntimeNewObject(Class());
}

const std::vector<Set>& Sets() { return gSets; }

} // namespace mass_test
