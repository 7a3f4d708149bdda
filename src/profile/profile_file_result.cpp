#include "profile/profile_file_result.h"

#include <algorithm>
#include <iterator>

#include "app/language_text.h"
#include "app/text_ids.h"

namespace quorvex {

namespace {

struct ProblemText {
  ProfileFileProblem problem;
  int text;
};

constexpr ProblemText kProblemTexts[] = {
    {ProfileFileProblem::kLimitReached, kTextProfileLimit},
    {ProfileFileProblem::kProfileGone, kTextProfileGone},
    {ProfileFileProblem::kWriteFailed, kTextProfileFileWriteFailed},
    {ProfileFileProblem::kFileMissing, kTextProfileFileMissing},
    {ProfileFileProblem::kNotAFile, kTextProfileFileNotAFile},
    {ProfileFileProblem::kReadFailed, kTextProfileFileReadFailed},
    {ProfileFileProblem::kTooLarge, kTextProfileFileTooLarge},
    {ProfileFileProblem::kMalformed, kTextProfileFileMalformed},
    {ProfileFileProblem::kNoProfile, kTextProfileFileNoProfile},
    {ProfileFileProblem::kDocumentType, kTextProfileFileDocumentType},
    {ProfileFileProblem::kTooDeep, kTextProfileFileTooDeep},
    {ProfileFileProblem::kValueTooLong, kTextProfileFileValueTooLong},
    {ProfileFileProblem::kDatabaseFailed, kTextProfileDatabaseFailed},
};

}  // namespace

std::wstring ProfileFileProblemText(const ProfileFileResult& result) {
  const auto found =
      std::find_if(std::begin(kProblemTexts), std::end(kProblemTexts),
                   [&](const ProblemText& p) { return p.problem == result.problem; });
  if (found == std::end(kProblemTexts)) return {};
  std::wstring line = GetText(found->text);
  if (!result.detail.empty()) line += L": " + result.detail;
  return line;
}

}  // namespace quorvex
