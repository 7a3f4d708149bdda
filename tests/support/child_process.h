#pragma once
// Starts a program of the build as a separate process, for tests that need two real
// processes (single instance, a process killed mid-write, the command-line tool).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::testing {

class ChildProcess {
 public:
  // Starts `program` with `arguments`; `environment` entries are added to (or replace
  // those of) the current environment. Standard output and error go to files.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {});
  ~ChildProcess();  // kills the process if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Exit status once the process ended within the time; nothing on time-out. A process
  // ended by a signal gives 128 + the signal number.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Kill(int signal);

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path out_, err_;
};

// A program built into the bin folder of the build tree.
std::filesystem::path BuiltProgram(const std::string& name);

// Polls `condition` every 10 ms until it holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    struct timespec pause = {0, 10'000'000};
    nanosleep(&pause, nullptr);
  }
  return condition();
}

}  // namespace quorvex::testing
