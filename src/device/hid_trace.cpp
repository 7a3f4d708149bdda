#include "device/hid_trace.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex {

namespace {

class TracingHidDevice final : public ForwardingHidDevice {
 public:
  TracingHidDevice(std::unique_ptr<HidDevice> inner, std::shared_ptr<HidTraceWriter> writer)
      : ForwardingHidDevice(std::move(inner)), writer_(std::move(writer)) {}

  int Write(const uint8_t* data, std::size_t length) override {
    const int written = ForwardingHidDevice::Write(data, length);
    if (written > 0 && data != nullptr && length > 0) {
      const std::vector<uint8_t> report = PadOutputReport(data, length, OutputReportLength());
      writer_->Record('W', Info().vendor_id, Info().product_id, report.data() + 1,
                      report.size() - 1);
    }
    return written;
  }

  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int milliseconds) override {
    const int read = ForwardingHidDevice::ReadTimeout(buffer, capacity, milliseconds);
    if (read > 0) writer_->Record('R', Info().vendor_id, Info().product_id, buffer, read);
    return read;
  }

 private:
  std::shared_ptr<HidTraceWriter> writer_;
};

}  // namespace

std::shared_ptr<HidTraceWriter> HidTraceWriter::Create(const std::filesystem::path& file,
                                                       std::shared_ptr<Clock> clock) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return nullptr;
  return std::shared_ptr<HidTraceWriter>(new HidTraceWriter(std::move(out), std::move(clock)));
}

HidTraceWriter::HidTraceWriter(std::ofstream out, std::shared_ptr<Clock> clock)
    : out_(std::move(out)), clock_(std::move(clock)), start_(clock_->Now()) {}

void HidTraceWriter::Record(char direction, uint16_t vendor_id, uint16_t product_id,
                            const uint8_t* payload, std::size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string line;
  line.reserve(32 + 3 * size);
  char head[64];
  std::snprintf(head, sizeof head, "%.3f %c %04x:%04x", MillisecondsBetween(start_, clock_->Now()),
                direction, vendor_id, product_id);
  line += head;
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < size; ++i) {
    line += ' ';
    line += kHex[payload[i] >> 4];
    line += kHex[payload[i] & 0x0F];
  }
  line += '\n';
  out_ << line;
  out_.flush();
}

std::unique_ptr<HidDevice> TraceHidDevice(std::unique_ptr<HidDevice> device,
                                          std::shared_ptr<HidTraceWriter> writer) {
  if (!device || !writer) return device;
  return std::make_unique<TracingHidDevice>(std::move(device), std::move(writer));
}

std::unique_ptr<HidDevice> TracingHidBackend::Open(const std::string& path) {
  return TraceHidDevice(ForwardingHidBackend::Open(path), writer_);
}

}  // namespace quorvex
