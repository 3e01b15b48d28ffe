// The KeyChain and KeyChainItem classes: generic passwords of the user's
// keychains by service and account name, through the Keychain Manager. Every
// error of the manager raises a KeyChainException with a fixed message.
#include <ombrix/exceptions.h>
#include <ombrix/system.h>

#include <iterator>

#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "platform/keychain/KeychainManager.h"
#include "text/String.h"

namespace kc = platform::keychain;

namespace {

struct KeyChainObject {
    RuntimeObject header;
    int32_t mKeyChain; // 0 when none
};

struct KeyChainItemData {
    RuntimeObject header;
    int32_t mItem; // 0 until stored in or found in a keychain
    stringStorage* mDescription;
    stringStorage* mComment;
    stringStorage* mLabel;
    stringStorage* mServiceName;
    stringStorage* mAccountName;
};

constexpr int32_t FourCC(const char (&code)[5])
{
    return int32_t(uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
                   uint32_t(uint8_t(code[2])) << 8 | uint8_t(code[3]));
}

constexpr int32_t kDescriptionTag = FourCC("desc");
constexpr int32_t kCommentTag = FourCC("icmt");
constexpr int32_t kLabelTag = FourCC("labl");
constexpr int32_t kServiceNameTag = FourCC("svce");
constexpr int32_t kAccountNameTag = FourCC("acct");

// Attributes and passwords are read into buffers of this size.
constexpr uint32_t kReadLimit = 255;

KeyChainObject* KeyChainOf(RuntimeObject* object) { return reinterpret_cast<KeyChainObject*>(object); }
KeyChainItemData* ItemOf(RuntimeObject* object) { return reinterpret_cast<KeyChainItemData*>(object); }

// The item's string field of an attribute tag, or nil for an unknown tag.
stringStorage** FieldOfTag(KeyChainItemData* item, intptr_t tag)
{
    switch (tag) {
    case kDescriptionTag:
        return &item->mDescription;
    case kCommentTag:
        return &item->mComment;
    case kLabelTag:
        return &item->mLabel;
    case kServiceNameTag:
        return &item->mServiceName;
    case kAccountNameTag:
        return &item->mAccountName;
    default:
        return nullptr;
    }
}

// Makes a keychain the default for as long as the sentinel lives, then
// restores the one that was the default before, or none when there was none.
class TempSwitchDefaultKeyChainSentinel {
public:
    explicit TempSwitchDefaultKeyChainSentinel(kc::KCRef keychain)
    {
        if (!keychain) return;
        mHadDefault = kc::KCGetDefaultKeychain(&mPrevious) == kc::noErr;
        mSwitched = kc::KCSetDefaultKeychain(keychain) == kc::noErr;
    }
    ~TempSwitchDefaultKeyChainSentinel()
    {
        if (!mSwitched) return;
        if (mHadDefault)
            kc::KCSetDefaultKeychain(mPrevious);
        else
            kc::KCForgetDefaultKeychain();
    }
    TempSwitchDefaultKeyChainSentinel(const TempSwitchDefaultKeyChainSentinel&) = delete;
    TempSwitchDefaultKeyChainSentinel& operator=(const TempSwitchDefaultKeyChainSentinel&) = delete;

private:
    kc::KCRef mPrevious = 0;
    bool mHadDefault = false;
    bool mSwitched = false;
};

std::string UTF8Bytes(stringStorage* s)
{
    string text = string(s).GetUTF8String();
    return std::string(text.CString(), size_t(text.Length()));
}

stringStorage* UTF8String(const char* bytes, size_t length)
{
    return string::FromBytes(bytes, length, kEncodingUTF8).ExtractStringStorage();
}

const char* KeyChainErrorMessage(int32_t code)
{
    struct Row {
        int32_t code;
        const char* message;
    };
    static constexpr Row kMessages[] = {
        {-25291, "Key Chain Not Available"},
        {-25292, "Key Chain Read Only"},
        {-25293, "Key Chain Authorization Failed"},
        {-25294, "No Such Key Chain"},
        {-25295, "Invalid Key Chain"},
        {-25296, "Duplicate Key Chain"},
        {-25297, "Key Chain Duplicate Callback"},
        {-25298, "Key Chain Invalid Callback"},
        {-25299, "Key Chain Duplicate Item"},
        {-25300, "Key Chain Item Not Found"},
        {-25301, "Key Chain Buffer Too Small"},
        {-25302, "Key Chain Data Too Large"},
        {-25303, "Key Chain No Such Attribute"},
        {-25304, "Key Chain Invalid Item Reference"},
        {-25305, "Key Chain Invalid Search Reference"},
        {-25306, "Key Chain No Such Class"},
        {-25307, "No Default Key Chain"},
        {-25308, "Key Chain Interaction Not Allowed"},
        {-25309, "Key Chain Read Only Attribute"},
        {-25310, "Wrong Key Chain Version"},
        {-25311, "Key Chain Key Size Not Allowed"},
        {-25312, "Key Chain No Storage Module"},
        {-25313, "Key Chain No Certificate Module"},
        {-25314, "Key Chain No Policy Module"},
        {-25315, "Key Chain Interaction Required"},
        {-25316, "Key Chain Data Not Available"},
        {-25317, "Key Chain Data Not Modifiable"},
        {-25318, "Key Chain Create Chain Failed"},
        {-128, "User Cancelled"},
    };
    for (const Row& row : kMessages)
        if (row.code == code) return row.message;
    return "Unknown Key Chain Exception";
}

} // namespace

extern "C" OMBRIX_API void ThrowKeyChainException(int32_t code)
{
    RaiseExceptionClassWMessage(KeyChainExceptionClass(), KeyChainErrorMessage(code), code);
}

// ---- KeyChain ----

extern "C" OMBRIX_API void KeyChainConstructor(RuntimeObject* object, int32_t index)
{
    if (!object) return RaiseNilObjectException();
    kc::KCRef ref = 0;
    // Positions in the list count from 1; a negative index names none.
    const int32_t position = index < 0 || index >= 0xFFFF ? 0 : index + 1;
    if (kc::OSStatus status = kc::KCGetIndKeychain(uint16_t(position), &ref)) return ThrowKeyChainException(status);
    KeyChainOf(object)->mKeyChain = int32_t(ref);
}

extern "C" OMBRIX_API void KeyChainUnlock(RuntimeObject* object, stringStorage* password)
{
    if (!object) return RaiseNilObjectException();
    string text(password);
    const char* bytes = text.Length() > 0 ? text.CString() : nullptr;
    if (kc::OSStatus status = kc::KCUnlock(kc::KCRef(KeyChainOf(object)->mKeyChain), bytes))
        return ThrowKeyChainException(status);
}

extern "C" OMBRIX_API void KeyChainLock(RuntimeObject* object, bool lockAll)
{
    if (!object) return RaiseNilObjectException();
    const kc::OSStatus status = lockAll ? kc::KCLockAll() : kc::KCLock(kc::KCRef(KeyChainOf(object)->mKeyChain));
    if (status) ThrowKeyChainException(status);
}

extern "C" OMBRIX_API void KeyChainAddPassword(RuntimeObject* object, RuntimeObject* kcItem, stringStorage* password)
{
    if (!object || !kcItem) return RaiseNilObjectException();
    KeyChainItemData* item = ItemOf(kcItem);
    std::string secret = UTF8Bytes(password);
    kc::KCItemRef ref = 0;
    kc::OSStatus status;
    {
        TempSwitchDefaultKeyChainSentinel sentinel(kc::KCRef(KeyChainOf(object)->mKeyChain));
        status = kc::KCAddGenericPassword(UTF8Bytes(item->mServiceName).c_str(),
                                          UTF8Bytes(item->mAccountName).c_str(), uint32_t(secret.size()),
                                          secret.data(), &ref);
    }
    secret.assign(secret.size(), '\0');
    if (status) return ThrowKeyChainException(status);
    if (item->mItem) {
        kc::KCItemRef old = kc::KCItemRef(item->mItem);
        kc::KCReleaseItem(&old);
    }
    item->mItem = int32_t(ref);
    // The stored attributes go to the new keychain item.
    for (int32_t tag : {kDescriptionTag, kCommentTag, kLabelTag}) {
        string value(*FieldOfTag(item, tag));
        KeyChainItemAttributeSetter(kcItem, tag, value.Storage());
    }
}

extern "C" OMBRIX_API stringStorage* KeyChainFindPassword(RuntimeObject* object, RuntimeObject** kcItem)
{
    if (!object || !kcItem || !*kcItem) return RaiseNilObjectException(), nullptr;
    KeyChainItemData* item = ItemOf(*kcItem);
    char buffer[kReadLimit];
    uint32_t length = 0;
    kc::KCItemRef ref = 0;
    kc::OSStatus status;
    {
        TempSwitchDefaultKeyChainSentinel sentinel(kc::KCRef(KeyChainOf(object)->mKeyChain));
        status = kc::KCFindGenericPassword(UTF8Bytes(item->mServiceName).c_str(),
                                           UTF8Bytes(item->mAccountName).c_str(), kReadLimit, buffer, &length, &ref);
    }
    if (status) return ThrowKeyChainException(status), nullptr;
    RuntimeObject* found = CreateInstance(KeyChainItemClass());
    if (!found) {
        kc::KCReleaseItem(&ref);
        return nullptr;
    }
    ItemOf(found)->mItem = int32_t(ref);
    RuntimeObject* old = *kcItem;
    *kcItem = found;
    RuntimeUnlockObject(old);
    stringStorage* result = UTF8String(buffer, std::min(length, kReadLimit));
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    return result;
}

// ---- KeyChainItem ----

extern "C" OMBRIX_API void KeyChainItemConstructor(RuntimeObject*) {}

extern "C" OMBRIX_API void KeyChainItemDestructor(RuntimeObject* object)
{
    if (!object) return;
    KeyChainItemData* item = ItemOf(object);
    if (item->mItem) {
        kc::KCItemRef ref = kc::KCItemRef(item->mItem);
        kc::KCReleaseItem(&ref);
        item->mItem = 0;
    }
    for (int32_t tag : {kDescriptionTag, kCommentTag, kLabelTag, kServiceNameTag, kAccountNameTag}) {
        stringStorage** field = FieldOfTag(item, tag);
        RuntimeUnlockString(*field);
        *field = nullptr;
    }
}

extern "C" OMBRIX_API stringStorage* KeyChainItemAttributeGetter(RuntimeObject* object, intptr_t tag)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    KeyChainItemData* item = ItemOf(object);
    stringStorage** field = FieldOfTag(item, tag);
    if (!field) return ThrowKeyChainException(0), nullptr;
    if (!item->mItem) return string(*field).ExtractStringStorage();
    char buffer[kReadLimit];
    kc::KCAttribute attribute{uint32_t(tag), kReadLimit, buffer};
    uint32_t length = 0;
    if (kc::OSStatus status = kc::KCGetAttribute(kc::KCItemRef(item->mItem), &attribute, &length))
        return ThrowKeyChainException(status), nullptr;
    return UTF8String(buffer, std::min(length, kReadLimit));
}

extern "C" OMBRIX_API void KeyChainItemAttributeSetter(RuntimeObject* object, intptr_t tag, stringStorage* value)
{
    if (!object) return RaiseNilObjectException();
    KeyChainItemData* item = ItemOf(object);
    stringStorage** field = FieldOfTag(item, tag);
    if (!field) return ThrowKeyChainException(0);
    string text = string(value).GetUTF8String();
    stringStorage* kept = text.ExtractStringStorage();
    RuntimeUnlockString(*field);
    *field = kept;
    if (!item->mItem) return;
    kc::KCAttribute attribute{uint32_t(tag), uint32_t(text.Length()), const_cast<char*>(text.CString())};
    if (kc::OSStatus status = kc::KCSetAttribute(kc::KCItemRef(item->mItem), &attribute))
        ThrowKeyChainException(status);
}

extern "C" OMBRIX_API void KeyChainItemDelete(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    KeyChainItemData* item = ItemOf(object);
    if (!item->mItem) return;
    kc::KCItemRef ref = kc::KCItemRef(item->mItem);
    kc::KCRef keychain = 0;
    kc::OSStatus status = kc::KCGetKeychain(ref, &keychain);
    if (!status) {
        TempSwitchDefaultKeyChainSentinel sentinel(keychain);
        status = kc::KCDeleteItem(ref);
    }
    if (status) return ThrowKeyChainException(status);
    // The reference names nothing any more.
    kc::KCReleaseItem(&ref);
    item->mItem = 0;
}

// ---- System members ----

extern "C" OMBRIX_API int32_t systemGetKeyChainCount(RuntimeObject*) { return kc::KCCountKeychains(); }

extern "C" OMBRIX_API RuntimeObject* systemGetDefaultKeyChain(RuntimeObject*)
{
    if (kc::KCCountKeychains() == 0)
        if (kc::OSStatus status = kc::KCCreateKeychain(nullptr, nullptr)) return ThrowKeyChainException(status), nullptr;
    kc::KCRef ref = 0;
    kc::OSStatus status = kc::KCGetDefaultKeychain(&ref);
    if (status == kc::errKCNoDefaultKeychain && kc::KCCountKeychains() > 0) {
        status = kc::KCGetIndKeychain(1, &ref);
        if (!status) status = kc::KCSetDefaultKeychain(ref);
    }
    if (status) return ThrowKeyChainException(status), nullptr;
    RuntimeObject* keychain = CreateInstance(KeyChainClass());
    if (keychain) KeyChainOf(keychain)->mKeyChain = int32_t(ref);
    return keychain;
}

extern "C" OMBRIX_API void systemSetDefaultKeyChain(RuntimeObject*, intptr_t, RuntimeObject* keychain)
{
    if (!keychain) return RaiseNilObjectException();
    // A KeyChain whose constructor failed names no keychain.
    const int32_t ref = KeyChainOf(keychain)->mKeyChain;
    if (!ref) return ThrowKeyChainException(kc::errKCInvalidKeychain);
    if (kc::OSStatus status = kc::KCSetDefaultKeychain(kc::KCRef(ref))) ThrowKeyChainException(status);
}

// ---- Class tables ----

namespace {

ParamRow sConstructorParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sUnlockParams[] = {{.name = "Password", .parameterType = &stringType}};
ParamRow sLockParams[] = {{.name = "LockAll", .parameterType = &booleanType}};
ParamRow sAddParams[] = {
    {.name = "KCItem"},
    {.name = "Password", .parameterType = &stringType},
};
ParamRow sFindParams[] = {{.name = "KCItem", .byRef = 1}};

MethodRow sKeyChainMethods[] = {
    {.name = "Constructor", OX_PARAMS(sConstructorParams), .method = OX_IMPL(KeyChainConstructor)},
    {.name = "Unlock", OX_PARAMS(sUnlockParams), .method = OX_IMPL(KeyChainUnlock)},
    {.name = "Lock", OX_PARAMS(sLockParams), .method = OX_IMPL(KeyChainLock)},
    {.name = "AddPassword", OX_PARAMS(sAddParams), .method = OX_IMPL(KeyChainAddPassword)},
    {.name = "FindPassword", .returnType = &stringType, OX_PARAMS(sFindParams),
     .method = OX_IMPL(KeyChainFindPassword)},
};

PropertyRow sKeyChainProperties[] = {
    {.name = "Handle", .type = &integerType, OX_READONLY_FIELD(intGetter, KeyChainObject, mKeyChain)},
};

#define OX_ATTRIBUTE(label, tag)                                                                     \
    PropertyRow                                                                                      \
    {                                                                                                \
        .name = label, .type = &stringType, OX_GETTER(KeyChainItemAttributeGetter),                  \
        OX_SETTER(KeyChainItemAttributeSetter), .param = tag                                         \
    }

PropertyRow sItemProperties[] = {
    OX_ATTRIBUTE("Description", kDescriptionTag),
    OX_ATTRIBUTE("Comment", kCommentTag),
    OX_ATTRIBUTE("Label", kLabelTag),
    OX_ATTRIBUTE("ServiceName", kServiceNameTag),
    OX_ATTRIBUTE("AccountName", kAccountNameTag),
    {.name = "Handle", .type = &integerType, OX_READONLY_FIELD(intGetter, KeyChainItemData, mItem)},
};

#undef OX_ATTRIBUTE

MethodRow sItemMethods[] = {
    {.name = "Delete", .method = OX_IMPL(KeyChainItemDelete)},
};

} // namespace

ObjectDefinition* KeyChainClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "KeyChain",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(KeyChainObject),
                                     .methods = sKeyChainMethods,
                                     .properties = sKeyChainProperties,
                                     .prepare = [] {
                                         sAddParams[0].parameterType = KeyChainItemClass();
                                         sFindParams[0].parameterType = KeyChainItemClass();
                                     },
                                 });
    return &sDefinition;
}

ObjectDefinition* KeyChainItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "KeyChainItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(KeyChainItemData),
                                     .initializer = OX_IMPL(KeyChainItemConstructor),
                                     .finalizer = OX_IMPL(KeyChainItemDestructor),
                                     .methods = sItemMethods,
                                     .properties = sItemProperties,
                                 });
    return &sDefinition;
}
