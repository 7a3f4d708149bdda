#include "input/key_capture.h"

namespace quorvex {

void KeyCapture::Clear() {
  virtual_key_ = 0;
  text_.clear();
  pressed_.clear();
}

bool KeyCapture::Apply(const InputEvent& event) {
  if (event.source != InputSource::kKeyboard || event.code == 0) return false;
  if (event.up) {
    if (pressed_.erase(event.code) == 0) return false;
  } else {
    pressed_.insert(event.code);
  }
  if (virtual_key_ == event.code && text_ == event.name) return false;
  virtual_key_ = event.code;
  text_ = event.name;
  return true;
}

}  // namespace quorvex
