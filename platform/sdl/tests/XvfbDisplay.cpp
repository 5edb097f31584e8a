/*
 * Gives window tests an X display to open on, and makes the leak checker pass over what the system
 * libraries keep. Static initialisation opens the libraries in one table, and the suppression text
 * is built from that same table. Start forks a child that becomes Xvfb and sends its display
 * number back through a pipe; the parent waits for the number and puts it in DISPLAY, where X
 * clients look. The destructor ends that child and removes the variable, so the object has to
 * outlive the windows that use its display.
 */
#include "platform/sdl/tests/XvfbDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

// The display, GL and D-Bus libraries that SDL loads keep a few allocations for the whole process; they are
// not ours to free. SDL unloads them at its exit, so they are held open here for the leak report to name
// them.
namespace {

constexpr const char* kSystemLibraries[] = {"libX11.so.6",
                                            "libX11-xcb.so.1",
                                            "libxcb.so.1",
                                            "libXext.so.6",
                                            "libXi.so.6",
                                            "libXrandr.so.2",
                                            "libXcursor.so.1",
                                            "libXfixes.so.3",
                                            "libXss.so.1",
                                            "libGL.so.1",
                                            "libGLX.so.0",
                                            "libEGL.so.1",
                                            "libdbus-1.so.3",
                                            "libudev.so.1",
                                            "libwayland-client.so.0",
                                            "libxkbcommon.so.0",
                                            "libGLX_mesa.so.0",
                                            "libgallium_dri.so",
                                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
// Runs during static initialisation. The result of dlopen is ignored, so a library this machine
// lacks is passed over, and RTLD_NODELETE keeps a loaded one mapped even after its last dlclose.
const bool kSystemLibrariesHeld = [] {
    for (const char* library : kSystemLibraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
}  // namespace

// LeakSanitizer calls this hook by its name and reads the returned text, so the string is static
// and outlives the call.
extern "C" const char* __lsan_default_suppressions() {
    static const std::string suppressions = [] {
        std::string text;
        for (std::string library : kSystemLibraries) {
            // A name without a slash stays whole: rfind gives npos, and adding 1 wraps it to 0.
            library = library.substr(library.rfind('/') + 1);
            // The version is cut off, so "libX11.so.6" becomes "leak:libX11.so" and matches
            // whichever version is loaded.
            text += "leak:" + library.substr(0, library.find(".so") + 3) + "\n";
        }
        return text;
    }();
    return suppressions.c_str();
}

namespace platform::testing {

namespace {

constexpr int kReadyTimeoutMs = 15000;
constexpr int kChildDisplayFd = 3;

}  // namespace

bool XvfbDisplay::Start(std::string& error) {
    // An empty DISPLAY counts as unset. On this return pid_ stays -1, which tells the destructor
    // that the display is not ours to stop.
    if (const char* display = std::getenv("DISPLAY"); display && *display) return true;

    int ready[2];
    // With close-on-exec on both ends, Xvfb inherits only the descriptor prepared for it below.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(kChildDisplayFd),
                                     "-screen",   "0",          "1024x768x24",
                                     "-nolisten", "tcp"};
    // Built before the fork because allocating in the child is not async-signal-safe. The pointers
    // lead into args, which must stay unchanged until execvp.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls here. The server dies with the test, even when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent id reveals that.
        if (getppid() != parent) _exit(127);
        // Xvfb writes its display number here once it accepts clients.
        if (ready[1] == kChildDisplayFd) {
            // dup2 onto the same descriptor would do nothing and leave close-on-exec set, so the
            // flag is cleared by hand. In the other branch the copy made by dup2 starts without
            // the flag.
            fcntl(kChildDisplayFd, F_SETFD, 0);
        } else {
            dup2(ready[1], kChildDisplayFd);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp("Xvfb", argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a write end, read would never see the end of the pipe if the child
    // died.
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        error = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return false;
    }

    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on until a newline; the timeout starts anew
    // for each piece.
    while (number.find('\n') == std::string::npos && poll(&wait, 1, kReadyTimeoutMs) > 0) {
        char buffer[16];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<size_t>(got));
    }
    close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    // "99\n" has become "99" here and gives DISPLAY ":99". On failure pid_ stays set, so the
    // destructor still ends the child.
    if (number.empty()) {
        error = "Xvfb did not become ready";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

XvfbDisplay::~XvfbDisplay() {
    // Also guards kill: a pid of -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the exit, so no zombie is left.
    waitpid(pid_, &status, 0);
    ::unsetenv("DISPLAY");
}

}  // namespace platform::testing
