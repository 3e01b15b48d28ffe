// Strings that cannot be had: too long for an Integer length, or no memory
// left. Both raise OutOfMemoryException instead of ending the process.
#include <ombrix/exceptions.h>
#include <ombrix/strings.h>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/ExceptionClassMaker.h"
#include "common/FailingAllocations.h"
#include "text/String.h"
#include "text/StringStorage.h"

namespace {

void InstallExceptionClasses()
{
    static const bool installed = [] {
        RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(test_support::MakeExceptionClass("NilObjectException", base));
        test_support::MakeExceptionClass("OutOfMemoryException", base);
        return true;
    }();
    (void)installed;
}

template <typename F>
std::string Raised(F&& call)
{
    std::string raised;
    OMBRIX_TRY { call(); }
    OMBRIX_CATCH(e) { raised = e.get()->classPtr ? StringToCString(e.get()->classPtr->name) : "?"; }
    return raised;
}

// A storage header that claims a length its few bytes do not have: the
// length checks must refuse it before any byte is read. Its reference
// count never reaches 0.
struct ClaimedLength {
    explicit ClaimedLength(uint32_t length)
    {
        storage.refCount = 1000;
        storage.buffer = bytes;
        storage.length = length;
        storage.bufferSize = length + 5;
        storage.encoding = kEncodingUTF8;
    }
    unsigned char bytes[8] = {};
    stringStorage storage{};
};

TEST(StringOutOfMemory, LengthsPastTheIntegerRangeRaise)
{
    InstallExceptionClasses();
    ClaimedLength big(uint32_t(kMaxStringLength) - 2);
    ClaimedLength small(16);
    stringStorage* result = nullptr;
    EXPECT_EQ(Raised([&] { result = RuntimeAddString(&big.storage, &small.storage); }), "OutOfMemoryException");
    EXPECT_EQ(result, nullptr);

    // An append in place keeps the text it had.
    string text = string::FromBytes("abc", 3, kEncodingUTF8);
    stringStorage* before = text.Storage();
    EXPECT_EQ(Raised([&] { text += string(&big.storage); }), "OutOfMemoryException");
    EXPECT_EQ(text.Storage(), before);
    EXPECT_EQ(std::string(text.CString()), "abc");

    EXPECT_EQ(Raised([&] { AllocateStringStorage(kMaxStringLength + 1); }), "OutOfMemoryException");
    EXPECT_EQ(Raised([&] { AllocateStringStorage(SIZE_MAX - 16); }), "OutOfMemoryException");
    EXPECT_EQ(Raised([&] { AllocateStringStorage(UINT32_MAX); }), "OutOfMemoryException");
}

// The address space the process has now, in bytes.
size_t AddressSpace()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return size_t(pages) * size_t(sysconf(_SC_PAGESIZE));
}

// In a child process under an address-space limit, so that malloc itself fails.
int ConcatenateUnderMemoryLimit()
{
    InstallExceptionClasses();
    constexpr size_t kPiece = size_t(64) << 20;
    std::vector<char> bytes(kPiece, 'x');
    string a = string::FromBytes(bytes.data(), kPiece, kEncodingUTF8);
    string b = string::FromBytes(bytes.data(), kPiece, kEncodingUTF8);
    string grown = a + 'y';
    if (a.Length() != long(kPiece) || b.Length() != long(kPiece) || grown.Length() != long(kPiece) + 1) return 2;
    const rlimit limit{AddressSpace() + (size_t(32) << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 3;
    stringStorage* joined = nullptr;
    const std::string raised = Raised([&] { joined = RuntimeAddString(a.Storage(), b.Storage()); });
    if (raised != "OutOfMemoryException") return 4;
    if (joined) return 5;
    // Appending in place fails the same way, and the text stays as it was.
    const std::string raisedAppend = Raised([&] { grown += b; });
    if (raisedAppend != "OutOfMemoryException" || grown.Length() != long(kPiece) + 1) return 6;
    return 0;
}

TEST(StringOutOfMemory, FailedAllocationRaises)
{
    EXPECT_EXIT(_exit(ConcatenateUnderMemoryLimit()), testing::ExitedWithCode(0), "");
}

} // namespace
