#pragma once
// The capture box of the combination panel: it holds the key for a key combination,
// the virtual-key code of the last key event seen while it has the focus and that
// key's name, which the box shows. Pressing Ctrl then C and releasing C last leaves C;
// releasing Ctrl last leaves Ctrl.

#include <set>
#include <string>

#include "model/key_names.h"

namespace quorvex {

class KeyCapture {
 public:
  // The box gained or lost the focus: nothing captured.
  void Clear();

  // A keyboard event of capture mode (recorder naming); true when the captured key or
  // its name changed. The release of a key whose press came before the capture began
  // (Tab moving the focus into the box) is not taken: the box shows keys typed into it.
  bool Apply(const InputEvent& event);

  // 0 when nothing is captured.
  int VirtualKey() const { return virtual_key_; }
  // What the box shows.
  const std::wstring& Text() const { return text_; }

 private:
  int virtual_key_ = 0;
  std::wstring text_;
  std::set<int> pressed_;
};

}  // namespace quorvex
