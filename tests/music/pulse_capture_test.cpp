// Capture from a private sound server: a PulseAudio daemon started by the test with two
// null playback devices, on a socket of its own, so the test needs no desktop session
// (CI runs as root, which the daemon allows with a warning).
#include "music/pulse_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>

#include "music/music_renderer.h"
#include "support/child_process.h"
#include "support/temp_home.h"
#include "wav_bytes.h"

namespace quorvex::music {
namespace {

using std::chrono::milliseconds;
namespace fs = std::filesystem;

constexpr char kDaemon[] = "/usr/bin/pulseaudio";
constexpr char kPlayer[] = "/usr/bin/paplay";
constexpr char kControl[] = "/usr/bin/pactl";

class PrivateSoundServer {
 public:
  explicit PrivateSoundServer(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_ / "run");
  }

  std::string Address() const { return "unix:" + (folder_ / "native").string(); }

  // Starts the daemon; the reason when it did not come up.
  std::optional<std::string> Start() {
    if (!fs::exists(kDaemon)) return std::string(kDaemon) + " is not installed";
    daemon_.emplace(
        kDaemon,
        std::vector<std::string>{
            "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
            "--log-target=stderr", "--disable-shm=yes", "-L",
            "module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string(),
            "-L", "module-null-sink sink_name=quorvex_a rate=48000", "-L",
            "module-null-sink sink_name=quorvex_b rate=44100"},
        Environment());
    if (!testing::WaitFor([&] { return fs::exists(folder_ / "native") || !daemon_->Running(); },
                          milliseconds(10000)) ||
        !daemon_->Running()) {
      return "the sound server did not start: " + daemon_->Stderr();
    }
    return std::nullopt;
  }

  // Runs a client tool of the sound server against this server; its exit status.
  std::optional<int> Run(const char* tool, std::vector<std::string> arguments,
                         milliseconds timeout = milliseconds(10000)) {
    arguments.insert(arguments.begin(), "--server=" + Address());
    testing::ChildProcess child(tool, arguments, Environment());
    return child.Wait(timeout);
  }

  // Plays `wav` into `device` in the background.
  std::unique_ptr<testing::ChildProcess> Play(const fs::path& wav, const std::string& device) {
    return std::make_unique<testing::ChildProcess>(
        kPlayer,
        std::vector<std::string>{"--server=" + Address(), "--device=" + device, wav.string()},
        Environment());
  }

 private:
  std::map<std::string, std::string> Environment() const {
    return {{"HOME", folder_.string()},
            {"XDG_RUNTIME_DIR", (folder_ / "run").string()},
            {"XDG_CONFIG_HOME", (folder_ / "config").string()},
            {"PULSE_RUNTIME_PATH", (folder_ / "run").string()},
            {"PULSE_SERVER", Address()}};
  }

  fs::path folder_;
  std::optional<testing::ChildProcess> daemon_;
};

// A 1 kHz tone, 16-bit stereo at 48 kHz (the first device's rate), `seconds` long.
fs::path WriteTone(const fs::path& folder, int seconds) {
  std::vector<std::int16_t> samples;
  for (int n = 0; n < 48000 * seconds; ++n) {
    const auto v =
        static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 1000 * n / 48000.0));
    samples.push_back(v);
    samples.push_back(v);
  }
  const fs::path file = folder / "tone.wav";
  std::ofstream(file, std::ios::binary)
      << testing::MakeWav({1, 2, 48000, 16}, testing::Pcm16(samples));
  return file;
}

PulseLoopbackCapture::Options OptionsFor(const PrivateSoundServer& server) {
  PulseLoopbackCapture::Options options;
  options.server = server.Address();
  options.retry = milliseconds(100);
  return options;
}

class PulseCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto problem = server_.Start()) GTEST_SKIP() << "no private sound server: " << *problem;
  }
  testing::TempHome home_;
  PrivateSoundServer server_{home_.Root() / "pulse"};
};

TEST_F(PulseCaptureTest, AToneInTheDefaultDeviceReachesTheRenderer) {
  auto capture = std::make_shared<PulseLoopbackCapture>(OptionsFor(server_));
  MusicRenderer renderer(SystemClock());
  renderer.ApplySettings({300, 6, 0, 100});
  renderer.Start(capture);
  ASSERT_TRUE(testing::WaitFor([&] { return capture->Status() == CaptureStatus::kCapturing; },
                               milliseconds(10000)))
      << "status " << static_cast<int>(capture->Status());
  EXPECT_EQ(capture->MonitoredDevice(), "quorvex_a");
  ASSERT_EQ(capture->Devices().size(), 1u);
  EXPECT_EQ(capture->Devices()[0].name, "Default Loopback Device");
  EXPECT_TRUE(capture->Devices()[0].loopback);

  renderer.SetEnabled(true);
  const auto player = server_.Play(WriteTone(home_.Root(), 4), "quorvex_a");
  // 1 kHz lights bars 40..47 (bins 10 and 11); the foreground is white.
  EXPECT_TRUE(testing::WaitFor([&] { return renderer.FrontImage().At(44, 50) == 0xFEFEFEu; },
                               milliseconds(10000)))
      << "player: " << player->Stderr();
  renderer.Stop();
  EXPECT_EQ(renderer.FrontImage().At(220, 60), 0u);
}

TEST_F(PulseCaptureTest, AChangeOfTheDefaultDeviceMovesTheCapture) {
  PulseLoopbackCapture capture(OptionsFor(server_));
  capture.Open();
  ASSERT_TRUE(testing::WaitFor([&] { return capture.MonitoredDevice() == "quorvex_a"; },
                               milliseconds(10000)));
  ASSERT_EQ(server_.Run(kControl, {"set-default-sink", "quorvex_b"}), 0);
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        return capture.MonitoredDevice() == "quorvex_b" &&
               capture.Status() == CaptureStatus::kCapturing;
      },
      milliseconds(10000)));

  // Sound played into the new default device arrives, converted to floats at its rate.
  const auto player = server_.Play(WriteTone(home_.Root(), 4), "quorvex_b");
  float loudest = 0.0f;
  int channels = 0;
  EXPECT_TRUE(testing::WaitFor(
      [&] {
        capture.Drain([&](const AudioPacket& p) {
          channels = p.channels;
          for (std::size_t i = 0; i < p.frames * p.channels; ++i) {
            loudest = std::max(loudest, std::fabs(p.samples[i]));
          }
        });
        return loudest > 0.1f;
      },
      milliseconds(10000)));
  EXPECT_EQ(channels, 2);
  EXPECT_LT(loudest, 0.5f);  // 8000 / 32768
}

// No sound server answers: the capture says so at once, never waits, and starts
// capturing by itself once a server appears.
TEST(PulseCaptureWithoutServerTest, SaysSoAndFindsTheServerWhenItComes) {
  testing::TempHome home;
  PrivateSoundServer server(home.Root() / "pulse");
  PulseLoopbackCapture capture(OptionsFor(server));
  std::mutex seen_mutex;
  std::vector<CaptureStatus> seen;
  capture.SetStatusListener([&](CaptureStatus status) {
    std::lock_guard<std::mutex> lock(seen_mutex);
    seen.push_back(status);
  });

  const auto before = std::chrono::steady_clock::now();
  capture.Open();
  EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(500));
  ASSERT_TRUE(testing::WaitFor([&] { return capture.Status() == CaptureStatus::kNoSoundServer; },
                               milliseconds(5000)));
  EXPECT_EQ(capture.Drain([](const AudioPacket&) {}), DrainResult::kNoCapture);
  EXPECT_TRUE(capture.Devices().empty());

  if (auto problem = server.Start()) GTEST_SKIP() << "no private sound server: " << *problem;
  EXPECT_TRUE(testing::WaitFor([&] { return capture.Status() == CaptureStatus::kCapturing; },
                               milliseconds(10000)));
  EXPECT_EQ(capture.MonitoredDevice(), "quorvex_a");
  std::lock_guard<std::mutex> lock(seen_mutex);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), CaptureStatus::kConnecting);
  EXPECT_EQ(seen[1], CaptureStatus::kNoSoundServer);
  EXPECT_EQ(seen.back(), CaptureStatus::kCapturing);
}

}  // namespace
}  // namespace quorvex::music
