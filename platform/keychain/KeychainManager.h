// Stand-in for the Keychain Manager: the user's keychains with their generic
// passwords, kept per user in files under $XDG_DATA_HOME/ombrix/keychains
// (or ~/.local/share/ombrix/keychains), a folder only the user may enter
// (mode 0700). Each keychain is one file "<name>.keychain" (mode 0600); the
// keychains are listed by name. Secrets are sealed (SecretBox.h); a
// keychain's password is never stored, only a check of it.
//
// Keychains and items are named by references, small nonzero numbers valid
// within the process. Locking is per process: a keychain with a password
// starts locked, one without starts unlocked. Reading or adding a secret of a
// locked keychain, or changing or deleting one of its items, asks the user
// for its password through the unlock prompt. A locked keychain with a
// password cannot be read without it (see SecretBox.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::keychain {

using OSStatus = int32_t;
using KCRef = uint32_t;
using KCItemRef = uint32_t;

constexpr OSStatus noErr = 0;
constexpr OSStatus userCanceledErr = -128;
constexpr OSStatus errKCNotAvailable = -25291;
constexpr OSStatus errKCAuthFailed = -25293;
constexpr OSStatus errKCNoSuchKeychain = -25294;
constexpr OSStatus errKCInvalidKeychain = -25295;
constexpr OSStatus errKCDuplicateKeychain = -25296;
constexpr OSStatus errKCDuplicateItem = -25299;
constexpr OSStatus errKCItemNotFound = -25300;
constexpr OSStatus errKCDataTooLarge = -25302;
constexpr OSStatus errKCNoSuchAttr = -25303;
constexpr OSStatus errKCInvalidItemRef = -25304;
constexpr OSStatus errKCNoDefaultKeychain = -25307;
constexpr OSStatus errKCCreateChainFailed = -25318;

// An attribute of an item: its tag and its bytes.
struct KCAttribute {
    uint32_t tag;
    uint32_t length;
    void* data;
};

uint16_t KCCountKeychains();
// The keychain at the position (from 1) of the list.
OSStatus KCGetIndKeychain(uint16_t index, KCRef* keychain);
OSStatus KCGetDefaultKeychain(KCRef* keychain);
OSStatus KCSetDefaultKeychain(KCRef keychain);
// Leaves no keychain the default, as before one was chosen.
void KCForgetDefaultKeychain();
// Makes the keychain "login" (with the password when one is given) and,
// when keychain is not nil, answers it.
OSStatus KCCreateKeychain(const char* password, KCRef* keychain);
// Unlocks with the password; a nil password asks the user for it.
OSStatus KCUnlock(KCRef keychain, const char* password);
OSStatus KCLock(KCRef keychain);
OSStatus KCLockAll();

// Generic passwords of the default keychain, by service and account.
OSStatus KCAddGenericPassword(const char* service, const char* account, uint32_t length, const void* data,
                              KCItemRef* item);
// Copies at most maxLength bytes of the password into data and gives its
// whole length in *actualLength.
OSStatus KCFindGenericPassword(const char* service, const char* account, uint32_t maxLength, void* data,
                               uint32_t* actualLength, KCItemRef* item);

// Copies at most attribute->length bytes and gives the whole length.
OSStatus KCGetAttribute(KCItemRef item, KCAttribute* attribute, uint32_t* actualLength);
OSStatus KCSetAttribute(KCItemRef item, const KCAttribute* attribute);
OSStatus KCDeleteItem(KCItemRef item);
// The keychain that holds the item.
OSStatus KCGetKeychain(KCItemRef item, KCRef* keychain);
OSStatus KCReleaseItem(KCItemRef* item);

// The unlock dialog: answers the password the user typed, or nothing when
// the user cancelled. Without one the dialog is answered as a person
// pressing its default button would: OK with an empty password.
using UnlockPrompt = std::function<std::optional<std::string>(const std::string& keychainName)>;
void SetUnlockPrompt(UnlockPrompt prompt);

// Another folder for the keychains (tests); empty restores the user's own.
// Forgets every reference, lock state and the default keychain.
void SetKeychainFolder(const std::string& folder);
// The folder in use (made with mode 0700 when it is missing), or empty
// when it cannot be found or made.
std::string KeychainFolder();
// Makes a keychain of that name (letters, digits, ".", "-", "_").
OSStatus CreateNamedKeychain(const std::string& name, const char* password, KCRef* keychain);

} // namespace platform::keychain
