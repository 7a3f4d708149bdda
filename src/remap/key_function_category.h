#pragma once
// Function categories of a key (the macro_type column of a key-mapping record). The
// values are stored in profile databases and export files, so they never change.

namespace quorvex {

inline constexpr int kFunctionNone = 0;
inline constexpr int kFunctionCategory1 = 1;  // no catalogue entries; only encoded
inline constexpr int kFunctionKey = 2;        // value = key code, value2 = modifier mask
inline constexpr int kFunctionMacro = 3;      // value = macro id, value2 = play mode,
                                              // value3 = repeat count
inline constexpr int kFunctionMouse = 5;
inline constexpr int kFunctionMultimedia = 6;
inline constexpr int kFunctionShortcut = 7;
inline constexpr int kFunctionKeyboard = 12;  // value = the keyboard's function number

// Data of the category strip's combination panel; what it stores is kFunctionKey with a
// modifier mask.
inline constexpr int kCombinationPanel = 13;

}  // namespace quorvex
