#include "app/set_aside.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace quorvex {

namespace {

constexpr int kMostAttempts = 100;

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // A hard link fails where the name exists, so nothing is ever replaced.
    if (::link(file.c_str(), candidate.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        ::unlink(candidate.c_str());
        return std::nullopt;
      }
      return std::filesystem::path(candidate);
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quorvex
