#include "device/catalogue.h"

#include <charconv>
#include <pugixml.hpp>

#include "app/utf8.h"
#include "app/xml_forward_search.h"

namespace quorvex {

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::wstring Text(const pugi::xml_node& node, const char* attribute) {
  return FromUtf8(node.attribute(attribute).value());
}

// Our own id attributes keep their default when absent or unreadable, so a typo cannot
// leave the firmware upgrade looking for device 0000:0000.
uint16_t OptionalId(const pugi::xml_node& node, const char* attribute, uint16_t fallback) {
  const pugi::xml_attribute value = node.attribute(attribute);
  if (!value) return fallback;
  const uint16_t id = ParseHexIdAttribute(value.value());
  return id != 0 ? id : fallback;
}

CatalogueKeyboard ReadKeyboard(const pugi::xml_node& node, const std::filesystem::path& pictures) {
  CatalogueKeyboard keyboard;
  keyboard.name = Text(node, "name");
  keyboard.device_type = ParseDecimalAttribute(node.attribute("device_type").value());
  keyboard.device_info = Text(node, "device_info");
  keyboard.connected_picture = pictures / node.attribute("img_connected").value();
  keyboard.disconnected_picture = pictures / node.attribute("img_disconnected").value();
  keyboard.bootloader_vendor_id = OptionalId(node, "bootloader_vid", kDefaultBootloaderVendorId);
  keyboard.bootloader_product_id = OptionalId(node, "bootloader_pid", kDefaultBootloaderProductId);
  keyboard.wireless_vendor_id = OptionalId(node, "wireless_vid", kDefaultWirelessVendorId);
  return keyboard;
}

CatalogueMode ReadMode(const pugi::xml_node& node, const CatalogueKeyboard& keyboard) {
  CatalogueMode mode;
  mode.keyboard = keyboard;
  mode.kind = ParseDecimalAttribute(node.attribute("value").value());
  mode.description = Text(node, "desc");
  mode.vendor_id = ParseHexIdAttribute(node.attribute("vid").value());
  mode.product_id = ParseHexIdAttribute(node.attribute("pid").value());
  mode.product_name = Text(node, "product_name");
  mode.interface_pattern = node.attribute("hid_interface").value();
  return mode;
}

Catalogue FromDocument(const pugi::xml_document& document, const std::filesystem::path& folder) {
  Catalogue catalogue;
  const pugi::xml_node root = document.child("config");
  if (!root) return catalogue;
  const std::filesystem::path pictures = folder / "device";

  ForwardSiblingSearch search(root.first_child());
  if (const pugi::xml_node models = search.Find("device.info")) {
    for (pugi::xml_node k = models.child("keyboard"); k; k = k.next_sibling("keyboard")) {
      const CatalogueKeyboard keyboard = ReadKeyboard(k, pictures);
      catalogue.keyboards.push_back(keyboard);
      for (pugi::xml_node m = k.child("mode"); m; m = m.next_sibling("mode")) {
        CatalogueMode mode = ReadMode(m, keyboard);
        catalogue.table.Add(
            {mode.vendor_id, mode.product_id, mode.product_name, keyboard.device_type, mode.kind});
        catalogue.modes.push_back(std::move(mode));
      }
    }
  }
  // Nothing is read from language.info here; finding it only moves the search on.
  search.Find("language.info");
  if (const pugi::xml_node software = search.Find("software")) {
    catalogue.version = Text(software, "version");
    ForwardSiblingSearch links_search(software.first_child());
    const std::pair<const char*, std::wstring*> links[] = {
        {"website", &catalogue.links.website}, {"feedback", &catalogue.links.feedback},
        {"faqs", &catalogue.links.faqs},       {"store", &catalogue.links.store},
        {"upgrade", &catalogue.links.upgrade},
    };
    for (const auto& [name, target] : links) {
      const pugi::xml_node found = links_search.Find(name);
      if (!found) continue;
      *target = Text(found, "url");
      if (target == &catalogue.links.upgrade) {
        catalogue.links.upgrade_public_key = Text(found, "public_key");
      }
    }
  }
  return catalogue;
}

}  // namespace

const CatalogueRow* CatalogueTable::Find(uint16_t vendor_id, uint16_t product_id,
                                         std::wstring_view product) const {
  for (const CatalogueRow& row : rows_) {
    if (row.vendor_id != vendor_id || row.product_id != product_id) continue;
    if (!row.product_name.empty() && row.product_name != product) continue;
    return &row;
  }
  return nullptr;
}

bool CatalogueTable::IsSupported(uint16_t vendor_id, uint16_t product_id,
                                 std::wstring_view product) const {
  return Find(vendor_id, product_id, product) != nullptr;
}

int CatalogueTable::DeviceTypeOf(uint16_t vendor_id, uint16_t product_id,
                                 std::wstring_view product) const {
  const CatalogueRow* row = Find(vendor_id, product_id, product);
  return row != nullptr ? row->device_type : 0;
}

int CatalogueTable::KindOf(uint16_t vendor_id, uint16_t product_id,
                           std::wstring_view product) const {
  const CatalogueRow* row = Find(vendor_id, product_id, product);
  return row != nullptr ? row->kind : 0;
}

const CatalogueKeyboard* Catalogue::FindKeyboard(int device_type) const {
  for (const CatalogueKeyboard& keyboard : keyboards) {
    if (keyboard.device_type == device_type) return &keyboard;
  }
  return nullptr;
}

int ParseDecimalAttribute(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

uint16_t ParseHexIdAttribute(std::string_view text) {
  text = Trim(text);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value <= 0xFFFF ? static_cast<uint16_t>(value) : 0;
}

Catalogue ParseCatalogue(std::string_view xml, const std::filesystem::path& data_folder) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return {};
  return FromDocument(document, data_folder);
}

Catalogue LoadCatalogueFile(const std::filesystem::path& data_folder) {
  pugi::xml_document document;
  if (!document.load_file((data_folder / "config.xml").c_str())) return {};
  return FromDocument(document, data_folder);
}

}  // namespace quorvex
