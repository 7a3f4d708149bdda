// Fast parser target of the log-in autostart entry: whatever a desktop entry file holds,
// reading whether it switches itself off must not crash; and whatever the program path
// and name, the entry written for them must read back as that program with -autorun (the
// Exec value unescaped, then split into its quoted arguments as a desktop reads it), keep
// one key per line and not switch itself off. The input is the program path up to the
// first NUL byte and the name (UTF-8) after it; the whole input is also read as an entry.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autostart.h"
#include "app/utf8.h"

namespace {

// A value of the string type without its escapes (\s, \n, \t, \r, \\).
std::optional<std::string> UnescapeString(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      plain += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case 's':
        plain += ' ';
        break;
      case 'n':
        plain += '\n';
        break;
      case 't':
        plain += '\t';
        break;
      case 'r':
        plain += '\r';
        break;
      case '\\':
        plain += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

// The arguments of an Exec value: separated by spaces, a quoted one in double quotes
// with '"', '`', '$' and '\' escaped by a backslash, "%%" for a '%'.
std::optional<std::vector<std::string>> ExecArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    if (exec[i] == '"') {
      for (++i;; ++i) {
        if (i == exec.size()) return std::nullopt;
        if (exec[i] == '"') break;
        if (exec[i] == '\\') {
          if (++i == exec.size()) return std::nullopt;
          if (std::string_view("\"`$\\").find(exec[i]) == std::string_view::npos) {
            return std::nullopt;
          }
        } else if (exec[i] == '%') {
          if (++i == exec.size() || exec[i] != '%') return std::nullopt;
        }
        argument += exec[i];
      }
      ++i;
    } else {
      while (i < exec.size() && exec[i] != ' ') argument += exec[i++];
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

void CheckEntry(std::string_view path, std::string_view name) {
  const std::optional<std::string> entry =
      quorvex::AutostartEntryText(std::string(path), quorvex::FromUtf8(name));
  bool control = false;
  for (const char c : path) {
    control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  }
  if (entry.has_value() == control) std::abort();
  if (!entry) return;
  if (quorvex::AutostartEntrySwitchedOff(*entry)) std::abort();
  std::size_t lines = 0;
  std::optional<std::string> exec;
  for (std::size_t start = 0; start < entry->size();) {
    const std::size_t end = entry->find('\n', start);
    if (end == std::string::npos) std::abort();  // every line ends in a line feed
    const std::string_view line = std::string_view(*entry).substr(start, end - start);
    if (line.starts_with("Exec=")) exec = UnescapeString(line.substr(5));
    ++lines;
    start = end + 1;
  }
  if (lines != 6 || !exec) std::abort();
  const auto arguments = ExecArguments(*exec);
  if (!arguments || arguments->size() != 2 || (*arguments)[0] != path ||
      (*arguments)[1] != quorvex::kAutorunSwitch) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)quorvex::AutostartEntrySwitchedOff(text);
  const std::size_t nul = text.find('\0');
  CheckEntry(text.substr(0, nul),
             nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1));
  return 0;
}
