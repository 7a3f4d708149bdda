#pragma once
// The process entry of the window application: DPI decision, config.xml, single
// instance, language, data folder, command-line rule, then the main window until it
// closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvex {

inline constexpr int kMainWindowWidth = 1400;
inline constexpr int kMainWindowHeight = 788;

// What the entry needs from the main window.
class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;
  // Shows the window centred, normally (5) or minimised (6).
  virtual void ShowWithCommand(int show_command) = 0;
  // Shows the window normally and brings it in front of the others.
  virtual void BringToFront() = 0;
};

// Builds the main window once start-up has prepared everything; receives the command
// line without the program name. Null (after telling the user why) ends the start with
// status 2.
using MainWindowFactory =
    std::function<std::unique_ptr<MainWindowHost>(const std::vector<std::string>& arguments)>;

// Runs the application; the exit status of the process: 0 after an orderly end or
// when another instance was found and raised, 1 when no display is available, 2 for
// bad usage.
int RunQuorvex(int argc, char** argv, const MainWindowFactory& factory);

}  // namespace quorvex
