#include "ui/window_input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "app/trace.h"
#include "input/window_input_monitor.h"
#include "input/x11_input_monitor.h"
#include "ui/widgets/m_window.h"

namespace quorvex {

namespace {

// The X11 numbering of the buttons the key test and the recorder know; 0 for others.
int X11Button(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::MiddleButton:
      return 2;
    case Qt::RightButton:
      return 3;
    case Qt::BackButton:
      return 8;
    case Qt::ForwardButton:
      return 9;
    default:
      return 0;
  }
}

}  // namespace

// Hands what the monitor reports to the GUI thread. The X11 monitor calls it on its own
// thread; a report queued for a WindowInput that is gone is dropped by Qt.
class WindowInput::Listener final : public InputListener {
 public:
  explicit Listener(WindowInput& owner) : owner_(owner) {}
  void OnInputEvent(const PcInputEvent& event) override {
    Post([owner = &owner_, event] { owner->Deliver(event); });
  }
  void OnModeApplied(const InputModeOutcome& outcome) override {
    Post([owner = &owner_, outcome] { owner->Applied(outcome); });
  }
  void OnInputLost(const std::string& reason) override {
    Post([owner = &owner_, reason] { owner->Lost(reason); });
  }

 private:
  // The window's own events are reported on the GUI thread already: at once.
  template <class Action>
  void Post(Action action) {
    if (QThread::currentThread() == owner_.thread()) {
      action();
    } else {
      QMetaObject::invokeMethod(&owner_, std::move(action), Qt::QueuedConnection);
    }
  }
  WindowInput& owner_;
};

WindowInput::WindowInput(Source source)
    : source_(source), listener_(std::make_shared<Listener>(*this)) {}

WindowInput::~WindowInput() {
  // The monitor's thread stops before the listener it reports to goes.
  monitor_.reset();
}

void WindowInput::Attach(MWindow& window) {
  if (window_ != nullptr) return;
  window_ = &window;
  if (source_ == Source::kAutomatic && QGuiApplication::platformName() == QLatin1String("xcb")) {
    X11InputMonitor::OpenResult opened = X11InputMonitor::Open(*listener_);
    if (opened.monitor) {
      x11_monitor_ = opened.monitor.get();
      monitor_ = std::move(opened.monitor);
    } else {
      Trace("WindowInput: no X11 input (%s); the window's own events are used\n",
            opened.error.c_str());
    }
  }
  if (!monitor_) UseWindowEvents();
  // Swallows typed keys while capturing or recording, and feeds the fallback.
  qApp->installEventFilter(this);
}

void WindowInput::UseWindowEvents() {
  auto monitor = std::make_unique<WindowInputMonitor>(*listener_);
  window_monitor_ = monitor.get();
  monitor_ = std::move(monitor);
}

void WindowInput::SetMode(InputMode mode, WindowInputClient* client) {
  if (mode == InputMode::kOff && client != client_) return;
  client_ = mode == InputMode::kOff ? nullptr : client;
  mode_ = mode;
  if (!monitor_) return;
  if (GrabsKeyboard(mode) && x11_monitor_ != nullptr) {
    // The grab is taken on our own window so that it keeps the focus.
    QWidget* view = window_ != nullptr ? window_->GetSafeHwnd() : nullptr;
    if (view != nullptr) (void)x11_monitor_->SetGrabWindow(view->winId());
  }
  if (!monitor_->SetMode(mode)) Lost("the input monitor stopped");
}

void WindowInput::Release(WindowInputClient* client) {
  if (client == client_) SetMode(InputMode::kOff, client);
}

bool WindowInput::SeesWholeDesktop() const {
  return monitor_ && monitor_->SeesWholeDesktop();
}

QRect WindowInput::PointerArea(const QWidget& widget) const {
  const QRect area(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  const QScreen* screen = widget.screen();
  if (x11_monitor_ == nullptr || screen == nullptr) return area;
  // Qt scales each screen's contents about the screen's origin, which it keeps.
  const QPoint origin = screen->geometry().topLeft();
  const qreal ratio = screen->devicePixelRatio();
  const auto native = [&](QPoint point) { return origin + (point - origin) * ratio; };
  return QRect(native(area.topLeft()),
               native(area.topLeft() + QPoint(area.width(), area.height())) - QPoint(1, 1));
}

void WindowInput::Deliver(const PcInputEvent& event) {
  // Events still on their way from the previous mode go nowhere.
  if (client_ != nullptr && event.mode == mode_) client_->OnWindowInput(event);
}

void WindowInput::Applied(const InputModeOutcome& outcome) {
  if (client_ != nullptr && outcome.mode == mode_) client_->OnWindowInputMode(outcome);
}

void WindowInput::Lost(const std::string& reason) {
  if (window_monitor_ != nullptr) return;
  Trace("WindowInput: X11 input lost (%s); the window's own events are used\n", reason.c_str());
  // The X11 monitor has stopped for good; its thread ends with it.
  x11_monitor_ = nullptr;
  monitor_.reset();
  UseWindowEvents();
  (void)monitor_->SetMode(mode_);
}

bool WindowInput::IsOurWidget(QObject* watched) const {
  if (window_ == nullptr || !watched->isWidgetType()) return false;
  QWidget* view = window_->GetSafeHwnd();
  return view != nullptr && static_cast<QWidget*>(watched)->window() == view;
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
  const bool button = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                      type == QEvent::MouseButtonDblClick;
  if ((!key && !button) || mode_ == InputMode::kOff || !IsOurWidget(watched)) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (key) {
    // A key the focus widget ignores travels on to its parents: take it once.
    if (QApplication::focusWidget() != nullptr && widget != QApplication::focusWidget()) {
      return GrabsKeyboard(mode_);
    }
    if (window_monitor_ == nullptr) return GrabsKeyboard(mode_);
    const auto* key_event = static_cast<QKeyEvent*>(event);
    WindowKeyEvent report;
    report.native_keycode = static_cast<int>(key_event->nativeScanCode());
    report.keysym = key_event->nativeVirtualKey();
    report.up = type == QEvent::KeyRelease;
    report.auto_repeat = key_event->isAutoRepeat();
    report.time_ms = static_cast<std::uint32_t>(key_event->timestamp());
    return window_monitor_->FeedKey(report);
  }
  if (window_monitor_ == nullptr) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // A click a child ignores travels on to its parents: take it at the deepest widget.
  if (widget->childAt(mouse->position().toPoint()) != nullptr) return false;
  const int x11_button = X11Button(mouse->button());
  if (x11_button == 0) return false;
  WindowButtonEvent report;
  report.x11_button = x11_button;
  report.up = type == QEvent::MouseButtonRelease;
  report.time_ms = static_cast<std::uint32_t>(mouse->timestamp());
  const QPoint global = mouse->globalPosition().toPoint();
  report.global_position = {global.x(), global.y()};
  // A double click is the second press of the button.
  window_monitor_->FeedButton(report);
  return false;
}

}  // namespace quorvex
