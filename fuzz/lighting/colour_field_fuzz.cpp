// Fast parser target.
// What a user types into an R, G or B field: any text gives a value of 0..255, and a
// replacement text only when it names that value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lighting/colour_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes per character, so that digits, signs, blanks and wide characters all occur.
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  }
  const quorvex::ColourField field = quorvex::ReadColourField(text);
  if (field.value < 0 || field.value > 255) std::abort();
  if (field.replacement && *field.replacement != std::to_wstring(field.value)) std::abort();
  return 0;
}
