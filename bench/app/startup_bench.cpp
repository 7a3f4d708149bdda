// Start-up of the window application: from starting the process to the main window shown
// with the simulated keyboard chosen and synchronised (quorvex --simulate with
// QUORVEX_EXIT_WHEN_READY=1, which reports the moments on standard output), and its
// resident memory then, each beside an empty Qt window (bench_empty_qt_window) started
// the same way: offscreen platform, the same environment, a child process each.
//
// Goals: seconds at most 1.5 x the empty window's plus the synchronisation's own
// protocol waits (sync_seconds holds the time from choosing the keyboard to ready, waits
// included), and rss at most 2 x the empty window's. A window counts as shown once its
// first frame is painted, for both programs. Counters:
//   seconds        process start to ready (the iteration time)
//   shown_seconds  process start to the main window's first frame
//   sync_seconds   keyboard chosen to synchronised
//   rss_mb         resident memory at ready (VmRSS); hwm_mb its peak so far (VmHWM)
//   time_ratio     seconds / the empty window's seconds; shown_ratio likewise for shown
//   rss_ratio      rss_mb / the empty window's rss_mb
//   time_goal      (seconds - sync_seconds) / (1.5 x the empty window's seconds)
//   rss_goal       rss_ratio / 2; both goals are met while these are at most 1
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What one start reported, in seconds from the start of the process.
struct StartReport {
  double shown = 0;
  double chosen = 0;  // 0 when the program chose no keyboard (the empty window)
  double ready = 0;
  double rss_mb = 0;
  double hwm_mb = 0;
};

std::filesystem::path OwnFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// A private home for the children: settings, profile databases, the simulated
// keyboard's state and the single-instance lock stay inside it.
class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-bench-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    std::filesystem::create_directories(root_ / "runtime");
    chmod((root_ / "runtime").c_str(), 0700);
  }
  ~TempHome() {
    std::error_code error;
    if (!root_.empty()) std::filesystem::remove_all(root_, error);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  std::vector<std::string> Environment() const {
    std::vector<std::string> environment = {
        "HOME=" + root_.string(),
        "XDG_CONFIG_HOME=" + (root_ / "config").string(),
        "XDG_DATA_HOME=" + (root_ / "data").string(),
        "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
        "QT_QPA_PLATFORM=offscreen",
        "QUORVEX_EXIT_WHEN_READY=1",
        "LC_ALL=C.UTF-8",
    };
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    return environment;
  }

 private:
  std::filesystem::path root_;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Starts `program` and reads its report lines until "ready" and its end; nothing, with
// `error` set, when it could not be started, reported nothing usable within a minute or
// ended with a failure.
std::optional<StartReport> Start(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment, std::string& error) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = "no pipe";
    return std::nullopt;
  }
  std::vector<std::string> argument_text = {program.string()};
  argument_text.insert(argument_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argument_text) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment_text = environment;
  std::vector<char*> envp;
  for (std::string& text : environment_text) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point started = Clock::now();
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    error = "cannot start " + program.string();
    return std::nullopt;
  }

  StartReport report;
  bool ready = false;
  std::string pending;
  const Clock::time_point deadline = started + std::chrono::minutes(1);
  while (Clock::now() < deadline) {
    pollfd readable{out[0], POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t count = read(out[0], buffer, sizeof buffer);
    if (count <= 0) break;  // the program ended
    const Clock::time_point now = Clock::now();
    pending.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line == "shown") {
        report.shown = Seconds(started, now);
      } else if (line == "chosen") {
        report.chosen = Seconds(started, now);
      } else if (line.rfind("ready ", 0) == 0) {
        long rss_kb = 0;
        long hwm_kb = 0;
        if (std::sscanf(line.c_str(), "ready rss_kb=%ld hwm_kb=%ld", &rss_kb, &hwm_kb) == 2) {
          report.ready = Seconds(started, now);
          report.rss_mb = static_cast<double>(rss_kb) / 1024.0;
          report.hwm_mb = static_cast<double>(hwm_kb) / 1024.0;
          ready = true;
        }
      }
    }
  }
  close(out[0]);
  if (Clock::now() >= deadline) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!ready || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = program.filename().string() + " did not report ready and end cleanly";
    return std::nullopt;
  }
  return report;
}

// Sums of the reports of one benchmark's iterations.
struct Totals {
  double seconds = 0;
  double shown = 0;
  double sync = 0;
  double rss_mb = 0;
  double hwm_mb = 0;
  int runs = 0;

  void Add(const StartReport& report) {
    seconds += report.ready;
    shown += report.shown;
    sync += report.chosen > 0 ? report.ready - report.chosen : 0;
    rss_mb += report.rss_mb;
    hwm_mb += report.hwm_mb;
    ++runs;
  }
  double Mean(double sum) const { return runs > 0 ? sum / runs : 0; }
};

void BM_EmptyQtWindow(benchmark::State& state) {
  const TempHome home;
  const std::filesystem::path program = OwnFolder() / "bench_empty_qt_window";
  Totals totals;
  std::string error;
  for (auto _ : state) {
    const std::optional<StartReport> report = Start(program, {}, home.Environment(), error);
    if (!report) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(report->ready);
    totals.Add(*report);
  }
  state.counters["seconds"] = totals.Mean(totals.seconds);
  state.counters["shown_seconds"] = totals.Mean(totals.shown);
  state.counters["rss_mb"] = totals.Mean(totals.rss_mb);
  state.counters["hwm_mb"] = totals.Mean(totals.hwm_mb);
}

// Each iteration starts the empty window and then quorvex, so that the ratios compare
// starts made under the same conditions. The first start of quorvex in the fresh home
// (which creates the settings, the profile database and the simulated keyboard) is not
// measured: the measured starts are those of a user who has run it before.
void BM_QuorvexSimulated(benchmark::State& state) {
  const TempHome home;
  const std::filesystem::path quorvex = OwnFolder() / "quorvex";
  const std::filesystem::path empty = OwnFolder() / "bench_empty_qt_window";
  std::string error;
  if (!Start(quorvex, {"--simulate"}, home.Environment(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Totals ours;
  Totals baseline;
  for (auto _ : state) {
    const std::optional<StartReport> base = Start(empty, {}, home.Environment(), error);
    const std::optional<StartReport> report =
        base ? Start(quorvex, {"--simulate"}, home.Environment(), error) : std::nullopt;
    if (!report) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(report->ready);
    ours.Add(*report);
    baseline.Add(*base);
  }
  const auto ratio = [](double value, double base) { return base > 0 ? value / base : 0; };
  state.counters["seconds"] = ours.Mean(ours.seconds);
  state.counters["shown_seconds"] = ours.Mean(ours.shown);
  state.counters["sync_seconds"] = ours.Mean(ours.sync);
  state.counters["rss_mb"] = ours.Mean(ours.rss_mb);
  state.counters["hwm_mb"] = ours.Mean(ours.hwm_mb);
  state.counters["time_ratio"] = ratio(ours.seconds, baseline.seconds);
  state.counters["shown_ratio"] = ratio(ours.shown, baseline.shown);
  state.counters["rss_ratio"] = ratio(ours.rss_mb, baseline.rss_mb);
  state.counters["time_goal"] = ratio(ours.seconds - ours.sync, 1.5 * baseline.seconds);
  state.counters["rss_goal"] = ratio(ours.rss_mb, baseline.rss_mb) / 2;
}

}  // namespace

BENCHMARK(BM_EmptyQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuorvexSimulated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
