// The keyboard's replies to the lighting commands are outside input: whatever comes back,
// reading the per-key colour table, storing it, and the mode, key colour and live-frame
// commands must neither crash nor read or write outside a table, and must finish. The
// input is a run of 65-byte records, one per exchange: the first byte picks the result
// (0 or 3 replied, 1 no reply, 2 no keyboard), the other 64 are the reply. After the
// input runs out, nothing replies. Seeds: make_lighting_seeds.py.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "db/profile_database.h"
#include "lighting/custom_lighting.h"
#include "lighting/light_modes.h"
#include "lighting/lighting_jobs.h"
#include "model/keyboard_layout.h"
#include "protocol/command_channel.h"
#include "protocol/lighting_commands.h"

namespace {

using quorvex::CommandPayload;
using quorvex::ExchangeResult;

constexpr std::size_t kRecord = 1 + quorvex::kCommandPayloadSize;

class ReplayChannel final : public quorvex::CommandChannel {
 public:
  ReplayChannel(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  ExchangeResult Exchange(CommandPayload& payload) override {
    if (size_ - at_ < kRecord) return ExchangeResult::kNoReply;
    const uint8_t* record = data_ + at_;
    at_ += kRecord;
    switch (record[0] & 3) {
      case 1:
        return ExchangeResult::kNoReply;
      case 2:
        return ExchangeResult::kNoDevice;
      default:
        std::copy(record + 1, record + kRecord, payload.begin());
        return ExchangeResult::kReplied;
    }
  }
  ExchangeResult Stream(CommandPayload& payload) override { return Exchange(payload); }
  void Pause(std::chrono::milliseconds) override {}

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A database with the default profiles and light modes of the shipped layout in a
// private folder for the whole run.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/quorvex-lighting-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder / "db");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    layout = quorvex::LoadKeyboardLayout(quorvex::KeyboardLayoutPath(0x1209, 0x0001));
    if (!layout.usable) std::abort();
    if (!db.OpenForDevice(folder, L"fuzz")) std::abort();
    if (!db.CreateDefaultProfiles(L"Profile", quorvex::KeyLabelsOf(layout))) std::abort();
    profile = db.ReadActiveProfile();
    if (quorvex::EnsureDefaultModes(db, profile) != quorvex::LightingResult::kDone) std::abort();
    // Indices the layout never holds: negative, past the table, past the live frame.
    odd_indices = layout.colorIndexByCode;
    odd_indices[0x70] = -3;
    odd_indices[0x71] = 127;
    odd_indices[0x72] = 139;
    odd_indices[0x73] = 140;
    odd_indices[0x74] = 100000;
  }
  ~Scratch() {
    db.CloseIfOpen();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  quorvex::KeyboardLayout layout;
  quorvex::ProfileDatabase db;
  int profile = 0;
  std::map<int, int> odd_indices;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  ReplayChannel channel(data, size);

  const quorvex::KeyColoursRead read = quorvex::RunReadKeyColoursTask(
      scratch.db, channel, {.profile_id = scratch.profile}, scratch.layout.keyCodeByIndex);
  if (read.chunks_read < 0 || read.chunks_read > static_cast<int>(quorvex::kKeyColourChunks)) {
    std::abort();
  }
  if (read.keys.size() > quorvex::kKeyColourEntries) std::abort();

  // The same reply bytes as a table of any length, against indices of every kind.
  const std::span<const uint8_t> bytes(data, size);
  const auto keys = quorvex::KeyColoursFromTable(bytes, scratch.odd_indices);
  for (const auto& key : keys) {
    if (key.colour > quorvex::kColourMask) std::abort();
  }

  std::vector<quorvex::KeyColour> sent(read.keys.begin(), read.keys.end());
  for (const auto& [code, index] : scratch.odd_indices) sent.push_back({code, 0xFFFFFF});
  (void)quorvex::RunKeyColourTask(channel, {.profile_id = scratch.profile, .key_colours = sent},
                                  scratch.odd_indices);
  quorvex::LiveFrameMark mark;
  (void)quorvex::SendLiveFrame(channel, mark, sent, scratch.odd_indices);
  for (int zone : {0, 1}) {
    (void)quorvex::RunLightingModeTask(scratch.db, channel,
                                       {.profile_id = scratch.profile, .zone = zone, .mode = 3});
  }
  (void)quorvex::RunCustomModeTask(scratch.db, channel, {.profile_id = scratch.profile});
  return 0;
}
