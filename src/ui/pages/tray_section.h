#pragma once
// The application's icon in the desktop's system tray, and what the window's close
// button does with it:
//
//   tray icon     added with the window (set-up step kTrayIcon), removed by the quit
//                 paths and the orderly end; its tip is the application name. A left
//                 click or double click (message 1690, lParam 513 or 515) brings the
//                 window back; its menu's one item (text 11) quits through WM_COMMAND
//                 100, which first closes the auxiliary windows.
//   38 close      with "exit_mode" 1 and the icon in a tray, hides the window (the
//                 worker keeps running); otherwise ends the window in order, which ends
//                 the application. Without a tray it always quits, so the window can
//                 never vanish for good.
//
// Where the desktop offers no tray (QSystemTrayIcon::isSystemTrayAvailable, which
// covers StatusNotifierItem hosts and XEmbed trays) there is no icon.

#include <functional>
#include <memory>

#include "ui/main_window_page.h"
#include "ui/window_ids.h"

class QMenu;
class QSystemTrayIcon;

namespace quorvex {

class TraySection final : public MainWindowPage {
 public:
  // Whether the desktop has a tray now; tests stand in for the desktop.
  using TrayAvailable = std::function<bool()>;

  explicit TraySection(TrayAvailable tray_available = {});
  ~TraySection() override;

  int PageId() const override { return kSectionTray; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;

  // The icon; null while there is none.
  const QSystemTrayIcon* Icon() const { return icon_.get(); }
  // Whether the icon is shown in a tray now: only then may the close button hide.
  bool IconShown() const;

 private:
  void AddIcon(KeyboardDlg& window);
  void RemoveIcon();
  LResult OnClose(KeyboardDlg& window) const;
  LResult OnTrayEvent(KeyboardDlg& window, LParam mouse_message);

  TrayAvailable tray_available_;
  // The icon refers to the menu: the icon goes first.
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace quorvex
