// The WAV reader and the sources that play a file or a tone in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "device/clock.h"
#include "music/tone_capture.h"
#include "music/wav_capture.h"
#include "music/wav_reader.h"
#include "wav_bytes.h"

namespace quorvex::music {
namespace {

using testing::Float32;
using testing::MakeWav;
using testing::Pcm16;
using testing::WavShape;

WavOpenResult OpenBytes(const std::string& bytes) {
  return WavReader::Open(std::make_unique<std::istringstream>(bytes));
}

std::vector<float> ReadAll(WavReader& reader) {
  std::vector<float> out(reader.TotalFrames() * reader.Format().channels + 16);
  const std::size_t frames = reader.ReadFrames(out.data(), reader.TotalFrames() + 4);
  out.resize(frames * reader.Format().channels);
  return out;
}

TEST(WavReaderTest, ReadsTheCommonEncodings) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    WavShape shape;
    std::string samples;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"16-bit mono",
       {1, 1, 44100, 16},
       Pcm16({0, 16384, -32768, 32767}),
       {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
      {"16-bit stereo",
       {1, 2, 48000, 16},
       Pcm16({100, -100, 8192, -8192}),
       {100 / 32768.0f, -100 / 32768.0f, 0.25f, -0.25f}},
      {"8-bit",
       {1, 1, 8000, 8},
       std::string("\x80\xFF\x00\x40", 4),
       {0.0f, 127 / 128.0f, -1.0f, -0.5f}},
      {"24-bit",
       {1, 1, 96000, 24},
       std::string("\x00\x00\x40\x00\x00\x80\xFF\xFF\xFF", 9),
       {0.5f, -1.0f, -1 / 8388608.0f}},
      {"32-bit",
       {1, 1, 48000, 32},
       std::string("\x00\x00\x00\x40\x00\x00\x00\xC0", 8),
       {0.5f, -0.5f}},
      // Values that are not numbers become silence rather than poisoning the analysis.
      {"float", {3, 2, 22050, 32}, Float32({0.25f, -0.5f, nan, inf}), {0.25f, -0.5f, 0, 0}},
      {"double", {3, 1, 11025, 64}, std::string("\x00\x00\x00\x00\x00\x00\xC0\x3F", 8), {0.125f}},
      {"extensible float", {3, 2, 48000, 32, true}, Float32({0.75f, -0.75f}), {0.75f, -0.75f}},
      {"extensible 16-bit", {1, 1, 48000, 16, true}, Pcm16({-16384}), {-0.5f}},
  };
  for (const Case& c : cases) {
    WavOpenResult opened = OpenBytes(MakeWav(c.shape, c.samples));
    ASSERT_EQ(opened.error, WavError::kNone) << c.name;
    EXPECT_EQ(opened.reader->Format().channels, c.shape.channels) << c.name;
    EXPECT_EQ(opened.reader->Format().sample_rate, c.shape.rate) << c.name;
    EXPECT_EQ(opened.reader->TotalFrames(), c.expected.size() / c.shape.channels) << c.name;
    EXPECT_EQ(ReadAll(*opened.reader), c.expected) << c.name;
  }
}

TEST(WavReaderTest, SkipsOtherChunksAndReadsTruncatedData) {
  const WavShape mono16{1, 1, 8000, 16};
  // An odd-sized chunk is followed by a pad byte.
  const std::string list = testing::Chunk("LIST", "abc");
  WavOpenResult after_list = OpenBytes(MakeWav(mono16, Pcm16({1, 2, 3}), list));
  ASSERT_EQ(after_list.error, WavError::kNone);
  EXPECT_EQ(after_list.reader->TotalFrames(), 3u);

  // A size past the end of the file, or the "unknown" sizes recorders leave: read to
  // the end, whole frames only.
  for (std::uint32_t declared : {1000u, 0u, 0xFFFFFFFFu}) {
    WavOpenResult opened = OpenBytes(MakeWav(mono16, Pcm16({7, 8}) + "x", "", declared));
    ASSERT_EQ(opened.error, WavError::kNone) << declared;
    EXPECT_EQ(opened.reader->TotalFrames(), 2u) << declared;
    EXPECT_EQ(ReadAll(*opened.reader).size(), 2u) << declared;
  }
}

TEST(WavReaderTest, RefusesWhatItCannotPlay) {
  const WavShape ok{1, 2, 44100, 16};
  const std::string valid = MakeWav(ok, Pcm16({1, 2}));
  std::string not_riff = valid;
  not_riff.replace(0, 4, "RIFX");
  std::string not_wave = valid;
  not_wave.replace(8, 4, "AVI ");
  std::string bad_frame_bytes = valid;
  bad_frame_bytes[12 + 8 + 12] = 3;  // block align 3 for 2 x 16 bits
  std::string short_fmt = "RIFF" + std::string(4, '\0') + "WAVE" +
                          testing::Chunk("fmt ", std::string(14, '\0')) +
                          testing::Chunk("data", "abcd");
  const std::string data_first = "RIFF" + std::string(4, '\0') + "WAVE" +
                                 testing::Chunk("data", "abcd") + testing::FormatChunk(ok);
  std::string no_data = valid.substr(0, 12 + 24);

  struct Case {
    const char* name;
    std::string bytes;
    WavError expected;
  };
  const Case cases[] = {
      {"empty", "", WavError::kNotWave},
      {"RIFX", not_riff, WavError::kNotWave},
      {"AVI", not_wave, WavError::kNotWave},
      {"data before fmt", data_first, WavError::kNoFormat},
      {"fmt of 14 bytes", short_fmt, WavError::kNoFormat},
      {"ADPCM", MakeWav({2, 1, 8000, 4}, "ab"), WavError::kUnsupportedEncoding},
      {"12 bits", MakeWav({1, 1, 8000, 12}, "ab"), WavError::kUnsupportedEncoding},
      {"float of 16 bits", MakeWav({3, 1, 8000, 16}, "ab"), WavError::kUnsupportedEncoding},
      {"block align", bad_frame_bytes, WavError::kUnsupportedEncoding},
      {"no channels", MakeWav({1, 0, 8000, 16}, "ab"), WavError::kUnsupportedChannels},
      {"9 channels", MakeWav({1, 9, 8000, 16}, std::string(18, 'a')),
       WavError::kUnsupportedChannels},
      {"500 Hz", MakeWav({1, 1, 500, 16}, "ab"), WavError::kUnsupportedRate},
      {"no data chunk", no_data, WavError::kNoData},
      {"less than a frame", MakeWav(ok, "abc"), WavError::kNoData},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenBytes(c.bytes).error, c.expected) << c.name;
  }
  EXPECT_EQ(WavCapture::FromFile("/nonexistent/quorvex.wav", SystemClock()).error,
            WavError::kUnreadable);
}

struct Drained {
  std::vector<std::size_t> packet_frames;
  std::vector<float> samples;
};

Drained DrainAll(AudioCapture& capture) {
  Drained drained;
  EXPECT_EQ(capture.Drain([&](const AudioPacket& p) {
    drained.packet_frames.push_back(p.frames);
    drained.samples.insert(drained.samples.end(), p.samples,
                           p.samples + p.frames * static_cast<std::size_t>(p.channels));
  }),
            DrainResult::kDrained);
  return drained;
}

TEST(ToneCaptureTest, PlaysTheToneInRealTimeIn10MillisecondPackets) {
  auto clock = std::make_shared<VirtualClock>();
  ToneCapture tone(clock, 1000.0, 0.5f);
  EXPECT_EQ(tone.Drain([](const AudioPacket&) {}), DrainResult::kNoCapture);
  tone.Open();
  EXPECT_EQ(tone.Status(), CaptureStatus::kCapturing);
  ASSERT_EQ(tone.Devices().size(), 1u);
  EXPECT_EQ(tone.Devices()[0].name, "Default Loopback Device");

  clock->Advance(std::chrono::milliseconds(15));
  const Drained first = DrainAll(tone);
  EXPECT_EQ(first.packet_frames, (std::vector<std::size_t>{480, 240}));
  for (std::size_t n = 0; n < 720; ++n) {
    const float expected =
        static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * n / 48000.0));
    ASSERT_NEAR(first.samples[2 * n], expected, 1e-6) << n;
    ASSERT_EQ(first.samples[2 * n + 1], first.samples[2 * n]) << n;
  }
  EXPECT_TRUE(DrainAll(tone).packet_frames.empty());  // no time has passed

  // A drain 10 s late gets the last 250 ms only.
  clock->Advance(std::chrono::seconds(10));
  std::size_t frames = 0;
  for (std::size_t f : DrainAll(tone).packet_frames) frames += f;
  EXPECT_EQ(frames, 12000u);

  tone.Close();
  EXPECT_EQ(tone.Status(), CaptureStatus::kClosed);
  EXPECT_EQ(tone.Drain([](const AudioPacket&) {}), DrainResult::kNoCapture);
}

TEST(WavCaptureTest, PlaysTheFileThenSilence) {
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<std::int16_t>(i * 256));
  WavOpenResult opened = OpenBytes(MakeWav({1, 1, 2000, 16}, Pcm16(ramp)));  // 50 ms
  ASSERT_EQ(opened.error, WavError::kNone);
  auto clock = std::make_shared<VirtualClock>();
  WavCapture::OpenResult made = WavCapture::FromReader(std::move(opened.reader), clock);
  ASSERT_EQ(made.error, WavError::kNone);
  WavCapture& wav = *made.capture;
  wav.Open();

  clock->Advance(std::chrono::milliseconds(15));
  Drained first = DrainAll(wav);
  EXPECT_EQ(first.packet_frames, (std::vector<std::size_t>{20, 10}));
  for (int i = 0; i < 30; ++i) ASSERT_EQ(first.samples[i], i / 128.0f) << i;
  EXPECT_EQ(wav.Status(), CaptureStatus::kCapturing);

  clock->Advance(std::chrono::milliseconds(45));  // 10 ms past the end
  Drained rest = DrainAll(wav);
  ASSERT_EQ(rest.samples.size(), 90u);
  EXPECT_EQ(rest.samples[69], 99 / 128.0f);
  EXPECT_EQ(rest.samples[70], 0.0f);
  EXPECT_EQ(wav.Status(), CaptureStatus::kFinished);

  // Opening again plays it from the start.
  wav.Open();
  clock->Advance(std::chrono::milliseconds(5));
  EXPECT_EQ(DrainAll(wav).samples,
            (std::vector<float>{0, 1 / 128.0f, 2 / 128.0f, 3 / 128.0f, 4 / 128.0f, 5 / 128.0f,
                                6 / 128.0f, 7 / 128.0f, 8 / 128.0f, 9 / 128.0f}));
  EXPECT_EQ(wav.Status(), CaptureStatus::kCapturing);
}

}  // namespace
}  // namespace quorvex::music
