// The IPCSocket class: two ends in this process, an end in a second program,
// the missing Path, bare names in the user's folder, and stale socket files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ombrix/classes.h>

#include <climits>

#include "NetTestSupport.h"
#include "app/threads/MutexLockFile.h"
#include "net/IPCSocket.h"
#include "net/SocketCore.h"
#include "text/String.h"

// POSIX leaves it to the program to declare environ; it is handed to posix_spawn below.
extern char** environ;

namespace {

using namespace nettest;

// Uses lstat, so a symbolic link counts as itself, whatever it points to. A failure of lstat for
// another reason also reads as false.
bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Fixture for sockets made with NewIPC, whose events are counted through Log(). Each test gets a
// fixture, and so a folder, of its own.
class IPCSocketClass : public SocketTest {
protected:
    // Stores the path straight into the object's Path field, named by its byte offset, then drops
    // the string reference held here.
    static void SetPath(RuntimeObject* socket, const std::string& path)
    {
        stringStorage* text = string::FromBytes(path.data(), path.size(), kEncodingUTF8).ExtractStringStorage();
        stringSetter(socket, intptr_t(offsetof(IPCSocketObject, Path)), text);
        RuntimeUnlockString(text);
    }
    // The text passes as a C string, so it would end at its first zero byte.
    static void Write(RuntimeObject* socket, const std::string& text)
    {
        stringStorage* bytes = StringFromCString(text.c_str());
        IPCSocketWrite(socket, bytes);
        RuntimeUnlockString(bytes);
    }
    // Reads the field in the object, because IPCSocketLastErrorGetter asks the transport and can
    // give 0 after an error, as the test without a path shows.
    static int32_t StoredError(RuntimeObject* socket) { return reinterpret_cast<IPCSocketObject*>(socket)->lastError; }
    TempFolder folder;
};

TEST_F(IPCSocketClass, TwoEndsConnectTalkAndCloseRemovesTheFile)
{
    const std::string path = folder.path() + "/link";
    RuntimeObject* server = NewIPC();
    RuntimeObject* client = NewIPC();
    SetPath(server, path);
    SetPath(client, path);
    IPCSocketListen(server);
    ASSERT_TRUE(Exists(path));
    IPCSocketConnect(client);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Connected") == 1 && Log().Count(client, "Connected") == 1; }));
    EXPECT_TRUE(IPCSocketIsConnected(server));
    EXPECT_GE(IPCSocketGetHandle(client), 0);

    Write(client, "over the link");
    // "over the link" is 13 bytes. Waiting for the full count matters because a stream may deliver
    // it in pieces, which is also why DataAvailable is checked for at least one event.
    ASSERT_TRUE(PumpUntil([&] { return IPCSocketBytesAvailable(server) == 13; }));
    EXPECT_GE(Log().Count(server, "DataAvailable"), 1);
    // Lookahead leaves the bytes queued, so Read still finds "over" and ReadAll the other 9. An
    // emptied buffer is not EOF while the connection stands.
    EXPECT_EQ(Take(IPCSocketLookahead(server, nullptr)), "over the link");
    EXPECT_EQ(Take(IPCSocketRead(server, 4, nullptr)), "over");
    EXPECT_EQ(Take(IPCSocketReadAll(server, nullptr)), " the link");
    EXPECT_FALSE(IPCSocketEOF(server));

    // The end that listened made the file; closing it removes it, and the
    // other end sees the connection go.
    IPCSocketClose(server);
    EXPECT_FALSE(Exists(path));
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(client, "Error") == 1; }));
    EXPECT_EQ(StoredError(client), kSocketLostConnection);
    EXPECT_TRUE(IPCSocketEOF(client));

    RuntimeObject* late = NewIPC();
    SetPath(late, path);
    IPCSocketConnect(late);
    // Checked without pumping: the error is raised inside Connect. A missing file is reported as a
    // name resolution error.
    ASSERT_EQ(Log().Count(late, "Error"), 1) << "nobody listens there";
    EXPECT_EQ(StoredError(late), kSocketNameResolutionError);
}

TEST_F(IPCSocketClass, WithoutAPathConnectAndListenFailAtOnce)
{
    RuntimeObject* socket = NewIPC();
    IPCSocketConnect(socket);
    ASSERT_EQ(Log().Count(socket, "Error"), 1);
    EXPECT_EQ(StoredError(socket), kSocketInvalidStateError);
    EXPECT_TRUE(IPCSocketHadError(socket)) << "ReadError and WriteError are True";
    EXPECT_EQ(IPCSocketLastErrorGetter(socket), 0) << "LastErrorCode asks the transport";
    IPCSocketListen(socket);
    EXPECT_EQ(Log().Count(socket, "Error"), 2);
    Write(socket, "nowhere");
    IPCSocketWrite(socket, nullptr);
    // Text written without a connection stays queued: "nowhere" is 7 bytes, and the null write
    // adds none.
    EXPECT_EQ(IPCSocketBytesLeftToSend(socket), 7);
}

TEST_F(IPCSocketClass, ABareNameLivesInTheUsersOwnFolder)
{
    // The process id keeps test runs going on at the same time from sharing a name in this folder.
    const std::string name = "ipc-test-" + std::to_string(getpid());
    const std::string where = IPCSocketPath(name);
    ASSERT_FALSE(where.empty());
    const std::string folder = where.substr(0, where.rfind('/'));
    EXPECT_EQ(folder, MutexLockDirectory());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask keeps the permission bits: the owner has full access, group and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());

    RuntimeObject* server = NewIPC();
    SetPath(server, name);
    IPCSocketListen(server);
    EXPECT_EQ(Log().Count(server, "Error"), 0);
    EXPECT_TRUE(Exists(where));
    IPCSocketClose(server);
    EXPECT_FALSE(Exists(where));
}

TEST_F(IPCSocketClass, AStaleSocketFileIsInUseAndRefusesConnections)
{
    const std::string path = folder.path() + "/stale";
    // A process that listened and went away without removing its file.
    int stale = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing a bound Unix socket does not remove its file, which leaves the stale name this test
    // needs.
    close(stale);
    ASSERT_TRUE(Exists(path));

    RuntimeObject* server = NewIPC();
    SetPath(server, path);
    IPCSocketListen(server);
    ASSERT_EQ(Log().Count(server, "Error"), 1);
    EXPECT_EQ(StoredError(server), kSocketAddressInUseError);
    RuntimeObject* client = NewIPC();
    SetPath(client, path);
    IPCSocketConnect(client);
    ASSERT_EQ(Log().Count(client, "Error"), 1);
    // A refused connection gives the same code as a missing file.
    EXPECT_EQ(StoredError(client), kSocketNameResolutionError);
    EXPECT_TRUE(Exists(path)) << "nobody removes a file neither end made";
}

TEST_F(IPCSocketClass, ASecondProgramTalksOverTheLink)
{
    char self[PATH_MAX] = {};
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string peerProgram = std::string(self);
    peerProgram = peerProgram.substr(0, peerProgram.rfind('/')) + "/tests/support/ombrix_ipc_peer";
    ASSERT_EQ(access(peerProgram.c_str(), X_OK), 0) << peerProgram;

    const std::string path = folder.path() + "/peer";
    RuntimeObject* server = NewIPC();
    SetPath(server, path);
    IPCSocketListen(server);
    // Answers once a whole line has arrived. Until then Lookahead leaves the partial text queued,
    // so a later event sees it from the start.
    Log().onEvent = [&](const Event& e) {
        if (e.object != server || e.name != "DataAvailable") return;
        std::string line = Take(IPCSocketLookahead(server, nullptr));
        if (line.find('\n') == std::string::npos) return;
        Take(IPCSocketReadAll(server, nullptr));
        Write(server, "answer to " + line);
    };

    int output[2];
    // Close-on-exec keeps both pipe ends out of the child. The copy that dup2 makes on descriptor
    // 1 does not carry the flag, so the child's standard output stays open.
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::string message = "hello from the peer";
    char* argv[] = {peerProgram.data(), const_cast<char*>(path.c_str()), message.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, peerProgram.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, reading the pipe would not reach its end when the child exits.
    close(output[1]);

    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Connected") == 1; }));
    // The queue is also empty before any request comes in, so the DataAvailable count is needed to
    // show that there was something to answer.
    ASSERT_TRUE(PumpUntil([&] { return IPCSocketBytesLeftToSend(server) == 0 && Log().Count(server, "DataAvailable") > 0; }));
    // 30 is the length of the expected answer: 10 for "answer to ", 19 for the message and 1 for
    // the newline.
    std::string printed = ReadBytes(output[0], 30);
    close(output[0]);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Error") == 1; })) << "the peer closes when it has its answer";
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_EQ(printed, "answer to hello from the peer\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
