#include "protocol/version_captions.h"

#include "app/language_text.h"
#include "app/text_ids.h"

#ifndef QUORVEX_SHIPPED_FIRMWARE_VERSION
#error "QUORVEX_SHIPPED_FIRMWARE_VERSION must come from the build"
#endif

namespace quorvex {

int ShippedFirmwareVersion() {
  return QUORVEX_SHIPPED_FIRMWARE_VERSION;
}

std::wstring VersionText(int version) {
  const std::wstring digits = std::to_wstring(version);
  const std::size_t tail = digits.size() < 2 ? 0 : digits.size() - 2;
  return L"v" + digits.substr(0, 1) + L"." + digits.substr(tail);
}

VersionCaptions MakeVersionCaptions(std::uint16_t firmware_version, int shipped_version) {
  VersionCaptions captions;
  captions.firmware_caption = GetText(kTextFirmwareVersion) + L": " + VersionText(firmware_version);
  if (firmware_version < shipped_version) {
    captions.update_caption = GetText(kTextNewVersionFound) + L", " + VersionText(shipped_version);
    captions.offer_firmware = true;
  } else {
    captions.update_caption = GetText(kTextLatestVersion);
  }
  return captions;
}

}  // namespace quorvex
