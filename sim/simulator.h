#pragma once
// The simulated keyboard: a model of the keyboard firmware with its wired interfaces
// (command interface and ordinary keyboard interface), its wireless receiver, a second
// direct interface and its bootloader. The transport side (Open, Write, Read, Close)
// serves SimHidBackend and the simulated hidapi functions; the control side is what
// tests and the `sim` commands drive; the state can live in a file shared by processes.
//
// Thread-safe. Hot-plug listeners are called after the simulator's lock is released,
// on the thread whose action caused the change.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "device/clock.h"
#include "device/hid_types.h"
#include "sim/bootloader.h"
#include "sim/keyboard_firmware.h"
#include "sim/packets.h"
#include "sim/sim_state.h"

namespace quorvex::sim {

// Interfaces the simulator can present.
enum class SimPort { kWiredCommand, kWiredKeyboard, kReceiver, kSecond, kBootloader };
inline constexpr int kPortCount = 5;

// What can be plugged in and pulled out.
enum class SimConnection { kWired, kReceiver, kSecond };

struct SimOptions {
  uint16_t vendor_id = 0x1209;
  uint16_t wired_product_id = 0x0001;
  uint16_t receiver_product_id = 0x0002;
  uint16_t second_product_id = 0x0003;
  uint16_t bootloader_vendor_id = 0x1209;
  uint16_t bootloader_product_id = 0x0004;
  // The ids the receiver reports for the keyboard linked through it.
  uint16_t wireless_vendor_id = 0x1209;
  uint16_t wireless_product_id = 0x0002;
  uint16_t release_number = 0x0100;
  std::wstring keyboard_product = L"Velmora K104";
  std::wstring receiver_product = L"Velmora 2.4G Receiver";
  std::wstring bootloader_product = L"Velmora Bootloader";
  // Key code at each key table index, for the factory tables; empty: the built-in board.
  std::vector<uint8_t> key_codes_by_index;
  // Time of replies and read time-outs; null: the system clock.
  std::shared_ptr<Clock> clock;
  // Most traffic records kept (the oldest go first).
  std::size_t traffic_limit = 100000;
};

struct SimInterface {
  SimPort port = SimPort::kWiredCommand;
  std::string path;            // what Open takes
  std::string interface_name;  // as hot-plug names it: "\\?\HID#VID_1209&PID_0001&MI_01#..."
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  uint16_t release_number = 0;
  std::wstring product_string;
  int interface_number = -1;
  std::span<const uint8_t> report_descriptor;
};

// One report on the wire: 'W' host to device, 'R' device to host (time stamped when
// the device sends it, which is later than the request by the reply delay).
struct SimTraffic {
  double ms = 0;  // since the simulator was made
  char direction = 'W';
  SimPort port = SimPort::kWiredCommand;
  Payload payload{};
};

class Simulator {
 public:
  explicit Simulator(SimOptions options = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // ---- State file ----
  // Keeps the state in `file` from now on: an existing file is loaded, a missing one is
  // created (with its folder) from the current state. False (and nothing attached, the file
  // untouched) when the file cannot be read, parsed or created.
  [[nodiscard]] bool UseStateFile(const std::filesystem::path& file);
  // Picks up changes another process made to the state file, raising the hot-plug
  // events and link notifications they mean. Every change and every report written
  // does this first, so processes sharing a file act on one keyboard.
  void SyncWithStateFile();
  // False when the last change could not be written to the state file (a full disk, a
  // folder that cannot be written): other processes do not see it then.
  bool StateSaved() const;
  // The state file in use, if any.
  std::optional<std::filesystem::path> StateFile() const;
  // Calls SyncWithStateFile every `period` on a thread of its own until destruction,
  // for processes that must notice another process's plug and link changes unasked.
  void WatchStateFile(std::chrono::milliseconds period);

  // ---- Control ----
  SimState State() const;
  void Reset();  // factory memory, default connections, firmware and no faults
  void Plug(SimConnection connection);
  void Unplug(SimConnection connection);
  void SetLinked(bool linked);
  void SetBattery(int level, bool charging);
  void SetFirmwareVersion(uint16_t version);
  void SetLayerCount(int layers);
  void SetLatency(int milliseconds);
  void SetLateReplies(int milliseconds, int count);  // the next `count` replies come late
  void DropReplies(int count);                       // the next `count` replies are lost
  void SetBootloaderSilent(bool silent);
  // The bootloader vanishes at that step of the next upgrade (FlashFault).
  void SetFlashFault(FlashFault fault);
  void EnterBootloader();  // as if the keyboard got the enter-bootloader packet

  // ---- Observation ----
  SimLiveFrame LiveFrame() const;
  std::vector<uint8_t> Flash() const;  // meaningful while in the bootloader
  std::vector<SimTraffic> Traffic() const;
  void ClearTraffic();
  const SimOptions& Options() const { return options_; }
  std::shared_ptr<Clock> GetClock() const { return clock_; }

  // ---- Transport ----
  std::vector<SimInterface> Interfaces() const;  // the present ones
  std::optional<SimInterface> FindInterface(const std::string& path) const;
  // A handle on a present interface; nothing when the path is not present.
  std::optional<int> Open(const std::string& path);
  // `report` starts with the report id; returns the bytes taken or -1.
  int Write(int handle, const uint8_t* report, std::size_t length);
  // One input report, report id 0 first (65 bytes, or fewer for a smaller buffer);
  // 0 on time-out, -1 when the interface is gone.
  int Read(int handle, uint8_t* buffer, std::size_t capacity, int milliseconds);
  void Close(int handle);
  std::wstring Error(int handle) const;

  int AddHotplugListener(HotplugHandler handler);
  void RemoveHotplugListener(int id);

 private:
  struct Queued {
    Clock::TimePoint due;
    Payload payload;
  };
  struct Handle {
    SimPort port;
    uint64_t generation = 0;
    std::deque<Queued> queue;
    std::wstring error;
  };
  struct Presence {
    std::array<bool, kPortCount> ports{};
    bool link = false;
    bool in_bootloader = false;
  };
  struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified_ns = 0;
    bool exists = false;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  class FileLock;
  using Events = std::vector<HotplugEvent>;

  // Runs `change` on the state under the lock (after a file sync); it returns whether
  // the kept state changed. Then raises what the change means and saves.
  template <typename Change>
  void Apply(Change change);
  void SyncLocked(Events& events);
  Presence PresenceLocked() const;
  bool PresentLocked(SimPort port) const;
  void ApplyPresenceLocked(const Presence& before, Events& events);
  void SaveLocked();
  bool HandleWriteLocked(SimPort port, const Payload& payload);
  bool KeyboardLocked(SimPort port, const Payload& payload);
  bool ScheduleReplyLocked(SimPort port, const Payload& payload);
  void QueueInputLocked(SimPort port, const Payload& payload, Clock::TimePoint due);
  void RecordLocked(char direction, SimPort port, const Payload& payload, Clock::TimePoint when);
  Handle* LiveHandleLocked(int handle);
  SimInterface Describe(SimPort port) const;
  void Dispatch(const Events& events);
  static FileStamp StampOf(const std::filesystem::path& file);

  const SimOptions options_;
  const std::shared_ptr<Clock> clock_;
  const Clock::TimePoint start_;
  const SimFactory factory_;

  mutable std::mutex mutex_;
  std::condition_variable input_arrived_;
  SimState state_;
  SimLiveFrame live_;
  SimBootloader bootloader_;
  std::vector<uint8_t> flash_;
  std::array<uint64_t, kPortCount> generation_{};
  std::array<Clock::TimePoint, kPortCount> last_reply_due_{};
  std::map<int, Handle> handles_;
  int next_handle_ = 1;
  std::deque<SimTraffic> traffic_;
  std::optional<std::filesystem::path> state_file_;
  FileStamp seen_stamp_;
  bool save_failed_ = false;

  std::mutex listeners_mutex_;
  std::map<int, std::shared_ptr<const HotplugHandler>> listeners_;
  int next_listener_ = 1;

  std::mutex watch_mutex_;
  std::condition_variable watch_stop_;
  bool stopping_ = false;
  std::thread watcher_;
};

// Multi-line text of the state for people (the `sim status` command).
std::string DescribeState(const SimState& state);

// A state file that exists but does not hold our state is moved aside (never over
// another file) so that a fresh keyboard can take its place. The name it was kept
// under; nothing when the file is sound, absent, or could not be moved.
std::optional<std::filesystem::path> SetAsideDamagedStateFile(const std::filesystem::path& file);

// Where `quorvex --simulate` and `quorvexctl --simulate` keep the shared keyboard:
// <data folder>/simulated-keyboard.json.
std::filesystem::path DefaultSimStateFile();

}  // namespace quorvex::sim
