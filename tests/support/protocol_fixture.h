#pragma once
// The keyboard commands against the simulated keyboard: a CommandChannel over the
// simulated wired command interface on a virtual clock (nothing sleeps for real), a
// scripted channel for replies the simulator cannot give, and a profile database with
// the default profiles of the shipped layout in a private home.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/paths.h"
#include "db/profile_database.h"
#include "db/records.h"
#include "device/clock.h"
#include "device/hid_backend.h"
#include "model/keyboard_layout.h"
#include "protocol/command_channel.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/scoped_language.h"
#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex::testing {

// Writes report id 0 and the payload to the simulated command interface, waits 2 ms
// and reads one report with a 100 ms time-out, as the command exchange does. "No
// device" while the simulator does not present the interface.
class SimCommandChannel final : public CommandChannel {
 public:
  SimCommandChannel(std::shared_ptr<sim::Simulator> simulator, std::shared_ptr<HidBackend> backend)
      : simulator_(std::move(simulator)), backend_(std::move(backend)) {}

  ExchangeResult Exchange(CommandPayload& payload) override {
    if (!simulator_->FindInterface(kWiredPath)) {
      device_.reset();
      return ExchangeResult::kNoDevice;
    }
    if (!device_) device_ = backend_->Open(kWiredPath);
    if (!device_) return ExchangeResult::kNoDevice;
    std::array<uint8_t, kCommandPayloadSize + 1> report{};
    std::copy(payload.begin(), payload.end(), report.begin() + 1);
    if (device_->Write(report.data(), report.size()) < 0) return ExchangeResult::kNoReply;
    Pause(std::chrono::milliseconds(2));
    CommandPayload reply{};
    if (device_->ReadTimeout(reply.data(), reply.size(), 100) <= 0) return ExchangeResult::kNoReply;
    payload = reply;
    return ExchangeResult::kReplied;
  }
  ExchangeResult Stream(CommandPayload& payload) override { return Exchange(payload); }
  void Pause(std::chrono::milliseconds duration) override {
    simulator_->GetClock()->SleepFor(duration);
  }

 private:
  std::shared_ptr<sim::Simulator> simulator_;
  std::shared_ptr<HidBackend> backend_;
  std::unique_ptr<HidDevice> device_;
};

// Answers with what `respond` gives (nothing: no reply) and keeps every request.
class ScriptedChannel final : public CommandChannel {
 public:
  using Responder = std::function<std::optional<CommandPayload>(const CommandPayload&)>;
  explicit ScriptedChannel(Responder respond) : respond_(std::move(respond)) {}

  ExchangeResult Exchange(CommandPayload& payload) override {
    requests.push_back(payload);
    const auto reply = respond_(payload);
    if (!reply) return ExchangeResult::kNoReply;
    payload = *reply;
    return ExchangeResult::kReplied;
  }
  ExchangeResult Stream(CommandPayload& payload) override { return Exchange(payload); }
  void Pause(std::chrono::milliseconds) override {}

  std::vector<CommandPayload> requests;

 private:
  Responder respond_;
};

// The function columns of a record, for comparisons with readable output.
inline std::tuple<int, int, int, int> Function(const KeyMappingRecord& r) {
  return {r.function_type, r.function_value, r.function_value2, r.function_value3};
}

// The shipped layout of the default model, a simulated keyboard whose factory tables
// follow it, and a database with the three default profiles of its keys.
class ProtocolTest : public ::testing::Test {
 protected:
  ProtocolTest()
      : layout_(LoadKeyboardLayout(ShippedDataFolder() / "layouts" / "1209_0001.json")),
        simulator_(std::make_shared<sim::Simulator>(Options(layout_, clock_))),
        backend_(std::make_shared<sim::SimHidBackend>(simulator_)),
        channel_(simulator_, backend_) {}

  void SetUp() override {
    ASSERT_TRUE(layout_.usable);
    std::filesystem::create_directories(home_.DataHome() / "db");
    ASSERT_TRUE(db_.OpenForDevice(home_.DataHome(), L"K104"));
    ASSERT_TRUE(db_.CreateDefaultProfiles(L"Profile", KeyLabelsOf(layout_)));
    profile_ = db_.ReadActiveProfile();
    ASSERT_GT(profile_, 0);
  }

  static sim::SimOptions Options(const KeyboardLayout& layout, std::shared_ptr<Clock> clock) {
    sim::SimOptions options;
    options.clock = std::move(clock);
    options.key_codes_by_index = CodesByIndex(layout);
    return options;
  }

  static std::vector<uint8_t> CodesByIndex(const KeyboardLayout& layout) {
    std::vector<uint8_t> codes(sim::kKeyEntries, 0);
    for (const auto& [index, code] : layout.keyCodeByIndex) {
      if (index >= 0 && static_cast<std::size_t>(index) < codes.size()) {
        codes[static_cast<std::size_t>(index)] = static_cast<uint8_t>(code);
      }
    }
    return codes;
  }

  sim::SimFactory Factory() const { return sim::MakeFactory(CodesByIndex(layout_)); }

  int IndexOf(int key_code) const { return layout_.keyIndexByCode.at(key_code); }

  // A raw request to the simulated keyboard, outside the code under test.
  void SendRaw(std::initializer_list<uint8_t> leading) {
    CommandPayload payload{};
    std::copy(leading.begin(), leading.end(), payload.begin());
    ASSERT_EQ(channel_.Exchange(payload), ExchangeResult::kReplied);
  }

  // Puts 4 function bytes into the keyboard's current table of a layer.
  void PokeKeyEntry(int layer, int key_code, std::array<uint8_t, 4> bytes) {
    const int offset = 4 * IndexOf(key_code);
    SendRaw({0x06, 0x10, 0x07, static_cast<uint8_t>(offset & 0xFF),
             static_cast<uint8_t>(offset >> 8), 0, static_cast<uint8_t>(layer), 0, bytes[0],
             bytes[1], bytes[2], bytes[3]});
  }

  // The reports written to the keyboard since the last ClearTraffic.
  std::vector<sim::Payload> Written() const {
    std::vector<sim::Payload> written;
    for (const auto& t : simulator_->Traffic()) {
      if (t.direction == 'W') written.push_back(t.payload);
    }
    return written;
  }

  KeyMappingRecord Mapping(int layer, int key_code) {
    KeyMappingRecord record;
    EXPECT_TRUE(db_.ReadKeyMapping(profile_, layer, key_code, record));
    return record;
  }

  void StoreFunction(int layer, int key_code, int type, int value, int value2 = 0, int value3 = 0,
                     std::wstring text = L"") {
    KeyMappingRecord record = Mapping(layer, key_code);
    record.function_type = type;
    record.function_value = value;
    record.function_value2 = value2;
    record.function_value3 = value3;
    record.function_text = std::move(text);
    ASSERT_TRUE(db_.UpdateKeyMapping(record));
  }

  // Every mapping of the profile as function columns and text, in row order.
  std::vector<std::tuple<int, int, int, int, int, int, std::wstring>> AllMappings() {
    std::vector<KeyMappingRecord> records;
    db_.ReadProfileMappings(profile_, records);
    std::vector<std::tuple<int, int, int, int, int, int, std::wstring>> rows;
    for (const auto& r : records) {
      rows.emplace_back(r.fn_layer, r.key_code, r.function_type, r.function_value,
                        r.function_value2, r.function_value3, r.function_text);
    }
    return rows;
  }

  TempHome home_;
  ScopedLanguage language_{1033};
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
  KeyboardLayout layout_;
  std::shared_ptr<sim::Simulator> simulator_;
  std::shared_ptr<HidBackend> backend_;
  SimCommandChannel channel_;
  ProfileDatabase db_;
  int profile_ = 0;
};

}  // namespace quorvex::testing
