#include "input/key_test_list.h"

#include <algorithm>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "model/key_code_table.h"

namespace quorvex {

KeyTestMouseLabels KeyTestMouseLabelsFromLanguage() {
  return {GetText(kTextMouseLeft), GetText(kTextMouseMiddle), GetText(kTextMouseRight)};
}

std::optional<KeyTestItem> KeyTestList::ItemFor(const InputEvent& event) const {
  KeyTestItem item;
  switch (event.source) {
    case InputSource::kKeyboard: {
      item.kind = KeyTestItemKind::kKeyCode;
      item.id = KeyCodeTable::FromVirtualKey(event.code);
      item.name = KeyCodeTable::KeyName(item.id);
      if (item.name.empty()) {
        item = {KeyTestItemKind::kVirtualKey, event.code, event.name};
      }
      break;
    }
    case InputSource::kMouse: {
      if (event.name.empty()) return std::nullopt;
      item = {KeyTestItemKind::kMouseButton, event.code, event.name};
      if (event.code == kMouseLeft.key_test_code) item.name = labels_.left;
      if (event.code == kMouseMiddle.key_test_code) item.name = labels_.middle;
      if (event.code == kMouseRight.key_test_code) item.name = labels_.right;
      break;
    }
    case InputSource::kOther:
      return std::nullopt;
  }
  if (item.name.empty()) return std::nullopt;
  return item;
}

KeyTestChange KeyTestList::Apply(const InputEvent& event) {
  const std::optional<KeyTestItem> item = ItemFor(event);
  if (!item) return {};
  const auto listed = std::find_if(items_.begin(), items_.end(), [&](const KeyTestItem& held) {
    return held.kind == item->kind && held.id == item->id;
  });
  if (event.up) {
    if (listed == items_.end()) return {};
    KeyTestChange change{KeyTestChange::Kind::kRemoved, *listed};
    items_.erase(listed);
    return change;
  }
  if (listed != items_.end()) return {};  // auto-repeat, or the same key again
  items_.push_back(*item);
  return {KeyTestChange::Kind::kAdded, *item};
}

}  // namespace quorvex
