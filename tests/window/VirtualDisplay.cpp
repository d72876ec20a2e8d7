/*
 * Forks an X server whose display number comes back through a pipe, then exports it as DISPLAY for
 * the whole process. Start() records the child's pid before waiting for that number, so the
 * destructor also stops a server that never reported one. The environment is touched only after a
 * number arrives, and a non-empty display_ is what tells the destructor to restore it.
 */
#include "window/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace windowtest {
namespace {

std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

}  // namespace

bool VirtualDisplay::Start(std::string& why) {
  std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) {
    why = "Xvfb is not installed (package xvfb), so no real window can be opened here";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = "cannot make a pipe for Xvfb";
    return false;
  }
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    std::string fd = std::to_string(fds[1]);
    // Libraries preloaded into the sanitized tests (so their leaks can be named) are not the
    // server's business.
    unsetenv("LD_PRELOAD");
    // The pipe's write end stays open across exec, so its number is still valid in the server. If
    // exec fails, _exit closes it without flushing stdio buffers copied from the parent.
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1400x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, a child that dies gives end of file instead of a full timeout.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    why = "cannot start Xvfb";
    return false;
  }
  pid_ = pid;
  // Xvfb writes the display number it took once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Reads may split the number, so they are joined up to the newline; "99\n" becomes ":99". The 15
  // seconds apply to each wait, not to the total.
  while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    why = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  if (const char* d = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    savedDisplay_ = d;
  }
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // The guard matters: kill with the initial -1 would signal every process this user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!display_.empty()) {
    if (hadDisplay_)
      setenv("DISPLAY", savedDisplay_.c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
}

}  // namespace windowtest
