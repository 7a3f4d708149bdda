#pragma once
// The firmware version captions of the device page and the firmware offer: the version
// the keyboard reported, compared with the version of the firmware image that ships
// with the application. Pure text work; language texts come from the current language.

#include <cstdint>
#include <string>

namespace quorvex {

// The firmware offer goes to the main window as this message (the window then offers
// the firmware upgrade).
inline constexpr int kFirmwareOfferMessage = 0x69E;
inline constexpr int kFirmwareOfferWParam = 2;
inline constexpr int kFirmwareOfferLParam = 1;

struct VersionCaptions {
  std::wstring firmware_caption;  // "Firmware version: v1.00"
  std::wstring update_caption;    // "New version available, v1.00" or "...latest version."
  bool offer_firmware = false;    // post kFirmwareOfferMessage
  friend bool operator==(const VersionCaptions&, const VersionCaptions&) = default;
};

// The version of firmware/firmware.bin, a build constant.
int ShippedFirmwareVersion();

// A decimal version as the device page shows it: "v", the first digit, ".", the last
// two digits (100 -> "v1.00", 99 -> "v9.99", 1234 -> "v1.34"; one digit is shown
// twice: 1 -> "v1.1").
std::wstring VersionText(int version);

// The captions for the stored firmware version; the offer is made when the shipped
// firmware is newer.
[[nodiscard]] VersionCaptions MakeVersionCaptions(std::uint16_t firmware_version,
                                                  int shipped_version = ShippedFirmwareVersion());

}  // namespace quorvex
