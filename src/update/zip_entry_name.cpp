#include "update/zip_entry_name.h"

#include <algorithm>
#include <vector>

namespace quorvex {

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// End of the first parent-folder step inside the name, or npos.
std::size_t EndOfFirstParentStep(std::string_view name) {
  std::size_t first = std::string_view::npos;
  for (const std::string_view step : {"\\..\\", "\\../", "/../", "/..\\"}) {
    first = std::min(first, name.find(step));
  }
  return first == std::string_view::npos ? first : first + 4;
}

std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::string CleanZipEntryName(std::string_view stored) {
  std::string_view name = stored;
  while (true) {
    if (name.size() >= 2 && name[1] == ':') {
      name.remove_prefix(2);
    } else if (!name.empty() && IsSeparator(name[0])) {
      name.remove_prefix(1);
    } else if (const std::size_t end = EndOfFirstParentStep(name); end != std::string_view::npos) {
      name.remove_prefix(end);
    } else {
      return std::string(name);
    }
  }
}

std::optional<std::string> ZipEntryRelativePath(std::string_view stored) {
  if (stored.size() > kMaxZipEntryNameLength) return std::nullopt;
  const std::string cleaned = CleanZipEntryName(stored);
  std::string path;
  for (const std::string_view part : Components(cleaned)) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    if (!path.empty()) path += '/';
    path += part;
  }
  if (path.empty()) return std::nullopt;
  if (IsSeparator(cleaned.back())) path += '/';
  return path;
}

}  // namespace quorvex
