#pragma once
// Sets the user-interface language for the object's life (texts come from the language
// files next to the test program, or from the program folder a test points to).

#include "app/language_text.h"

namespace quorvex::testing {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(int language) : previous_(CurrentLanguage()) {
    SetCurrentLanguage(language);
  }
  ~ScopedLanguage() { SetCurrentLanguage(previous_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  int previous_;
};

}  // namespace quorvex::testing
