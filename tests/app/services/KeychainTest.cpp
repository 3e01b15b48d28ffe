// Keychains: the KeyChain and KeyChainItem classes over the keychain
// stand-in, the errors they raise, and what the stand-in keeps on disk.
#include <gtest/gtest.h>

#include <ombrix/globals.h>
#include <ombrix/system.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "SysTestSupport.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/keychain/KeychainManager.h"
#include "platform/keychain/KeychainStore.h"
#include "platform/keychain/SecretBox.h"
#include "text/String.h"

namespace {

namespace kc = platform::keychain;
namespace fs = std::filesystem;
using systest::ClassScope;
using systest::Owned;
using systest::RaisedBy;
using systest::ReadProperty;
using systest::Take;
using systest::TextArg;
using systest::WriteProperty;

// Reads the file as raw bytes, unformatted, so zeros and line ends are kept. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Keychains : public testing::Test {
protected:
    // Gives each test a keychain folder of its own under /tmp. The folder "keychains" is only
    // named here, not made, and there is no unlock prompt until a test sets one.
    void SetUp() override
    {
        char pattern[] = "/tmp/ombrix-keychain-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ / "keychains";
        kc::SetKeychainFolder(folder_.string());
        kc::SetUnlockPrompt(nullptr);
    }
    // Takes out the prompt first, as a test's prompt may refer to variables of its finished body.
    // Then the folder setting is cleared before the files go.
    void TearDown() override
    {
        kc::SetUnlockPrompt(nullptr);
        kc::SetKeychainFolder("");
        fs::remove_all(root_);
    }

    // A new item with service and account names.
    static Owned Item(const char* service, const char* account)
    {
        // The item is in no keychain yet: both names live in the object itself until
        // KeyChainAddPassword stores them.
        Owned item(systest::NewInstance(KeyChainItemClass()));
        WriteProperty<stringStorage*>(item, "ServiceName", TextArg(service));
        WriteProperty<stringStorage*>(item, "AccountName", TextArg(account));
        return item;
    }

    static std::string Attribute(RuntimeObject* item, const char* name)
    {
        return Take(ReadProperty<stringStorage*>(item, name));
    }

    ClassScope classes{SystemClass(), KeyChainItemClass(), KeyChainClass(), QuicktimeInstallStatusClass(),
                       NetworkClass(), NetworkInterfaceClass()};
    Owned system{getSystemObject()};
    fs::path root_, folder_;
};

TEST_F(Keychains, DefaultKeychainIsMadeWhenThereIsNone)
{
    // Counting makes nothing; reading the KeyChain property below is what creates the login
    // keychain.
    EXPECT_EQ(systemGetKeyChainCount(system), 0);
    Owned keychain(ReadProperty<RuntimeObject*>(system, "KeyChain"));
    ASSERT_NE(keychain.get(), nullptr);
    EXPECT_NE(ReadProperty<int32_t>(keychain, "Handle"), 0);
    EXPECT_EQ(systemGetKeyChainCount(system), 1);
    EXPECT_TRUE(fs::exists(folder_ / "login.keychain"));

    // The folder and the files are the user's alone.
    EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder_ / "login.keychain").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // new KeyChain(0) is the first of the list.
    Owned first(systest::NewInstance(KeyChainClass()));
    KeyChainConstructor(first, 0);
    EXPECT_EQ(ReadProperty<int32_t>(first, "Handle"), ReadProperty<int32_t>(keychain, "Handle"));
    // Indexes count from 0, so with one keychain 1 is the first index out of range.
    systest::Raised raised = RaisedBy([&] { KeyChainConstructor(first, 1); });
    EXPECT_EQ(raised.className, "KeyChainException");
    EXPECT_EQ(raised.number, -25294);
    EXPECT_EQ(raised.message, "No Such Key Chain");
}

TEST_F(Keychains, PasswordsAreAddedAndFoundByServiceAndAccount)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    Owned item = Item("mail.example.test", "ann");
    WriteProperty<stringStorage*>(item, "Label", TextArg("Ann's mail"));
    WriteProperty<stringStorage*>(item, "Comment", TextArg("work"));
    KeyChainAddPassword(keychain, item, TextArg("s3cr\xC3\xA9t"));
    EXPECT_NE(ReadProperty<int32_t>(item, "Handle"), 0);

    Owned query = Item("mail.example.test", "ann");
    // The address is kept only to be compared. KeyChainFindPassword gets the variable's slot and
    // puts another object there, so the old one may no longer exist.
    RuntimeObject* before = query.get();
    string password = string::Adopt(KeyChainFindPassword(keychain, query.slot()));
    // The accented letter is two bytes in UTF-8, C3 A9, and both must come back.
    EXPECT_STREQ(password.CString(), "s3cr\xC3\xA9t");
    EXPECT_EQ(password.Encoding(), uint32_t(kEncodingUTF8));
    // The variable now holds another item, which reads the keychain.
    EXPECT_NE(query.get(), before);
    EXPECT_NE(ReadProperty<int32_t>(query, "Handle"), 0);
    EXPECT_EQ(Attribute(query, "Label"), "Ann's mail");
    EXPECT_EQ(Attribute(query, "Comment"), "work");
    EXPECT_EQ(Attribute(query, "ServiceName"), "mail.example.test");
    // An attribute that was never set reads as empty text and raises nothing.
    EXPECT_EQ(Attribute(query, "Description"), "");

    // A change through one item is seen through the other.
    WriteProperty<stringStorage*>(query, "Description", TextArg("updated"));
    // Both objects stand for one stored item: once Handle is set, attributes are read from the
    // keychain and not from the object.
    EXPECT_EQ(Attribute(item, "Description"), "updated");

    // The same service and account again is a duplicate.
    Owned again = Item("mail.example.test", "ann");
    // Only service and account make an item unique. The new password and the missing label do not
    // make this a different item.
    systest::Raised raised = RaisedBy([&] { KeyChainAddPassword(keychain, again, TextArg("other")); });
    EXPECT_EQ(raised.number, -25299);
    EXPECT_EQ(raised.message, "Key Chain Duplicate Item");
}

TEST_F(Keychains, MissingEntriesAndUnknownTagsRaise)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    Owned query = Item("nobody.example.test", "nobody");
    RuntimeObject* before = query.get();
    systest::Raised raised = RaisedBy([&] { RuntimeUnlockString(KeyChainFindPassword(keychain, query.slot())); });
    EXPECT_EQ(raised.className, "KeyChainException");
    EXPECT_EQ(raised.number, -25300);
    EXPECT_EQ(raised.message, "Key Chain Item Not Found");
    EXPECT_EQ(query.get(), before) << "the variable is left alone";

    raised = RaisedBy([&] { RuntimeUnlockString(KeyChainItemAttributeGetter(query, 0x58585858)); });
    EXPECT_EQ(raised.number, 0);
    EXPECT_EQ(raised.message, "Unknown Key Chain Exception");
}

TEST_F(Keychains, AnItemNeverStoredKeepsItsOwnStrings)
{
    Owned item = Item("svc", "acct");
    WriteProperty<stringStorage*>(item, "Comment", TextArg("only here"));
    EXPECT_EQ(Attribute(item, "Comment"), "only here");
    EXPECT_EQ(ReadProperty<int32_t>(item, "Handle"), 0);
    KeyChainItemDelete(item);  // in no keychain: nothing
    EXPECT_EQ(systemGetKeyChainCount(system), 0) << "no keychain was touched";
}

TEST_F(Keychains, DeletedItemsAreGone)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    Owned item = Item("svc", "acct");
    KeyChainAddPassword(keychain, item, TextArg("pw"));
    KeyChainItemDelete(item);
    // Deleting also detaches the object: its handle is 0 again, like that of an item never stored.
    EXPECT_EQ(ReadProperty<int32_t>(item, "Handle"), 0);
    Owned query = Item("svc", "acct");
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockString(KeyChainFindPassword(keychain, query.slot())); }).number, -25300);
}

TEST_F(Keychains, LockedKeychainsAskForThePassword)
{
    kc::KCRef ref = 0;
    // A keychain made with a password starts locked, and it is the only one, so index 0 below
    // finds it.
    ASSERT_EQ(kc::CreateNamedKeychain("guarded", "opensesame", &ref), kc::noErr);
    Owned keychain(systest::NewInstance(KeyChainClass()));
    KeyChainConstructor(keychain, 0);
    Owned item = Item("svc", "acct");

    // The user cancels the unlock dialog.
    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>(); });
    // An empty optional from the prompt stands for Cancel and gives -128, unlike a wrong password,
    // which gives -25293.
    systest::Raised raised = RaisedBy([&] { KeyChainAddPassword(keychain, item, TextArg("pw")); });
    EXPECT_EQ(raised.number, -128);
    EXPECT_EQ(raised.message, "User Cancelled");

    // A wrong password, then the right one given to Unlock.
    raised = RaisedBy([&] { KeyChainUnlock(keychain, TextArg("wrong")); });
    EXPECT_EQ(raised.number, -25293);
    EXPECT_EQ(raised.message, "Key Chain Authorization Failed");
    KeyChainUnlock(keychain, TextArg("opensesame"));
    // The prompt set above still cancels, so this add succeeds only if the unlocked keychain does
    // not ask.
    KeyChainAddPassword(keychain, item, TextArg("pw"));

    // Locked again, the dialog is asked and its password opens it.
    KeyChainLock(keychain, false);
    int asked = 0;
    // The lambda refers to asked, a local of this test, so it must not be called once the body has
    // ended.
    kc::SetUnlockPrompt([&](const std::string& name) {
        ++asked;
        EXPECT_EQ(name, "guarded");
        return std::optional<std::string>("opensesame");
    });
    Owned query = Item("svc", "acct");
    EXPECT_EQ(Take(KeyChainFindPassword(keychain, query.slot())), "pw");
    // One question is enough: the password opens the keychain and the search goes on by itself.
    EXPECT_EQ(asked, 1);

    KeyChainLock(keychain, true);
    kc::SetUnlockPrompt(nullptr);  // OK pressed on an empty password
    Owned third = Item("svc", "acct");
    // With no prompt set, a locked keychain fails as with a wrong password and not as with Cancel.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockString(KeyChainFindPassword(keychain, third.slot())); }).number, -25293);
}

// The files of a keychain with a password, the sealing key among them, do
// not give its secrets away: its data key exists on disk only wrapped under
// the password. (The sealing key once opened every keychain's secrets.)
TEST_F(Keychains, ALockedKeychainWithAPasswordCannotBeReadFromItsFiles)
{
    kc::KCRef ref = 0;
    ASSERT_EQ(kc::CreateNamedKeychain("private", "opensesame", &ref), kc::noErr);
    ASSERT_EQ(kc::KCUnlock(ref, "opensesame"), kc::noErr);
    // KCAddGenericPassword takes no keychain and stores into the default one, so this keychain has
    // to be made the default first.
    ASSERT_EQ(kc::KCSetDefaultKeychain(ref), kc::noErr);
    kc::KCItemRef item = 0;
    const std::string secret = "hunter2";
    ASSERT_EQ(kc::KCAddGenericPassword("svc", "acct", uint32_t(secret.size()), secret.data(), &item), kc::noErr);
    ASSERT_EQ(kc::KCLock(ref), kc::noErr);

    const std::string bytes = ReadFileBytes(folder_ / "private.keychain");
    std::optional<kc::KeychainFile> file =
        kc::ParseKeychainFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->wrappedKey);
    EXPECT_FALSE(file->password) << "no password check beside the wrapped key";
    ASSERT_EQ(file->items.size(), 1u);
    const std::vector<uint8_t>& sealed = file->items[0].sealedSecret;
    // Rebuilds the context the secret was sealed with: the keychain name, a zero byte and the item
    // ID in four bytes, highest first. ID 1 gives "private", 0, 0, 0, 0, 1. It must match exactly,
    // or OpenSecret fails for that reason alone and the check with the sealing key proves nothing.
    std::string context = "private";
    context.push_back('\0');
    for (int shift = 24; shift >= 0; shift -= 8) context.push_back(char(file->items[0].id >> shift));
    // Whatever the sealing key, it does not open the secret.
    std::optional<kc::SealingKey> sealingKey = kc::LoadOrCreateSealingKey((folder_ / "sealing.key").string());
    ASSERT_TRUE(sealingKey);
    EXPECT_FALSE(kc::OpenSecret(*sealingKey, context, sealed));
    // The password does, through the wrapped key, and nothing else.
    EXPECT_FALSE(kc::UnwrapDataKey(*file->wrappedKey, "private", "opensesamE"));
    EXPECT_FALSE(kc::UnwrapDataKey(*file->wrappedKey, "other", "opensesame")) << "bound to its keychain";
    std::optional<kc::SealingKey> dataKey = kc::UnwrapDataKey(*file->wrappedKey, "private", "opensesame");
    ASSERT_TRUE(dataKey);
    // This success with the same context shows that the failure above came from the key and not
    // from a wrong context.
    EXPECT_EQ(kc::OpenSecret(*dataKey, context, sealed), std::optional<std::string>(secret));

    // Locked, the secret is read only after the password is given again.
    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>("wrong"); });
    char read[32] = {};
    uint32_t length = 0;
    EXPECT_EQ(kc::KCFindGenericPassword("svc", "acct", sizeof read, read, &length, nullptr), kc::errKCAuthFailed);
    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>("opensesame"); });
    EXPECT_EQ(kc::KCFindGenericPassword("svc", "acct", sizeof read, read, &length, nullptr), kc::noErr);
    EXPECT_EQ(std::string(read, length), secret);
    // Gives back the item reference that KCAddGenericPassword handed out. The searches above pass
    // nullptr and so have none to release.
    kc::KCReleaseItem(&item);
}

// A keychain written by the first version of the file (a password check,
// secrets under the sealing key) moves to a wrapped data key the first time
// it is opened with its password, and keeps its secrets.
TEST_F(Keychains, AFirstVersionKeychainIsUpgradedWhenItsPasswordOpensIt)
{
    ASSERT_FALSE(kc::KeychainFolder().empty());
    std::optional<kc::SealingKey> sealingKey = kc::LoadOrCreateSealingKey((folder_ / "sealing.key").string());
    ASSERT_TRUE(sealingKey);
    kc::KeychainFile old;
    // A password check and no wrapped key is what makes the serializer write version 1.
    old.password = kc::MakePasswordCheck("pw");
    ASSERT_TRUE(old.password);
    // Has to be above the highest ID in use, here 1; the parser refuses a file where it is not.
    old.nextItemID = 2;
    kc::StoredItem stored;
    stored.id = 1;
    stored.attributes[0x73766365] = "svc";  // 'svce'
    stored.attributes[0x61636374] = "acct"; // 'acct'
    std::string context = "old";
    context.push_back('\0');
    // The length 4 is needed, as the literal begins with zero bytes and would otherwise be taken
    // as empty.
    context += std::string("\0\0\0\1", 4);
    // In a version 1 file the secret is sealed under the folder's sealing key itself, with no key
    // that depends on the password.
    std::optional<std::vector<uint8_t>> sealed = kc::SealSecret(*sealingKey, context, "legacy secret");
    ASSERT_TRUE(sealed);
    stored.sealedSecret = *sealed;
    old.items.push_back(stored);
    const std::vector<uint8_t> bytes = kc::SerializeKeychainFile(old);
    EXPECT_EQ(bytes[5], 1) << "version 1";
    // The stream is a temporary and closes at the end of the statement, so the whole file is on
    // disk before the keychain is opened.
    std::ofstream(folder_ / "old.keychain", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    kc::KCRef ref = 0;
    // This function counts from 1, while KeyChainConstructor counts from 0.
    ASSERT_EQ(kc::KCGetIndKeychain(1, &ref), kc::noErr);
    EXPECT_EQ(kc::KCUnlock(ref, "wrong"), kc::errKCAuthFailed);
    EXPECT_EQ(ReadFileBytes(folder_ / "old.keychain")[5], 1) << "a wrong password changes nothing";
    ASSERT_EQ(kc::KCUnlock(ref, "pw"), kc::noErr);
    const std::string upgraded = ReadFileBytes(folder_ / "old.keychain");
    std::optional<kc::KeychainFile> now =
        kc::ParseKeychainFile(reinterpret_cast<const uint8_t*>(upgraded.data()), upgraded.size());
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->wrappedKey);
    EXPECT_FALSE(now->password);
    ASSERT_EQ(now->items.size(), 1u);
    // The upgrade seals the secret anew under the data key; had it only added the wrapped key, the
    // sealing key would still open this one.
    EXPECT_FALSE(kc::OpenSecret(*sealingKey, context, now->items[0].sealedSecret));
    EXPECT_EQ(now->items[0].attributes[0x73766365], "svc");

    ASSERT_EQ(kc::KCSetDefaultKeychain(ref), kc::noErr);
    char read[32] = {};
    uint32_t length = 0;
    EXPECT_EQ(kc::KCFindGenericPassword("svc", "acct", sizeof read, read, &length, nullptr), kc::noErr);
    EXPECT_EQ(std::string(read, length), "legacy secret");
    // Locked again, the keychain is opened from its upgraded form, so the second read has to go
    // through the wrapped key.
    ASSERT_EQ(kc::KCLock(ref), kc::noErr);
    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>("pw"); });
    length = 0;
    EXPECT_EQ(kc::KCFindGenericPassword("svc", "acct", sizeof read, read, &length, nullptr), kc::noErr);
    EXPECT_EQ(std::string(read, length), "legacy secret");
}

// An item of a locked keychain is neither changed nor deleted until the
// user unlocks it (both went through without asking).
TEST_F(Keychains, ALockedKeychainRefusesChanges)
{
    kc::KCRef ref = 0;
    ASSERT_EQ(kc::CreateNamedKeychain("guarded", "opensesame", &ref), kc::noErr);
    Owned keychain(systest::NewInstance(KeyChainClass()));
    KeyChainConstructor(keychain, 0);
    KeyChainUnlock(keychain, TextArg("opensesame"));
    Owned item = Item("svc", "acct");
    KeyChainAddPassword(keychain, item, TextArg("pw"));
    KeyChainLock(keychain, false);
    // Taken after the lock, as the state that every refused change must leave byte for byte.
    const std::string before = ReadFileBytes(folder_ / "guarded.keychain");

    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>(); });
    // Writing an attribute counts as a change just like a deletion: both ask first, and both end
    // in -128 when the user cancels.
    EXPECT_EQ(RaisedBy([&] { WriteProperty<stringStorage*>(item, "Comment", TextArg("changed")); }).number, -128);
    EXPECT_EQ(RaisedBy([&] { KeyChainItemDelete(item); }).number, -128);
    kc::SetUnlockPrompt(nullptr); // OK on an empty password: the wrong one
    EXPECT_EQ(RaisedBy([&] { KeyChainItemDelete(item); }).number, -25293);
    EXPECT_EQ(ReadFileBytes(folder_ / "guarded.keychain"), before);
    // A refused deletion must not detach the object either, or the later calls could not reach the
    // item.
    EXPECT_NE(ReadProperty<int32_t>(item, "Handle"), 0);

    kc::SetUnlockPrompt([](const std::string&) { return std::optional<std::string>("opensesame"); });
    WriteProperty<stringStorage*>(item, "Comment", TextArg("changed"));
    EXPECT_EQ(Attribute(item, "Comment"), "changed");
    KeyChainItemDelete(item);
    EXPECT_EQ(ReadProperty<int32_t>(item, "Handle"), 0);
}

TEST_F(Keychains, SecretsAreNotStoredInTheClear)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    Owned item = Item("bank.example.test", "bob");
    const std::string secret = "correct horse battery staple";
    KeyChainAddPassword(keychain, item, TextArg(secret));

    // Every file in the folder is searched, the sealing key as well as the keychain. find returns
    // npos when the text is nowhere in it.
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(ReadFileBytes(entry.path()).find(secret), std::string::npos) << entry.path();
    const fs::path key = folder_ / "sealing.key";
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Another key cannot open the secret: it reads as not available.
    fs::remove(key);
    // A key is 32 bytes, so this file has the right size and only its content is wrong. The
    // permissions are put back to those the key file had.
    std::ofstream(key, std::ios::binary) << std::string(32, 'k');
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    Owned query = Item("bank.example.test", "bob");
    // The keychain has no password, so its secrets hang on the sealing key alone. The key is read
    // from the file again for this search; one kept from the add would still open the secret.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockString(KeyChainFindPassword(keychain, query.slot())); }).number, -25316);
}

TEST_F(Keychains, ADamagedFileIsAnInvalidKeychain)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    // The keychain object already exists and only the file under it is spoiled, so the error shows
    // that the add reads the file again.
    std::ofstream(folder_ / "login.keychain", std::ios::binary | std::ios::trunc) << "OXKC garbage";
    Owned item = Item("svc", "acct");
    EXPECT_EQ(RaisedBy([&] { KeyChainAddPassword(keychain, item, TextArg("pw")); }).number, -25295);
}

TEST_F(Keychains, LongPasswordsAndAttributesAreReadAsTheirFirst255Bytes)
{
    Owned keychain(systemGetDefaultKeyChain(system));
    Owned item = Item("svc", "acct");
    // 300 bytes are 45 more than can be read back. Adding them raises nothing; password and label
    // are both cut to 255 when read.
    const std::string longText(300, 'x');
    WriteProperty<stringStorage*>(item, "Label", TextArg(longText));
    KeyChainAddPassword(keychain, item, TextArg(longText));
    Owned query = Item("svc", "acct");
    EXPECT_EQ(Take(KeyChainFindPassword(keychain, query.slot())), std::string(255, 'x'));
    EXPECT_EQ(Attribute(query, "Label"), std::string(255, 'x'));
}

TEST_F(Keychains, TheDefaultKeychainIsSwitchedOnlyForTheCall)
{
    kc::KCRef a = 0, b = 0;
    ASSERT_EQ(kc::CreateNamedKeychain("a", nullptr, &a), kc::noErr);
    ASSERT_EQ(kc::CreateNamedKeychain("b", nullptr, &b), kc::noErr);
    Owned first(systemGetDefaultKeyChain(system));
    EXPECT_EQ(ReadProperty<int32_t>(first, "Handle"), int32_t(a)) << "the first keychain became the default";
    Owned second(systest::NewInstance(KeyChainClass()));
    KeyChainConstructor(second, 1);
    Owned item = Item("svc", "acct");
    // The add works on the default keychain, so b is made the default for the call and a is put
    // back after it.
    KeyChainAddPassword(second, item, TextArg("in b"));
    Owned current(systemGetDefaultKeyChain(system));
    EXPECT_EQ(ReadProperty<int32_t>(current, "Handle"), int32_t(a)) << "restored after the call";
    Owned query = Item("svc", "acct");
    // The item went to b, so a search through a must not find it. The failed search leaves query
    // alone, so it can be used again on b.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockString(KeyChainFindPassword(first, query.slot())); }).number, -25300);
    EXPECT_EQ(Take(KeyChainFindPassword(second, query.slot())), "in b");

    systemSetDefaultKeyChain(system, 0, second);
    Owned now(systemGetDefaultKeyChain(system));
    EXPECT_EQ(ReadProperty<int32_t>(now, "Handle"), int32_t(b));

    // With no default before the call, there is none after it (the switched
    // keychain used to stay the default).
    kc::KCForgetDefaultKeychain();
    Owned other = Item("svc", "other");
    KeyChainAddPassword(first, other, TextArg("in a"));
    kc::KCRef after = 0;
    EXPECT_EQ(kc::KCGetDefaultKeychain(&after), kc::errKCNoDefaultKeychain);
}

TEST(KeychainStore, FilesRoundTripAndDamageIsRefused)
{
    kc::KeychainFile file;
    file.password = kc::MakePasswordCheck("pw");
    file.nextItemID = 3;
    kc::StoredItem item;
    item.id = 2;
    item.attributes[0x73766365] = "service";
    // The length is given because the value holds a zero byte, which has to survive the round
    // trip.
    item.attributes[0x61636374] = std::string("acc\0t", 5);
    item.sealedSecret = {1, 2, 3, 4};
    file.items.push_back(item);
    const std::vector<uint8_t> bytes = kc::SerializeKeychainFile(file);
    std::optional<kc::KeychainFile> parsed = kc::ParseKeychainFile(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(kc::SerializeKeychainFile(*parsed), bytes);
    EXPECT_TRUE(kc::PasswordMatches(*parsed->password, "pw"));
    EXPECT_FALSE(kc::PasswordMatches(*parsed->password, "pW"));

    // Every shorter prefix is refused, and so is a byte more.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(kc::ParseKeychainFile(bytes.data(), n)) << n;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(kc::ParseKeychainFile(longer.data(), longer.size()));
    // An item ID at or above the next one to hand out.
    file.nextItemID = 2;
    // The serializer writes item 2 with the next ID 2 unchecked. The parser refuses it, because a
    // new item would get the ID of an existing one.
    const std::vector<uint8_t> stale = kc::SerializeKeychainFile(file);
    EXPECT_FALSE(kc::ParseKeychainFile(stale.data(), stale.size()));

    // A wrapped data key makes the file version 2, which holds no password check.
    file.nextItemID = 3;
    // Taken out before the wrapped key goes in: a file has either the password check of version 1
    // or the wrapped key of version 2.
    file.password.reset();
    std::optional<kc::SealingKey> dataKey = kc::NewRandomKey();
    ASSERT_TRUE(dataKey);
    file.wrappedKey = kc::WrapDataKey(*dataKey, "login", "pw");
    ASSERT_TRUE(file.wrappedKey);
    const std::vector<uint8_t> second = kc::SerializeKeychainFile(file);
    EXPECT_EQ(second[5], 2);
    std::optional<kc::KeychainFile> wrapped = kc::ParseKeychainFile(second.data(), second.size());
    ASSERT_TRUE(wrapped && wrapped->wrappedKey);
    EXPECT_EQ(kc::SerializeKeychainFile(*wrapped), second);
    EXPECT_EQ(kc::UnwrapDataKey(*wrapped->wrappedKey, "login", "pw"), dataKey);
    // The version and the records must agree.
    std::vector<uint8_t> relabelled = second;
    // Byte 5 holds the version. A file with a wrapped key marked 1, and below one with a password
    // check marked 2, are both refused.
    relabelled[5] = 1;
    EXPECT_FALSE(kc::ParseKeychainFile(relabelled.data(), relabelled.size()));
    relabelled = bytes;
    relabelled[5] = 2;
    EXPECT_FALSE(kc::ParseKeychainFile(relabelled.data(), relabelled.size()));
}

TEST(KeychainStore, SealedSecretsAreBoundToTheirItem)
{
    kc::SealingKey key{};
    key.fill(7);
    std::optional<std::vector<uint8_t>> sealed = kc::SealSecret(key, "login/1", "hunter2");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(kc::OpenSecret(key, "login/1", *sealed), std::optional<std::string>("hunter2"));
    EXPECT_FALSE(kc::OpenSecret(key, "login/2", *sealed)) << "another item";
    std::vector<uint8_t> tampered = *sealed;
    // One flipped bit is enough for the whole secret to be refused, instead of opening as garbled
    // text.
    tampered[14] ^= 1;
    EXPECT_FALSE(kc::OpenSecret(key, "login/1", tampered));
    // Five bytes are too few to be a sealed secret; they are refused in the same way as a wrong
    // key.
    EXPECT_FALSE(kc::OpenSecret(key, "login/1", std::vector<uint8_t>(5)));
}

} // namespace
