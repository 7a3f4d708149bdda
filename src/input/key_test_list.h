#pragma once
// What the key test of the key page lists: the keys and mouse buttons held down right
// now, each once however long auto-repeat runs, in the order they went down.

#include <optional>
#include <string>
#include <vector>

#include "model/key_names.h"

namespace quorvex {

// Keys are listed by their key code and its label ("Esc", "Num 7"); a key whose key
// code has no label is listed by its virtual-key code and the name the event carries;
// mouse buttons by their key-test numbers. The three spaces are kept apart, so the ISO
// key left of Z (listed as virtual key 0xE2) and left Alt (key code 0xE2), or the back
// button (7) and D (key code 0x07), can be held together.
enum class KeyTestItemKind { kKeyCode, kVirtualKey, kMouseButton };

struct KeyTestItem {
  KeyTestItemKind kind = KeyTestItemKind::kKeyCode;
  int id = 0;
  std::wstring name;

  bool operator==(const KeyTestItem&) const = default;
};

// The names of the three main buttons, language texts 220, 222 and 223; the back and
// forward buttons keep the event's names.
struct KeyTestMouseLabels {
  std::wstring left;
  std::wstring middle;
  std::wstring right;
};

// The labels in the current language.
KeyTestMouseLabels KeyTestMouseLabelsFromLanguage();

// What one event did to the list, for the control that shows it.
struct KeyTestChange {
  enum class Kind { kNone, kAdded, kRemoved };
  Kind kind = Kind::kNone;
  KeyTestItem item;
};

class KeyTestList {
 public:
  explicit KeyTestList(KeyTestMouseLabels labels) : labels_(std::move(labels)) {}

  // An event of the key test (key-test naming and button numbers): a press lists its
  // key unless it is listed already, a release removes it. Events without a name change
  // nothing.
  KeyTestChange Apply(const InputEvent& event);

  // The key page opened, or capture or recording started or ended.
  void Clear() { items_.clear(); }

  const std::vector<KeyTestItem>& Items() const { return items_; }

 private:
  std::optional<KeyTestItem> ItemFor(const InputEvent& event) const;

  KeyTestMouseLabels labels_;
  std::vector<KeyTestItem> items_;
};

}  // namespace quorvex
