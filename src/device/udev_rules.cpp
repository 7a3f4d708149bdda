#include "device/udev_rules.h"

#include <cstdio>
#include <set>
#include <tuple>

#include "app/utf8.h"
#include "device/hid_backend.h"

namespace quorvex {

namespace {

constexpr char kHeader[] =
    "# Quorvex: access for the user at the seat to the keyboards' command interfaces,\n"
    "# wireless receivers and firmware bootloaders (not to their typing interfaces).\n"
    "# Generated from config.xml when Quorvex is built; do not edit.\n"
    "ACTION==\"remove\", GOTO=\"quorvex_end\"\n"
    "SUBSYSTEM!=\"hidraw\", GOTO=\"quorvex_end\"\n"
    "# The USB interface the node belongs to, as two lower-case hex digits.\n"
    "SUBSYSTEMS==\"usb\", ATTRS{bInterfaceNumber}==\"?*\", "
    "ENV{QUORVEX_INTERFACE}=\"$attr{bInterfaceNumber}\"\n";

constexpr char kFooter[] = "LABEL=\"quorvex_end\"\n";

// Names go into comments only; anything that could end the line is replaced.
std::string CommentText(const std::wstring& text) {
  std::string utf8 = ToUtf8(text);
  for (char& c : utf8) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return utf8;
}

}  // namespace

std::string UdevRulesFor(const Catalogue& catalogue) {
  std::string rules = kHeader;
  std::set<std::tuple<uint16_t, uint16_t, int>> written;
  auto add = [&](const std::string& comment, uint16_t vendor_id, uint16_t product_id,
                 int interface_number) {
    if (vendor_id == 0 || product_id == 0) return;
    if (!written.insert({vendor_id, product_id, interface_number}).second) return;
    char line[160];
    if (interface_number >= 0) {
      std::snprintf(line, sizeof line,
                    "ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\", "
                    "ENV{QUORVEX_INTERFACE}==\"%02x\", TAG+=\"uaccess\"\n",
                    vendor_id, product_id, static_cast<unsigned>(interface_number));
    } else {
      std::snprintf(line, sizeof line,
                    "ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\", TAG+=\"uaccess\"\n",
                    vendor_id, product_id);
    }
    rules += "# " + comment + "\n";
    rules += line;
  };
  for (const CatalogueMode& mode : catalogue.modes) {
    add(CommentText(mode.keyboard.name) + ": " + CommentText(mode.description), mode.vendor_id,
        mode.product_id, InterfaceNumberFromPath(mode.interface_pattern));
  }
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    add(CommentText(keyboard.name) + ": bootloader", keyboard.bootloader_vendor_id,
        keyboard.bootloader_product_id, -1);
  }
  rules += kFooter;
  return rules;
}

}  // namespace quorvex
