#include "firmware/firmware_file.h"

#include <fstream>
#include <system_error>

#include "app/paths.h"

namespace quorvex {

namespace {

const char* ProblemText(FirmwareImageProblem problem) {
  switch (problem) {
    case FirmwareImageProblem::kNone:
      break;
    case FirmwareImageProblem::kTooSmall:
      return "the image is 4096 bytes or smaller";
    case FirmwareImageProblem::kNoHeader:
      return "the image has no firmware header";
    case FirmwareImageProblem::kBadHeader:
      return "the image's firmware header is damaged";
    case FirmwareImageProblem::kBadChecksum:
      return "the image's checksum does not match";
  }
  return "";
}

// "'<file>': <why>", built by appending (gcc 12 warns wrongly about `"'" + string`).
std::string Refusal(const std::filesystem::path& file, const char* why) {
  std::string text = "'";
  text.append(file.string()).append("': ").append(why);
  return text;
}

}  // namespace

std::filesystem::path ShippedFirmwareFile() {
  return ShippedDataFolder() / "firmware" / "firmware.bin";
}

LoadedFirmware LoadFirmwareFile(const std::filesystem::path& file) {
  LoadedFirmware loaded;
  if (file.empty()) {
    loaded.problem = "no firmware file given";
    return loaded;
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    loaded.problem = Refusal(file, "no such file");
    return loaded;
  }
  // Only a regular file: a device or a pipe could block or never end.
  if (!std::filesystem::is_regular_file(status)) {
    loaded.problem = Refusal(file, "not a regular file");
    return loaded;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kFirmwareFileLimit) {
    loaded.problem =
        Refusal(file, error ? "cannot read its size" : "far too large for a firmware image");
    return loaded;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    loaded.problem = Refusal(file, "cannot be opened");
    return loaded;
  }
  // Bounded by the limit even if the file grows meanwhile.
  loaded.bytes.resize(static_cast<std::size_t>(kFirmwareFileLimit) + 1);
  in.read(reinterpret_cast<char*>(loaded.bytes.data()),
          static_cast<std::streamsize>(loaded.bytes.size()));
  if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) > kFirmwareFileLimit) {
    loaded.bytes.clear();
    loaded.problem =
        Refusal(file, in.bad() ? "cannot be read" : "far too large for a firmware image");
    return loaded;
  }
  loaded.bytes.resize(static_cast<std::size_t>(in.gcount()));
  loaded.check = CheckFirmwareImage(loaded.bytes);
  if (!loaded.check.ok()) loaded.problem = Refusal(file, ProblemText(loaded.check.problem));
  return loaded;
}

}  // namespace quorvex
