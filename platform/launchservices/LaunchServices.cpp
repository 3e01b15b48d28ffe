/*
 * Opens, launches and reveals files by starting helper programs or calling the file manager over
 * D-Bus. LSOpenPath starts xdg-open and waits a bounded time for its status, and LSRevealItems
 * tries D-Bus first and falls back to LSOpenPath on the containing folder. A helper that outlives
 * the wait, like a program started by LSLaunchApplication, stays on the process library's list
 * until a later call finds it finished and reaps it.
 */
#include "platform/launchservices/LaunchServices.h"

#include <dbus/dbus.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/libsystem/Processes.h"

namespace platform::launchservices {
namespace {

constexpr int kOpenWaitMilliseconds = 2000;

OSStatus Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath, pid_t& pid)
{
    const int error = libsystem::StartProcess({program, arguments, searchPath}, &pid);
    if (error == 0) return 0;
    return error == ENOENT ? kLSApplicationNotFoundErr : OSStatus(error);
}

// Waits for the helper up to the time limit; its status, or 0 while it runs
// on (the idle step reaps it then).
OSStatus AwaitHelper(pid_t pid)
{
    int status = 0;
    if (!libsystem::AwaitStartedProcess(pid, kOpenWaitMilliseconds, &status)) return 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    // Exit status 3 is returned as 3, 127 is treated like a program that could not be found, and
    // death by a signal gives kLSUnknownErr.
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? kLSApplicationNotFoundErr
                                                           : WIFEXITED(status) ? OSStatus(WEXITSTATUS(status))
                                                                               : kLSUnknownErr;
}

// "/home/a.txt" gives "/home"; "/a.txt" and a name with no slash both give "/".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool ShowItemsOverDBus(const std::vector<std::string>& paths)
{
    DBusError error;
    dbus_error_init(&error);
    // A private connection to the bus the environment names now (the
    // library's own session-bus lookup remembers the first address it saw),
    // closed again afterwards.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    DBusConnection* bus = dbus_connection_open_private(address, &error);
    if (!bus) {
        dbus_error_free(&error);
        return false;
    }
    if (!dbus_bus_register(bus, &error)) {
        dbus_error_free(&error);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return false;
    }
    // Keeps libdbus from ending the whole process if the bus connection drops.
    dbus_connection_set_exit_on_disconnect(bus, false);
    bool shown = false;
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
    if (call) {
        std::vector<std::string> urls;
        for (const std::string& path : paths) urls.push_back(FileURLOfPath(path));
        std::vector<const char*> items;
        // The pointers refer into urls, so urls must be complete first: growing that vector
        // afterwards could move the strings and leave the pointers dangling.
        for (const std::string& url : urls) items.push_back(url.c_str());
        const char** itemArray = items.data();
        const char* startup = "";
        if (dbus_message_append_args(call, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &itemArray, int(items.size()),
                                     DBUS_TYPE_STRING, &startup, DBUS_TYPE_INVALID)) {
            // A null reply, after a timeout or an error answer, leaves shown false, so
            // LSRevealItems opens the folder instead.
            DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 2000, &error);
            if (reply) {
                shown = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
                dbus_message_unref(reply);
            }
            dbus_error_free(&error);
        }
        dbus_message_unref(call);
    }
    // A private connection must be closed before its last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return shown;
}

} // namespace

std::string FileURLOfPath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void LSReapFinishedHelpers() { libsystem::ReapFinishedProcesses(); }

OSStatus LSOpenPath(const std::string& path)
{
    LSReapFinishedHelpers();
    if (path.empty()) return -50;
    pid_t pid = 0;
    if (OSStatus err = Spawn("xdg-open", {path}, true, pid)) return err;
    return AwaitHelper(pid);
}

// Returns once the program has started, without waiting for its exit status; the path is used as
// given, with no PATH search.
OSStatus LSLaunchApplication(const std::string& path, const std::vector<std::string>& arguments, bool)
{
    LSReapFinishedHelpers();
    pid_t pid = 0;
    return Spawn(path, arguments, false, pid);
}

OSStatus LSRevealItems(const std::vector<std::string>& paths)
{
    if (paths.empty()) return -50;
    if (ShowItemsOverDBus(paths)) return 0;
    return LSOpenPath(FolderOf(paths.front()));
}

} // namespace platform::launchservices
