// Language files: look-ups of a few section and key names on arbitrary text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/private_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const wchar_t* section : {L"KB.DIALOG", L"CAPTION", L""}) {
    for (const wchar_t* key : {L"1", L"65", L""}) {
      if (quorvex::LookUpProfileString(text, section, key).size() > quorvex::kProfileValueLimit) {
        std::abort();
      }
    }
  }
  return 0;
}
