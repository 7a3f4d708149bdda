#pragma once
// The shipped data (layouts, language files) as the fuzz targets see it: always the
// source tree's data folder, whether or not the build copied it next to the programs, so
// a target does the same in every build. QUORVEX_DATA_DIR is set for every fuzz target.

#include <cstdlib>

#include "app/language_text.h"
#include "app/paths.h"
#include "model/keyboard_layout.h"

namespace quorvex::fuzz {

// Makes the source tree's data folder the programs' folder, and English the language, so
// names and texts are those of a user's run (the fallback language has no file: its texts
// are empty); later calls do nothing.
inline void UseShippedData() {
  static const bool done = (SetExecutableFolder(QUORVEX_DATA_DIR), SetCurrentLanguage(1033), true);
  (void)done;
}

// The layout of the keyboard most targets talk to; aborts the run when it cannot be read.
inline KeyboardLayout ShippedLayout() {
  UseShippedData();
  KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001));
  if (!layout.usable) std::abort();
  return layout;
}

}  // namespace quorvex::fuzz
