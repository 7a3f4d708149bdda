#include "child.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace quorvex::soak {

namespace {

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void ReadAvailable(int& fd, std::string& into) {
  if (fd < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0) {  // the writer closed its end
      close(fd);
      fd = -1;
    }
    return;
  }
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const ChildIdentity& identity)
    : started_(Clock::now()) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return;
  }
  // Everything the child needs is prepared before fork: only async-signal-safe calls follow.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment;
  std::vector<char*> arg_pointers;
  for (std::string& arg : args) arg_pointers.push_back(arg.data());
  arg_pointers.push_back(nullptr);
  std::vector<char*> env_pointers;
  for (std::string& entry : env) env_pointers.push_back(entry.data());
  env_pointers.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    // Its own process group, so a kill reaches nothing but this command.
    setpgid(0, 0);
    if (identity.drop &&
        (setgroups(0, nullptr) != 0 || setgid(identity.gid) != 0 || setuid(identity.uid) != 0)) {
      _exit(126);
    }
    execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    _exit(127);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid_ > 0) setpgid(pid_, pid_);  // also here: a kill may come before the child ran
  if (pid_ < 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    return;
  }
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
  SetNonBlocking(out_fd_);
  SetNonBlocking(err_fd_);
}

Child::~Child() {
  if (pid_ > 0 && !status_) {
    Kill();
    Wait(std::chrono::seconds(5));
  }
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

void Child::Drain() {
  ReadAvailable(out_fd_, out_);
  ReadAvailable(err_fd_, err_);
}

std::optional<int> Child::Poll() {
  if (pid_ <= 0) return 127;
  Drain();
  if (status_) return status_;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return std::nullopt;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  // What the process wrote just before it ended is still in the pipes.
  for (int i = 0; i < 100 && (out_fd_ >= 0 || err_fd_ >= 0); ++i) {
    Drain();
    if (out_fd_ >= 0 || err_fd_ >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return status_;
}

std::optional<int> Child::Wait(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    if (auto status = Poll()) return status;
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Child::Kill() {
  if (pid_ > 0 && !status_) kill(-pid_, SIGKILL);
}

std::optional<Finished> RunToEnd(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& environment,
                                 const ChildIdentity& identity, std::chrono::milliseconds timeout) {
  Child child(argv, environment, identity);
  const std::optional<int> status = child.Wait(timeout);
  if (!status) return std::nullopt;
  return Finished{*status, child.Stdout(), child.Stderr()};
}

}  // namespace quorvex::soak
