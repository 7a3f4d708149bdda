#include "lighting/custom_lighting.h"

#include <algorithm>

#include "db/profile_database.h"

namespace quorvex {

namespace {

template <typename Key>
LightingResult StoreColours(ProfileDatabase& db, int profile_id, std::span<const Key> keys) {
  std::vector<KeyColorRecord> records;
  records.reserve(keys.size());
  for (const Key& key : keys) {
    KeyColorRecord record;
    record.profile = profile_id;
    record.color_set = kCustomColourSet;
    record.key_code = key.key_code;
    record.color = static_cast<int>(key.colour & kColourMask);
    records.push_back(record);
  }
  return db.ReplaceKeyColors(profile_id, kCustomColourSet, records) ? LightingResult::kDone
                                                                    : LightingResult::kNotStored;
}

}  // namespace

std::optional<std::vector<KeyColour>> ReadKeyColours(ProfileDatabase& db, int profile_id) {
  std::vector<KeyColorRecord> records;
  if (db.ReadKeyColors(profile_id, kCustomColourSet, records) < 0) return std::nullopt;
  std::vector<KeyColour> keys;
  keys.reserve(records.size());
  for (const KeyColorRecord& record : records) {
    keys.push_back({record.key_code, ColourFromStored(record.color)});
  }
  return keys;
}

LightingResult StoreKeyColours(ProfileDatabase& db, int profile_id,
                               std::span<const KeyColour> keys) {
  return StoreColours(db, profile_id, keys);
}

LightingResult StoreKeyColours(ProfileDatabase& db, int profile_id, std::span<const ViewKey> keys) {
  return StoreColours(db, profile_id, keys);
}

KeyHit HitKey(ProfileDatabase& db, int profile_id, int current_mode, int current_key,
              std::span<const ViewKey> view) {
  KeyHit hit;
  if (current_mode < kPerKeyLightingMode) return hit;
  if (current_key > 0) {
    hit.result = StoreKeyColours(db, profile_id, view);
    const auto key = std::ranges::find(view, current_key, &ViewKey::key_code);
    if (hit.result == LightingResult::kDone && key != view.end()) {
      hit.tasks.push_back({KeyColourTask(profile_id, {{key->key_code, key->colour}})});
    }
  }
  hit.colour_inputs_enabled = std::ranges::any_of(view, &ViewKey::checked);
  return hit;
}

KeyColouring ColourKeys(ProfileDatabase& db, int profile_id, std::span<const ViewKey> view,
                        std::span<const KeyColour> changes) {
  KeyColouring colouring;
  colouring.view.assign(view.begin(), view.end());
  if (changes.empty()) return colouring;
  std::vector<KeyColour> sent;
  for (const KeyColour& change : changes) {
    const ColourValue colour = change.colour & kColourMask;
    const auto key = std::ranges::find(colouring.view, change.key_code, &ViewKey::key_code);
    if (key != colouring.view.end()) {
      key->colour = colour;
    } else {
      colouring.view.push_back({change.key_code, colour, false});
    }
    // A key named twice is sent once, with its last colour.
    const auto queued = std::ranges::find(sent, change.key_code, &KeyColour::key_code);
    if (queued != sent.end()) {
      queued->colour = colour;
    } else {
      sent.push_back({change.key_code, colour});
    }
  }
  colouring.result = StoreKeyColours(db, profile_id, std::span<const ViewKey>(colouring.view));
  if (colouring.result == LightingResult::kDone) {
    colouring.tasks.push_back({KeyColourTask(profile_id, std::move(sent)), QueueRule::kIfIdle});
  }
  return colouring;
}

KeyColouring ColourCheckedKeys(ProfileDatabase& db, int profile_id, std::span<const ViewKey> view,
                               ColourValue colour) {
  std::vector<KeyColour> changes;
  for (const ViewKey& key : view) {
    if (key.checked) changes.push_back({key.key_code, colour});
  }
  return ColourKeys(db, profile_id, view, changes);
}

}  // namespace quorvex
