// quorvex: the window application.
#include "app/application.h"
#include "controller/keyboard_dlg.h"

int main(int argc, char** argv) {
  return quorvex::RunQuorvex(
      argc, argv, [](const std::vector<std::string>&) -> std::unique_ptr<quorvex::MainWindowHost> {
        auto window = std::make_unique<quorvex::KeyboardDlg>();
        window->CreateMainWindow();
        return window;
      });
}
