#pragma once
// A backend around another one for tests that need what the simulator does not do on
// its own: a report put in front of the next read of an interface, an action run right
// after a write (to change the keyboard while a command waits), and a count of
// enumerations.

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/hid_backend.h"

namespace quorvex::testing {

class FaultBackend final : public ForwardingHidBackend {
 public:
  explicit FaultBackend(std::shared_ptr<HidBackend> inner)
      : ForwardingHidBackend(std::move(inner)), plan_(std::make_shared<Plan>()) {}

  // The next read on an open device of `path` delivers `payload` (report id dropped).
  void InjectRead(const std::string& path, std::vector<uint8_t> payload) {
    std::lock_guard<std::mutex> lock(plan_->mutex);
    plan_->reads[path].push_back(std::move(payload));
  }
  // Runs `action` once, after the next write to `path` went through.
  void AfterNextWrite(const std::string& path, std::function<void()> action) {
    std::lock_guard<std::mutex> lock(plan_->mutex);
    plan_->after_write[path] = std::move(action);
  }
  int Enumerations() const { return enumerations_; }
  // Every report written to `path` as the caller handed it over (report id first).
  std::vector<std::vector<uint8_t>> Writes(const std::string& path) const {
    std::lock_guard<std::mutex> lock(plan_->mutex);
    const auto found = plan_->writes.find(path);
    return found != plan_->writes.end() ? found->second : std::vector<std::vector<uint8_t>>{};
  }

  std::vector<HidDeviceInfo> Enumerate() override {
    ++enumerations_;
    return ForwardingHidBackend::Enumerate();
  }
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    std::unique_ptr<HidDevice> device = ForwardingHidBackend::Open(path);
    if (!device) return nullptr;
    return std::make_unique<Device>(std::move(device), plan_, path);
  }

 private:
  struct Plan {
    std::mutex mutex;
    std::map<std::string, std::deque<std::vector<uint8_t>>> reads;
    std::map<std::string, std::function<void()>> after_write;
    std::map<std::string, std::vector<std::vector<uint8_t>>> writes;
  };

  class Device final : public ForwardingHidDevice {
   public:
    Device(std::unique_ptr<HidDevice> inner, std::shared_ptr<Plan> plan, std::string path)
        : ForwardingHidDevice(std::move(inner)), plan_(std::move(plan)), path_(std::move(path)) {}

    int Write(const uint8_t* data, std::size_t length) override {
      const int written = ForwardingHidDevice::Write(data, length);
      std::function<void()> action;
      {
        std::lock_guard<std::mutex> lock(plan_->mutex);
        plan_->writes[path_].emplace_back(data, data + length);
        auto found = plan_->after_write.find(path_);
        if (found != plan_->after_write.end()) {
          action = std::move(found->second);
          plan_->after_write.erase(found);
        }
      }
      if (action) action();
      return written;
    }
    int ReadTimeout(uint8_t* buffer, std::size_t capacity, int milliseconds) override {
      {
        std::lock_guard<std::mutex> lock(plan_->mutex);
        auto& queued = plan_->reads[path_];
        if (!queued.empty()) {
          const std::vector<uint8_t> report = std::move(queued.front());
          queued.pop_front();
          const std::size_t count = std::min(capacity, report.size());
          std::copy(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(count), buffer);
          return static_cast<int>(count);
        }
      }
      return ForwardingHidDevice::ReadTimeout(buffer, capacity, milliseconds);
    }

   private:
    std::shared_ptr<Plan> plan_;
    std::string path_;
  };

  std::shared_ptr<Plan> plan_;
  std::atomic<int> enumerations_{0};
};

// A receiver link notification: vendor and product id, and link state (4: linked).
inline std::vector<uint8_t> LinkNotificationReport(uint16_t vendor_id, uint16_t product_id,
                                                   uint8_t link_state) {
  std::vector<uint8_t> report(64, 0);
  report[0] = 0xAA;
  report[1] = 0xD0;
  report[4] = 56;
  report[9] = static_cast<uint8_t>(vendor_id & 0xFF);
  report[10] = static_cast<uint8_t>(vendor_id >> 8);
  report[11] = static_cast<uint8_t>(product_id & 0xFF);
  report[12] = static_cast<uint8_t>(product_id >> 8);
  report[13] = link_state;
  return report;
}

}  // namespace quorvex::testing
