#pragma once
// The main window. It owns the frame, the page state and two routing tables: control
// events (OnMessage) go to the handlers the pages register by control id, window
// messages (OnWindowMessage) to the handlers registered by message number. The window's
// set-up and its orderly end run the steps the subsystems register, in a fixed order.
//
// Register routes and steps before CreateMainWindow: the set-up runs while the window is
// created. Everything here runs on the GUI thread unless noted.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/application.h"
#include "ui/widgets/m_dialog.h"

namespace quorvex {

class ControllerRuntime;
class ControllerState;
class DeviceManager;
class MainWindowDevices;
class ProfileDatabase;

class KeyboardDlg : public MDialog, public MainWindowHost {
 public:
  // A control event: the control id, the notification code and its parameter; the
  // result is OnMessage's (1 handled).
  using ControlHandler = std::function<LResult(unsigned id, int code, LParam param)>;
  // A window message: its result, or nothing to pass the message on to the default
  // handling (whose result is then returned).
  using MessageHandler = std::function<std::optional<LResult>(WParam wparam, LParam lparam)>;
  // Leaving `old_page` for `new_page` (page ids of the main tabs).
  using PageListener = std::function<void(int old_page, int new_page)>;

  // The window set-up, in this order: the base set-up (frame and pages), kTrayIcon, the
  // window icon, the input method off, kFunctionCatalogue, kDeviceCatalogue,
  // kDeviceMessageTarget, the dialog timer (16 ms), kStartWorker.
  enum class InitStep {
    kTrayIcon,
    kFunctionCatalogue,
    kDeviceCatalogue,
    kDeviceMessageTarget,
    kStartWorker
  };
  // The orderly end, in this order, before the window goes.
  enum class DestroyStep { kStopWorker, kRemoveTrayIcon, kClearDeviceLists };

  KeyboardDlg();
  ~KeyboardDlg() override;

  // Creates the window: no parent, the application name as title, the application's
  // popup styles, 1400 x 788, centred on the screen.
  bool CreateMainWindow();

  // ---- Control events.
  // Every event of the control goes to the handler.
  void RouteControl(unsigned id, ControlHandler handler);
  // Only events with `code` go to the handler; other events of the control return
  // `other_result`.
  void RouteControlEvent(unsigned id, int code, ControlHandler handler, LResult other_result = 0);
  // Clicks (code 2) only; any other event of the control returns 0.
  void RouteClick(unsigned id, ControlHandler handler);
  void RemoveControlRoute(unsigned id);
  bool HasControlRoute(unsigned id) const;

  // ---- Window messages.
  void RouteWindowMessage(unsigned message, MessageHandler handler);
  void RemoveMessageRoute(unsigned message);
  bool HasMessageRoute(unsigned message) const;

  // ---- Set-up, end and pages.
  void AddInitStep(InitStep step, std::function<void()> action);
  void AddDestroyStep(DestroyStep step, std::function<void()> action);
  // Run by the destructor after the window is gone (bootloader, database, tray icon).
  void AddReleaseStep(std::function<void()> action);
  // Builds a page into its panel; run by InitUI after the frame, in the order added.
  void AddPageBuilder(std::function<void(KeyboardDlg&)> builder);
  // Re-reads a page's texts after a language change; run after the frame's own.
  void AddTextRefresher(std::function<void()> refresher);
  // Told of every page change, after the frame has shown the new page.
  void AddPageListener(PageListener listener);

  // ---- The keyboard side: the controller runtime over the device manager and the
  // profile database, with this window as its view (ui/main_window_devices.h).
  // Call before CreateMainWindow; without it the window runs without keyboards. The
  // connection state and the current page then live in the runtime's state.
  void AttachDevices(DeviceManager& manager, ProfileDatabase& database);
  // Null when no devices are attached.
  ControllerRuntime* Runtime();

  // ---- Page state. Any thread for the reads.
  int GetCurrentPage() const { return current_page_.load(); }
  int GetCurrentTabIndex() const { return current_tab_.load(); }
  bool IsConnected() const;
  void SetConnected(bool connected);
  // Selects the tab of the page and switches to it, as a click on the tab does.
  bool SelectPage(int page);
  void ShowSettingsPanel(bool show);
  bool IsSettingsPanelShown() const { return settings_shown_.load(); }
  // The dimming overlay over the whole window (profile dialog, factory-reset question).
  void ShowOverlay(bool show);
  // Re-reads every text of the window (the frame's, then the pages').
  void RefreshTexts();

  // ---- MainWindowHost.
  void ShowWithCommand(int show_command) override;
  void BringToFront() override;

  // ---- MDialog.
  bool OnInitDialog() override;
  void InitUI() override;
  void UISize(int width, int height) override;
  LResult OnMessage(unsigned id, int code, LParam param, LParam extra) override;
  LResult OnWindowMessage(unsigned message, WParam wparam, LParam lparam) override;
  void OnDestroyMessage() override;

 private:
  struct ControlRoute {
    ControlHandler handler;
    std::optional<int> only_code;
    LResult other_result = 0;
  };
  void RegisterFrameRoutes();
  void RunInitSteps(InitStep step);
  void RunDestroySteps(DestroyStep step);
  void OnMainTab(int index);
  void ShowPage(int page, int tab_index);
  LResult OnSettingsBack();
  [[noreturn]] void QuitNow(bool close_auxiliary_windows);

  std::map<unsigned, ControlRoute> control_routes_;
  std::map<unsigned, MessageHandler> message_routes_;
  std::multimap<InitStep, std::function<void()>> init_steps_;
  std::multimap<DestroyStep, std::function<void()>> destroy_steps_;
  std::vector<std::function<void()>> release_steps_;
  std::vector<std::function<void(KeyboardDlg&)>> page_builders_;
  std::vector<std::function<void()>> text_refreshers_;
  std::vector<PageListener> page_listeners_;

  std::atomic<int> current_page_{0};
  std::atomic<int> current_tab_{0};
  std::atomic<bool> connected_{false};
  std::atomic<bool> settings_shown_{false};

  std::unique_ptr<MainWindowDevices> devices_;
  ControllerState* state_ = nullptr;  // the runtime's, once devices are attached
};

}  // namespace quorvex
