#include "ui/pages/tray_section.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <system_error>

#include "app/app_identity.h"
#include "app/desktop_settings.h"
#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/trace.h"
#include "ui/keyboard_dlg.h"
#include "ui/widgets/skin.h"
#include "ui/widgets/widgets.h"

namespace quorvex {

namespace {

// The skin's icon; the desktop's keyboard icon where the skin has none.
QIcon TrayPicture() {
  std::error_code error;
  const auto file = ResolveSkinImage(L"DeviceDriver.ico");
  if (std::filesystem::is_regular_file(file, error)) {
    QIcon icon(QString::fromStdString(file.string()));
    if (!icon.isNull()) return icon;
  }
  return QIcon::fromTheme(QStringLiteral("input-keyboard"));
}

}  // namespace

TraySection::TraySection(TrayAvailable tray_available)
    : tray_available_(std::move(tray_available)) {
  if (!tray_available_) tray_available_ = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
}

TraySection::~TraySection() {
  RemoveIcon();
}

void TraySection::RegisterRoutes(KeyboardDlg& window) {
  window.AddInitStep(KeyboardDlg::InitStep::kTrayIcon, [this, &window] { AddIcon(window); });
  window.AddDestroyStep(KeyboardDlg::DestroyStep::kRemoveTrayIcon, [this] { RemoveIcon(); });
  window.RouteWindowMessage(kMsgTrayIcon, [this, &window](WParam, LParam mouse) {
    return std::optional<LResult>(OnTrayEvent(window, mouse));
  });
  // The frame's close button ends the window; here it follows the exit mode.
  window.RemoveControlRoute(kIdCloseButton);
  window.RouteClick(kIdCloseButton,
                    [this, &window](unsigned, int, LParam) { return OnClose(window); });
}

void TraySection::RefreshTexts(KeyboardDlg&) {
  if (menu_ && !menu_->actions().isEmpty()) {
    menu_->actions().front()->setText(ToQString(GetText(kTextTrayQuit)));
  }
  if (icon_) icon_->setToolTip(ToQString(ApplicationName()));
}

bool TraySection::IconShown() const {
  return icon_ != nullptr && icon_->isVisible() && tray_available_();
}

void TraySection::AddIcon(KeyboardDlg& window) {
  if (icon_) return;
  if (!tray_available_()) {
    Trace("tray: the desktop has no system tray; the close button quits\n");
    return;
  }
  menu_ = std::make_unique<QMenu>();
  QAction* quit = menu_->addAction(ToQString(GetText(kTextTrayQuit)));
  QObject::connect(quit, &QAction::triggered,
                   [&window] { window.PostMessage(kMsgCommand, kCommandTrayQuit, 0); });
  icon_ = std::make_unique<QSystemTrayIcon>(TrayPicture());
  icon_->setToolTip(ToQString(ApplicationName()));
  icon_->setContextMenu(menu_.get());
  // The clicks reach the window as the tray's message, as every other event does.
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                   [&window](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) {
                       window.PostMessage(kMsgTrayIcon, kTrayIconId, kTrayLeftButtonDown);
                     } else if (reason == QSystemTrayIcon::DoubleClick) {
                       window.PostMessage(kMsgTrayIcon, kTrayIconId, kTrayLeftDoubleClick);
                     }
                   });
  icon_->show();
}

void TraySection::RemoveIcon() {
  // Cleared first, so the icon goes at most once whichever path comes first.
  if (std::unique_ptr<QSystemTrayIcon> icon = std::move(icon_)) icon->hide();
  menu_.reset();
}

LResult TraySection::OnClose(KeyboardDlg& window) const {
  if (ReadExitMode() == ExitMode::kHideToTray && IconShown()) {
    window.ShowWindow(kShowHide);
    return 1;
  }
  window.DestroyWindow();
  return 1;
}

LResult TraySection::OnTrayEvent(KeyboardDlg& window, LParam mouse_message) {
  if (mouse_message == kTrayLeftButtonDown || mouse_message == kTrayLeftDoubleClick) {
    window.BringToFront();
  } else if (mouse_message == kTrayRightButtonUp && menu_) {
    menu_->popup(QCursor::pos());
  }
  return 0;
}

}  // namespace quorvex
