#pragma once
// One open HID interface.
//
// Error contract of the transport: operations return a byte count, 0 for "nothing
// within the time", or -1 on failure; after -1, LastError() holds the reason. A device
// is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_types.h"

namespace quorvex {

class HidDevice {
 public:
  virtual ~HidDevice() = default;

  // Writes one output report; data[0] is the report id (0 for interfaces without ids).
  // Data shorter than OutputReportLength() is zero-padded to it and the padded report
  // is written. Waits until written; returns the bytes written or -1.
  [[nodiscard]] virtual int Write(const uint8_t* data, std::size_t length) = 0;

  // Reads one input report, waiting up to `milliseconds` (negative: without limit).
  // Returns 0 on time-out; the report that arrives later is handed to the next read.
  // A leading report id 0 is dropped, so an interface without report ids delivers its
  // data from buffer[0]; at most `capacity` bytes are copied. Returns the bytes
  // delivered or -1.
  [[nodiscard]] virtual int ReadTimeout(uint8_t* buffer, std::size_t capacity,
                                        int milliseconds) = 0;

  virtual uint16_t OutputReportLength() const = 0;  // report-id byte included
  virtual uint16_t InputReportLength() const = 0;   // report-id byte included
  virtual std::wstring LastError() const = 0;
  // Releases the handle; later writes and reads fail. Closing twice is harmless.
  virtual void Close() = 0;
  // Ids, product string, usage and interface number of the opened interface.
  virtual const HidDeviceInfo& Info() const = 0;
};

// Passes every call on to another device; decorators (the trace, the tests' fault
// injection) override only what they add to.
class ForwardingHidDevice : public HidDevice {
 public:
  explicit ForwardingHidDevice(std::unique_ptr<HidDevice> inner) : inner_(std::move(inner)) {}

  int Write(const uint8_t* data, std::size_t length) override {
    return inner_->Write(data, length);
  }
  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int milliseconds) override {
    return inner_->ReadTimeout(buffer, capacity, milliseconds);
  }
  uint16_t OutputReportLength() const override { return inner_->OutputReportLength(); }
  uint16_t InputReportLength() const override { return inner_->InputReportLength(); }
  std::wstring LastError() const override { return inner_->LastError(); }
  void Close() override { inner_->Close(); }
  const HidDeviceInfo& Info() const override { return inner_->Info(); }

 private:
  std::unique_ptr<HidDevice> inner_;
};

// `data` padded with zeros to `report_length` (longer data is kept as it is).
std::vector<uint8_t> PadOutputReport(const uint8_t* data, std::size_t length,
                                     std::size_t report_length);

// Copies a received report (report-id byte first) to the caller as ReadTimeout
// promises: report id 0 dropped, at most `capacity` bytes. Returns the bytes copied.
int DeliverInputReport(const uint8_t* report, std::size_t size, uint8_t* buffer,
                       std::size_t capacity);

}  // namespace quorvex
