#pragma once
// Runs the built quorvexctl in a private home, as a script would, and reads what it
// left behind: the profile database and the simulated keyboard's state file.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/paths.h"
#include "db/profile_database.h"
#include "main/hid_setup.h"
#include "sim/sim_state.h"
#include "sim/sim_state_file.h"
#include "support/child_process.h"
#include "support/temp_home.h"

namespace quorvex::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::ostream& operator<<(std::ostream& stream, const CliResult& result) {
  return stream << "exit " << result.status << "\nstdout:\n"
                << result.out << "stderr:\n"
                << result.err;
}

class CliTest : public ::testing::Test {
 protected:
  CliResult Run(const std::vector<std::string>& arguments) {
    const auto environment = home_.Environment({{"LC_ALL", "C"}, {"QUORVEX_TRACE", ""}});
    ChildProcess child(BuiltProgram("quorvexctl"), arguments, environment);
    CliResult result;
    const auto status = child.Wait(std::chrono::seconds(60));
    EXPECT_TRUE(status.has_value()) << "quorvexctl did not end";
    result.status = status.value_or(-1);
    result.out = child.Stdout();
    result.err = child.Stderr();
    return result;
  }

  // Runs and expects success.
  CliResult Ok(const std::vector<std::string>& arguments) {
    CliResult result = Run(arguments);
    EXPECT_EQ(result.status, 0) << result;
    return result;
  }

  static Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    Json::CharReaderBuilder builder;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors << "\n" << text;
    return value;
  }

  std::filesystem::path DataFolder() const { return home_.DataHome() / "Quorvex Files"; }
  std::filesystem::path SimStateFile() const { return DataFolder() / "simulated-keyboard.json"; }

  // The simulated keyboard as its state file holds it.
  sim::SimState SimState() const {
    const std::optional<sim::SimState> state =
        sim::ReadSimState(ReadFile(SimStateFile()), sim::SimState{});
    EXPECT_TRUE(state.has_value()) << "no readable state file";
    return state.value_or(sim::SimState{});
  }

  // A simulated keyboard as --simulate makes it fresh (and `sim reset` makes it again).
  static sim::SimState FreshSimState() {
    return sim::MakeDefaultState(sim::MakeFactory(SimulatedKeyOrder(0x1209, 0x0001)));
  }

  // The default model's profile database, opened by the test alongside the tool.
  ProfileDatabase& Database() {
    if (!database_) {
      database_ = std::make_unique<ProfileDatabase>();
      EXPECT_TRUE(database_->OpenForDevice(DataFolder(), L"Velmora K104"));
    }
    return *database_;
  }

  // Everything the database holds about profiles and keys, to prove a refused command
  // changed nothing.
  std::string DatabaseSnapshot() {
    std::ostringstream text;
    std::vector<ProfileRecord> profiles;
    Database().ReadAllProfiles(profiles);
    for (const ProfileRecord& p : profiles) text << p.id << ' ' << p.status << '\n';
    std::vector<KeyMappingRecord> keys;
    Database().ReadAllMappings(keys);
    for (const KeyMappingRecord& k : keys) {
      text << k.profile << ' ' << k.fn_layer << ' ' << k.key_code << ' ' << k.function_type << ' '
           << k.function_value << ' ' << k.function_value2 << ' ' << k.function_value3 << '\n';
    }
    std::vector<MacroRecord> macros;
    Database().ReadAllMacros(macros);
    for (const MacroRecord& m : macros)
      text << m.id << ' ' << m.play_type << ' ' << m.play_count << '\n';
    return text.str();
  }

  TempHome home_;
  std::unique_ptr<ProfileDatabase> database_;
};

}  // namespace quorvex::testing
