// Fast parser target.
// Language files: look-ups of a few section and key names on arbitrary text, by the scan
// and by the index the window uses, which must agree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/private_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvex::ProfileText indexed(text);
  for (const wchar_t* section : {L"KB.DIALOG", L"CAPTION", L""}) {
    for (const wchar_t* key : {L"1", L"65", L""}) {
      const std::wstring scanned = quorvex::LookUpProfileString(text, section, key);
      if (scanned.size() > quorvex::kProfileValueLimit) std::abort();
      if (indexed.Find(section, key) != scanned) std::abort();
    }
  }
  return 0;
}
