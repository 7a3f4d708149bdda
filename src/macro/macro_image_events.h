#pragma once
// The stored macro library in the keyboard's terms: key events carry the key code the
// keyboard knows instead of the PC's virtual-key code, and a mouse event whose text
// names a wheel step ("Scroll Up" looked for first, case-sensitive) becomes that step.

#include <span>
#include <vector>

#include "db/records.h"
#include "protocol/macro_image.h"

namespace quorvex {

[[nodiscard]] MacroImageEvent ImageEventOf(const MacroEventRecord& record);

// The macro memory image of the library: `macros[i]` are the stored events of the
// library's i-th macro, in event order.
[[nodiscard]] MacroImage BuildLibraryImage(std::span<const std::vector<MacroEventRecord>> macros);

}  // namespace quorvex
