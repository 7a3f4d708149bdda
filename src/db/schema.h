#pragma once
// The layout of a model's database file and the rows written by default.

#include <array>

namespace quorvex {

// Every table and index of a new file, in creation order. Only the tables of profiles,
// configuration values, key mappings, macros, lighting rows, per-key colours, custom
// light and music layer are used; the others are created so that every file has the
// same layout.
extern const std::array<const char*, 32> kSchemaStatements;

struct ConfigDefault {
  const wchar_t* key;
  const wchar_t* value;
};

// The configuration rows of a profile (t_config_data), in insertion order.
extern const std::array<ConfigDefault, 32> kDefaultConfig;

// Icon of every profile this system creates.
inline constexpr wchar_t kProfileIconImage[] = L"icon\\icon_profile.png";
// Name of the music-layer and custom-light rows of a new profile.
inline constexpr wchar_t kCompanionRowName[] = L"Profile";

}  // namespace quorvex
