#pragma once
// The application's message box: a title, a message and a button mode. Mode 0 has one
// button (result 1); mode 4 has a confirm button (result 1) and a cancel button (result
// 2). Escape closes the box with 2 in every mode, so a box is never left without a way
// out.

#include <string>

#include "ui/widgets/m_dialog.h"

namespace quorvex {

inline constexpr int kMessageBoxOk = 0;
inline constexpr int kMessageBoxConfirm = 4;

class CUIMessageBox : public MDialog {
 public:
  static constexpr wchar_t kWindowName[] = L"MessageBox";
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 260;

  CUIMessageBox(std::wstring title, std::wstring message, int mode);

  bool OnInitDialog() override;
  void InitUI() override;
  void UISize(int width, int height) override;
  LResult OnMessage(unsigned id, int code, LParam param, LParam extra) override;
  bool PreTranslateMessage(int key) override;

 private:
  const std::wstring title_;
  const std::wstring message_;
  const int mode_;
};

// Creates the box over `parent` (or centred on the screen without one), shows it
// modally, destroys it and returns its result. GUI thread.
int ShowMessageBox(const std::wstring& title, const std::wstring& message, MWindow* parent,
                   int mode);

// The one-button box of a profile database failure: "<text>: <reason>" under the title
// text 3000, `text` being a language text number. GUI thread.
void ShowDatabaseFailure(MWindow& parent, int text, const std::string& reason);

}  // namespace quorvex
