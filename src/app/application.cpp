#include "app/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app_config.h"
#include "app/desktop_settings.h"
#include "app/display_probe.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/single_instance.h"
#include "app/start_up.h"
#include "app/trace.h"

namespace quorvex {

namespace {

constexpr char kUsage[] =
    "Usage: quorvex [options]\n"
    "Configure a Velmora keyboard: key functions, lighting, macros, profiles and firmware.\n"
    "\n"
    "Options:\n"
    "  -autorun            the start from the log-in autostart entry: minimised when\n"
    "                      the settings page's start-minimised switch is on\n"
    "  --simulate          attach the simulated keyboard instead of real hardware\n"
    "  --sim-state FILE    keep the simulated keyboard's state in FILE\n"
    "  --trace-hid FILE    write every HID report to FILE\n"
    "  --help              show this help and exit\n"
    "\n"
    "Only one quorvex runs at a time: starting it again brings the running window forward.\n"
    "Set QUORVEX_TRACE=1 (or a file path) to see diagnostic trace lines.\n";

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Windows decides this per process; here it decides whether Qt scales the window by
// the monitor's factor or draws it 1:1 in device pixels.
void ApplyDpiDecision() {
  const auto screen = ProbePrimaryScreen();
  if (!screen) return;
  const int scale = ScalePercentFromDpi(screen->dpi);
  if (NeedsDpiAwareness(screen->width, screen->height, scale)) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
}

}  // namespace

int RunQuorvex(int argc, char** argv, const MainWindowFactory& factory) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (const auto& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (!HasDisplay()) {
    std::fputs(
        "quorvex: no graphical display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "quorvex is a desktop application; start it from a desktop session, or use\n"
        "quorvexctl for the same work from a terminal.\n",
        stderr);
    return 1;
  }

  ApplyDpiDecision();
  QApplication application(argc, argv);
  // The desktop matches the window with the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvex"));

  ReadAppConfig();

  SingleInstance instance;
  if (!instance.Acquire()) {
    SingleInstance::RequestRaise();
    return 0;
  }

  ChooseLanguage(SupportedLanguages(), UserDefaultUiLanguage());
  CreateFolderPath(DataFolder() / "db");
  const int show_command = ShowCommandFor(arguments, ReadDesktopSettings().start_minimised);

  std::unique_ptr<MainWindowHost> window = factory(arguments);
  if (!window) return 2;  // the factory has told the user why
  QObject::connect(&instance, &SingleInstance::RaiseRequested, &application,
                   [&window] { window->BringToFront(); });
  window->ShowWithCommand(show_command);
  Trace("quorvex: main window shown (%s)\n",
        show_command == kShowMinimized ? "minimised" : "normal");
  QApplication::exec();
  window.reset();
  return 0;
}

}  // namespace quorvex
