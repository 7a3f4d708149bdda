#pragma once
// What a lighting change or a lighting job came to. The page shows a message and
// quorvexctl exits 1 for every result but kDone and kNothingToDo.

namespace quorvex {

enum class LightingResult {
  kDone,         // stored (a change) or sent and answered (a job)
  kNothingToDo,  // the change does not apply here (see each function); nothing happened
  kNoRow,        // the profile has no lighting row for that zone and mode
  kNotStored,    // a database write failed; what the write belongs to was not done
  kNoKeyboard,   // no keyboard takes commands; nothing was sent
  kNoReply,      // the keyboard did not answer; what depends on the answer was not sent
};

constexpr bool Failed(LightingResult result) {
  return result != LightingResult::kDone && result != LightingResult::kNothingToDo;
}

}  // namespace quorvex
