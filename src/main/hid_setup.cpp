#include "main/hid_setup.h"

#include "device/hid_trace.h"
#include "device/hidapi_backend.h"
#include "device/udev_hotplug.h"
#include "model/keyboard_layout.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"

namespace quorvex {

namespace {

// How often a --simulate program looks at the shared state file for another
// program's plug and link changes.
constexpr std::chrono::milliseconds kStateFileWatchPeriod{250};

// "--name FILE" or "--name=FILE" at `index`; advances past what it took.
bool TakeFileOption(const std::vector<std::string>& arguments, std::size_t& index,
                    const std::string& name, std::filesystem::path& value, bool& missing) {
  const std::string& argument = arguments[index];
  if (argument == name) {
    if (index + 1 >= arguments.size() || arguments[index + 1].empty()) {
      missing = true;
      return true;
    }
    value = arguments[++index];
    return true;
  }
  const std::string prefix = name + "=";
  if (argument.rfind(prefix, 0) == 0) {
    value = argument.substr(prefix.size());
    missing = value.empty();
    return true;
  }
  return false;
}

}  // namespace

std::optional<HidOptions> ParseHidOptions(const std::vector<std::string>& arguments,
                                          std::vector<std::string>& rest, std::string& error) {
  HidOptions options;
  rest.clear();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--simulate") {
      options.simulate = true;
      continue;
    }
    bool missing = false;
    bool taken = false;
    for (const auto& [name, target] : {std::pair{"--sim-state", &options.sim_state},
                                       std::pair{"--trace-hid", &options.trace_hid}}) {
      if (!TakeFileOption(arguments, i, name, *target, missing)) continue;
      if (missing) {
        error = std::string(name) + " needs a file name";
        return std::nullopt;
      }
      taken = true;
      break;
    }
    if (!taken) rest.push_back(arguments[i]);
  }
  if (!options.sim_state.empty() && !options.simulate) {
    error = "--sim-state only applies together with --simulate";
    return std::nullopt;
  }
  return options;
}

std::vector<uint8_t> SimulatedKeyOrder(uint16_t vendor_id, uint16_t product_id) {
  const KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(vendor_id, product_id));
  std::vector<uint8_t> codes;
  for (const auto& [index, code] : layout.keyCodeByIndex) {
    if (index < 0 || index >= static_cast<int>(sim::kKeyEntries) || code <= 0 || code > 0xFF) {
      continue;
    }
    if (codes.size() <= static_cast<std::size_t>(index)) codes.resize(index + 1, 0);
    codes[index] = static_cast<uint8_t>(code);
  }
  return codes;
}

HidSetup::~HidSetup() = default;

bool HidSetup::WatchesHotplug() const {
  return simulator_ != nullptr || monitor_ != nullptr;
}

std::unique_ptr<HidSetup> HidSetup::Open(const HidOptions& options,
                                         const std::shared_ptr<Clock>& clock, std::string& error) {
  std::unique_ptr<HidSetup> setup(new HidSetup());
  setup->clock_ = clock ? clock : SystemClock();

  std::shared_ptr<HidBackend> backend;
  if (options.simulate) {
    sim::SimOptions sim_options;
    sim_options.clock = setup->clock_;
    sim_options.key_codes_by_index =
        SimulatedKeyOrder(sim_options.vendor_id, sim_options.wired_product_id);
    setup->simulator_ = std::make_shared<sim::Simulator>(sim_options);
    const std::filesystem::path state =
        options.sim_state.empty() ? sim::DefaultSimStateFile() : options.sim_state;
    if (!setup->simulator_->UseStateFile(state)) {
      error = "cannot use " + state.string() + " as the simulated keyboard's state file";
      return nullptr;
    }
    setup->simulator_->WatchStateFile(kStateFileWatchPeriod);
    backend = std::make_shared<sim::SimHidBackend>(setup->simulator_);
  } else {
    setup->hidapi_ = std::make_shared<HidApiBackend>();
    backend = setup->hidapi_;
  }

  if (!options.trace_hid.empty()) {
    std::shared_ptr<HidTraceWriter> writer =
        HidTraceWriter::Create(options.trace_hid, setup->clock_);
    if (!writer) {
      error = "cannot write the HID trace to " + options.trace_hid.string();
      return nullptr;
    }
    backend = std::make_shared<TracingHidBackend>(std::move(backend), std::move(writer));
  }
  setup->backend_ = std::move(backend);

  if (setup->hidapi_) {
    std::weak_ptr<HidApiBackend> hidapi = setup->hidapi_;
    setup->monitor_ = UdevHotplugMonitor::Start([hidapi](const HotplugEvent& event) {
      if (const auto backend = hidapi.lock()) backend->NotifyHotplug(event);
    });
  }
  return setup;
}

}  // namespace quorvex
