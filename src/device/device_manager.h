#pragma once
// The owner of every open keyboard interface. It enumerates the supported command
// interfaces, chooses the one that carries commands for the selected model (cable,
// then a second direct interface, then a linked receiver), talks to receivers with
// their own packets and polls them for link notifications.
//
// Everything but the message target is used from the worker thread only (tests use it
// from their own thread), so the manager has no lock of its own.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/clock.h"
#include "device/hid_backend.h"
#include "device/message_poster.h"

namespace quorvex {

// One open supported interface.
struct DeviceEntry {
  int index = 0;  // position in the list when it was made
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  std::string path;
  std::wstring product_string;
  std::unique_ptr<HidDevice> device;
  int release_number = 0;
  int device_type = 0;  // DeviceTypeOf(ids, empty product string)
  int kind = 0;         // InterfaceKind, KindOf(ids, empty product string)
  int linked = 1;       // receivers: a keyboard is linked through it
  int battery = 100;    // reported through a receiver
  int charging = 0;
};

// A report buffer of the notification poll: report id dropped, 64 payload bytes.
inline constexpr std::size_t kPollBufferSize = 65;
using PollBuffer = std::array<uint8_t, kPollBufferSize>;

class DeviceManager {
 public:
  // The application's manager, made on first use over the backend given to
  // ConfigureInstance (hidapi and the system clock when none was given).
  static DeviceManager& Instance();
  // Chooses the backend of Instance(); false (nothing changed) once it exists.
  static bool ConfigureInstance(std::shared_ptr<HidBackend> backend, std::shared_ptr<Clock> clock);

  DeviceManager(std::shared_ptr<HidBackend> backend, std::shared_ptr<Clock> clock);
  ~DeviceManager();  // closes every interface
  DeviceManager(const DeviceManager&) = delete;
  DeviceManager& operator=(const DeviceManager&) = delete;

  HidBackend& Backend() { return *backend_; }
  const std::shared_ptr<Clock>& GetClock() const { return clock_; }

  // ---- The main window as the target of posted messages (any thread).
  void SetMessageTarget(MessagePoster* target);
  // Posts to the target; nothing when none is set. Never waits for the window.
  void PostToMainWindow(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

  // ---- Catalogue: the table the interfaces are matched against, and the vendor ids a
  // receiver reports for a linked keyboard (one per model, usually all the same).
  void SetCatalogue(const Catalogue& catalogue);
  const CatalogueTable& Table() const { return table_; }

  // ---- Interfaces.
  // Opens every present interface that the table supports and that is a command
  // collection (usage page 0xFF00, usage 2); those that fail to open are skipped.
  void Enumerate();
  // Closes and deletes every entry (only when opened).
  void CloseAll();
  bool IsOpened() const { return opened_; }
  const std::vector<std::unique_ptr<DeviceEntry>>& Entries() const { return entries_; }
  // False when there is no entry; otherwise every entry when no model is selected, or
  // the entries of the selected model.
  bool EntriesOfSelected(std::vector<DeviceEntry*>& out) const;

  // ---- The selected model and the interface that carries its commands.
  void SetSelectedDeviceType(int device_type);
  int SelectedDeviceType() const { return selected_device_type_; }
  // The selected model's first cable interface, else its first second interface, else
  // its first receiver with a linked keyboard; null when none. Cached until the
  // selection, the entries or a receiver's link state change.
  HidDevice* ActiveDevice();
  // The entry ActiveDevice() chose; null when none.
  const DeviceEntry* ActiveEntry();

  // 0, 1 or 2: the best kind the selected model has an entry of (cable before
  // receiver before second interface), whatever the link state; -1 when none.
  int AvailableKind() const;
  // The linked value of the first entry of the model and kind; -1 when none.
  int LinkStateOfKind(int device_type, int kind) const;
  // Battery of the model's first cable entry; false when it has none.
  bool BatteryOfWired(int device_type, int& battery, int& charging) const;
  // The linked value of the first entry with these ids and kind whose product string
  // equals `product_name` (an empty name matches any); -1 when none.
  int LinkStateOfMode(uint16_t vendor_id, uint16_t product_id, const std::wstring& product_name,
                      int kind) const;

  // ---- Receiver packets, written straight to the receiver.
  // Asks which keyboard is linked. Ids 0 unless a reply names one; false only when the
  // fallback request B could not be written.
  bool QueryLink(DeviceEntry& receiver, uint16_t& vendor_id, uint16_t& product_id, int& linked);
  // Asks every open receiver which keyboard is linked and keeps its answer; one that does
  // not answer counts as not linked.
  void AskReceiverLinks();
  // Battery level and charging state; values stay as they were when no reply comes.
  bool QueryBattery(DeviceEntry& receiver, int& battery, int& charging);

  // One short read on each receiver, in list order; true when one delivered a report
  // (into `buffer`, report id dropped). A link notification updates that receiver's
  // entry and gives the linked keyboard's device type in `device_type` (0 when the
  // ids are not in the catalogue); other reports leave `device_type` as it was.
  bool PollNotification(PollBuffer& buffer, int& device_type);

  // A link report read from `device` in place of a command's reply: a receiver's entry
  // takes the link state at once, so commands stop going to a keyboard that left.
  void NoteLinkReport(const HidDevice* device, bool linked);

 private:
  // Writes one receiver packet and reads its reply into `buffer` (report id dropped).
  // The written count, and the read count in `read`.
  int SendReceiverPacket(DeviceEntry& receiver, uint8_t command, std::vector<uint8_t>& buffer,
                         int& read);
  // A receiver's reported link state: kept for re-enumeration, and the active choice is
  // dropped when it changes.
  void TakeReportedLink(DeviceEntry& receiver, int linked);

  std::shared_ptr<HidBackend> backend_;
  std::shared_ptr<Clock> clock_;

  std::mutex target_mutex_;
  MessagePoster* target_ = nullptr;

  CatalogueTable table_;
  std::set<uint16_t> wireless_vendor_ids_;
  // The link state each receiver (by path) last reported. Enumerating again keeps it,
  // where a fresh receiver counts as linked: otherwise the re-enumeration that follows
  // a link loss would show the keyboard connected again.
  std::map<std::string, int> reported_links_;
  bool opened_ = false;
  std::vector<std::unique_ptr<DeviceEntry>> entries_;
  int selected_device_type_ = 0;
  DeviceEntry* active_ = nullptr;
};

}  // namespace quorvex
