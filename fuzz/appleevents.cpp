// Apple-event text templates on arbitrary text: the parser stores what it
// can into a record, and every parameter it stored reads back through the
// manager's coercions (as text, number, list and record) without fault.
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/appleevents/AETemplateParser.h"
#include "app/appleevents/AEValues.h"
#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"

namespace {

// Answers depend on the name alone, so an input that once failed fails the same way when it is run
// again.
class FixedBindings final : public TemplateBindings {
public:
    std::optional<std::string_view> StringValue(std::string_view name) const override
    {
        // Exactly four characters: "sABC" is bound, "sAB" and "sABCD" are not.
        if (name.size() == 4 && (name[0] == 's' || name[0] == 'S')) return std::string_view("bound text");
        return std::nullopt;
    }
    std::optional<int32_t> IntegerValue(std::string_view name) const override
    {
        // The length scales the value: "n" gives 70001 and "n12" gives 210003, both too large for
        // 16 bits.
        if (!name.empty() && (name[0] == 'n' || name[0] == 'N')) return int32_t(name.size()) * 70001;
        return std::nullopt;
    }
};

// Items are numbered from 1; each one fetched is disposed of here, while `record` stays the
// caller's.
void ReadBack(const ae::AEDesc& record, int depth)
{
    long count = 0;
    if (ae::AECountItems(&record, &count) != ae::noErr) return;
    for (long i = 1; i <= count; ++i) {
        ae::AEKeyword keyword = 0;
        ae::AEDesc item{ae::typeNull, nullptr};
        if (ae::AEGetNthDesc(&record, i, ae::typeWildCard, &keyword, &item) != ae::noErr) continue;
        for (ae::DescType type : {ae::typeChar, ae::typeUnicodeText, ae::typeSInt32, ae::typeIEEE64BitFloatingPoint,
                                  ae::typeBoolean, ae::typeType, ae::typeAEList, ae::typeAERecord}) {
            // Starts as a null descriptor, so the dispose below has a defined value to work on
            // even when the coercion fails.
            ae::AEDesc coerced{ae::typeNull, nullptr};
            ae::AECoerceDesc(&item, type, &coerced);
            ae::AEDisposeDesc(&coerced);
        }
        (void)AEGetTextParam(record, keyword);
        (void)AEGetLongParam(record, keyword);
        // Depths 0 to 8 are walked, which bounds the recursion; a record nested deeper is still
        // coerced, but not entered.
        if (depth < 8 && ae::AECheckIsRecord(&item)) ReadBack(item, depth + 1);
        ae::AEDisposeDesc(&item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ae::AEDesc record{ae::typeNull, nullptr};
    if (ae::AECreateList(nullptr, 0, true, &record) != ae::noErr) return 0;
    // Text that stores nothing leaves an empty record, and the read-back loop then does not run.
    buildTemplateFromStream(&record, std::string_view(reinterpret_cast<const char*>(data), size), FixedBindings());
    ReadBack(record, 0);
    ae::AEDisposeDesc(&record);
    return 0;
}
