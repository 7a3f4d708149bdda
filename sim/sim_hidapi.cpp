#include "sim/sim_hidapi.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "device/report_descriptor.h"

namespace quorvex::sim {

namespace {

// Strings of hid_device_info are malloc'ed, as hidapi does, and freed with free().
hid_device_info* NewInfo(const SimInterface& i) {
  auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
  info->path = strdup(i.path.c_str());
  info->vendor_id = i.vendor_id;
  info->product_id = i.product_id;
  info->serial_number = wcsdup(L"");
  info->release_number = i.release_number;
  info->manufacturer_string = wcsdup(L"Velmora");
  info->product_string = wcsdup(i.product_string.c_str());
  const std::optional<HidCapabilities> caps = ParseReportDescriptor(i.report_descriptor);
  if (caps) {
    info->usage_page = caps->collections.front().usage_page;
    info->usage = caps->collections.front().usage;
  }
  info->interface_number = i.interface_number;
  info->bus_type = HID_API_BUS_USB;
  return info;
}

void FreeInfo(hid_device_info* info) {
  while (info != nullptr) {
    hid_device_info* next = info->next;
    std::free(info->path);
    std::free(info->serial_number);
    std::free(info->manufacturer_string);
    std::free(info->product_string);
    std::free(info);
    info = next;
  }
}

struct FakeDevice {
  int handle = 0;
  bool uses_report_ids = false;
  hid_device_info* info = nullptr;
  std::wstring error;
};

FakeDevice* Fake(hid_device* device) {
  return reinterpret_cast<FakeDevice*>(device);
}

std::wstring& GlobalError() {
  static thread_local std::wstring error;
  return error;
}

}  // namespace

HidApiFunctions SimulatedHidApi(const std::shared_ptr<Simulator>& simulator) {
  HidApiFunctions f;
  f.init = [] { return 0; };
  f.exit = [] { return 0; };
  f.enumerate = [simulator](unsigned short vendor_id, unsigned short product_id) {
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    for (const SimInterface& i : simulator->Interfaces()) {
      if (vendor_id != 0 && i.vendor_id != vendor_id) continue;
      if (product_id != 0 && i.product_id != product_id) continue;
      *tail = NewInfo(i);
      tail = &(*tail)->next;
    }
    return head;
  };
  f.free_enumeration = [](hid_device_info* list) { FreeInfo(list); };
  f.open_path = [simulator](const char* path) -> hid_device* {
    const std::optional<SimInterface> found = simulator->FindInterface(path);
    const std::optional<int> handle = found ? simulator->Open(path) : std::nullopt;
    if (!handle) {
      GlobalError() = L"No such device";
      return nullptr;
    }
    auto* device = new FakeDevice;
    device->handle = *handle;
    const std::optional<HidCapabilities> caps = ParseReportDescriptor(found->report_descriptor);
    device->uses_report_ids = caps && caps->uses_report_ids;
    device->info = NewInfo(*found);
    return reinterpret_cast<hid_device*>(device);
  };
  f.write = [simulator](hid_device* d, const unsigned char* data, size_t length) {
    const int written = simulator->Write(Fake(d)->handle, data, length);
    if (written < 0) Fake(d)->error = simulator->Error(Fake(d)->handle);
    return written;
  };
  f.read_timeout = [simulator](hid_device* d, unsigned char* data, size_t length, int ms) {
    uint8_t report[65];
    const int received = simulator->Read(Fake(d)->handle, report, sizeof report, ms);
    if (received < 0) {
      Fake(d)->error = simulator->Error(Fake(d)->handle);
      return -1;
    }
    if (received == 0) return 0;
    // hidraw hands over the report without its id byte when the interface has no ids.
    const std::size_t skip = Fake(d)->uses_report_ids ? 0 : 1;
    const std::size_t count = std::min(length, static_cast<std::size_t>(received) - skip);
    std::memcpy(data, report + skip, count);
    return static_cast<int>(count);
  };
  f.close = [simulator](hid_device* d) {
    simulator->Close(Fake(d)->handle);
    FreeInfo(Fake(d)->info);
    delete Fake(d);
  };
  f.error = [](hid_device* d) -> const wchar_t* {
    return d != nullptr ? Fake(d)->error.c_str() : GlobalError().c_str();
  };
  f.get_device_info = [](hid_device* d) { return Fake(d)->info; };
  f.report_descriptor =
      [simulator](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    const std::optional<SimInterface> found = simulator->FindInterface(path);
    if (!found) return std::nullopt;
    return std::vector<uint8_t>(found->report_descriptor.begin(), found->report_descriptor.end());
  };
  return f;
}

}  // namespace quorvex::sim
