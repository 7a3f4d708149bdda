#pragma once
// What went wrong with a profile file, in one line the window shows in a message box
// and quorvexctl prints: a language text, then ": " and the system's or the XML
// parser's own message where one says more.

#include <string>

namespace quorvex {

enum class ProfileFileProblem {
  kNone,
  kLimitReached,    // import: the model holds the most profiles it can
  kProfileGone,     // export: no profile with that id (deleted meanwhile)
  kWriteFailed,     // export: the file could not be written; any old file is untouched
  kFileMissing,     // import: nothing at that path
  kNotAFile,        // import: a folder, a pipe, a device
  kReadFailed,      // import: the file exists but could not be read
  kTooLarge,        // import: far larger than any profile file
  kMalformed,       // import: not well-formed XML
  kNoProfile,       // import: no `profile` root element
  kDocumentType,    // import: a DOCTYPE, the way entity-expansion attacks come in
  kTooDeep,         // import: elements nested far deeper than a profile file's
  kValueTooLong,    // import: an attribute far longer than any a profile file holds
  kDatabaseFailed,  // the profile database refused; nothing was changed
};

struct [[nodiscard]] ProfileFileResult {
  ProfileFileProblem problem = ProfileFileProblem::kNone;
  std::wstring detail;  // the system's or the parser's message; may be empty

  bool ok() const { return problem == ProfileFileProblem::kNone; }
};

// The one-line reason in the current language; empty for kNone.
std::wstring ProfileFileProblemText(const ProfileFileResult& result);

}  // namespace quorvex
