#pragma once
// Diagnostic trace lines. They are never shown to the user: they go to standard error
// only when QUORVEX_TRACE is set in the environment (to a file path, or to "1" for
// standard error itself).

namespace quorvex {

// printf-style; the caller ends the line with "\n" as the trace texts do.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quorvex
