// Fast parser target.
// The application part of config.xml.
#include <cstdint>
#include <string_view>

#include "app/app_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quorvex::ParseAppConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
