// The commands that show the keyboard itself: its interfaces and its information.
#include "cli/commands.h"

namespace quorvex::cli {

int RunDevices(Invocation& run) {
  return run.Out().Fail(kExitNotUsable, "no keyboard connected");
}

int RunInfo(Invocation& run) {
  return run.Out().Fail(kExitNotUsable, "no keyboard connected");
}

}  // namespace quorvex::cli
