#include "lighting/lighting_tasks.h"

#include <algorithm>
#include <type_traits>

namespace quorvex {

namespace {

bool Fold(CustomModeTask& waiting, const CustomModeTask& later) {
  return waiting == later;
}

bool Fold(LightingModeTask& waiting, const LightingModeTask& later) {
  return waiting == later;
}

bool Fold(ReadKeyColoursTask& waiting, const ReadKeyColoursTask& later) {
  return waiting == later;
}

bool Fold(KeyColourTask& waiting, const KeyColourTask& later) {
  if (waiting.profile != later.profile) return false;
  for (const KeyColour& key : later.keys) {
    const auto same_key = std::ranges::find(waiting.keys, key.key_code, &KeyColour::key_code);
    if (same_key != waiting.keys.end()) {
      same_key->colour = key.colour;
    } else {
      waiting.keys.push_back(key);
    }
  }
  return true;
}

}  // namespace

bool FoldInto(LightingTask& waiting, const LightingTask& later) {
  return std::visit(
      [](auto& w, const auto& l) {
        if constexpr (std::is_same_v<std::decay_t<decltype(w)>, std::decay_t<decltype(l)>>) {
          return Fold(w, l);
        } else {
          return false;
        }
      },
      waiting, later);
}

}  // namespace quorvex
