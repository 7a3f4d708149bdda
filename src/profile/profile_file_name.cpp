#include "profile/profile_file_name.h"

#include <system_error>

namespace quorvex {

namespace {

constexpr char kExtension[] = "xml";

bool HasExtension(const std::filesystem::path& file) {
  const std::filesystem::path extension = file.extension();
  return !extension.empty() && extension != ".";
}

}  // namespace

std::filesystem::path WithProfileFileExtension(const std::filesystem::path& typed) {
  if (typed.empty() || !typed.has_filename() || HasExtension(typed)) return typed;
  // "." and ".." name folders: "..xml" would be a hidden file nobody asked for.
  if (typed.filename() == "." || typed.filename() == "..") return typed;
  std::string name = typed.filename().string();
  if (name.back() != '.') name += '.';
  return typed.parent_path() / (name + kExtension);
}

std::filesystem::path ProfileFileToOpen(const std::filesystem::path& typed) {
  std::error_code error;
  if (typed.empty() || std::filesystem::exists(typed, error)) return typed;
  return WithProfileFileExtension(typed);
}

}  // namespace quorvex
