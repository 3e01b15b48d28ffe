// RuntimeMassPropertySetter over a class with a property of every type
// letter, as compiled code packs design-time properties.
#include <ombrix/controls.h>

#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/MassPropertyClass.h"
#include "text/String.h"

namespace control_test {
namespace {

// A part holding zero bytes must come in as a std::string with an explicit length, because a plain
// literal would end at its first zero.
std::string Pack(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& p : parts) out += p;
    return out;
}

void SetFrom(RuntimeObject* object, const std::string& bytes)
{
    // The size is passed along so that zero bytes inside the packed data survive. The reference
    // taken here is released once the setter has returned.
    stringStorage* data = string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8).ExtractStringStorage();
    RuntimeMassPropertySetter(object, data);
    RuntimeUnlockString(data);
}

// A record is a property name, a space or zero byte, then the value with its high byte first: FF
// FF FF FE is -2, a colour is three bytes, and a string is a four-byte length followed by its
// text. The name "flag" in lower case still finds Flag.
TEST(MassPropertySetter, EachTypeLetterReadsItsValue)
{
    using mass_test::Set;
    struct Case {
        const char* label;
        std::string data;
        Set expected;
    } const table[] = {
        {"boolean", Pack({"Flag ", std::string("\x01", 1)}), {"Flag", int64_t(1)}},
        {"boolean zero", Pack({"flag ", std::string("\0", 1)}), {"Flag", int64_t(0)}},
        {"colour", Pack({"Tint ", "\x12\x34\x56"}), {"Tint", int64_t(0x123456)}},
        {"double", Pack({"Ratio ", std::string("\x40\x09\x21\xFB\x54\x44\x2D\x18", 8)}), {"Ratio", 3.141592653589793}},
        {"single", Pack({"Size ", std::string("\x41\x28\x00\x00", 4)}), {"Size", 10.5}},
        {"integer", Pack({"Count ", std::string("\xFF\xFF\xFF\xFE", 4)}), {"Count", int64_t(-2)}},
        {"string", Pack({"Title ", std::string("\0\0\0\3abc", 7)}), {"Title", std::string("abc")}},
        {"zero separator", Pack({"Count", std::string("\0\0\0\0\x07", 5)}), {"Count", int64_t(7)}},
    };
    for (const Case& c : table) {
        RuntimeObject* o = mass_test::NewObject();
        AlertRecorder alerts;
        SetFrom(o, c.data);
        // Comparing the whole record, not just its last entry, also catches a setter called twice
        // or a second property touched.
        EXPECT_TRUE(alerts.messages.empty()) << c.label;
        EXPECT_EQ(mass_test::Sets(), std::vector<Set>{c.expected}) << c.label;
        RuntimeUnlockObject(o);
    }
}

TEST(MassPropertySetter, RecordsFollowOneAnotherAndTheMostDerivedWritablePropertyWins)
{
    RuntimeObject* o = mass_test::NewObject();
    // Nothing separates one record from the next, so each value's length decides where the next
    // name starts: 4 bytes for Count, 4 + 2 for Title, 1 for Flag. A miscount would garble the
    // names that follow.
    SetFrom(o, Pack({"Count ", std::string("\0\0\0\x05", 4), "Title ", std::string("\0\0\0\2hi", 6), "Flag ", "\x01"}));
    using mass_test::Set;
    // "Count" is in the table twice; the later (derived) entry took the value.
    EXPECT_EQ(mass_test::Sets(), (std::vector<Set>{{"Count", int64_t(5)}, {"Title", std::string("hi")},
                                                  {"Flag", int64_t(1)}}));
    RuntimeUnlockObject(o);
}

// Sets made before the bad record stand, which is why the overlong string case still counts one:
// Flag was set before Title claimed 0x7FFFFFFF bytes with two left. An unknown name ends the
// reading, while an unknown type letter takes no value bytes and reading resumes at the next name.
TEST(MassPropertySetter, BadInputIsReportedAndNothingIsReadPastTheData)
{
    struct Case {
        const char* label;
        std::string data;
        std::vector<std::string> alerts;
        size_t sets;
    } const table[] = {
        {"unknown name stops", Pack({"Nothing ", std::string("\0\0\0\1", 4), "Flag ", "\x01"}),
         {"Could not find property Nothing"}, 0},
        {"read-only namesake is passed over", Pack({"Fixed ", std::string("\0\0\0\1", 4)}),
         {"Could not find property Fixed"}, 0},
        {"illegal type goes on after the separator", Pack({"Odd ", "Flag ", "\x01"}),
         {"Illegal type in mass property input."}, 1},
        {"integer cut short", Pack({"Count ", std::string("\0\0", 2)}),
         {"Mass property input ends inside the value of Count"}, 0},
        {"string longer than the data", Pack({"Flag ", "\x01", "Title ", std::string("\x7F\xFF\xFF\xFF", 4), "ab"}),
         {"Mass property input ends inside the value of Title"}, 1},
        {"name only", "Flag", {"Mass property input ends inside the value of Flag"}, 0},
    };
    for (const Case& c : table) {
        RuntimeObject* o = mass_test::NewObject();
        AlertRecorder alerts;
        SetFrom(o, c.data);
        // The whole list is compared, so a second alert for the same input fails as well.
        EXPECT_EQ(alerts.messages, c.alerts) << c.label;
        EXPECT_EQ(mass_test::Sets().size(), c.sets) << c.label;
        RuntimeUnlockObject(o);
    }
    RuntimeMassPropertySetter(nullptr, nullptr);  // nothing for nil
}

} // namespace
} // namespace control_test
