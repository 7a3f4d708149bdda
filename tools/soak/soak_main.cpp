// quorvex_soak: seeded runs of random quorvexctl commands from several processes at once
// against the simulated keyboard, with faults, each followed by the invariants. Prints
// one summary line and, when something was wrong, the seed that replays the first run
// that went wrong.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "soak_run.h"

namespace {

constexpr char kUsage[] =
    "Usage: quorvex_soak [--runs N] [--seconds S] [--seed N] [--commands N] [--bound-ms MS]\n"
    "                    [--bin DIR] [--verbose] [--keep]\n"
    "  --runs N       runs to make (default 10)\n"
    "  --seconds S    start no run after S seconds (default: no limit)\n"
    "  --seed N       seed of the first run; run i uses N + i (default: from the clock)\n"
    "  --commands N   commands per run, all processes together (default 36)\n"
    "  --bound-ms MS  longest a command may take (default 60000)\n"
    "  --bin DIR      folder of quorvexctl and its data (default: this program's folder)\n"
    "  --verbose      print every command with its result\n"
    "  --keep         keep the temporary home of a run that went wrong\n"
    "Exit status: 0 no violation, 1 violations, 2 bad usage.\n";

std::optional<unsigned long long> Number(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (*end != '\0') return std::nullopt;
  return value;
}

int Usage(const char* problem) {
  std::fprintf(stderr, "quorvex_soak: %s\n%s", problem, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvex::soak;
  RunSettings settings;
  settings.bin_dir = std::filesystem::canonical("/proc/self/exe").parent_path();
  unsigned long long runs = 10;
  std::optional<unsigned long long> seconds;
  unsigned long long seed = static_cast<unsigned long long>(
      std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--verbose") {
      settings.verbose = true;
      continue;
    }
    if (option == "--keep") {
      settings.keep_home = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[++i] : nullptr;
    if (option == "--bin" && value != nullptr) {
      settings.bin_dir = value;
      continue;
    }
    const std::optional<unsigned long long> number = Number(value);
    if (!number) return Usage(("a number must follow " + std::string(option)).c_str());
    if (option == "--runs") {
      runs = *number;
    } else if (option == "--seconds") {
      seconds = *number;
    } else if (option == "--seed") {
      seed = *number;
    } else if (option == "--commands" && *number > 0 && *number < 100000) {
      settings.commands = static_cast<int>(*number);
    } else if (option == "--bound-ms" && *number > 0) {
      settings.bound = std::chrono::milliseconds(*number);
    } else {
      return Usage(("unknown option or value: " + std::string(option)).c_str());
    }
  }

  const auto started = std::chrono::steady_clock::now();
  unsigned long long done = 0;
  long commands = 0, faults = 0, kills = 0, violations = 0;
  std::optional<unsigned long long> first_bad;
  for (unsigned long long run = 0; run < runs; ++run) {
    if (seconds && std::chrono::steady_clock::now() - started >= std::chrono::seconds(*seconds)) {
      break;
    }
    settings.seed = seed + run;
    const RunResult result = RunSoak(settings);
    ++done;
    commands += result.commands;
    faults += result.faults;
    kills += result.kills;
    violations += static_cast<long>(result.violations.size());
    for (const std::string& violation : result.violations) {
      std::fprintf(stderr, "seed %llu: %s\n", seed + run, violation.c_str());
    }
    if (!result.violations.empty()) {
      if (!first_bad) first_bad = seed + run;
      if (!result.home.empty()) {
        std::fprintf(stderr, "seed %llu: kept its home in %s\n", seed + run, result.home.c_str());
      }
    }
  }
  std::printf("soak: %llu runs, %ld commands, %ld faults, %ld kills, %ld violations", done,
              commands, faults, kills, violations);
  if (first_bad) {
    std::printf("; first in seed %llu (replay: quorvex_soak --seed %llu --runs 1 --verbose)",
                *first_bad, *first_bad);
  }
  std::printf("\n");
  return violations == 0 ? 0 : 1;
}
