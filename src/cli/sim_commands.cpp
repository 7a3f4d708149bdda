// The `sim` commands: change the simulated keyboard that --simulate attaches, between
// runs of quorvex and quorvexctl, through its state file.
#include <json/value.h>

#include <memory>
#include <optional>
#include <sstream>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/sim_session.h"
#include "sim/sim_state_file.h"
#include "sim/simulator.h"

namespace quorvex::cli {

namespace {

constexpr int kHighestMilliseconds = 60000;
constexpr int kHighestLayerCount = 255;
constexpr int kHighestReplyCount = 1000000;

Json::Value StateDocument(const sim::SimState& s) {
  Json::Value document(Json::objectValue);
  document["wired"] = s.wired_plugged;
  document["receiver"] = s.receiver_plugged;
  document["second"] = s.second_plugged;
  document["linked"] = s.linked;
  document["battery"] = s.battery;
  document["charging"] = s.charging;
  document["firmware_version"] = s.firmware_version;
  document["layers"] = s.layer_count;
  document["in_bootloader"] = s.in_bootloader;
  document["latency_ms"] = s.faults.latency_ms;
  document["late_ms"] = s.faults.late_ms;
  document["late_count"] = s.faults.late_count;
  document["drop_count"] = s.faults.drop_count;
  document["bootloader_silent"] = s.faults.bootloader_silent;
  document["flash_fault"] = std::string(sim::FlashFaultName(s.faults.flash_fault));
  // As the state file keeps them. Entry i of a layer's key table is bytes 4i..4i+3:
  // characters 8i..8i+7 of its hex text.
  const Json::Value kept = sim::SimStateDocument(s);
  document["lighting"] = kept["lighting"];
  document["key_tables"] = kept["key_tables"];
  return document;
}

// Opens the simulated keyboard for a `sim` command, or says why not.
template <typename Change>
int WithSimulator(Invocation& run, Change change) {
  std::shared_ptr<sim::Simulator> simulator;
  if (auto problem = OpenSimulator(run.Global(), simulator)) return run.Fail(*problem);
  if (int status = change(*simulator); status != kExitSuccess) return status;
  if (!simulator->StateSaved()) {
    const auto file = simulator->StateFile();
    return run.Out().Fail(kExitNotUsable, "the simulated keyboard's state could not be saved to " +
                                              (file ? file->string() : std::string("its file")));
  }
  run.Out().Document(StateDocument(simulator->State()));
  return kExitSuccess;
}

Parsed<int> NumberArgument(Invocation& run, std::size_t index, std::string_view what, int highest) {
  const std::string& text = run.Line().arguments.at(index);
  const auto value = ParseDecimal(text);
  if (!value) return BadUsage(std::string(what) + " needs a number, not '" + text + "'");
  if (*value > highest) {
    return BadUsage(std::string(what) + " " + text + " is out of range (0 to " +
                    std::to_string(highest) + ")");
  }
  return *value;
}

Parsed<sim::SimConnection> ConnectionArgument(const std::string& text) {
  if (text == "wired") return sim::SimConnection::kWired;
  if (text == "receiver") return sim::SimConnection::kReceiver;
  if (text == "second") return sim::SimConnection::kSecond;
  return BadUsage("unknown connection '" + text + "' (wired, receiver or second)");
}

int PlugOrUnplug(Invocation& run, bool plug) {
  const Parsed<sim::SimConnection> connection = ConnectionArgument(run.Line().arguments.at(0));
  if (!connection.ok()) return run.Fail(connection.problem());
  return WithSimulator(run, [&](sim::Simulator& simulator) {
    plug ? simulator.Plug(*connection) : simulator.Unplug(*connection);
    return kExitSuccess;
  });
}

// A command that sets one number of the simulated keyboard.
template <typename Set>
int SetNumber(Invocation& run, std::string_view what, int highest, Set set) {
  const Parsed<int> value = NumberArgument(run, 0, what, highest);
  if (!value.ok()) return run.Fail(value.problem());
  return WithSimulator(run, [&](sim::Simulator& simulator) {
    set(simulator, *value);
    return kExitSuccess;
  });
}

}  // namespace

int RunSimStatus(Invocation& run) {
  return WithSimulator(run, [&](sim::Simulator& simulator) {
    const sim::SimState state = simulator.State();
    std::istringstream lines(sim::DescribeState(state));
    for (std::string line; std::getline(lines, line);) run.Out().Line(line);
    return kExitSuccess;
  });
}

int RunSimReset(Invocation& run) {
  // Reset is the way back from a state file that cannot be read: it is kept aside.
  if (run.Global().simulate) {
    const std::filesystem::path file = run.Global().sim_state.value_or(sim::DefaultSimStateFile());
    if (const auto aside = sim::SetAsideDamagedStateFile(file)) {
      run.Out().Line("the damaged state file was kept as " + aside->string());
    }
  }
  return WithSimulator(run, [](sim::Simulator& simulator) {
    simulator.Reset();
    return kExitSuccess;
  });
}

int RunSimPlug(Invocation& run) {
  return PlugOrUnplug(run, true);
}

int RunSimUnplug(Invocation& run) {
  return PlugOrUnplug(run, false);
}

int RunSimLink(Invocation& run) {
  const std::string& text = run.Line().arguments.at(0);
  if (text != "on" && text != "off") {
    return run.Out().Fail(kExitUsage, "sim link takes on or off, not '" + text + "'");
  }
  return WithSimulator(run, [&](sim::Simulator& simulator) {
    simulator.SetLinked(text == "on");
    return kExitSuccess;
  });
}

int RunSimBattery(Invocation& run) {
  const bool charging = run.Line().Has("--charging");
  return SetNumber(run, "battery level", 100, [charging](sim::Simulator& simulator, int level) {
    simulator.SetBattery(level, charging);
  });
}

int RunSimFirmware(Invocation& run) {
  return SetNumber(run, "firmware version", 0xFFFF, [](sim::Simulator& simulator, int version) {
    simulator.SetFirmwareVersion(static_cast<uint16_t>(version));
  });
}

int RunSimLayers(Invocation& run) {
  return SetNumber(run, "layer count", kHighestLayerCount,
                   [](sim::Simulator& simulator, int layers) { simulator.SetLayerCount(layers); });
}

int RunSimLatency(Invocation& run) {
  return SetNumber(run, "latency", kHighestMilliseconds,
                   [](sim::Simulator& simulator, int ms) { simulator.SetLatency(ms); });
}

int RunSimLate(Invocation& run) {
  int count = 1;
  if (run.Line().arguments.size() > 1) {
    const Parsed<int> parsed = NumberArgument(run, 1, "late reply count", kHighestReplyCount);
    if (!parsed.ok()) return run.Fail(parsed.problem());
    count = *parsed;
  }
  return SetNumber(
      run, "late reply delay", kHighestMilliseconds,
      [count](sim::Simulator& simulator, int ms) { simulator.SetLateReplies(ms, count); });
}

int RunSimDrop(Invocation& run) {
  return SetNumber(run, "reply count", kHighestReplyCount,
                   [](sim::Simulator& simulator, int count) { simulator.DropReplies(count); });
}

int RunSimFlashFault(Invocation& run) {
  const std::string& text = run.Line().arguments.at(0);
  const std::optional<sim::FlashFault> fault = sim::FlashFaultNamed(text);
  if (!fault) {
    return run.Out().Fail(kExitUsage,
                          "sim flash-fault takes begin, area, data, end, leave or "
                          "none, not '" +
                              text + "'");
  }
  return WithSimulator(run, [&](sim::Simulator& simulator) {
    simulator.SetFlashFault(*fault);
    return kExitSuccess;
  });
}

}  // namespace quorvex::cli
