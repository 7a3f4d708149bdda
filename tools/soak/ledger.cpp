#include "ledger.h"

#include <algorithm>

namespace quorvex::soak {

void Ledger::Record(const Cell& cell, const Write& write) {
  if (cell.profile == kAnyProfile) {
    any_profile_[{cell.layer, cell.key}].push_back(write);
  } else {
    writes_[cell].push_back(write);
  }
}

void Ledger::ForgetProfile(int profile, TimePoint end) {
  for (auto& [cell, writes] : writes_) {
    if (cell.profile != profile) continue;
    std::erase_if(writes, [&](const Write& write) { return write.start <= end; });
  }
}

// The last writes that succeeded are those no other successful write certainly came
// after (one that started after it ended). The cell holds one of them, unless a write
// that may have stored something could have come after one of them too.
Expectation Ledger::ExpectationOf(const std::vector<const Write*>& writes) const {
  Expectation expectation;
  std::vector<const Write*> last;
  for (const Write* write : writes) {
    if (!write->succeeded) continue;
    const bool replaced = std::any_of(writes.begin(), writes.end(), [&](const Write* other) {
      return other->succeeded && other->start > write->end;
    });
    if (!replaced) last.push_back(write);
  }
  if (last.empty()) {
    expectation.any = true;
    return expectation;
  }
  for (const Write* write : writes) {
    if (write->succeeded) continue;
    const bool may_come_later = std::any_of(
        last.begin(), last.end(), [&](const Write* done) { return write->end > done->start; });
    if (may_come_later) {
      expectation.any = true;
      return expectation;
    }
  }
  for (const Write* write : last) {
    expectation.allowed.insert(write->function);
    expectation.by.push_back(write->command);
  }
  return expectation;
}

std::map<Cell, Expectation> Ledger::Expectations() const {
  std::map<Cell, Expectation> result;
  for (const auto& [cell, writes] : writes_) {
    if (writes.empty()) continue;
    std::vector<const Write*> all;
    for (const Write& write : writes) all.push_back(&write);
    if (const auto found = any_profile_.find({cell.layer, cell.key}); found != any_profile_.end()) {
      for (const Write& write : found->second) all.push_back(&write);
    }
    Expectation expectation = ExpectationOf(all);
    if (!expectation.any) result.emplace(cell, std::move(expectation));
  }
  return result;
}

}  // namespace quorvex::soak
