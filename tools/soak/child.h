#pragma once
// One quorvexctl process of a soak run: started with the run's environment, optionally
// under an unprivileged user (so that a read-only database file is read-only for it even
// when the soak runs as root), its output kept in memory, waited for without blocking.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::soak {

struct ChildIdentity {
  uid_t uid = 0;
  gid_t gid = 0;
  bool drop = false;  // switch to uid/gid before running the program
};

class Child {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `argv[0]` with `argv` and exactly `environment`; false from Started() when
  // the process could not be made.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        const ChildIdentity& identity);
  ~Child();  // kills the process if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  // Collects output; the exit status once the process ended (128 + signal when killed).
  std::optional<int> Poll();
  // Polls until the process ends or `timeout` passes.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  void Kill();

  Clock::time_point StartedAt() const { return started_; }
  const std::string& Stdout() const { return out_; }
  const std::string& Stderr() const { return err_; }

 private:
  void Drain();

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::optional<int> status_;
  std::string out_;
  std::string err_;
  Clock::time_point started_;
};

// Runs a command to its end (at most `timeout`); nothing when it did not end in time.
struct Finished {
  int status = 0;
  std::string out;
  std::string err;
};
std::optional<Finished> RunToEnd(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& environment,
                                 const ChildIdentity& identity, std::chrono::milliseconds timeout);

}  // namespace quorvex::soak
