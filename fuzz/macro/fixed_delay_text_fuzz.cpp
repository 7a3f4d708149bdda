// Fast parser target.
// What a user types into the macro editor's fixed-delay box: any text gives a delay of
// 1 to 10000 ms, and the box keeps the text only when it reads as exactly that delay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "macro/macro_event.h"
#include "macro/macro_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes per character, so that digits, signs, blanks and wide characters all occur.
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  }
  const quorvex::FixedDelayEdit edit = quorvex::ReadFixedDelayText(text);
  if (edit.delay < quorvex::kShortestPause || edit.delay > quorvex::kLongestPause) std::abort();
  if (edit.changed ? edit.text != std::to_wstring(edit.delay) : edit.text != text) std::abort();
  if (!edit.changed && quorvex::NumberInText(edit.text) != edit.delay) std::abort();
  return 0;
}
