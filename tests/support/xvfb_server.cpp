#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace quorvex::testing {

namespace {

constexpr std::chrono::seconds kStartTimeout{15};

}  // namespace

XvfbServer::XvfbServer() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    problem_ = "no pipe for Xvfb's display number";
    return;
  }
  const std::string fd_text = std::to_string(ready[1]);
  pid_ = fork();
  if (pid_ < 0) {
    problem_ = "fork failed";
    close(ready[0]);
    close(ready[1]);
    return;
  }
  if (pid_ == 0) {
    // The write end stays open across exec; Xvfb writes its display number into it
    // once it listens.
    fcntl(ready[1], F_SETFD, 0);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1024x768x24",
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);

  std::string number;
  bool ended = false;  // Xvfb closed the pipe without a display number
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (number.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{ready[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got <= 0) {
      ended = true;
      break;
    }
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos || number.size() < 2) {
    if (!ended) {
      problem_ = "Xvfb did not become ready in time";
      Kill();
      return;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    problem_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                   ? "Xvfb is not installed (scripts/install-deps installs it)"
                   : "Xvfb ended before it was ready";
    return;
  }
  display_ = number.substr(0, number.find('\n'));
  display_.insert(0, 1, ':');
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  // Asked to end, Xvfb removes its lock file and socket itself.
  kill(pid_, SIGTERM);
  for (int waited = 0; waited < 300; ++waited) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    usleep(10'000);
  }
  Kill();
}

void XvfbServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  // What a killed server leaves behind.
  if (!display_.empty()) {
    const std::string number = display_.substr(1);
    unlink(("/tmp/.X" + number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + number).c_str());
  }
}

}  // namespace quorvex::testing
