#pragma once
// The catalogue of supported keyboard models and their USB interfaces, read from
// config.xml, and the compact table the device manager matches interfaces against.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// `InterfaceKind`: how an interface reaches the keyboard. Stored as the plain integer
// of the catalogue's "value" attribute.
enum InterfaceKind : int {
  kWiredInterface = 0,
  kReceiverInterface = 1,
  kSecondInterface = 2,
};

// Product ids that used to be build constants. They are keyboard attributes of our own
// ("bootloader_vid", "bootloader_pid", "wireless_vid") so one build serves every model;
// these values apply where a keyboard leaves them out or writes them malformed.
inline constexpr uint16_t kDefaultBootloaderVendorId = 0x1209;
inline constexpr uint16_t kDefaultBootloaderProductId = 0x0004;
inline constexpr uint16_t kDefaultWirelessVendorId = 0x1209;

struct CatalogueKeyboard {
  std::wstring name;  // also the name of the model's profile database
  int device_type = 0;
  std::wstring device_info;
  std::filesystem::path connected_picture;     // <program folder>/device/<img_connected>
  std::filesystem::path disconnected_picture;  // <program folder>/device/<img_disconnected>
  uint16_t bootloader_vendor_id = kDefaultBootloaderVendorId;
  uint16_t bootloader_product_id = kDefaultBootloaderProductId;
  uint16_t wireless_vendor_id = kDefaultWirelessVendorId;  // what a receiver reports when linked
};

// One interface of a model. `keyboard` is a copy of the enclosing model; in the
// interface list the model's name is superseded by `product_name`.
struct CatalogueMode {
  CatalogueKeyboard keyboard;
  int kind = kWiredInterface;  // "value"
  std::wstring description;    // "desc", not interpreted
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  // When non-empty, an interface matches only if its USB product string equals it.
  std::wstring product_name;
  // Substring of the upper-cased interface name that identifies this interface on
  // hot-plug, e.g. "VID_1209&PID_0001&MI_01".
  std::string interface_pattern;
  bool present = false;  // kept by the device manager
};

// One row of the device manager's table per catalogue interface, in load order.
struct CatalogueRow {
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  std::wstring product_name;
  int device_type = 0;
  int kind = 0;
};

// The manager's table. Every query walks the rows in load order and the first match
// wins: ids equal, and the product string equal to the row's product name (exactly,
// case-sensitive) when the row names one.
class CatalogueTable {
 public:
  void Clear() { rows_.clear(); }
  void Add(CatalogueRow row) { rows_.push_back(std::move(row)); }
  const std::vector<CatalogueRow>& Rows() const { return rows_; }

  bool IsSupported(uint16_t vendor_id, uint16_t product_id, std::wstring_view product) const;
  int DeviceTypeOf(uint16_t vendor_id, uint16_t product_id,
                   std::wstring_view product) const;                                     // 0: none
  int KindOf(uint16_t vendor_id, uint16_t product_id, std::wstring_view product) const;  // 0: none

 private:
  const CatalogueRow* Find(uint16_t vendor_id, uint16_t product_id,
                           std::wstring_view product) const;
  std::vector<CatalogueRow> rows_;
};

struct CatalogueLinks {
  std::wstring website, feedback, faqs, store, upgrade;
  // "upgrade"/"public_key": the publisher's Ed25519 key that update installers must be
  // signed with, as 64 hexadecimal digits; empty when none is configured.
  std::wstring upgrade_public_key;
};

struct Catalogue {
  std::vector<CatalogueKeyboard> keyboards;  // load order: the device list's order
  std::vector<CatalogueMode> modes;          // load order
  CatalogueTable table;                      // one row per mode
  std::wstring version;                      // "software"/"version"
  CatalogueLinks links;

  // The model with that device type; null when there is none.
  const CatalogueKeyboard* FindKeyboard(int device_type) const;
};

// Reads the catalogue from document text. Children of "config" are found with a
// forward search (device.info, then language.info, then software; under software:
// website, feedback, faqs, store, upgrade), so an element placed before the one
// searched earlier is passed over. A malformed document or one without a "config"
// root gives an empty catalogue. Pictures are placed under `data_folder`/device.
Catalogue ParseCatalogue(std::string_view xml, const std::filesystem::path& data_folder);

// Reads `data_folder`/config.xml; a missing or unreadable file gives an empty
// catalogue.
Catalogue LoadCatalogueFile(const std::filesystem::path& data_folder);

// Attribute rules, exposed for the few other readers of config.xml values: a decimal
// integer (missing or malformed: 0) and a 16-bit hexadecimal id with or without "0x"
// (missing, malformed or too large: 0). Surrounding white space is allowed.
int ParseDecimalAttribute(std::string_view text);
uint16_t ParseHexIdAttribute(std::string_view text);

}  // namespace quorvex
