#include "sim/simulator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "app/paths.h"
#include "app/set_aside.h"
#include "app/text_file.h"
#include "device/hid_backend.h"
#include "sim/firmware_image.h"
#include "sim/receiver.h"
#include "sim/report_descriptors.h"
#include "sim/sim_state_file.h"

namespace quorvex::sim {

namespace {

// hidraw keeps this many unread reports per open handle and drops the oldest.
constexpr std::size_t kHandleQueueLimit = 64;
constexpr std::size_t kReportSize = 65;
constexpr std::array<SimPort, kPortCount> kPorts = {SimPort::kWiredCommand, SimPort::kWiredKeyboard,
                                                    SimPort::kSecond, SimPort::kReceiver,
                                                    SimPort::kBootloader};

constexpr int Index(SimPort port) {
  return static_cast<int>(port);
}

// What a port presents: its name in paths, its ids, its USB interface number, its
// report descriptor and its product string.
struct PortShape {
  SimPort port;
  const char* name;
  uint16_t SimOptions::*vendor_id;
  uint16_t SimOptions::*product_id;
  int interface_number;
  std::span<const uint8_t> (*descriptor)();
  std::wstring SimOptions::*product;
};

constexpr PortShape kPortShapes[kPortCount] = {
    {SimPort::kWiredCommand, "wired-command", &SimOptions::vendor_id, &SimOptions::wired_product_id,
     1, CommandInterfaceDescriptor, &SimOptions::keyboard_product},
    {SimPort::kWiredKeyboard, "wired-keyboard", &SimOptions::vendor_id,
     &SimOptions::wired_product_id, 0, BootKeyboardDescriptor, &SimOptions::keyboard_product},
    {SimPort::kReceiver, "receiver", &SimOptions::vendor_id, &SimOptions::receiver_product_id, 1,
     CommandInterfaceDescriptor, &SimOptions::receiver_product},
    {SimPort::kSecond, "second", &SimOptions::vendor_id, &SimOptions::second_product_id, 1,
     CommandInterfaceDescriptor, &SimOptions::keyboard_product},
    {SimPort::kBootloader, "bootloader", &SimOptions::bootloader_vendor_id,
     &SimOptions::bootloader_product_id, 0, BootloaderDescriptor, &SimOptions::bootloader_product},
};

constexpr bool ShapesInPortOrder() {
  for (int i = 0; i < kPortCount; ++i) {
    if (Index(kPortShapes[i].port) != i) return false;
  }
  return true;
}
static_assert(ShapesInPortOrder(), "kPortShapes is indexed by SimPort");

bool& PluggedFlag(SimState& state, SimConnection connection) {
  switch (connection) {
    case SimConnection::kWired:
      return state.wired_plugged;
    case SimConnection::kReceiver:
      return state.receiver_plugged;
    case SimConnection::kSecond:
      break;
  }
  return state.second_plugged;
}

// Where a process writes the state before it replaces the file: "<file>.tmp<pid>".
std::filesystem::path TemporaryStateFile(const std::filesystem::path& file, long pid) {
  return file.string() + ".tmp" + std::to_string(pid);
}

// Temporary files left behind by processes that were killed while saving.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    const long pid = std::strtol(std::string(digits).c_str(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// The state kept in `file`; nothing when the file cannot be read or holds no state.
std::optional<SimState> ReadStateFile(const std::filesystem::path& file, const SimState& defaults) {
  const std::optional<std::string> text = ReadTextFile(file);
  if (!text) return std::nullopt;
  return ReadSimState(*text, defaults);
}

}  // namespace

// Serialises processes that share a state file; a separate lock file, because saving
// replaces the state file itself.
class Simulator::FileLock {
 public:
  explicit FileLock(const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    const std::string lock_path = file->string() + ".lock";
    fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

Simulator::Simulator(SimOptions options)
    : options_(std::move(options)),
      clock_(options_.clock ? options_.clock : SystemClock()),
      start_(clock_->Now()),
      factory_(MakeFactory(options_.key_codes_by_index.empty() ? DefaultKeyCodesByIndex()
                                                               : options_.key_codes_by_index)),
      state_(MakeDefaultState(factory_)) {}

Simulator::~Simulator() {
  {
    std::lock_guard<std::mutex> lock(watch_mutex_);
    stopping_ = true;
  }
  watch_stop_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

// ---- Changes ----

template <typename Change>
void Simulator::Apply(Change change) {
  Events events;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    FileLock file_lock(state_file_);
    SyncLocked(events);
    const Presence before = PresenceLocked();
    const bool changed = change();
    ApplyPresenceLocked(before, events);
    if (changed) SaveLocked();
  }
  Dispatch(events);
}

bool Simulator::PresentLocked(SimPort port) const {
  const SimState& s = state_;
  switch (port) {
    case SimPort::kWiredCommand:
    case SimPort::kWiredKeyboard:
      return s.wired_plugged && !s.in_bootloader;
    case SimPort::kSecond:
      return s.second_plugged && !s.in_bootloader;
    case SimPort::kReceiver:
      return s.receiver_plugged;
    case SimPort::kBootloader:
      // The bootloader is reached over the keyboard's own USB connection.
      return s.in_bootloader && (s.wired_plugged || s.second_plugged);
  }
  return false;
}

Simulator::Presence Simulator::PresenceLocked() const {
  Presence presence;
  for (SimPort port : kPorts) presence.ports[Index(port)] = PresentLocked(port);
  presence.link = state_.receiver_plugged && state_.linked && !state_.in_bootloader;
  presence.in_bootloader = state_.in_bootloader;
  return presence;
}

void Simulator::ApplyPresenceLocked(const Presence& before, Events& events) {
  const Presence after = PresenceLocked();
  if (after.in_bootloader && !before.in_bootloader) {
    // The bootloader starts with the installed firmware in flash.
    flash_ = BuildFirmwareImage(state_.firmware_version);
    bootloader_.Reset();
  }
  if (after.ports[Index(SimPort::kBootloader)] && !before.ports[Index(SimPort::kBootloader)]) {
    bootloader_.Reset();  // powered up again: a transfer cut off by an unplug starts afresh
  }
  for (SimPort port : kPorts) {
    if (before.ports[Index(port)] && !after.ports[Index(port)]) {
      ++generation_[Index(port)];  // handles on the old instance are dead from now on
      const SimInterface gone = Describe(port);
      events.push_back({HotplugKind::kRemoval, gone.interface_name, gone.path});
    }
  }
  for (SimPort port : kPorts) {
    if (!before.ports[Index(port)] && after.ports[Index(port)]) {
      const SimInterface came = Describe(port);
      events.push_back({HotplugKind::kArrival, came.interface_name, came.path});
    }
  }
  if (before.ports[Index(SimPort::kReceiver)] && after.ports[Index(SimPort::kReceiver)] &&
      before.link != after.link) {
    const ReceiverView view{after.link, options_.wireless_vendor_id, options_.wireless_product_id,
                            state_.battery, state_.charging};
    QueueInputLocked(SimPort::kReceiver, LinkNotification(view), clock_->Now());
  }
  input_arrived_.notify_all();
}

void Simulator::Dispatch(const Events& events) {
  if (events.empty()) return;
  std::vector<std::shared_ptr<const HotplugHandler>> listeners;
  {
    std::lock_guard<std::mutex> lock(listeners_mutex_);
    for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  }
  for (const HotplugEvent& event : events) {
    for (const auto& listener : listeners) (*listener)(event);
  }
}

// ---- State file ----

Simulator::FileStamp Simulator::StampOf(const std::filesystem::path& file) {
  struct stat info {};
  FileStamp stamp;
  if (stat(file.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = static_cast<uint64_t>(info.st_size);
  stamp.modified_ns = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

bool Simulator::UseStateFile(const std::filesystem::path& file) {
  Events events;
  bool attached = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (file.has_parent_path()) CreateFolderPath(file.parent_path());
    FileLock file_lock{std::optional<std::filesystem::path>(file)};
    RemoveStaleTemporaryFiles(file);
    const Presence before = PresenceLocked();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      if (const std::optional<SimState> loaded = ReadStateFile(file, state_)) {
        state_ = *loaded;
        state_file_ = file;
        seen_stamp_ = StampOf(file);
        attached = true;
      }
    } else {
      state_file_ = file;
      SaveLocked();
      attached = StampOf(file).exists;
      if (!attached) state_file_.reset();
    }
    ApplyPresenceLocked(before, events);
  }
  Dispatch(events);
  return attached;
}

void Simulator::SyncLocked(Events& events) {
  if (!state_file_) return;
  const FileStamp stamp = StampOf(*state_file_);
  if (stamp == seen_stamp_) return;
  seen_stamp_ = stamp;
  const std::optional<SimState> loaded = ReadStateFile(*state_file_, state_);
  if (!loaded) return;  // a broken file is overwritten by the next change
  const Presence before = PresenceLocked();
  state_ = *loaded;
  ApplyPresenceLocked(before, events);
}

void Simulator::SaveLocked() {
  if (!state_file_) return;
  save_failed_ = true;
  const std::filesystem::path temporary =
      TemporaryStateFile(*state_file_, static_cast<long>(getpid()));
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << WriteSimState(state_);
    if (!out.flush()) {
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, *state_file_, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return;
  }
  seen_stamp_ = StampOf(*state_file_);
  save_failed_ = false;
}

bool Simulator::StateSaved() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !save_failed_;
}

std::optional<std::filesystem::path> Simulator::StateFile() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_file_;
}

void Simulator::SyncWithStateFile() {
  Apply([] { return false; });
}

void Simulator::WatchStateFile(std::chrono::milliseconds period) {
  std::lock_guard<std::mutex> lock(watch_mutex_);
  if (watcher_.joinable() || stopping_) return;
  watcher_ = std::thread([this, period] {
    std::unique_lock<std::mutex> wait(watch_mutex_);
    while (!watch_stop_.wait_for(wait, period, [this] { return stopping_; })) {
      wait.unlock();
      SyncWithStateFile();
      wait.lock();
    }
  });
}

// ---- Control ----

SimState Simulator::State() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

void Simulator::Reset() {
  Apply([this] {
    state_ = MakeDefaultState(factory_);
    live_ = {};
    bootloader_.Reset();
    return true;
  });
}

void Simulator::Plug(SimConnection connection) {
  Apply([this, connection] {
    PluggedFlag(state_, connection) = true;
    return true;
  });
}

void Simulator::Unplug(SimConnection connection) {
  Apply([this, connection] {
    PluggedFlag(state_, connection) = false;
    return true;
  });
}

void Simulator::SetLinked(bool linked) {
  Apply([this, linked] {
    state_.linked = linked;
    return true;
  });
}

void Simulator::SetBattery(int level, bool charging) {
  Apply([this, level, charging] {
    state_.battery = std::clamp(level, 0, 100);
    state_.charging = charging;
    return true;
  });
}

void Simulator::SetFirmwareVersion(uint16_t version) {
  Apply([this, version] {
    state_.firmware_version = version;
    return true;
  });
}

void Simulator::SetLayerCount(int layers) {
  Apply([this, layers] {
    state_.layer_count = std::clamp(layers, 0, 255);
    return true;
  });
}

void Simulator::SetLatency(int milliseconds) {
  Apply([this, milliseconds] {
    state_.faults.latency_ms = std::clamp(milliseconds, 0, 60000);
    return true;
  });
}

void Simulator::SetLateReplies(int milliseconds, int count) {
  Apply([this, milliseconds, count] {
    state_.faults.late_ms = std::clamp(milliseconds, 0, 60000);
    state_.faults.late_count = std::max(count, 0);
    return true;
  });
}

void Simulator::DropReplies(int count) {
  Apply([this, count] {
    state_.faults.drop_count = std::max(count, 0);
    return true;
  });
}

void Simulator::SetBootloaderSilent(bool silent) {
  Apply([this, silent] {
    state_.faults.bootloader_silent = silent;
    return true;
  });
}

void Simulator::SetFlashFault(FlashFault fault) {
  Apply([this, fault] {
    state_.faults.flash_fault = fault;
    return true;
  });
}

void Simulator::EnterBootloader() {
  Apply([this] {
    state_.in_bootloader = true;
    return true;
  });
}

// ---- Observation ----

SimLiveFrame Simulator::LiveFrame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return live_;
}

std::vector<uint8_t> Simulator::Flash() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return flash_;
}

std::vector<SimTraffic> Simulator::Traffic() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {traffic_.begin(), traffic_.end()};
}

void Simulator::ClearTraffic() {
  std::lock_guard<std::mutex> lock(mutex_);
  traffic_.clear();
}

void Simulator::RecordLocked(char direction, SimPort port, const Payload& payload,
                             Clock::TimePoint when) {
  if (options_.traffic_limit == 0) return;
  if (traffic_.size() >= options_.traffic_limit) traffic_.pop_front();
  traffic_.push_back({MillisecondsBetween(start_, when), direction, port, payload});
}

// ---- Transport ----

SimInterface Simulator::Describe(SimPort port) const {
  const PortShape& shape = kPortShapes[Index(port)];
  SimInterface i;
  i.port = port;
  i.path = std::string("sim/") + shape.name;
  i.vendor_id = options_.*shape.vendor_id;
  i.product_id = options_.*shape.product_id;
  i.release_number = options_.release_number;
  i.product_string = options_.*shape.product;
  i.interface_number = shape.interface_number;
  i.report_descriptor = shape.descriptor();
  i.interface_name = WindowsStyleInterfaceName(i.vendor_id, i.product_id, i.interface_number,
                                               std::string("sim&") + shape.name);
  return i;
}

std::vector<SimInterface> Simulator::Interfaces() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SimInterface> present;
  for (SimPort port : kPorts) {
    if (PresentLocked(port)) present.push_back(Describe(port));
  }
  return present;
}

std::optional<SimInterface> Simulator::FindInterface(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (SimPort port : kPorts) {
    if (!PresentLocked(port)) continue;
    SimInterface i = Describe(port);
    if (i.path == path) return i;
  }
  return std::nullopt;
}

std::optional<int> Simulator::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (SimPort port : kPorts) {
    if (!PresentLocked(port) || Describe(port).path != path) continue;
    const int id = next_handle_++;
    handles_[id] = Handle{port, generation_[Index(port)], {}, {}};
    return id;
  }
  return std::nullopt;
}

void Simulator::Close(int handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  handles_.erase(handle);
}

std::wstring Simulator::Error(int handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = handles_.find(handle);
  return found != handles_.end() ? found->second.error : L"invalid handle";
}

Simulator::Handle* Simulator::LiveHandleLocked(int handle) {
  const auto found = handles_.find(handle);
  if (found == handles_.end()) return nullptr;
  Handle& h = found->second;
  if (h.generation != generation_[Index(h.port)] || !PresentLocked(h.port)) {
    h.error = L"The device is not connected.";
    return nullptr;
  }
  return &h;
}

int Simulator::Write(int handle, const uint8_t* report, std::size_t length) {
  int result = -1;
  Apply([&] {
    Handle* h = LiveHandleLocked(handle);
    if (h == nullptr || report == nullptr || length == 0) return false;
    const SimPort port = h->port;
    Payload payload{};
    std::copy(report + 1, report + std::min(length, kReportSize), payload.begin());
    if (port == SimPort::kBootloader &&
        bootloader_.FaultStrikes(state_.faults.flash_fault, payload)) {
      // The cable comes out as this report goes: it never arrives, and the keyboard
      // stays in its bootloader until it is plugged in again.
      state_.faults.flash_fault = FlashFault::kNone;
      state_.wired_plugged = false;
      state_.second_plugged = false;
      h->error = L"The device is not connected.";
      return true;
    }
    RecordLocked('W', port, payload, clock_->Now());
    result = static_cast<int>(length);
    return HandleWriteLocked(port, payload);
  });
  return result;
}

bool Simulator::HandleWriteLocked(SimPort port, const Payload& payload) {
  switch (port) {
    case SimPort::kWiredCommand:
    case SimPort::kSecond:
      return KeyboardLocked(port, payload);
    case SimPort::kWiredKeyboard:
      return false;  // keyboard LED state; nothing to answer
    case SimPort::kReceiver: {
      const bool linked = PresenceLocked().link;
      const ReceiverView view{linked, options_.wireless_vendor_id, options_.wireless_product_id,
                              state_.battery, state_.charging};
      if (const std::optional<Payload> reply = HandleReceiverPacket(view, payload)) {
        return ScheduleReplyLocked(port, *reply);
      }
      // Keyboard packets travel over the link; without one they are lost.
      return linked ? KeyboardLocked(port, payload) : false;
    }
    case SimPort::kBootloader: {
      if (state_.faults.bootloader_silent) return false;
      const SimBootloader::Response response = bootloader_.Handle(payload, flash_);
      bool changed = response.reply ? ScheduleReplyLocked(port, *response.reply) : false;
      if (response.leave) {
        const std::span<const uint8_t> area =
            std::span<const uint8_t>(flash_).subspan(std::min(flash_.size(), kApplicationStart));
        if (const std::optional<uint16_t> version = ReadFirmwareVersion(area)) {
          state_.firmware_version = *version;
          state_.in_bootloader = false;
          changed = true;
        } else {
          bootloader_.Reset();  // no valid application: the bootloader stays
        }
      }
      return changed;
    }
  }
  return false;
}

bool Simulator::KeyboardLocked(SimPort port, const Payload& payload) {
  const KeyboardResponse response = HandleKeyboardReport(state_, live_, factory_, payload);
  bool changed = response.state_changed;
  if (response.enter_bootloader) {
    state_.in_bootloader = true;
    return true;
  }
  if (response.reply) changed = ScheduleReplyLocked(port, *response.reply) || changed;
  return changed;
}

bool Simulator::ScheduleReplyLocked(SimPort port, const Payload& payload) {
  SimFaults& faults = state_.faults;
  if (faults.drop_count > 0) {
    --faults.drop_count;
    return true;
  }
  Clock::TimePoint due = clock_->Now() + std::chrono::milliseconds(faults.latency_ms);
  bool changed = false;
  if (faults.late_count > 0) {
    due += std::chrono::milliseconds(faults.late_ms);
    --faults.late_count;
    changed = true;
  }
  // The firmware answers one request after the other: a reply never overtakes the
  // reply to an earlier request.
  Clock::TimePoint& previous = last_reply_due_[Index(port)];
  due = std::max(due, previous);
  previous = due;
  QueueInputLocked(port, payload, due);
  return changed;
}

void Simulator::QueueInputLocked(SimPort port, const Payload& payload, Clock::TimePoint due) {
  RecordLocked('R', port, payload, due);
  for (auto& [id, handle] : handles_) {
    if (handle.port != port || handle.generation != generation_[Index(port)]) continue;
    if (handle.queue.size() >= kHandleQueueLimit) handle.queue.pop_front();
    // Reports reach the host in the order the device sends them.
    const auto at = std::upper_bound(handle.queue.begin(), handle.queue.end(), due,
                                     [](Clock::TimePoint t, const Queued& q) { return t < q.due; });
    handle.queue.insert(at, Queued{due, payload});
  }
  input_arrived_.notify_all();
}

int Simulator::Read(int handle, uint8_t* buffer, std::size_t capacity, int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  const Clock::TimePoint deadline = milliseconds < 0
                                        ? Clock::TimePoint::max()
                                        : clock_->Now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    Handle* h = LiveHandleLocked(handle);
    if (h == nullptr) return -1;
    const Clock::TimePoint now = clock_->Now();
    if (!h->queue.empty() && h->queue.front().due <= now) {
      std::array<uint8_t, kReportSize> report{};
      std::copy(h->queue.front().payload.begin(), h->queue.front().payload.end(),
                report.begin() + 1);
      h->queue.pop_front();
      const std::size_t count = std::min(capacity, report.size());
      std::copy(report.begin(), report.begin() + count, buffer);
      return static_cast<int>(count);
    }
    if (now >= deadline) return 0;
    const Clock::TimePoint wake =
        h->queue.empty() ? deadline : std::min(deadline, h->queue.front().due);
    clock_->WaitUntil(lock, input_arrived_, wake);
  }
}

int Simulator::AddHotplugListener(HotplugHandler handler) {
  std::lock_guard<std::mutex> lock(listeners_mutex_);
  const int id = next_listener_++;
  listeners_[id] = std::make_shared<const HotplugHandler>(std::move(handler));
  return id;
}

void Simulator::RemoveHotplugListener(int id) {
  std::lock_guard<std::mutex> lock(listeners_mutex_);
  listeners_.erase(id);
}

std::string DescribeState(const SimState& s) {
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  char text[1024];
  std::snprintf(text, sizeof text,
                "wired: %s\nreceiver: %s\nsecond interface: %s\nlinked: %s\n"
                "battery: %d%s\nfirmware: %u\nlayers: %d\nbootloader: %s\n"
                "latency: %d ms\nlate replies: %d of %d ms\ndropped replies: %d\n"
                "bootloader silent: %s\nflash fault: %s\n",
                yes(s.wired_plugged), yes(s.receiver_plugged), yes(s.second_plugged), yes(s.linked),
                s.battery, s.charging ? " (charging)" : "",
                static_cast<unsigned>(s.firmware_version), s.layer_count, yes(s.in_bootloader),
                s.faults.latency_ms, s.faults.late_count, s.faults.late_ms, s.faults.drop_count,
                yes(s.faults.bootloader_silent),
                std::string(FlashFaultName(s.faults.flash_fault)).c_str());
  std::string description = text;
  // The keyboard numbers its zones from 1, as the lighting commands address them.
  for (std::size_t zone = 0; zone < s.lighting.size(); ++zone) {
    const SimLighting& l = s.lighting[zone];
    std::snprintf(text, sizeof text,
                  "lighting zone %zu: mode %u, brightness %u, speed %u, direction %u, %s, "
                  "colour index %u, hue %u saturation %u value %u\n",
                  zone + 1, l.mode, l.brightness, l.speed, l.direction,
                  l.single_colour != 0 ? "single colour" : "colourful", l.colour_index, l.hue,
                  l.saturation, l.value);
    description += text;
  }
  int coloured = 0;
  for (std::size_t at = 0; at + 3 <= s.key_colours.size(); at += 3) {
    if (s.key_colours[at] != 0 || s.key_colours[at + 1] != 0 || s.key_colours[at + 2] != 0) {
      ++coloured;
    }
  }
  std::snprintf(text, sizeof text, "coloured keys: %d of %zu\n", coloured,
                s.key_colours.size() / 3);
  return description + text;
}

std::optional<std::filesystem::path> SetAsideDamagedStateFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  if (ReadStateFile(file, SimState{})) return std::nullopt;
  return SetAside(file);
}

std::filesystem::path DefaultSimStateFile() {
  return DataFolder() / "simulated-keyboard.json";
}

}  // namespace quorvex::sim
