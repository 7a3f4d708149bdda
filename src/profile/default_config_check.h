#pragma once
// The configuration rows of a new profile are written by a call that reports no
// failure; a workflow that must not store half a profile reads them back instead.

namespace quorvex {

class ProfileDatabase;

// True when the profile has a row for every default configuration key.
[[nodiscard]] bool HasDefaultConfig(ProfileDatabase& db, int profile_id);

}  // namespace quorvex
