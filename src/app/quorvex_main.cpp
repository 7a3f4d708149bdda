// quorvex: the window application.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/app_identity.h"
#include "app/application.h"
#include "app/start_up.h"

namespace {

// The bare main window until the widget library takes over.
class PlainMainWindow : public quorvex::MainWindowHost {
 public:
  void ShowWithCommand(int show_command) override {
    window_.setWindowTitle(QString::fromStdWString(quorvex::ApplicationName()));
    window_.resize(quorvex::kMainWindowWidth, quorvex::kMainWindowHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      window_.move(screen->availableGeometry().center() - window_.rect().center());
    }
    if (show_command == quorvex::kShowMinimized) {
      window_.showMinimized();
    } else {
      window_.show();
    }
  }

  void BringToFront() override {
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
  }

 private:
  QWidget window_;
};

}  // namespace

int main(int argc, char** argv) {
  return quorvex::RunQuorvex(argc, argv, [](const std::vector<std::string>&) {
    return std::make_unique<PlainMainWindow>();
  });
}
