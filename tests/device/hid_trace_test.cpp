#include "device/hid_trace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/sim_fixture.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HidTrace, WritesOneLinePerReportInTheTraceFormat) {
  testing::SimFixture sim;
  testing::TempDir folder;
  const auto file = folder.Path() / "hid.trace";
  const auto writer = HidTraceWriter::Create(file, sim.clock);
  ASSERT_NE(writer, nullptr);
  TracingHidBackend backend(sim.backend, writer);
  EXPECT_EQ(backend.Enumerate().size(), 2u);
  const auto device = backend.Open(testing::kWiredPath);
  ASSERT_NE(device, nullptr);

  sim.clock->Advance(std::chrono::microseconds(2500));
  const uint8_t request[3] = {0x00, 0x06, 0x05};
  ASSERT_EQ(device->Write(request, sizeof request), 65);
  sim.simulator->SetLatency(7);
  ASSERT_EQ(testing::Send(*device, testing::Payload({0x06, 0xAB})), 65);
  EXPECT_EQ(testing::Receive(*device).size(), 64u);
  EXPECT_EQ(testing::Receive(*device).size(), 64u);
  EXPECT_TRUE(testing::Receive(*device, 5).empty()) << "time-outs are not traced";

  const std::vector<std::string> lines = Lines(testing::ReadFile(file));
  ASSERT_EQ(lines.size(), 4u);
  const std::string zeros62 = [] {
    std::string s;
    for (int i = 0; i < 62; ++i) s += " 00";
    return s;
  }();
  EXPECT_EQ(lines[0], "2.500 W 1209:0001 06 05" + zeros62);
  EXPECT_EQ(lines[1], "2.500 W 1209:0001 06 ab" + zeros62);
  EXPECT_EQ(lines[2].substr(0, 23), "2.500 R 1209:0001 06 05");
  EXPECT_EQ(lines[3].substr(0, 23), "9.500 R 1209:0001 06 ab");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 17u + 64 * 3) << line;
}

TEST(HidTrace, UnwritableFileGivesNoWriter) {
  EXPECT_EQ(HidTraceWriter::Create("/nonexistent-folder/x/hid.trace"), nullptr);
  // Without a writer a device is handed on as it is.
  testing::SimFixture sim;
  auto device = sim.backend->Open(testing::kWiredPath);
  HidDevice* raw = device.get();
  EXPECT_EQ(TraceHidDevice(std::move(device), nullptr).get(), raw);
}

}  // namespace
}  // namespace quorvex
