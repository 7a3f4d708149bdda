#pragma once
// What a profile name typed by the user may be: the list shows it on one line, so it
// holds no control characters or line breaks and stays short.

#include <string>
#include <string_view>

namespace quorvex {

inline constexpr std::size_t kProfileNameMaxLength = 64;  // characters (code points)

enum class ProfileNameProblem {
  kNone,
  kEmpty,             // nothing but white space
  kControlCharacter,  // a control character or line break inside the name
  kTooLong,           // more than kProfileNameMaxLength characters
};

struct CheckedProfileName {
  ProfileNameProblem problem = ProfileNameProblem::kNone;
  std::wstring name;  // the typed text without white space at either end
};

CheckedProfileName CheckProfileName(std::wstring_view typed);

// The one-line reason in the current language; empty for kNone and kEmpty, which the
// lists answer by showing the stored name again.
std::wstring ProfileNameProblemText(ProfileNameProblem problem);

}  // namespace quorvex
