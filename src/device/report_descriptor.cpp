#include "device/report_descriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorvex {

namespace {

// Item types and tags of the short item format (HID 1.11, 6.2.2).
enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
enum MainTag : uint8_t {
  kInput = 8,
  kOutput = 9,
  kCollection = 10,
  kFeature = 11,
  kEndCollection = 12
};
enum GlobalTag : uint8_t {
  kUsagePage = 0,
  kReportSize = 7,
  kReportId = 8,
  kReportCount = 9,
  kPush = 10,
  kPop = 11
};
enum LocalTag : uint8_t { kUsage = 0, kUsageMinimum = 1 };
constexpr uint32_t kApplicationCollection = 1;
constexpr std::size_t kMaxGlobalStack = 32;
// Bytes in a report are counted in 64 bits and capped, so hostile sizes cannot wrap.
constexpr uint64_t kMaxReportBits = 8ull * 0xFFFE;

struct GlobalState {
  uint32_t usage_page = 0;
  uint32_t report_size = 0;
  uint32_t report_count = 0;
  uint32_t report_id = 0;
};

struct ReportBits {
  std::array<uint64_t, 256> by_id{};
  void Add(uint32_t id, uint64_t bits) {
    uint64_t& total = by_id[id & 0xFF];
    total = bits >= kMaxReportBits - total ? kMaxReportBits : total + bits;
  }
  uint16_t LongestInBytes() const {
    uint64_t longest = 0;
    for (uint64_t bits : by_id) longest = std::max(longest, bits);
    if (longest == 0) return 0;
    return static_cast<uint16_t>((longest + 7) / 8 + 1);  // + the report-id byte
  }
};

}  // namespace

std::optional<HidCapabilities> ParseReportDescriptor(std::span<const uint8_t> descriptor) {
  HidCapabilities caps;
  GlobalState global;
  std::vector<GlobalState> stack;
  // Local state: the first usage since the last main item, when there was one.
  bool has_first_usage = false;
  uint32_t first_usage = 0;
  ReportBits input, output, feature;
  int depth = 0;

  std::size_t at = 0;
  while (at < descriptor.size()) {
    const uint8_t prefix = descriptor[at];
    if (prefix == 0xFE) {  // long item: size byte, tag byte, data; nothing we read
      if (at + 2 >= descriptor.size()) break;
      at += 3 + descriptor[at + 1];
      continue;
    }
    static constexpr std::size_t kDataSize[4] = {0, 1, 2, 4};
    const std::size_t size = kDataSize[prefix & 0x03];
    if (at + 1 + size > descriptor.size()) break;
    uint32_t data = 0;
    for (std::size_t i = 0; i < size; ++i) data |= uint32_t{descriptor[at + 1 + i]} << (8 * i);
    const uint8_t type = (prefix >> 2) & 0x03;
    const uint8_t tag = prefix >> 4;
    at += 1 + size;

    if (type == kGlobal) {
      switch (tag) {
        case kUsagePage:
          global.usage_page = data;
          break;
        case kReportSize:
          global.report_size = data;
          break;
        case kReportCount:
          global.report_count = data;
          break;
        case kReportId:
          global.report_id = data;
          caps.uses_report_ids = true;
          break;
        case kPush:
          if (stack.size() < kMaxGlobalStack) stack.push_back(global);
          break;
        case kPop:
          if (!stack.empty()) {
            global = stack.back();
            stack.pop_back();
          }
          break;
        default:
          break;
      }
    } else if (type == kLocal) {
      if ((tag == kUsage || tag == kUsageMinimum) && !has_first_usage) {
        // A four-byte usage carries its own page in the high half.
        first_usage = size == 4 ? data : (global.usage_page << 16) | (data & 0xFFFF);
        has_first_usage = true;
      }
    } else if (type == kMain) {
      const uint64_t bits = uint64_t{global.report_size} * global.report_count;
      switch (tag) {
        case kInput:
          input.Add(global.report_id, bits);
          break;
        case kOutput:
          output.Add(global.report_id, bits);
          break;
        case kFeature:
          feature.Add(global.report_id, bits);
          break;
        case kCollection:
          if (depth == 0 && data == kApplicationCollection) {
            const uint32_t usage = has_first_usage ? first_usage : global.usage_page << 16;
            caps.collections.push_back(
                {static_cast<uint16_t>(usage >> 16), static_cast<uint16_t>(usage & 0xFFFF)});
          }
          ++depth;
          break;
        case kEndCollection:
          if (depth > 0) --depth;
          break;
        default:
          break;
      }
      has_first_usage = false;
    }
  }

  if (caps.collections.empty()) return std::nullopt;
  caps.input_report_length = input.LongestInBytes();
  caps.output_report_length = output.LongestInBytes();
  caps.feature_report_length = feature.LongestInBytes();
  return caps;
}

}  // namespace quorvex
