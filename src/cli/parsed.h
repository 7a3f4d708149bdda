#pragma once
// The result of reading one argument: a value, or why it is not usable together with
// the exit status that reason calls for.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/exit_status.h"

namespace quorvex::cli {

struct InputProblem {
  int status = kExitNotUsable;
  std::string message;
};

inline InputProblem NotUsable(std::string message) {
  return {kExitNotUsable, std::move(message)};
}
inline InputProblem BadUsage(std::string message) {
  return {kExitUsage, std::move(message)};
}

// Refused text in a one-line reason: control characters replaced by '?'; Quoted puts
// it in single quotes as well.
inline std::string Printable(std::string_view text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    printable += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return printable;
}
// Letters A to Z made small, for matching typed words without regard to case.
inline std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += Printable(text);
  quoted += '\'';
  return quoted;
}

template <typename T>
class Parsed {
 public:
  Parsed(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  Parsed(InputProblem problem) : problem_(std::move(problem)) {}  // NOLINT: so does a problem

  bool ok() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  const InputProblem& problem() const { return problem_; }

 private:
  std::optional<T> value_;
  InputProblem problem_;
};

}  // namespace quorvex::cli
