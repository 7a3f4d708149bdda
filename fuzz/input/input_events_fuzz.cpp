// Fast parser target.
// Key and button reports as X servers and window systems deliver them (keycodes,
// keysyms and button numbers are the other side's values), through the translation of
// every mode into the key test's list and the capture box.
//
// Input: records of 12 bytes: kind, flags, two unused bytes, then two little-endian
// 32-bit values. Kind % 3: 0 switches the mode (flags % 4), 1 is a key (keycode,
// keysym; flags bit 0 up, bit 1 auto-repeat), 2 a button (button number; bit 0 up).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "input/key_capture.h"
#include "input/key_test_list.h"
#include "input/window_input_monitor.h"

namespace {

class Checker final : public quorvex::InputListener {
 public:
  void OnInputEvent(const quorvex::PcInputEvent& event) override {
    if (event.mode == quorvex::InputMode::kKeyTest) list_.Apply(event.event);
    if (event.mode == quorvex::InputMode::kCapture) capture_.Apply(event.event);
    // The list holds each key once and nothing without a name.
    std::set<std::pair<int, int>> seen;
    for (const quorvex::KeyTestItem& item : list_.Items()) {
      if (item.name.empty()) __builtin_trap();
      if (!seen.insert({static_cast<int>(item.kind), item.id}).second) __builtin_trap();
    }
    if (capture_.VirtualKey() == 0 && !capture_.Text().empty()) __builtin_trap();
  }
  void OnModeApplied(const quorvex::InputModeOutcome&) override { list_.Clear(); }
  void OnInputLost(const std::string&) override {}

 private:
  quorvex::KeyTestList list_{{L"L", L"M", L"R"}};
  quorvex::KeyCapture capture_;
};

std::uint32_t Word(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Checker checker;
  quorvex::WindowInputMonitor monitor(checker);
  for (std::size_t at = 0; at + 12 <= size; at += 12) {
    const std::uint8_t* record = data + at;
    const int flags = record[1];
    const auto first = static_cast<std::int32_t>(Word(record + 4));
    const std::uint32_t second = Word(record + 8);
    switch (record[0] % 3) {
      case 0:
        if (!monitor.SetMode(static_cast<quorvex::InputMode>(flags % 4))) return 0;
        break;
      case 1:
        monitor.FeedKey({first, second, (flags & 1) != 0, (flags & 2) != 0, 0});
        break;
      default:
        monitor.FeedButton({first, (flags & 1) != 0, 0, {}});
        break;
    }
  }
  return 0;
}
