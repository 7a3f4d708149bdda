#pragma once
// The controller runtime without a window, over the simulated keyboard on a virtual
// clock, in a private home: what the controller tests drive. The worker runs on the
// test's thread (RunUntilIdle), so every step is deterministic.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "app/paths.h"
#include "app/settings_store.h"
#include "controller/controller_runtime.h"
#include "controller/headless_view.h"
#include "db/profile_database.h"
#include "device/device_manager.h"
#include "support/hid_fault.h"
#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex::testing {

// The headless view with what the tests also look at.
class RecordingView : public HeadlessView {
 public:
  bool IsMainTabLayoutVisible() const override { return layout_visible.load(); }
  bool EndProgressDialog() override { return progress_open.exchange(false); }
  void DeviceStatesReset() override { ++state_resets; }

  std::atomic<bool> layout_visible{false};
  std::atomic<bool> progress_open{false};
  std::atomic<int> state_resets{0};
};

struct Connections {
  bool wired = true;
  bool receiver = false;
  bool second = false;
};

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();  // creates the settings store, as start-up does
  }

  // Plugs the connections, then runs the window's set-up and task 1.
  void Start(Connections connections = {}) {
    Plug(connections);
    view_.SetMessageSink([this](const PostedMessage& posted) {
      runtime_.HandleWindowMessage(posted.message, posted.wparam, posted.lparam);
    });
    runtime_.LoadCatalogue(ModelSelection::ModelData::kOnStartup);
    runtime_.AttachMessageTarget();
    worker().QueueTask(kTaskStartup);
    Settle();
    sim_.simulator->ClearTraffic();
  }

  void Plug(Connections connections) {
    auto& s = *sim_.simulator;
    connections.wired ? s.Plug(sim::SimConnection::kWired) : s.Unplug(sim::SimConnection::kWired);
    connections.receiver ? s.Plug(sim::SimConnection::kReceiver)
                         : s.Unplug(sim::SimConnection::kReceiver);
    connections.second ? s.Plug(sim::SimConnection::kSecond)
                       : s.Unplug(sim::SimConnection::kSecond);
  }

  // Lets the worker run until its queue is empty and it polled once.
  void Settle() { ASSERT_TRUE(worker().RunUntilIdle()); }

  Worker& worker() { return runtime_.GetWorker(); }
  ControllerState& state() { return runtime_.State(); }

  // Ports that received keyboard commands (class 0x06), in order.
  std::vector<sim::SimPort> KeyboardCommandPorts() {
    std::vector<sim::SimPort> ports;
    for (const sim::SimTraffic& t : sim_.simulator->Traffic()) {
      if (t.direction == 'W' && t.payload[0] == 0x06) ports.push_back(t.port);
    }
    return ports;
  }
  // Second bytes of the packets written to a port, in order.
  std::vector<uint8_t> CommandsWrittenTo(sim::SimPort port) {
    std::vector<uint8_t> commands;
    for (const sim::SimTraffic& t : sim_.simulator->Traffic()) {
      if (t.direction == 'W' && t.port == port) commands.push_back(t.payload[1]);
    }
    return commands;
  }
  int WritesSeen() {
    int writes = 0;
    for (const sim::SimTraffic& t : sim_.simulator->Traffic()) writes += t.direction == 'W';
    return writes;
  }

  // Registers a device job that sends the device information command and counts.
  void CountingJob(int code, std::atomic<int>& runs) {
    worker().RegisterJob(code, [this, &runs] {
      ++runs;
      CommandPayload payload{};
      payload[0] = kClassKeyboard;
      payload[1] = 0x05;
      (void)runtime_.Exchange().Exchange(payload);
    });
  }

  TempHome home_;
  SimFixture sim_;
  std::shared_ptr<FaultBackend> backend_ = std::make_shared<FaultBackend>(sim_.backend);
  DeviceManager manager_{backend_, sim_.clock};
  ProfileDatabase database_;
  RecordingView view_;
  ControllerRuntime runtime_{manager_, database_, view_};
};

}  // namespace quorvex::testing
