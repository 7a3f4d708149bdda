#pragma once
// Writing a file the user chose so that it is either the complete new content or left
// as it was: the bytes go to a temporary file in the same folder, which then replaces
// the file in one rename.

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex {

// Empty on success, otherwise the system's message for the step that failed; then
// the file is untouched and no temporary file is left. A file that existed keeps its
// permissions; a new one gets the usual ones (0666 less the umask).
std::string ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

}  // namespace quorvex
