// Fast parser target.
// The settings store file: parse, serialize, parse again must give the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto file = quorvex::SettingsFile::Parse(text);
  const auto again = quorvex::SettingsFile::Parse(file.Serialize());
  if (again.Values() != file.Values()) std::abort();
  return 0;
}
