#pragma once
// The HID trace: one line per report written or read, real device or simulated,
//   <ms since start, 3 decimals> <W|R> <vvvv:pppp> <payload as lower-case hex bytes>
// The report-id byte is not written, so a keyboard line carries 64 bytes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "device/clock.h"
#include "device/hid_backend.h"

namespace quorvex {

class HidTraceWriter {
 public:
  // Nothing when the file cannot be created. Time stamps count from the creation.
  static std::shared_ptr<HidTraceWriter> Create(const std::filesystem::path& file,
                                                std::shared_ptr<Clock> clock = SystemClock());

  // One line; `direction` is 'W' or 'R'. Lines are flushed as they are written, so a
  // trace stays readable when the program ends abruptly. Safe from any thread.
  void Record(char direction, uint16_t vendor_id, uint16_t product_id, const uint8_t* payload,
              std::size_t size);

 private:
  HidTraceWriter(std::ofstream out, std::shared_ptr<Clock> clock);

  std::mutex mutex_;
  std::ofstream out_;
  std::shared_ptr<Clock> clock_;
  Clock::TimePoint start_;
};

// Wraps a device so that every successful write (padded as it went out) and every
// report read is traced.
std::unique_ptr<HidDevice> TraceHidDevice(std::unique_ptr<HidDevice> device,
                                          std::shared_ptr<HidTraceWriter> writer);

// A backend whose opened devices are traced; everything else passes through.
class TracingHidBackend final : public ForwardingHidBackend {
 public:
  TracingHidBackend(std::shared_ptr<HidBackend> inner, std::shared_ptr<HidTraceWriter> writer)
      : ForwardingHidBackend(std::move(inner)), writer_(std::move(writer)) {}

  std::unique_ptr<HidDevice> Open(const std::string& path) override;

 private:
  std::shared_ptr<HidTraceWriter> writer_;
};

}  // namespace quorvex
