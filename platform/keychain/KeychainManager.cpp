/*
 * Keeps password items in one file per keychain, inside a folder private to the user. Calls on
 * keychains and items open a Session, which locks the process-wide state and finds the folder;
 * those that change a file also hold a FolderLock while they load, edit and rewrite it whole.
 * Secrets are sealed either under a key file shared by the folder or under a keychain's own data
 * key, which is stored wrapped by the password and held in memory while unlocked. Unlocking can
 * replace the loaded file, so it has to come before choosing the key and before keeping pointers
 * to items. References are numbers of this process that map to names and ids.
 */
#include "platform/keychain/KeychainManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <openssl/crypto.h>

#include "platform/keychain/KeychainStore.h"
#include "platform/keychain/SecretBox.h"

namespace platform::keychain {

namespace {

// ListKeychains recognises keychains by this ending; the sealing key, the lock and the temporary
// files of WriteWholeFile end differently and so are passed over.
constexpr const char* kSuffix = ".keychain";
constexpr const char* kDefaultKeychainName = "login";
constexpr const char* kSealingKeyName = "sealing.key";
constexpr const char* kLockName = ".lock";
constexpr OSStatus errKCDataNotAvailable = -25316;

// Packs four characters with the first in the highest byte: "svce" gives 0x73766365. The array
// size of 5 counts the terminating zero, so a code of another length does not compile. The casts
// through uint8_t keep a negative char from spreading its sign bits.
constexpr uint32_t FourCC(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
           uint8_t(code[3]);
}

constexpr uint32_t kServiceTag = FourCC("svce");
constexpr uint32_t kAccountTag = FourCC("acct");
// The attributes a generic password has.
constexpr uint32_t kGenericPasswordTags[] = {FourCC("desc"), FourCC("icmt"), FourCC("labl"), FourCC("svce"),
                                             FourCC("acct"), FourCC("crtr"), FourCC("type"), FourCC("gena")};

// What an item reference stands for. It holds a name and an id and no pointer, because the
// keychain file is loaded anew by each call that uses the item.
struct ItemName {
    std::string keychain;
    uint32_t id;
};

// The process-wide data behind the references and the lock status; reach it with the mutex held.
// The mutex is recursive, so an unlock prompt, which runs while it is held, can call back in on
// the same thread.
struct State {
    std::recursive_mutex lock;
    std::string folderOverride;
    std::vector<std::string> keychainNames; // reference - 1
    std::map<KCItemRef, ItemName> items;
    KCItemRef nextItemRef = 1;
    KCRef defaultKeychain = 0;
    // A name in neither set has not been opened or locked yet: IsOpen then takes a keychain
    // without a password as open and one with a password as closed. A name is never left in both
    // sets.
    std::set<std::string> unlocked, locked;
    // The data keys of the unlocked keychains that have a password: the
    // only place they exist outside their wrapping.
    std::map<std::string, SealingKey> dataKeys;
    UnlockPrompt prompt;
    // The folder lock, held once however many operations nest.
    int folderLockFd = -1;
    int folderLockDepth = 0;
};

State& TheState()
{
    static State state;
    return state;
}

// With no slash and no leading dot, a name stays one plain file name in the folder. The limit of
// 200 leaves room for the suffix and for the temporary ending of WriteWholeFile within the usual
// 255 bytes.
bool ValidName(const std::string& name)
{
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

// Makes each missing folder of the path with mode 0700.
bool MakeFolders(const std::string& path)
{
    // The search starts at 1 to step over a leading slash: "/a/b" makes "/a" and then, when no
    // slash is left, "/a/b". An existing entry is accepted whatever its kind, so FolderLocked
    // checks the last one itself.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// Relative values are passed over, since the folder would then depend on the working directory.
// The order is XDG_DATA_HOME, HOME, then the user database; an empty result means that none gave
// an absolute path.
std::string UserDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return std::string();
    return std::string(home) + "/.local/share";
}

// Call with the mutex held. Creates the folder when needed and returns its path, or an empty
// string on failure, which callers must test before building file paths from it.
std::string FolderLocked(State& state)
{
    std::string folder = state.folderOverride;
    if (folder.empty()) {
        const std::string data = UserDataFolder();
        if (data.empty()) return std::string();
        folder = data + "/ombrix/keychains";
    }
    if (!MakeFolders(folder)) return std::string();
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in place of the folder is refused, as is a
    // folder that belongs to another user.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return std::string();
    // The keychains are for this user alone.
    if ((info.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return std::string();
    return folder;
}

// The name must have passed ValidName or come from ListKeychains, because it is put into the path
// unchanged.
std::string PathOf(const std::string& folder, const std::string& name) { return folder + "/" + name + kSuffix; }

// An exclusive lock on the folder, so that a change made by reading, editing
// and writing a file is not lost to another process doing the same. Nested
// locks of this process (under the state's mutex) share the one flock.
class FolderLock {
public:
    FolderLock(State& state, const std::string& folder) : mState(state)
    {
        // Just the outermost lock opens the file. A flock belongs to the open file description, so
        // a nested open and flock in the same process would wait for the outer one forever.
        if (state.folderLockDepth == 0) {
            const int fd = open((folder + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) return;
            while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            state.folderLockFd = fd;
        }
        ++state.folderLockDepth;
        mHeld = true;
    }
    // Closing the descriptor gives up the flock. The lock file itself stays, so that other
    // processes keep locking the same file. Declare a FolderLock after its Session: it is then
    // destroyed first, while the mutex still guards the depth and the descriptor.
    ~FolderLock()
    {
        if (!mHeld || --mState.folderLockDepth > 0) return;
        close(mState.folderLockFd);
        mState.folderLockFd = -1;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False when the lock file could not be opened; the depth was not raised then, and the caller
    // must not go on to write.
    bool Held() const { return mHeld; }

private:
    State& mState;
    bool mHeld = false;
};

// The file's bytes; nothing when it cannot be read (errno tells why).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[8192];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    return bytes;
}

// Replaces the file in one step: written beside it, then renamed over it.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The process id keeps two processes from writing the same temporary file, and staying in the
    // same folder lets rename replace the target in one step. A reader without the folder lock
    // therefore sees the old file or the new one, never a part.
    const std::string temporary = path + ".new." + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what has been written.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    // The data is forced to disk before the rename; otherwise a crash could leave the final name
    // on a file whose contents never arrived.
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    close(fd);
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Tells a missing file, an unreadable one and one that does not parse apart by status. The
// caller's file is assigned only on success.
OSStatus LoadKeychain(const std::string& folder, const std::string& name, KeychainFile& file)
{
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(PathOf(folder, name));
    if (!bytes) return errno == ENOENT ? errKCNoSuchKeychain : errKCNotAvailable;
    std::optional<KeychainFile> parsed = ParseKeychainFile(bytes->data(), bytes->size());
    if (!parsed) return errKCInvalidKeychain;
    file = std::move(*parsed);
    return noErr;
}

OSStatus SaveKeychain(const std::string& folder, const std::string& name, const KeychainFile& file)
{
    return WriteWholeFile(PathOf(folder, name), SerializeKeychainFile(file)) ? noErr : errKCNotAvailable;
}

std::vector<std::string> ListKeychains(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    const size_t suffix = std::strlen(kSuffix);
    while (dirent* entry = readdir(dir)) {
        std::string file = entry->d_name;
        // The "<=" also drops a file called just ".keychain", whose name would be empty.
        if (file.size() <= suffix || file.compare(file.size() - suffix, suffix, kSuffix) != 0) continue;
        std::string name = file.substr(0, file.size() - suffix);
        if (ValidName(name)) names.push_back(std::move(name));
    }
    closedir(dir);
    // readdir gives no fixed order. Sorting makes the positions that KCGetIndKeychain counts
    // repeatable as long as the set of files stays the same; a keychain added between two calls
    // can shift them.
    std::sort(names.begin(), names.end());
    return names;
}

// A reference is the name's position plus one, so the first name seen gets 1 and 0 stays free for
// "none". Names are not removed one by one, which would renumber later references;
// SetKeychainFolder drops the whole list.
KCRef RefOfName(State& state, const std::string& name)
{
    auto found = std::find(state.keychainNames.begin(), state.keychainNames.end(), name);
    if (found != state.keychainNames.end()) return KCRef(found - state.keychainNames.begin() + 1);
    state.keychainNames.push_back(name);
    return KCRef(state.keychainNames.size());
}

// The pointer leads into the vector, so it is good only until RefOfName adds a name or the list is
// cleared. Copy the string before doing anything that may cause either.
const std::string* NameOfRef(State& state, KCRef ref)
{
    if (ref == 0 || ref > state.keychainNames.size()) return nullptr;
    return &state.keychainNames[ref - 1];
}

// Ties a sealed secret to its keychain and item. The bytes are the name, a zero and the id with
// its highest byte first: "login" and 258 give "login", 0, then 0 0 1 2. Valid names hold no zero
// byte, so two different pairs cannot give the same context. Sealing and opening must build it
// alike.
std::string SealingContext(const std::string& keychain, uint32_t id)
{
    std::string context = keychain;
    context.push_back('\0');
    for (int shift = 24; shift >= 0; shift -= 8) context.push_back(char(id >> shift));
    return context;
}

// Compares exactly, byte for byte, and skips an item that lacks either attribute. The pointer
// leads into file.items and is lost when an item is added or removed or the file is replaced.
StoredItem* FindByServiceAndAccount(KeychainFile& file, const std::string& service, const std::string& account)
{
    for (StoredItem& item : file.items) {
        auto s = item.attributes.find(kServiceTag), a = item.attributes.find(kAccountTag);
        if (s != item.attributes.end() && a != item.attributes.end() && s->second == service && a->second == account)
            return &item;
    }
    return nullptr;
}

StoredItem* FindByID(KeychainFile& file, uint32_t id)
{
    for (StoredItem& item : file.items)
        if (item.id == id) return &item;
    return nullptr;
}

// Makes a new number on every call, even for an item that already has one: finding an item twice
// gives two references, each released on its own.
KCItemRef NewItemRef(State& state, const std::string& keychain, uint32_t id)
{
    const KCItemRef ref = state.nextItemRef++;
    state.items[ref] = ItemName{keychain, id};
    return ref;
}

bool IsGenericPasswordTag(uint32_t tag)
{
    return std::find(std::begin(kGenericPasswordTags), std::end(kGenericPasswordTags), tag) !=
           std::end(kGenericPasswordTags);
}

// What every operation starts from: the state, locked, and the folder.
struct Session {
    State& state = TheState();
    std::lock_guard<std::recursive_mutex> guard{state.lock};
    std::string folder = FolderLocked(state);
};

// The key's bytes are overwritten before the entry is erased, because erasing just frees the
// memory and would leave them there.
void ForgetDataKey(State& state, const std::string& name)
{
    auto found = state.dataKeys.find(name);
    if (found == state.dataKeys.end()) return;
    OPENSSL_cleanse(found->second.data(), found->second.size());
    state.dataKeys.erase(found);
}

void ForgetAllDataKeys(State& state)
{
    for (auto& [name, key] : state.dataKeys) OPENSSL_cleanse(key.data(), key.size());
    state.dataKeys.clear();
}

// Besides dropping the key, this records the name in locked, which is what closes a keychain
// without a password: IsOpen would otherwise take it as open.
void MarkLocked(State& state, const std::string& name)
{
    state.unlocked.erase(name);
    state.locked.insert(name);
    ForgetDataKey(state, name);
}

// Whether the keychain's secrets may be read and its items changed now. A
// keychain whose file has a wrapped key is open only while its data key is
// at hand (another process may have given it one since it was unlocked).
bool IsOpen(const State& state, const std::string& name, const KeychainFile& file)
{
    if (file.wrappedKey) return state.unlocked.count(name) && state.dataKeys.count(name);
    return state.unlocked.count(name) || (!file.password && !state.locked.count(name));
}

// A version-1 keychain with a password, just opened with it: its secrets
// move from the sealing key to a data key of its own, wrapped under the
// password, so that from now on the files alone do not give them away. The
// file is reread under the folder lock; when any step fails it stays as it
// was, and readable as before.
void UpgradeToWrappedKey(Session& session, const std::string& name, KeychainFile& file, const std::string& password)
{
    // KCFindGenericPassword and KCUnlock arrive here without the folder lock; KCAddGenericPassword
    // already holds it, and this one then just raises the depth.
    FolderLock folderLock(session.state, session.folder);
    if (!folderLock.Held()) return;
    KeychainFile fresh;
    if (LoadKeychain(session.folder, name, fresh) != noErr) return;
    if (fresh.wrappedKey) {
        // Another process made the change meanwhile.
        if (std::optional<SealingKey> key = UnwrapDataKey(*fresh.wrappedKey, name, password)) {
            session.state.dataKeys[name] = *key;
            OPENSSL_cleanse(key->data(), key->size());
            file = std::move(fresh);
        }
        return;
    }
    // The password was checked against the caller's copy, but the file may have been rewritten
    // since, so the fresh copy is checked again.
    if (!fresh.password || !PasswordMatches(*fresh.password, password)) return;
    std::optional<SealingKey> sealingKey = LoadOrCreateSealingKey(session.folder + "/" + kSealingKeyName);
    std::optional<SealingKey> dataKey = NewRandomKey();
    std::optional<WrappedKey> wrapped = dataKey ? WrapDataKey(*dataKey, name, password) : std::nullopt;
    // False when a key or the wrapping is missing; the loop then stops before it dereferences
    // either key.
    bool resealed = sealingKey && wrapped;
    for (StoredItem& item : fresh.items) {
        if (!resealed) break;
        const std::string context = SealingContext(name, item.id);
        // Opened under the old key and sealed under the new one with the same context, since
        // neither the keychain's name nor the item's id changes. One item that fails stops the
        // whole upgrade before anything is saved.
        std::optional<std::string> secret = OpenSecret(*sealingKey, context, item.sealedSecret);
        std::optional<std::vector<uint8_t>> sealed = secret ? SealSecret(*dataKey, context, *secret) : std::nullopt;
        if (secret) Cleanse(*secret);
        resealed = sealed.has_value();
        if (sealed) item.sealedSecret = std::move(*sealed);
    }
    if (resealed) {
        // The password record goes as the wrapped key comes in; from then on a wrong password
        // shows itself by failing to unwrap the key.
        fresh.password.reset();
        fresh.wrappedKey = wrapped;
        resealed = SaveKeychain(session.folder, name, fresh) == noErr;
    }
    // Memory follows the disk: the data key and the caller's file change only once the save has
    // succeeded. After a failure the caller keeps a file whose secrets still open with the sealing
    // key.
    if (resealed) {
        session.state.dataKeys[name] = *dataKey;
        file = std::move(fresh);
    }
    // Reached after success and after a failed step alike, so the local copies of both keys are
    // wiped in either case.
    if (sealingKey) OPENSSL_cleanse(sealingKey->data(), sealingKey->size());
    if (dataKey) OPENSSL_cleanse(dataKey->data(), dataKey->size());
}

// Opens the keychain with the password: unwraps its data key and keeps it
// while unlocked (a version-1 file is upgraded on the way); a keychain
// without a password opens with the empty one. file may be replaced by the
// upgraded one.
OSStatus OpenWithPassword(Session& session, const std::string& name, KeychainFile& file, const std::string& password)
{
    State& state = session.state;
    if (file.wrappedKey) {
        std::optional<SealingKey> key = UnwrapDataKey(*file.wrappedKey, name, password);
        if (!key) return errKCAuthFailed;
        state.dataKeys[name] = *key;
        OPENSSL_cleanse(key->data(), key->size());
    } else if (file.password) {
        if (!PasswordMatches(*file.password, password)) return errKCAuthFailed;
        // The result is not checked: if the upgrade fails, the keychain still opens, and
        // SecretKeyOf goes on using the sealing key for it.
        UpgradeToWrappedKey(session, name, file, password);
    } else if (!password.empty()) {
        return errKCAuthFailed;
    }
    // Reached only after the password was accepted; the refusals above return with both sets and
    // the stored data keys as they were.
    state.unlocked.insert(name);
    state.locked.erase(name);
    return noErr;
}

// Asks for the password when the keychain is locked, and unlocks it.
OSStatus EnsureUnlocked(Session& session, const std::string& name, KeychainFile& file)
{
    State& state = session.state;
    if (IsOpen(state, name, file)) return noErr;
    // An empty result from the prompt means the user cancelled. With no prompt set, the empty
    // password is tried, which opens a locked keychain without a password and fails with
    // errKCAuthFailed on one that has one.
    std::optional<std::string> typed = state.prompt ? state.prompt(name) : std::optional<std::string>(std::string());
    if (!typed) return userCanceledErr;
    const OSStatus status = OpenWithPassword(session, name, file, *typed);
    Cleanse(*typed);
    return status;
}

// The key the secrets of an open keychain are sealed under: its data key,
// or the sealing key when it has none.
std::optional<SealingKey> SecretKeyOf(Session& session, const std::string& name, const KeychainFile& file)
{
    // Keychains without a wrapped key share this one key file in the folder, whichever of them is
    // asked for.
    if (!file.wrappedKey) return LoadOrCreateSealingKey(session.folder + "/" + kSealingKeyName);
    auto found = session.state.dataKeys.find(name);
    if (found == session.state.dataKeys.end()) return std::nullopt;
    // Returns a copy, which the caller has to wipe after use; the original stays in the state
    // until the keychain is locked.
    return found->second;
}

// The default keychain's name, or an error.
OSStatus DefaultName(State& state, std::string& name)
{
    const std::string* found = NameOfRef(state, state.defaultKeychain);
    if (!found) return errKCNoDefaultKeychain;
    name = *found;
    return noErr;
}

} // namespace

uint16_t KCCountKeychains()
{
    Session session;
    if (session.folder.empty()) return 0;
    // The result has 16 bits, so a larger count is reported as 65535 and does not wrap round.
    return uint16_t(std::min<size_t>(ListKeychains(session.folder).size(), 0xFFFF));
}

OSStatus KCGetIndKeychain(uint16_t index, KCRef* keychain)
{
    Session session;
    if (session.folder.empty()) return errKCNotAvailable;
    const std::vector<std::string> names = ListKeychains(session.folder);
    // Positions start at 1: with two keychains, 1 and 2 are valid, while 0 and 3 give
    // errKCNoSuchKeychain.
    if (index == 0 || index > names.size()) return errKCNoSuchKeychain;
    if (keychain) *keychain = RefOfName(session.state, names[index - 1]);
    return noErr;
}

OSStatus KCGetDefaultKeychain(KCRef* keychain)
{
    Session session;
    if (!NameOfRef(session.state, session.state.defaultKeychain)) return errKCNoDefaultKeychain;
    if (keychain) *keychain = session.state.defaultKeychain;
    return noErr;
}

// Checks that the reference has a name, not that the file exists; a missing file shows up in the
// next call that loads it.
OSStatus KCSetDefaultKeychain(KCRef keychain)
{
    Session session;
    if (!NameOfRef(session.state, keychain)) return errKCInvalidKeychain;
    session.state.defaultKeychain = keychain;
    return noErr;
}

void KCForgetDefaultKeychain()
{
    Session session;
    session.state.defaultKeychain = 0;
}

// The lock spans the check for an existing file and the save, so two processes cannot both create
// the same keychain. A null and an empty password both make a keychain without one. The default
// keychain is left as it was.
OSStatus CreateNamedKeychain(const std::string& name, const char* password, KCRef* keychain)
{
    Session session;
    if (!ValidName(name)) return errKCCreateChainFailed;
    if (session.folder.empty()) return errKCNotAvailable;
    FolderLock folderLock(session.state, session.folder);
    if (!folderLock.Held()) return errKCNotAvailable;
    struct stat info {};
    // lstat finds a symbolic link even when its target is missing, so that name counts as taken
    // too.
    if (lstat(PathOf(session.folder, name).c_str(), &info) == 0) return errKCDuplicateKeychain;
    KeychainFile file;
    if (password && *password) {
        // The data key exists only wrapped: the keychain starts locked.
        std::optional<SealingKey> dataKey = NewRandomKey();
        if (!dataKey) return errKCCreateChainFailed;
        file.wrappedKey = WrapDataKey(*dataKey, name, password);
        OPENSSL_cleanse(dataKey->data(), dataKey->size());
        if (!file.wrappedKey) return errKCCreateChainFailed;
    }
    if (SaveKeychain(session.folder, name, file) != noErr) return errKCCreateChainFailed;
    const KCRef ref = RefOfName(session.state, name);
    // Clears what is remembered of an earlier keychain of this name whose file is gone. With the
    // name in neither set, a new keychain without a password counts as open and one with a
    // password as locked.
    session.state.locked.erase(name);
    session.state.unlocked.erase(name);
    ForgetDataKey(session.state, name);
    if (keychain) *keychain = ref;
    return noErr;
}

// The name is fixed, so a second call returns errKCDuplicateKeychain as long as the first file
// exists.
OSStatus KCCreateKeychain(const char* password, KCRef* keychain)
{
    return CreateNamedKeychain(kDefaultKeychainName, password, keychain);
}

OSStatus KCUnlock(KCRef keychain, const char* password)
{
    Session session;
    const std::string* name = NameOfRef(session.state, keychain);
    if (!name) return errKCInvalidKeychain;
    if (session.folder.empty()) return errKCNotAvailable;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, *name, file)) return status;
    // Copied because name points into the list of names, which can be reallocated if the prompt
    // calls back in and a name is added.
    const std::string keychainName = *name;
    if (!password) {
        // Asked for even when unlocked already, as the dialog would be.
        MarkLocked(session.state, keychainName);
        // The keychain was locked just before, so a cancelled or failed prompt leaves it locked
        // even if it was open when the call began.
        return EnsureUnlocked(session, keychainName, file);
    }
    return OpenWithPassword(session, keychainName, file, password);
}

OSStatus KCLock(KCRef keychain)
{
    Session session;
    const std::string* name = NameOfRef(session.state, keychain);
    if (!name) return errKCInvalidKeychain;
    MarkLocked(session.state, std::string(*name));
    return noErr;
}

OSStatus KCLockAll()
{
    Session session;
    if (session.folder.empty()) return errKCNotAvailable;
    for (const std::string& name : ListKeychains(session.folder)) MarkLocked(session.state, name);
    // MarkLocked reached the keychains listed in the folder; this also drops the keys of those
    // whose files have disappeared.
    ForgetAllDataKeys(session.state);
    return noErr;
}

OSStatus KCAddGenericPassword(const char* service, const char* account, uint32_t length, const void* data,
                              KCItemRef* item)
{
    Session session;
    std::string name;
    if (OSStatus status = DefaultName(session.state, name)) return status;
    if (session.folder.empty()) return errKCNotAvailable;
    const std::string serviceText = service ? service : "", accountText = account ? account : "";
    if (serviceText.size() > kMaxAttributeBytes || accountText.size() > kMaxAttributeBytes ||
        length > kMaxSealedSecretBytes - 64)
        return errKCDataTooLarge;
    FolderLock folderLock(session.state, session.folder);
    if (!folderLock.Held()) return errKCNotAvailable;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, name, file)) return status;
    if (OSStatus status = EnsureUnlocked(session, name, file)) return status;
    // Looked up after EnsureUnlocked, which may have replaced the file with a newer copy holding
    // other items.
    if (FindByServiceAndAccount(file, serviceText, accountText)) return errKCDuplicateItem;
    // Refusing the highest id keeps the increment below from wrapping to 0 and giving out ids a
    // second time.
    if (file.items.size() >= kMaxItems || file.nextItemID == 0xFFFFFFFF) return errKCDataTooLarge;
    std::optional<SealingKey> key = SecretKeyOf(session, name, file);
    if (!key) return errKCNotAvailable;

    StoredItem stored;
    // The id is taken before sealing because it is part of the sealing context.
    stored.id = file.nextItemID++;
    stored.attributes[kServiceTag] = serviceText;
    stored.attributes[kAccountTag] = accountText;
    // Null data stores an empty secret, whatever length says.
    std::string secret(static_cast<const char*>(data), data ? length : 0);
    std::optional<std::vector<uint8_t>> sealed = SealSecret(*key, SealingContext(name, stored.id), secret);
    Cleanse(secret);
    key->fill(0);
    if (!sealed) return errKCNotAvailable;
    stored.sealedSecret = std::move(*sealed);
    // Read before the item is moved into the list, for the reference made after the save.
    const uint32_t id = stored.id;
    file.items.push_back(std::move(stored));
    // The edits so far are in this call's own copy, so a failed save leaves the keychain as it was
    // and gives out no reference.
    if (OSStatus status = SaveKeychain(session.folder, name, file)) return status;
    if (item) *item = NewItemRef(session.state, name, id);
    return noErr;
}

OSStatus KCFindGenericPassword(const char* service, const char* account, uint32_t maxLength, void* data,
                               uint32_t* actualLength, KCItemRef* item)
{
    Session session;
    std::string name;
    if (OSStatus status = DefaultName(session.state, name)) return status;
    if (session.folder.empty()) return errKCNotAvailable;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, name, file)) return status;
    StoredItem* found = FindByServiceAndAccount(file, service ? service : "", account ? account : "");
    if (!found) return errKCItemNotFound;
    // Kept by value, since found points into file and unlocking may replace that.
    const uint32_t foundID = found->id;
    // Asking for nothing but the reference neither unlocks the keychain nor prompts; the service
    // and account are readable while it is locked.
    if (data || actualLength) {
        if (OSStatus status = EnsureUnlocked(session, name, file)) return status;
        // Unlocking may have upgraded the file: the item is looked up again.
        found = FindByID(file, foundID);
        if (!found) return errKCItemNotFound;
        std::optional<SealingKey> key = SecretKeyOf(session, name, file);
        if (!key) return errKCNotAvailable;
        std::optional<std::string> secret = OpenSecret(*key, SealingContext(name, found->id), found->sealedSecret);
        key->fill(0);
        if (!secret) return errKCDataNotAvailable;
        // A short buffer is no error: for a secret of 20 bytes and a maxLength of 8, 8 bytes are
        // copied and actualLength gives 20, so a caller can call with null data first to learn the
        // size. No terminating zero is added.
        if (data) std::memcpy(data, secret->data(), std::min<size_t>(secret->size(), maxLength));
        if (actualLength) *actualLength = uint32_t(secret->size());
        Cleanse(*secret);
    }
    if (item) *item = NewItemRef(session.state, name, foundID);
    return noErr;
}

OSStatus KCGetAttribute(KCItemRef item, KCAttribute* attribute, uint32_t* actualLength)
{
    Session session;
    auto named = session.state.items.find(item);
    if (named == session.state.items.end() || !attribute) return errKCInvalidItemRef;
    if (!IsGenericPasswordTag(attribute->tag)) return errKCNoSuchAttr;
    if (session.folder.empty()) return errKCNotAvailable;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, named->second.keychain, file)) return status;
    StoredItem* stored = FindByID(file, named->second.id);
    // The reference outlives the item: after a deletion, here or in another process, the id is no
    // longer found.
    if (!stored) return errKCInvalidItemRef;
    auto value = stored->attributes.find(attribute->tag);
    // A known attribute that was never set reads as empty with noErr; a tag outside the list was
    // refused above. As with secrets, a short buffer gets the beginning and actualLength the full
    // size.
    const std::string text = value == stored->attributes.end() ? std::string() : value->second;
    if (attribute->data) std::memcpy(attribute->data, text.data(), std::min<size_t>(text.size(), attribute->length));
    if (actualLength) *actualLength = uint32_t(text.size());
    return noErr;
}

OSStatus KCSetAttribute(KCItemRef item, const KCAttribute* attribute)
{
    Session session;
    auto named = session.state.items.find(item);
    if (named == session.state.items.end() || !attribute) return errKCInvalidItemRef;
    if (!IsGenericPasswordTag(attribute->tag)) return errKCNoSuchAttr;
    if (attribute->length > kMaxAttributeBytes) return errKCDataTooLarge;
    if (session.folder.empty()) return errKCNotAvailable;
    FolderLock folderLock(session.state, session.folder);
    if (!folderLock.Held()) return errKCNotAvailable;
    // Copied because the unlock prompt can call back in and release this reference, which would
    // invalidate the iterator.
    const ItemName itemName = named->second;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, itemName.keychain, file)) return status;
    // A locked keychain is not changed: the user is asked to unlock it first.
    if (OSStatus status = EnsureUnlocked(session, itemName.keychain, file)) return status;
    StoredItem* stored = FindByID(file, itemName.id);
    if (!stored) return errKCInvalidItemRef;
    const char* bytes = static_cast<const char*>(attribute->data);
    // Null data sets an empty value, whatever length says.
    const std::string value = bytes ? std::string(bytes, attribute->length) : std::string();
    if (attribute->tag == kServiceTag || attribute->tag == kAccountTag) {
        // Service and account name the item; no two items may share both.
        const std::string service = attribute->tag == kServiceTag ? value : stored->attributes[kServiceTag];
        // The part that is not being changed comes from the item itself, so the pair tested is the
        // one the item will have afterwards.
        const std::string account = attribute->tag == kAccountTag ? value : stored->attributes[kAccountTag];
        StoredItem* other = FindByServiceAndAccount(file, service, account);
        // Finding the item itself is fine: it happens when an attribute is set to the value it
        // already has.
        if (other && other != stored) return errKCDuplicateItem;
    }
    stored->attributes[attribute->tag] = value;
    return SaveKeychain(session.folder, itemName.keychain, file);
}

OSStatus KCDeleteItem(KCItemRef item)
{
    Session session;
    auto named = session.state.items.find(item);
    if (named == session.state.items.end()) return errKCInvalidItemRef;
    if (session.folder.empty()) return errKCNotAvailable;
    FolderLock folderLock(session.state, session.folder);
    if (!folderLock.Held()) return errKCNotAvailable;
    const ItemName itemName = named->second;
    KeychainFile file;
    if (OSStatus status = LoadKeychain(session.folder, itemName.keychain, file)) return status;
    // A locked keychain is not changed: the user is asked to unlock it first.
    if (OSStatus status = EnsureUnlocked(session, itemName.keychain, file)) return status;
    auto stored = std::find_if(file.items.begin(), file.items.end(),
                               [&](const StoredItem& s) { return s.id == itemName.id; });
    if (stored == file.items.end()) return errKCInvalidItemRef;
    // The id is not given out again, because nextItemID stays as it is. Old references to this
    // item thus fail with errKCInvalidItemRef and cannot reach a later item.
    file.items.erase(stored);
    return SaveKeychain(session.folder, itemName.keychain, file);
}

OSStatus KCGetKeychain(KCItemRef item, KCRef* keychain)
{
    Session session;
    auto named = session.state.items.find(item);
    if (named == session.state.items.end()) return errKCInvalidItemRef;
    if (keychain) *keychain = RefOfName(session.state, named->second.keychain);
    return noErr;
}

// Removes the reference and not the item. A number that is unknown or already released is
// accepted, and the caller's variable is zeroed, a value that NewItemRef does not start from.
OSStatus KCReleaseItem(KCItemRef* item)
{
    if (!item) return errKCInvalidItemRef;
    Session session;
    session.state.items.erase(*item);
    *item = 0;
    return noErr;
}

void SetUnlockPrompt(UnlockPrompt prompt)
{
    State& state = TheState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.prompt = std::move(prompt);
}

// Starts over for another folder; an empty string returns to the user's data folder. Keychain
// numbers begin at 1 again, so references from before must not be used afterwards. The item
// counter runs on, so old item references stay invalid. The prompt is kept.
void SetKeychainFolder(const std::string& folder)
{
    State& state = TheState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.folderOverride = folder;
    state.keychainNames.clear();
    state.items.clear();
    state.defaultKeychain = 0;
    state.unlocked.clear();
    state.locked.clear();
    ForgetAllDataKeys(state);
}

// Opening the Session creates the folder if it is missing; the result is empty when that fails.
std::string KeychainFolder()
{
    Session session;
    return session.folder;
}

} // namespace platform::keychain
