#pragma once
// Exit status of quorvexctl, the contract scripts rely on.

namespace quorvex::cli {

inline constexpr int kExitSuccess = 0;
// The keyboard or the input is not usable: no keyboard, an unknown key, a missing
// profile, a value out of range. One line on standard error says why.
inline constexpr int kExitNotUsable = 1;
// Bad usage: an unknown command or option, a missing or surplus argument, a number
// that is not one.
inline constexpr int kExitUsage = 2;

}  // namespace quorvex::cli
