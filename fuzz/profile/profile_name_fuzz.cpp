// Fast parser target of what a user types for a profile: its name (the input as UTF-8,
// as quorvexctl and the window pass it on) and the file name of a profile file (the
// input as a path inside an empty scratch folder). An accepted name is trimmed, holds no
// control character or line break, is at most kProfileNameMaxLength characters long and
// is accepted again as it is; a refused one gets a one-line reason exactly when the
// lists do not simply show the stored name again. Only a file name without an
// extension is changed, by adding ".xml" (the name of a folder, "." or "..", stays as
// it is); the file to open is the name as typed only when that file exists.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/language_text.h"
#include "app/utf8.h"
#include "common/fuzz_scratch.h"
#include "common/shipped_data.h"
#include "profile/profile_file_name.h"
#include "profile/profile_name_rules.h"

namespace {

void CheckName(std::wstring_view typed) {
  const quorvex::CheckedProfileName checked = quorvex::CheckProfileName(typed);
  const std::wstring reason = quorvex::ProfileNameProblemText(checked.problem);
  if (reason.find_first_of(L"\r\n\u2028\u2029") != std::wstring::npos) std::abort();
  switch (checked.problem) {
    case quorvex::ProfileNameProblem::kNone: {
      if (checked.name.empty() || checked.name.size() > quorvex::kProfileNameMaxLength) {
        std::abort();
      }
      if (!reason.empty()) std::abort();
      for (const wchar_t c : checked.name) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == L'\u2028' || c == L'\u2029') {
          std::abort();
        }
      }
      const quorvex::CheckedProfileName again = quorvex::CheckProfileName(checked.name);
      if (again.problem != checked.problem || again.name != checked.name) std::abort();
      break;
    }
    case quorvex::ProfileNameProblem::kEmpty:
      if (!checked.name.empty() || !reason.empty()) std::abort();
      break;
    case quorvex::ProfileNameProblem::kControlCharacter:
    case quorvex::ProfileNameProblem::kTooLong:
      if (checked.name.empty() || reason.empty()) std::abort();
      break;
  }
  if (checked.name.size() > typed.size()) std::abort();
}

void CheckFileName(const std::filesystem::path& typed) {
  const std::filesystem::path saved = quorvex::WithProfileFileExtension(typed);
  if (typed.empty() || !typed.has_filename() || typed.filename() == "." ||
      typed.filename() == "..") {
    if (saved != typed) std::abort();
    return;
  }
  const std::filesystem::path extension = typed.extension();
  const bool had_extension = !extension.empty() && extension != ".";
  if (had_extension ? saved != typed : saved.extension() != ".xml") std::abort();
  if (saved.parent_path() != typed.parent_path()) std::abort();
  // The scratch folder is empty, but a name may climb out of it or be absolute: a file
  // that exists is opened as typed, any other as it would be saved.
  std::error_code error;
  const bool exists = std::filesystem::exists(typed, error);
  if (quorvex::ProfileFileToOpen(typed) != (exists ? typed : saved)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
    // The reasons come from the language files of the source tree.
    quorvex::fuzz::UseShippedData();
    return quorvex::fuzz::ScratchFolder("profile-name");
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckName(quorvex::FromUtf8(text));
  // A typed file name holds no NUL; an absolute one replaces the folder.
  if (text.find('\0') == std::string_view::npos) CheckFileName(folder / std::string(text));
  return 0;
}
