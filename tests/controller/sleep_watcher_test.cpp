// Suspend and resume from logind's PrepareForSleep signal, on a private D-Bus bus.
#include "controller/sleep_watcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;

// A private bus for the test, so that the signal can be sent by a "logind" of ours.
class PrivateBus {
 public:
  PrivateBus() {
    for (const char* folder : {"/usr/bin", "/bin"}) {
      const std::filesystem::path program = std::filesystem::path(folder) / "dbus-daemon";
      if (!std::filesystem::exists(program)) continue;
      daemon_.emplace(program, std::vector<std::string>{"--session", "--nofork", "--nopidfile",
                                                        "--print-address=1"});
      testing::WaitFor([&] { return daemon_->Stdout().find('\n') != std::string::npos; }, 5s);
      address_ = daemon_->Stdout().substr(0, daemon_->Stdout().find('\n'));
      return;
    }
  }
  const std::string& Address() const { return address_; }

 private:
  std::optional<testing::ChildProcess> daemon_;
  std::string address_;
};

bool PumpUntil(const std::function<bool()>& condition) {
  return testing::WaitFor(
      [&] {
        QCoreApplication::processEvents();
        return condition();
      },
      5s);
}

void SendPrepareForSleep(QDBusConnection& bus, bool start) {
  QDBusMessage signal = QDBusMessage::createSignal(
      "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
  signal << start;
  ASSERT_TRUE(bus.send(signal));
}

TEST(SleepWatcher, PrepareForSleepPausesAndResumes) {
  PrivateBus bus;
  if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QDBusConnection watcher_bus =
      QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "watcher");
  QDBusConnection logind =
      QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "logind");
  ASSERT_TRUE(watcher_bus.isConnected());
  ASSERT_TRUE(logind.isConnected());
  QDBusConnection impostor =
      QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "impostor");

  std::vector<bool> calls;
  {
    SleepWatcher watcher([&](bool suspending) { calls.push_back(suspending); }, watcher_bus);
    ASSERT_TRUE(watcher.IsWatching());
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));

    // Only logind itself is listened to.
    SendPrepareForSleep(impostor, true);
    SendPrepareForSleep(logind, true);
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    SendPrepareForSleep(logind, false);
    ASSERT_TRUE(PumpUntil([&] { return calls.size() >= 2; }));
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  }
  // Gone with the watcher.
  SendPrepareForSleep(logind, true);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(calls.size(), 2u);
  QDBusConnection::disconnectFromBus("watcher");
  QDBusConnection::disconnectFromBus("logind");
  QDBusConnection::disconnectFromBus("impostor");
}

TEST(SleepWatcher, WithoutABusNothingIsWatched) {
  QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "none");
  SleepWatcher watcher([](bool) {}, none);
  EXPECT_FALSE(watcher.IsWatching());
  QDBusConnection::disconnectFromBus("none");
}

}  // namespace
}  // namespace quorvex

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
