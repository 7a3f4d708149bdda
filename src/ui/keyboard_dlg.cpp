#include "ui/keyboard_dlg.h"

#include <QIcon>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/language_text.h"
#include "app/start_up.h"
#include "app/trace.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

// Auxiliary windows closed before a quit from the tray menu, in this order.
constexpr const wchar_t* kAuxiliaryWindows[] = {
    L"CloseWindowTipDlg", L"CustomKeyDKSDlg", L"CustomKeyDKSTipsDlg", L"CustomKeyStrokeDlg",
    L"StrokeCheckDlg",    L"StrokeTestDlg",   L"CustomKeyDlg",        L"MessageBox",
    L"WaitDlg",           L"Menu Window",     L"KeyboardTip Window",  L"ComboWnd",
    L"SystemSettingDlg",  L"UpdateTipDlg",
};

constexpr int kMainTimerMs = 16;

}  // namespace

KeyboardDlg::KeyboardDlg() {
  RegisterFrameRoutes();
}

KeyboardDlg::~KeyboardDlg() {
  if (IsCreated()) DestroyWindow();
  for (auto& step : release_steps_) step();
  // The runtime goes before the controls its view reaches.
  state_ = nullptr;
  devices_.reset();
}

void KeyboardDlg::AttachDevices(DeviceManager& manager, ProfileDatabase& database) {
  if (devices_) return;
  devices_ = std::make_unique<MainWindowDevices>(*this, manager, database);
  state_ = &devices_->Runtime().State();
  state_->SetCurrentPage(current_page_.load());
}

ControllerRuntime* KeyboardDlg::Runtime() {
  return devices_ ? &devices_->Runtime() : nullptr;
}

bool KeyboardDlg::IsConnected() const {
  return state_ != nullptr ? state_->IsConnected() : connected_.load();
}

void KeyboardDlg::SetConnected(bool connected) {
  if (state_ != nullptr) {
    state_->SetConnected(connected);
  } else {
    connected_.store(connected);
  }
}

// The frame's own routes; the pages add theirs next to these.
void KeyboardDlg::RegisterFrameRoutes() {
  RouteControl(kIdMainTabs, [this](unsigned, int, LParam index) {
    OnMainTab(static_cast<int>(index));
    return 1;
  });
  // Until the exit-mode handler takes the close button over, it ends the window in order.
  RouteClick(kIdCloseButton, [this](unsigned, int, LParam) {
    DestroyWindow();
    return 1;
  });
  RouteClick(kIdMinimizeButton, [this](unsigned, int, LParam) {
    OnMinimize();
    return 1;
  });
  RouteClick(kIdNoAction, [](unsigned, int, LParam) { return 1; });
  RouteClick(kIdSettingsButton, [this](unsigned, int, LParam) {
    ShowSettingsPanel(true);
    return 1;
  });
  RouteClick(kIdSettingsBack, [this](unsigned, int, LParam) { return OnSettingsBack(); });

  RouteWindowMessage(kMsgDownloadProgress, [](WParam, LParam percent) -> std::optional<LResult> {
    SetUpdateProgress(static_cast<int>(percent));
    return 1;
  });
  RouteWindowMessage(kMsgLibraryCommand, [this](WParam, LParam command) -> std::optional<LResult> {
    if (command == kLibraryCommandQuit) QuitNow(false);
    return 0;
  });
  RouteWindowMessage(kMsgCommand, [this](WParam command, LParam) -> std::optional<LResult> {
    if (command == kCommandTrayQuit) QuitNow(true);
    return std::nullopt;
  });
  RouteWindowMessage(kMsgLanguageChanged, [this](WParam, LParam) -> std::optional<LResult> {
    RefreshTexts();
    return std::nullopt;
  });
  RouteWindowMessage(kMsgLibraryIdle, [](WParam, LParam) -> std::optional<LResult> { return 1; });
}

bool KeyboardDlg::CreateMainWindow() {
  if (!Create(nullptr, Manager::GetDeviceName(), kStyleApplicationWindow, 0,
              MRect{0, 0, kMainWindowWidth, kMainWindowHeight})) {
    return false;
  }
  CenterWindow();
  // Without a title bar the window moves by its background.
  EnableWndDrag(true);
  return true;
}

void KeyboardDlg::RouteControl(unsigned id, ControlHandler handler) {
  control_routes_[id] = ControlRoute{std::move(handler), std::nullopt, 0};
}

void KeyboardDlg::RouteControlEvent(unsigned id, int code, ControlHandler handler,
                                    LResult other_result) {
  control_routes_[id] = ControlRoute{std::move(handler), code, other_result};
}

void KeyboardDlg::RouteClick(unsigned id, ControlHandler handler) {
  RouteControlEvent(id, kNotifyClick, std::move(handler), 0);
}

void KeyboardDlg::RemoveControlRoute(unsigned id) {
  control_routes_.erase(id);
}

bool KeyboardDlg::HasControlRoute(unsigned id) const {
  return control_routes_.count(id) != 0;
}

void KeyboardDlg::RouteWindowMessage(unsigned message, MessageHandler handler) {
  message_routes_[message] = std::move(handler);
}

void KeyboardDlg::RemoveMessageRoute(unsigned message) {
  message_routes_.erase(message);
}

bool KeyboardDlg::HasMessageRoute(unsigned message) const {
  return message_routes_.count(message) != 0;
}

void KeyboardDlg::AddInitStep(InitStep step, std::function<void()> action) {
  init_steps_.emplace(step, std::move(action));
}

void KeyboardDlg::AddDestroyStep(DestroyStep step, std::function<void()> action) {
  destroy_steps_.emplace(step, std::move(action));
}

void KeyboardDlg::AddReleaseStep(std::function<void()> action) {
  release_steps_.push_back(std::move(action));
}

void KeyboardDlg::AddPageBuilder(std::function<void(KeyboardDlg&)> builder) {
  page_builders_.push_back(std::move(builder));
}

void KeyboardDlg::AddTextRefresher(std::function<void()> refresher) {
  text_refreshers_.push_back(std::move(refresher));
}

void KeyboardDlg::AddPageListener(PageListener listener) {
  page_listeners_.push_back(std::move(listener));
}

LResult KeyboardDlg::OnMessage(unsigned id, int code, LParam param, LParam) {
  const auto found = control_routes_.find(id);
  if (found == control_routes_.end()) return 0;
  // A copy: the handler may change the routes.
  const ControlRoute route = found->second;
  if (route.only_code && code != *route.only_code) return route.other_result;
  return route.handler ? route.handler(id, code, param) : 0;
}

LResult KeyboardDlg::OnWindowMessage(unsigned message, WParam wparam, LParam lparam) {
  const auto found = message_routes_.find(message);
  if (found != message_routes_.end()) {
    const MessageHandler handler = found->second;
    if (handler) {
      if (const std::optional<LResult> result = handler(wparam, lparam)) return *result;
    }
  }
  return MDialog::OnWindowMessage(message, wparam, lparam);
}

void KeyboardDlg::RunInitSteps(InitStep step) {
  const auto [first, last] = init_steps_.equal_range(step);
  for (auto it = first; it != last; ++it) it->second();
}

void KeyboardDlg::RunDestroySteps(DestroyStep step) {
  const auto [first, last] = destroy_steps_.equal_range(step);
  for (auto it = first; it != last; ++it) it->second();
}

bool KeyboardDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  // Window set-up.
  RunInitSteps(InitStep::kTrayIcon);
  if (QWidget* view = GetSafeHwnd()) {
    const auto icon = ResolveSkinImage(L"DeviceDriver.ico");
    std::error_code error;
    if (std::filesystem::is_regular_file(icon, error)) {
      view->setWindowIcon(QIcon(QString::fromStdString(icon.string())));
    }
    // Keys typed into the window are keys, not text for an input method.
    view->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  RunInitSteps(InitStep::kFunctionCatalogue);
  RunInitSteps(InitStep::kDeviceCatalogue);
  RunInitSteps(InitStep::kDeviceMessageTarget);
  SetMTimer(kMainTimerMs);
  RunInitSteps(InitStep::kStartWorker);
  SetLanguageRefreshHandler([this] { RefreshTexts(); });
  return true;
}

void KeyboardDlg::InitUI() {
  BuildMainFrame(*this);
  for (const auto& builder : page_builders_) builder(*this);
  // The overlay comes last, above whatever the pages created.
  if (MControl* overlay = GetControl(kIdOverlay)) overlay->BringToTop();
}

void KeyboardDlg::UISize(int width, int height) {
  PlaceMainFrame(*this, width, height);
}

void KeyboardDlg::OnDestroyMessage() {
  Trace("KeyboardDlg: orderly end\n");
  SetLanguageRefreshHandler(nullptr);
  RunDestroySteps(DestroyStep::kStopWorker);
  RunDestroySteps(DestroyStep::kRemoveTrayIcon);
  RunDestroySteps(DestroyStep::kClearDeviceLists);
  if (auto* devices = GetControl<CDeviceList>(kIdDeviceList)) devices->ClearDevices();
  MDialog::OnDestroyMessage();
}

void KeyboardDlg::RefreshTexts() {
  RefreshMainFrameTexts(*this);
  for (const auto& refresher : text_refreshers_) refresher();
}

void KeyboardDlg::ShowWithCommand(int show_command) {
  SetQuitOnDestroy(true);
  ShowWindow(show_command == kShowMinimized ? kShowMinimize : kShowWindow);
}

void KeyboardDlg::BringToFront() {
  SetForeground();
}

void KeyboardDlg::OnMainTab(int index) {
  auto* tabs = GetControl<MTabCtrl>(kIdMainTabs);
  if (tabs == nullptr) return;
  const LParam page = tabs->GetItemID(index);
  if (page < 0) return;
  ShowPage(static_cast<int>(page), index);
}

bool KeyboardDlg::SelectPage(int page) {
  auto* tabs = GetControl<MTabCtrl>(kIdMainTabs);
  if (tabs == nullptr || !tabs->SetCurData(page)) return false;
  ShowPage(page, tabs->GetSelectItem());
  return true;
}

void KeyboardDlg::ShowPage(int page, int tab_index) {
  const int old_page = current_page_.exchange(page);
  current_tab_.store(tab_index);
  if (state_ != nullptr) state_->SetCurrentPage(page);
  if (auto* tabs = GetControl(kIdMainTabs)) tabs->SetVisible(page != kPageHome);
  auto* keyboard = GetControl<KeyboardCtrl>(kIdKeyboard);
  switch (page) {
    case kPageHome:
      ShowKeyboardGroup(*this, false, false, false);
      break;
    case kPageLighting:
      if (keyboard != nullptr) {
        keyboard->SetLightModeColor(0, kDefaultKeyColour);
        keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeDisplay);
        keyboard->ResetAllItemCheck(0);
      }
      ShowKeyboardGroup(*this, true, false, true);
      break;
    case kPageMusic:
      if (keyboard != nullptr) keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
      ShowKeyboardGroup(*this, true, false, true);
      break;
    case kPageKeys:
      if (keyboard != nullptr) {
        keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeKeyPage);
        keyboard->SetLightModeColor(0, kDefaultKeyColour);
        keyboard->SetPerKeyColoring(false);
        keyboard->ResetAllItemCheck(0);
      }
      ShowKeyboardGroup(*this, true, true, true);
      break;
    case kPageMacros:
    case 5:
      ShowKeyboardGroup(*this, true, false, false);
      break;
    case kPageDevice:
      if (keyboard != nullptr) keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeDisplay);
      ShowKeyboardGroup(*this, true, false, true);
      break;
    default:
      break;
  }
  // A copy: a listener may add listeners.
  const auto listeners = page_listeners_;
  for (const auto& listener : listeners) listener(old_page, page);
}

void KeyboardDlg::ShowSettingsPanel(bool show) {
  if (!show) {
    OnSettingsBack();
    return;
  }
  settings_shown_ = true;
  if (auto* tabs = GetControl(kIdMainTabs)) tabs->SetVisible(false);
  ShowKeyboardGroup(*this, false, false, false);
  if (auto* home = GetControl(kPanelHome)) home->SetVisible(false);
  if (auto* panel = GetControl(kPanelSettings)) panel->SetVisible(true);
}

LResult KeyboardDlg::OnSettingsBack() {
  settings_shown_ = false;
  if (auto* panel = GetControl(kPanelSettings)) panel->SetVisible(false);
  const int page = current_page_.load();
  if (IsConnected() && page != kPageHome && SelectPage(page)) return 1;
  SelectPage(kPageHome);
  if (auto* home = GetControl(kPanelHome)) home->SetVisible(true);
  return 1;
}

void KeyboardDlg::ShowOverlay(bool show) {
  if (auto* overlay = GetControl(kIdOverlay)) overlay->SetVisible(show);
}

void KeyboardDlg::QuitNow(bool close_auxiliary_windows) {
  if (close_auxiliary_windows) {
    for (const wchar_t* name : kAuxiliaryWindows) {
      if (MWindow* window = MWindow::FindWindow(name)) window->DestroyWindow();
    }
  }
  RunDestroySteps(DestroyStep::kRemoveTrayIcon);
  Trace("KeyboardDlg: quit\n");
  std::fflush(nullptr);
  // The quit commands end the process at once; everything stored is already written.
  std::_Exit(0);
}

}  // namespace quorvex
