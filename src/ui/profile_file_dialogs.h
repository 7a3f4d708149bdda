#pragma once
// The save and open dialogs of profile files: "Macro (*.xml)" to export to, "Custom Key
// (*.xml)" to import from. The save dialog asks before it replaces a file. A window test
// puts its own answers in place of the dialogs.

#include <filesystem>
#include <functional>
#include <optional>

namespace quorvex {

class MWindow;

struct ProfileFileDialogs {
  // The chosen file; nothing when the user cancelled. GUI thread, modal over `owner`.
  using Chooser = std::function<std::optional<std::filesystem::path>(MWindow& owner)>;
  Chooser choose_export_file;
  Chooser choose_import_file;
};

// The platform's file dialogs.
ProfileFileDialogs StandardProfileFileDialogs();

}  // namespace quorvex
