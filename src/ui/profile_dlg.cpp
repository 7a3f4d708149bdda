#include "ui/profile_dlg.h"

#include "app/language_text.h"
#include "app/text_ids.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

using namespace dialog_ids;

void ProfileDlg::SetEventHandler(EventHandler handler) {
  handler_ = std::move(handler);
}

void ProfileDlg::SetOpenHandler(std::function<void(ProfileDlg& dialog)> handler) {
  open_handler_ = std::move(handler);
}

int ProfileDlg::GetChosenProfile() const {
  return chosen_profile_.load();
}

void ProfileDlg::SetChosenProfile(int profile) {
  chosen_profile_.store(profile);
}

bool ProfileDlg::OnInitDialog() {
  SetLayeredWindow(true);
  return MDialog::OnInitDialog();
}

void ProfileDlg::InitUI() {
  CreateArea(kProfileHeader, {}, 0xFFE9ECF4, 10);  // colour value 0xF4ECE9 as ARGB
  auto* title = CreateControl<MText>(kProfileTitle, {}, GetText(kTextProfiles));
  title->SetFont(L"Segoe UI", 20, true);
  title->SetTextColor(0xFF3A4E60);
  auto* close = CreateControl<CImageButton>(kProfileClose, {});
  close->SetImage(L"main_sysbtn_close.png");
  close->SetGlyph(Glyph::kClose);
  close->SetTooltip(GetText(kTextCloseTooltip));
  auto* add = CreateControl<CIconButton>(kProfileAdd, {}, GetText(kTextAddProfile));
  add->SetImage(L"img_button2.png");
  add->SetIcon(L"icon\\icon_add.png");
  add->SetGlyph(Glyph::kAdd);
  auto* list = CreateControl<ProfileList>(kProfileList, {});
  list->SetItemButtonImage(L"imglist_del.png");
  list->SetItemBkImage(L"img_tab_item.png");
  CreateControl<MButton>(kProfileCancel, {}, GetText(kTextDialogCancel))
      ->SetImage(L"img_button.png");
  CreateControl<MButton>(kProfileOk, {}, GetText(kTextDialogOk))->SetImage(L"img_button.png");
}

void ProfileDlg::UISize(int width, int height) {
  const int center = width / 2;
  const struct {
    unsigned id;
    MRect rect;
  } places[] = {
      {kProfileHeader, {1, 1, width - 1, 60}},
      {kProfileTitle, {15, 15, 135, 45}},
      {kProfileClose, {width - 40, 12, width - 12, 40}},
      {kProfileAdd, {20, 80, 180, 116}},
      {kProfileList, {20, 130, width - 20, height - 80}},
      {kProfileCancel, {center - 30 - 120, height - 60 - 30, center - 30, height - 60}},
      {kProfileOk, {center + 30, height - 60 - 30, center + 30 + 120, height - 60}},
  };
  for (const auto& place : places) {
    if (MControl* control = GetControl(place.id)) control->SetRect(place.rect);
  }
}

LResult ProfileDlg::OnMessage(unsigned id, int code, LParam param, LParam) {
  if (code == kNotifyClick && (id == kProfileClose || id == kProfileCancel)) {
    DoCancel();
    return 1;
  }
  if (code == kNotifyClick && id == kProfileOk) {
    if (auto* list = GetControl<ProfileList>(kProfileList);
        list != nullptr && list->GetCurSel() >= 0) {
      chosen_profile_.store(static_cast<int>(list->GetCurData()));
    }
    DoOK();
    return 1;
  }
  if (handler_) return handler_(*this, id, code, param);
  return 0;
}

int ProfileDlg::Run(MWindow* parent) {
  if (!Create(parent, kWindowName, kStyleApplicationWindow, kExStyleTopMost,
              MRect{0, 0, kWidth, kHeight})) {
    return 0;
  }
  CenterWindow(parent);
  if (open_handler_) open_handler_(*this);
  return ShowModal(kShowWindow);
}

}  // namespace quorvex
