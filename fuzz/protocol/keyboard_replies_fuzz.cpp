// The keyboard's replies are outside input: whatever bytes come back, a synchronisation
// and the key writes after it must neither crash nor read or write outside a table, and
// must finish. The input is a run of 65-byte records, one per exchange: the first byte
// picks the result (0 or 3 replied, 1 no reply, 2 no keyboard), the other 64 are the
// reply. After the input runs out, nothing replies. Seeds: make_reply_seeds.py.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "db/profile_database.h"
#include "model/keyboard_layout.h"
#include "profile/keyboard_sync.h"
#include "protocol/command_channel.h"
#include "protocol/key_tables.h"
#include "remap/key_table_merge.h"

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

// A database with the default profiles of the shipped layout, a few lighting rows and
// macros, in a private folder for the whole run.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/quorvex-replies-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder / "db");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    layout = quorvex::LoadKeyboardLayout(quorvex::KeyboardLayoutPath(0x1209, 0x0001));
    if (!layout.usable) std::abort();
    if (!db.OpenForDevice(folder, L"fuzz")) std::abort();
    if (!db.CreateDefaultProfiles(L"Profile", quorvex::KeyLabelsOf(layout))) std::abort();
    profile = db.ReadActiveProfile();
    for (int mode : {1, 3, 14, 128}) {
      quorvex::LightRecord row;
      row.profile = profile;
      row.mode = mode;
      if (db.InsertLightRow(row) <= 0) std::abort();
    }
    if (db.InsertMacro(L"one") <= 0 || db.InsertMacro(L"two") <= 0) std::abort();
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
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  ReplayChannel channel(data, size);
  quorvex::KeyboardSyncState state;
  const auto result = quorvex::Synchronise(
      channel, scratch.db,
      {scratch.profile, scratch.layout.keyCodeByIndex, scratch.layout.keyIndexByCode}, state);
  if (result.keys.layers_read > quorvex::kKeyLayers) std::abort();
  for (int key : {quorvex::kAllKeys, 0x04, 0xFF}) {
    for (int layer = 0; layer < quorvex::kKeyLayers; ++layer) {
      (void)quorvex::WriteKeyFunction(channel, scratch.db, scratch.profile, key, layer,
                                      scratch.layout.keyIndexByCode);
    }
  }
  return 0;
}
