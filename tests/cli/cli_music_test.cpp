// `quorvexctl music` against the simulated keyboard: values out of range are bad usage
// and change nothing, a file that cannot be played is refused before the keyboard is
// touched, and a run from a test tone ends with the profile's settings as stored.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_runner.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

Args Music(Args options) {
  options.insert(options.begin(), {"--simulate", "music"});
  return options;
}

TEST_F(CliTest, MusicRefusesValuesOutOfRange) {
  Ok({"--simulate", "profile", "list"});
  const std::string before = DatabaseSnapshot();
  struct Case {
    Args options;
    std::string err;
  };
  const Case cases[] = {
      {{"--wav", "a.wav", "--tone", "440"}, "not both"},
      {{"--tone", "0"}, "--tone takes a number from 1 to 20000"},
      {{"--tone", "20001"}, "--tone takes"},
      {{"--seconds", "0"}, "--seconds takes a number from 1 to 86400"},
      {{"--fore", "21"}, "--fore takes a number from 0 to 20"},
      {{"--back", "x"}, "--back takes"},
      {{"--amplitude", "1001"}, "--amplitude takes a number from 0 to 1000"},
      {{"--amplitude", "loud"}, "--amplitude takes"},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(Music(c.options));
    EXPECT_EQ(result.status, 2) << result;
    EXPECT_TRUE(Contains(result.err, c.err)) << result;
    EXPECT_EQ(result.out, "") << result;
  }
  EXPECT_EQ(DatabaseSnapshot(), before);
}

TEST_F(CliTest, MusicRefusesAFileItCannotPlay) {
  const std::filesystem::path text = home_.DataHome() / "notes.wav";
  std::ofstream(text) << "a text file that only calls itself a wave";
  struct Case {
    std::string file;
    std::string err;
  };
  const Case cases[] = {
      {(home_.DataHome() / "missing.wav").string(), "it cannot be read"},
      {text.string(), ""},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(Music({"--wav", c.file, "--seconds", "1"}));
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_TRUE(Contains(result.err, "cannot play " + c.file + ": " + c.err)) << result;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result;
  }
}

TEST_F(CliTest, MusicFromAToneKeepsTheProfilesSettings) {
  const CliResult result =
      Run({"--simulate", "music", "--tone", "1000", "--seconds", "1", "--fore", "6"});
  // The keys followed the tone as live frames; then the profile's own mode is back.
  EXPECT_EQ(result.status, 0) << result;
  EXPECT_TRUE(Contains(result.out, "the profile's lighting is back")) << result;
  EXPECT_EQ(SimState().lighting.at(0).mode, 1);
  MusicLayerRecord row;
  ASSERT_TRUE(Database().ReadMusicLayer(1, row));
  EXPECT_EQ(row.foreground_mode, 4) << "the profile keeps its own foreground";
}

}  // namespace
}  // namespace quorvex::testing
