#pragma once
// The 4-byte function code the keyboard keeps per key and layer, and its translation
// from and to the function columns of a key-mapping record.
//
// Both directions are pure: the macro list they need (a macro is addressed on the
// keyboard by its position in that list) is the caller's, read with ReadAllMacros. They
// never fail; values without a row give zero bytes or a record of category 0.

#include <span>

#include "db/records.h"
#include "protocol/key_function_code.h"

namespace quorvex {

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
