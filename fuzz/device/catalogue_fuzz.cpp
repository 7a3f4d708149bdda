// Fast parser target.
// The device catalogue of config.xml.
#include <cstdint>
#include <string_view>

#include "device/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvex::Catalogue catalogue = quorvex::ParseCatalogue(text, "/opt/quorvex");
  for (const quorvex::CatalogueRow& row : catalogue.table.Rows()) {
    (void)catalogue.table.DeviceTypeOf(row.vendor_id, row.product_id, row.product_name);
  }
  (void)quorvex::ParseHexIdAttribute(text);
  (void)quorvex::ParseDecimalAttribute(text);
  return 0;
}
