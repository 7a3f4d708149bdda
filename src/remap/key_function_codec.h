#pragma once
// The 4-byte function code the keyboard keeps per key and layer, and its translation
// from and to the function columns of a key-mapping record.
//
// Both directions are pure: the macro list they need (a macro is addressed on the
// keyboard by its position in that list) is the caller's, read with ReadAllMacros. They
// never fail; values without a row give zero bytes or a record of category 0.

#include <array>
#include <cstdint>
#include <span>

#include "db/records.h"

namespace quorvex {

struct KeyFunctionCode {
  std::uint8_t b0 = 0;  // the kind of function; b1..b3 depend on it
  std::uint8_t b1 = 0;
  std::uint8_t b2 = 0;
  std::uint8_t b3 = 0;

  // The entry at the start of a key table slice; missing bytes count as 0.
  static KeyFunctionCode FromBytes(std::span<const std::uint8_t> bytes);
  std::array<std::uint8_t, 4> Bytes() const { return {b0, b1, b2, b3}; }

  friend bool operator==(const KeyFunctionCode&, const KeyFunctionCode&) = default;
};
static_assert(sizeof(KeyFunctionCode) == 4, "one entry of the keyboard's key table");

// The code of a record's function. All zero for category 0, for a value without a row
// and for a macro that is not in `macros` (or sits past position 255, which the code
// cannot address).
[[nodiscard]] KeyFunctionCode EncodeKeyFunction(const KeyMappingRecord& record,
                                                std::span<const MacroRecord> macros);

// Fills the function type, values and text of `record` from a code read from the
// keyboard. The values are cleared first; the text is replaced only where a name is
// found. A code that names nothing known (including a macro position past the end of
// `macros`) leaves category 0, which callers take as "keep the stored function".
void DecodeKeyFunction(const KeyFunctionCode& code, std::span<const MacroRecord> macros,
                       KeyMappingRecord& record);

}  // namespace quorvex
