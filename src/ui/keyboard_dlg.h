#pragma once
// The main window, a router. It owns the frame, the pages (MainWindowPage, one per tab),
// the page state and two routing tables: control events (OnMessage) go to the handler
// registered for the control id, window messages (OnWindowMessage) to the handler
// registered for the message number; a control id or a message has one route, and a
// second one is a mistake (a debug assertion; without assertions the first stays). The
// window's set-up and its orderly end run the steps the subsystems register, in a fixed
// order.
//
// Assembly, before CreateMainWindow: AttachDevices (the keyboard side), then the pages
// (AddMainWindowPages, ui/pages/main_window_pages.h), then any further routes and
// steps; the set-up runs while the window is created. Everything here runs on the GUI
// thread unless noted.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/application.h"
#include "ui/main_window_page.h"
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
  // The windows the tray menu's quit closes before the process ends, found by title, in
  // the order of these groups: the pages' own dialogs and tips, the message box, the
  // busy indicator and menus, small pop-ups, the settings and update dialogs.
  enum class QuitClose { kPageDialogs, kMessageBox, kIndicators, kPopups, kLast };

  KeyboardDlg();
  ~KeyboardDlg() override;

  // Creates the window: no parent, the application name as title, the application's
  // popup styles, 1400 x 788, centred on the screen.
  bool CreateMainWindow();

  // ---- Control events. False (and a debug assertion) when the control has a route.
  // Every event of the control goes to the handler.
  bool RouteControl(unsigned id, ControlHandler handler);
  // Only events with `code` go to the handler; other events of the control return
  // `other_result`.
  bool RouteControlEvent(unsigned id, int code, ControlHandler handler, LResult other_result = 0);
  // Clicks (code 2) only; any other event of the control returns 0.
  bool RouteClick(unsigned id, ControlHandler handler);
  // For a page that takes a control of the frame over: remove its route first.
  void RemoveControlRoute(unsigned id);
  bool HasControlRoute(unsigned id) const;

  // ---- Window messages. False (and a debug assertion) when the message has a route.
  bool RouteWindowMessage(unsigned message, MessageHandler handler);
  // For a message that several features share by its wParam (the update offers): only
  // that wParam goes to the handler, before any route of the whole message.
  bool RouteWindowMessageFor(unsigned message, WParam wparam, MessageHandler handler);
  void RemoveMessageRoute(unsigned message);
  bool HasMessageRoute(unsigned message) const;
  bool HasMessageRouteFor(unsigned message, WParam wparam) const;

  // ---- Pages, set-up and end.
  // Takes the page over and has it register its routes; its controls are built while
  // the window is created. False (and a debug assertion) for a second page of one id.
  bool AddPage(std::unique_ptr<MainWindowPage> page);
  // The page of that id; null when none was added.
  MainWindowPage* Page(int page_id) const;
  void AddInitStep(InitStep step, std::function<void()> action);
  void AddDestroyStep(DestroyStep step, std::function<void()> action);
  // Run by the destructor after the window is gone (bootloader, database, tray icon).
  void AddReleaseStep(std::function<void()> action);
  // Told of every page change, after the page has been shown.
  void AddPageListener(PageListener listener);
  // A window its owner creates that the tray's quit must close first (once per title).
  void AddQuitClosedWindow(QuitClose group, std::wstring title);

  // ---- The keyboard side: the controller runtime and the services over the device
  // manager and the profile database, with this window as their view
  // (ui/main_window_devices.h). Call before the pages are added; without it the window
  // runs without keyboards.
  void AttachDevices(DeviceManager& manager, ProfileDatabase& database);
  // Null when no devices are attached.
  MainWindowDevices* Devices() { return devices_.get(); }
  ControllerRuntime* Runtime();

  // ---- Page state, kept in the connection state (the runtime's once devices are
  // attached, which the worker reads too). Any thread for the reads.
  int GetCurrentPage() const;
  int GetCurrentTabIndex() const { return current_tab_.load(); }
  // The page shown last other than the home page; the lighting page before any.
  int LastMainPage() const { return last_main_page_.load(); }
  bool IsConnected() const;
  void SetConnected(bool connected);
  // Selects the tab of the page and switches to it, as a click on the tab does.
  bool SelectPage(int page);
  void ShowSettingsPanel(bool show);
  bool IsSettingsPanelShown() const { return settings_shown_.load(); }
  // The dimming overlay over the whole window (profile dialog, factory-reset question).
  void ShowOverlay(bool show);
  // Re-reads every text of the window (the frame's, then the pages') and queues task 8,
  // so that the key names read from the keyboard follow the language too.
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

  bool AddControlRoute(unsigned id, ControlRoute route);

  std::map<unsigned, ControlRoute> control_routes_;
  std::map<unsigned, MessageHandler> message_routes_;
  std::map<std::pair<unsigned, WParam>, MessageHandler> message_param_routes_;
  std::multimap<InitStep, std::function<void()>> init_steps_;
  std::multimap<DestroyStep, std::function<void()>> destroy_steps_;
  std::vector<std::function<void()>> release_steps_;
  std::vector<std::unique_ptr<MainWindowPage>> pages_;  // in the order added
  std::vector<PageListener> page_listeners_;
  std::multimap<QuitClose, std::wstring> quit_closed_windows_;

  std::atomic<int> current_tab_{0};
  std::atomic<int> last_main_page_;
  std::atomic<bool> settings_shown_{false};

  // The connection state and current page of a window without keyboards; with them,
  // the runtime's state is used instead.
  std::unique_ptr<ControllerState> own_state_;
  std::unique_ptr<MainWindowDevices> devices_;
  ControllerState* state_ = nullptr;
};

}  // namespace quorvex
