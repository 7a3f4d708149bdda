#include "ui/message_box.h"

#include <Qt>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "ui/theme_colors.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

using namespace dialog_ids;

CUIMessageBox::CUIMessageBox(std::wstring title, std::wstring message, int mode)
    : title_(std::move(title)), message_(std::move(message)), mode_(mode) {}

bool CUIMessageBox::OnInitDialog() {
  const ThemeColorPair theme = CurrentThemeColors();
  SetThemeColors(theme.background, theme.accent);
  SetLayeredWindow(true);
  LoadBKImage(L"bk_msgbox.png");
  SetBackMode(1, 30);
  return MDialog::OnInitDialog();
}

void CUIMessageBox::InitUI() {
  auto* title = CreateControl<MText>(kBoxTitle, {}, title_);
  title->SetAlign(Align::kCenter, Align::kCenter);
  title->SetFont({}, 16, true);
  auto* message = CreateControl<MText>(kBoxMessage, {}, message_);
  message->SetAlign(Align::kCenter, Align::kCenter);
  message->SetWordWrap(true);
  message->SetFont({}, 14, false);
  if (mode_ == kMessageBoxOk) {
    CreateControl<MButton>(kBoxConfirm, {}, GetText(kTextMessageOk))->SetImage(L"img_button.png");
  } else if (mode_ == kMessageBoxConfirm) {
    CreateControl<MButton>(kBoxConfirm, {}, GetText(kTextMessageConfirm))
        ->SetImage(L"img_button.png");
    CreateControl<MButton>(kBoxCancel, {}, GetText(kTextMessageCancel))
        ->SetImage(L"img_button.png");
  }
}

void CUIMessageBox::UISize(int width, int height) {
  const int middle = height / 2;
  if (auto* title = GetControl(kBoxTitle)) title->SetRect(20, 15, width - 20, 40);
  if (auto* message = GetControl(kBoxMessage)) {
    message->SetRect(20, middle - 30, width - 20, middle + 30);
  }
  if (mode_ == kMessageBoxOk) {
    if (auto* ok = GetControl(kBoxConfirm)) ok->SetRect(100, height - 50, width - 100, height - 14);
  } else if (mode_ == kMessageBoxConfirm) {
    const int center = width / 2;
    if (auto* confirm = GetControl(kBoxConfirm)) {
      confirm->SetRect(center - 20 - 100, height - 50, center - 20, height - 14);
    }
    if (auto* cancel = GetControl(kBoxCancel)) {
      cancel->SetRect(center + 20, height - 50, center + 20 + 100, height - 14);
    }
  }
}

LResult CUIMessageBox::OnMessage(unsigned id, int code, LParam, LParam) {
  if (code != kNotifyClick) return 0;
  if (id == kBoxConfirm) {
    DoOK();
    return 1;
  }
  if (id == kBoxCancel) {
    DoCancel();
    return 1;
  }
  return 0;
}

bool CUIMessageBox::PreTranslateMessage(int key) {
  if (key == Qt::Key_Escape) {
    DoCancel();
    return true;
  }
  return false;
}

int ShowMessageBox(const std::wstring& title, const std::wstring& message, MWindow* parent,
                   int mode) {
  CUIMessageBox box(title, message, mode);
  if (!box.Create(parent, CUIMessageBox::kWindowName, kStyleApplicationWindow, kExStyleToolWindow,
                  MRect{0, 0, CUIMessageBox::kWidth, CUIMessageBox::kHeight})) {
    return 0;
  }
  box.CenterWindow(parent);
  return box.ShowModal(kShowWindow);
}

void ShowDatabaseFailure(MWindow& parent, int text, const std::string& reason) {
  ShowMessageBox(GetText(kTextDatabaseFailureTitle), GetText(text) + L": " + FromUtf8(reason),
                 &parent, kMessageBoxOk);
}

}  // namespace quorvex
