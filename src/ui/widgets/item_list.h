#pragma once
// Index rules shared by the controls that hold a list of items and a current item:
// indexes out of range are refused, -1 stands for "none".

#include <algorithm>

namespace quorvex {

template <class Items>
bool IsItemIndex(const Items& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size());
}

// The index of the first item that `matches`; -1 when none does.
template <class Items, class Predicate>
int FindItem(const Items& items, Predicate matches) {
  const auto found = std::find_if(items.begin(), items.end(), matches);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Removes the item at a valid `index`; `current` keeps pointing at the same item, or
// becomes -1 when that item was removed.
template <class Items>
void EraseItem(Items& items, int index, int& current) {
  items.erase(items.begin() + index);
  if (current == index) {
    current = -1;
  } else if (current > index) {
    --current;
  }
}

}  // namespace quorvex
