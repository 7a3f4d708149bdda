#pragma once
// One run of a quorvexctl command: its command line, its output, and the pieces of the
// application it needs, prepared on first use the way the window prepares them (the
// catalogue, the selected keyboard model with its profile database and layout).

#include <optional>
#include <string>
#include <vector>

#include "app/keyboard_lock.h"
#include "cli/command_line.h"
#include "cli/keyboard_session.h"
#include "cli/output.h"
#include "cli/parsed.h"
#include "db/records.h"
#include "device/catalogue.h"
#include "model/keyboard_layout.h"
#include "profile/profile_list.h"
#include "remap/key_function_catalogue.h"

namespace quorvex {
class ProfileDatabase;
}

namespace quorvex::cli {

// --model: the choice is stored as a choice in the device list stores it, before the
// command runs. Refused for a device type the catalogue does not know.
[[nodiscard]] std::optional<InputProblem> StoreModelChoice(const GlobalOptions& global);

class Invocation {
 public:
  Invocation(const CommandLine& line, Output& output) : line_(line), output_(output) {}
  Invocation(const Invocation&) = delete;
  Invocation& operator=(const Invocation&) = delete;

  const CommandLine& Line() const { return line_; }
  const GlobalOptions& Global() const { return line_.global; }
  Output& Out() { return output_; }

  // Opens the keyboard session and selects the stored model ("DeviceType" as the device
  // list keeps it) with its profile database and layout. Nothing when that worked. From
  // here to the end of the command no other process talks to that model's keyboard or
  // changes its profiles through a command (KeyboardLock; waited for up to 30 s).
  [[nodiscard]] std::optional<InputProblem> PrepareModel();
  // Valid after PrepareModel succeeded.
  KeyboardSession& Session() { return *session_; }
  // Connects as the window does when the model is chosen (see KeyboardSession::Connect).
  [[nodiscard]] std::optional<InputProblem> Connect();
  const Catalogue& GetCatalogue() const { return catalogue_; }
  const CatalogueKeyboard& Model() const { return *model_; }
  ProfileDatabase& Database() const { return *database_; }
  const KeyboardLayout& Layout() const { return layout_; }
  // The keys of the keyboard picture, for the initial key mappings of new profiles.
  std::vector<KeyLabel> KeyLabels() const;
  // Also needs a usable layout.
  [[nodiscard]] std::optional<InputProblem> RequireLayout() const;

  // The function catalogue in the current language (built on first use).
  const KeyFunctionCatalogue& Functions();

  // The profile list as the main window shows it (an empty database first gets its
  // default profiles); not usable when the database cannot give it.
  [[nodiscard]] Parsed<std::vector<ProfileListItem>> ProfileList() const;
  // The profile named by --profile, else the active one, as the profile list shows it.
  [[nodiscard]] Parsed<ProfileListItem> TargetProfile() const;

  // Standard failure: prints the reason, gives the status.
  int Fail(const InputProblem& problem) { return output_.Fail(problem.status, problem.message); }
  // A change the profile database did not take: "could not store <what>: <SQLite's
  // message>", exit status 1.
  int StoreFailed(const std::string& what);

 private:
  const CommandLine& line_;
  Output& output_;
  KeyboardLock keyboard_lock_;
  Catalogue catalogue_;
  const CatalogueKeyboard* model_ = nullptr;
  std::unique_ptr<KeyboardSession> session_;
  ProfileDatabase* database_ = nullptr;
  KeyboardLayout layout_;
  std::filesystem::path layout_file_;
  std::optional<KeyFunctionCatalogue> functions_;
};

}  // namespace quorvex::cli
