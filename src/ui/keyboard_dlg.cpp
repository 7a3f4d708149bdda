#include "ui/keyboard_dlg.h"

#include <QIcon>
#include <QWidget>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "app/language_text.h"
#include "app/start_up.h"
#include "app/trace.h"
#include "controller/controller_runtime.h"
#include "controller/controller_state.h"
#include "controller/task_codes.h"
#include "ui/main_frame.h"
#include "ui/main_window_devices.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

constexpr int kMainTimerMs = 16;

}  // namespace

KeyboardDlg::KeyboardDlg()
    : last_main_page_(kPageLighting),
      own_state_(std::make_unique<ControllerState>()),
      state_(own_state_.get()) {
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
  ControllerState& runtime_state = devices_->Runtime().State();
  runtime_state.SetCurrentPage(state_->CurrentPage());
  state_ = &runtime_state;
}

ControllerRuntime* KeyboardDlg::Runtime() {
  return devices_ ? &devices_->Runtime() : nullptr;
}

int KeyboardDlg::GetCurrentPage() const {
  return state_->CurrentPage();
}

bool KeyboardDlg::IsConnected() const {
  return state_->IsConnected();
}

void KeyboardDlg::SetConnected(bool connected) {
  state_->SetConnected(connected);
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
  // The keyboard view serves the page that shows it (keys are selected on the key page,
  // coloured on the lighting page).
  RouteControl(kIdKeyboard, [this](unsigned, int code, LParam) -> LResult {
    MainWindowPage* page = Page(GetCurrentPage());
    return page != nullptr ? page->KeyboardViewEvent(*this, code) : 1;
  });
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

bool KeyboardDlg::AddControlRoute(unsigned id, ControlRoute route) {
  const bool added = control_routes_.emplace(id, std::move(route)).second;
  assert(added && "a control has one route");
  return added;
}

bool KeyboardDlg::RouteControl(unsigned id, ControlHandler handler) {
  return AddControlRoute(id, ControlRoute{std::move(handler), std::nullopt, 0});
}

bool KeyboardDlg::RouteControlEvent(unsigned id, int code, ControlHandler handler,
                                    LResult other_result) {
  return AddControlRoute(id, ControlRoute{std::move(handler), code, other_result});
}

bool KeyboardDlg::RouteClick(unsigned id, ControlHandler handler) {
  return RouteControlEvent(id, kNotifyClick, std::move(handler), 0);
}

void KeyboardDlg::RemoveControlRoute(unsigned id) {
  control_routes_.erase(id);
}

bool KeyboardDlg::HasControlRoute(unsigned id) const {
  return control_routes_.contains(id);
}

bool KeyboardDlg::RouteWindowMessage(unsigned message, MessageHandler handler) {
  const bool added = message_routes_.emplace(message, std::move(handler)).second;
  assert(added && "a window message has one route");
  return added;
}

bool KeyboardDlg::RouteWindowMessageFor(unsigned message, WParam wparam, MessageHandler handler) {
  const bool added =
      message_param_routes_.emplace(std::pair(message, wparam), std::move(handler)).second;
  assert(added && "a window message has one route");
  return added;
}

bool KeyboardDlg::HasMessageRouteFor(unsigned message, WParam wparam) const {
  return message_param_routes_.contains(std::pair(message, wparam));
}

void KeyboardDlg::RemoveMessageRoute(unsigned message) {
  message_routes_.erase(message);
}

bool KeyboardDlg::HasMessageRoute(unsigned message) const {
  return message_routes_.contains(message);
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

bool KeyboardDlg::AddPage(std::unique_ptr<MainWindowPage> page) {
  const bool added = page != nullptr && Page(page->PageId()) == nullptr;
  assert(added && "a page id has one page");
  if (!added) return false;
  pages_.push_back(std::move(page));
  pages_.back()->RegisterRoutes(*this);
  return true;
}

MainWindowPage* KeyboardDlg::Page(int page_id) const {
  for (const auto& page : pages_) {
    if (page->PageId() == page_id) return page.get();
  }
  return nullptr;
}

void KeyboardDlg::AddPageListener(PageListener listener) {
  page_listeners_.push_back(std::move(listener));
}

void KeyboardDlg::AddQuitClosedWindow(QuitClose group, std::wstring title) {
  for (const auto& entry : quit_closed_windows_) {
    if (entry.second == title) return;
  }
  quit_closed_windows_.emplace(group, std::move(title));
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
  const auto for_param = message_param_routes_.find(std::pair(message, wparam));
  if (for_param != message_param_routes_.end()) {
    const MessageHandler handler = for_param->second;
    if (handler) {
      if (const std::optional<LResult> result = handler(wparam, lparam)) return *result;
    }
    return MDialog::OnWindowMessage(message, wparam, lparam);
  }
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
  for (const auto& page : pages_) page->Build(*this);
  if (devices_) devices_->View().ShowVersionCaptions();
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
  // The key functions are read anew (task 8), their names in the language now current; a
  // page that shows them queues their display behind it.
  if (ControllerRuntime* runtime = Runtime()) runtime->GetWorker().QueueTask(kTaskReadKeyTables);
  for (const auto& page : pages_) page->RefreshTexts(*this);
  if (devices_) devices_->View().ShowVersionCaptions();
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
  const int old_page = state_->CurrentPage();
  state_->SetCurrentPage(page);
  current_tab_.store(tab_index);
  if (page != kPageHome) last_main_page_.store(page);
  if (auto* tabs = GetControl(kIdMainTabs)) tabs->SetVisible(page != kPageHome);
  if (MainWindowPage* left = Page(old_page)) left->Left(*this, page);
  if (MainWindowPage* shown = Page(page)) shown->Shown(*this, old_page);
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
  const int page = GetCurrentPage();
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
    for (const auto& entry : quit_closed_windows_) {
      if (MWindow* window = MWindow::FindWindow(entry.second)) window->DestroyWindow();
    }
  }
  RunDestroySteps(DestroyStep::kRemoveTrayIcon);
  Trace("KeyboardDlg: quit\n");
  std::fflush(nullptr);
  // The quit commands end the process at once; everything stored is already written.
  std::_Exit(0);
}

}  // namespace quorvex
