#include "profile/profile_name_rules.h"

#include <algorithm>
#include <iterator>

#include "app/language_text.h"
#include "app/text_ids.h"

namespace quorvex {

namespace {

// Unicode's white space, so that a name pasted with a no-break or ideographic space at
// its end is trimmed as well.
constexpr wchar_t kWhiteSpace[] = {
    L'\t',     L'\n',     L'\v',     L'\f',     L'\r',     L' ',      L'\u0085',
    L'\u00A0', L'\u1680', L'\u2000', L'\u2001', L'\u2002', L'\u2003', L'\u2004',
    L'\u2005', L'\u2006', L'\u2007', L'\u2008', L'\u2009', L'\u200A', L'\u2028',
    L'\u2029', L'\u202F', L'\u205F', L'\u3000',
};

bool IsWhiteSpace(wchar_t c) {
  return std::find(std::begin(kWhiteSpace), std::end(kWhiteSpace), c) != std::end(kWhiteSpace);
}

// C0 and C1 controls and DEL, and the two Unicode line breaks.
bool IsControlOrLineBreak(wchar_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == L'\u2028' || c == L'\u2029';
}

}  // namespace

CheckedProfileName CheckProfileName(std::wstring_view typed) {
  while (!typed.empty() && IsWhiteSpace(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && IsWhiteSpace(typed.back())) typed.remove_suffix(1);
  CheckedProfileName checked{ProfileNameProblem::kNone, std::wstring(typed)};
  if (typed.empty()) {
    checked.problem = ProfileNameProblem::kEmpty;
  } else if (std::any_of(typed.begin(), typed.end(), IsControlOrLineBreak)) {
    checked.problem = ProfileNameProblem::kControlCharacter;
  } else if (typed.size() > kProfileNameMaxLength) {
    checked.problem = ProfileNameProblem::kTooLong;
  }
  return checked;
}

std::wstring ProfileNameProblemText(ProfileNameProblem problem) {
  switch (problem) {
    case ProfileNameProblem::kControlCharacter:
      return GetText(kTextProfileNameControlCharacters);
    case ProfileNameProblem::kTooLong:
      return GetText(kTextProfileNameTooLong);
    case ProfileNameProblem::kNone:
    case ProfileNameProblem::kEmpty:
      break;
  }
  return {};
}

}  // namespace quorvex
