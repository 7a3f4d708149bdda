#include "app/autostart.h"

#include <system_error>

#include "app/app_identity.h"
#include "app/paths.h"
#include "app/text_file.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

constexpr std::string_view kEntryGroup = "[Desktop Entry]";

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// A value of the desktop entry's string type: backslash and the white-space escapes.
std::string EscapeString(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += IsControl(static_cast<unsigned char>(c)) ? ' ' : c;
    }
  }
  return escaped;
}

// One argument of an Exec line: in double quotes, with '"', '`', '$' and '\' escaped by
// a backslash, and '%' doubled so it is no field code.
std::string QuoteArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool AutostartEntrySwitchedOff(std::string_view text) {
  bool in_entry = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.starts_with('[')) {
      in_entry = line == kEntryGroup;
      continue;
    }
    if (!in_entry) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if ((key == "Hidden" && value == "true") ||
        (key == "X-GNOME-Autostart-enabled" && value == "false")) {
      return true;
    }
  }
  return false;
}

std::filesystem::path AutostartFolder() {
  return ConfigHome() / "autostart";
}

std::filesystem::path AutostartFilePath() {
  std::string name = ToUtf8(ApplicationName());
  if (name.empty()) name = ToUtf8(kDefaultApplicationName);
  for (char& c : name) {
    if (c == '/' || IsControl(static_cast<unsigned char>(c))) c = '_';
  }
  return AutostartFolder() / (name + ".desktop");
}

std::filesystem::path AutostartProgram() {
  return ExecutableFolder() / kWindowProgramFile;
}

std::optional<std::string> AutostartExecValue(const std::filesystem::path& program) {
  const std::string path = program.string();
  for (const char c : path) {
    if (IsControl(static_cast<unsigned char>(c))) return std::nullopt;
  }
  // The quoting rules come first; the string-value escape then doubles every backslash.
  return EscapeString(QuoteArgument(path) + " " + kAutorunSwitch);
}

std::optional<std::string> AutostartEntryText(const std::filesystem::path& program,
                                              std::wstring_view name) {
  const std::optional<std::string> exec = AutostartExecValue(program);
  if (!exec) return std::nullopt;
  const std::string escaped_name = EscapeString(ToUtf8(name));
  return std::string(kEntryGroup) +
         "\n"
         "Type=Application\n"
         "Name=" +
         escaped_name +
         "\n"
         "Exec=" +
         *exec +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntryPresent() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(AutostartFilePath(), error)) return false;
  const std::optional<std::string> text = ReadTextFile(AutostartFilePath());
  return text.has_value() && !AutostartEntrySwitchedOff(*text);
}

bool WriteAutostartEntry() {
  const std::optional<std::string> text = AutostartEntryText(AutostartProgram(), ApplicationName());
  if (!text || !CreateFolderPath(AutostartFolder())) return false;
  return WriteTextFileAtomically(AutostartFilePath(), *text);
}

bool RemoveAutostartEntry() {
  std::error_code error;
  std::filesystem::remove(AutostartFilePath(), error);
  return !std::filesystem::exists(AutostartFilePath(), error) && !error;
}

}  // namespace quorvex
