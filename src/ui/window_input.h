#pragma once
// The PC's keyboard and mouse as the main window's pages see them: one input monitor for
// the whole window, shared by the pages that watch input (the key page's key test and
// capture box, the macro page's recorder and event editor). A page takes the monitor
// with SetMode and gets every event on the GUI thread through its WindowInputClient
// until another page takes it or it sets kOff.
//
// On an X11 desktop the monitor is the X11 one (whole desktop, keyboard grabbed while
// capturing or recording). Without an X server, or when the X server goes away, it
// falls back to the window's own key and mouse events: input is then seen only while
// the window has the focus, which SeesWholeDesktop tells the page so it can say so.
// While capturing or recording, typed keys do not reach the window's own controls
// either (the capture box shows the key's name, not the character).
//
// Everything here runs on the GUI thread.

#include <QObject>
#include <QRect>
#include <memory>
#include <string>

#include "input/input_monitor.h"

class QWidget;

namespace quorvex {

class MWindow;
class WindowInputMonitor;
class X11InputMonitor;

class WindowInputClient {
 public:
  virtual ~WindowInputClient() = default;
  virtual void OnWindowInput(const PcInputEvent& event) = 0;
  // The outcome of the client's last SetMode, and any later loss of the grab.
  virtual void OnWindowInputMode(const InputModeOutcome& /*outcome*/) {}
};

class WindowInput final : public QObject {
 public:
  // How the monitor is chosen: the X11 monitor where the application runs on X11 (falling
  // back when it cannot be opened), or the window's own events.
  enum class Source { kAutomatic, kWindowEvents };

  explicit WindowInput(Source source = Source::kAutomatic);
  ~WindowInput() override;
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Opens the monitor for `window` (the main window; its keys and clicks feed the
  // fallback, and an X11 grab is taken on it). Once; later calls do nothing.
  void Attach(MWindow& window);

  // Switches the monitor to `mode` for `client`, which from now on gets the events. A
  // client that sets kOff while another client holds the monitor changes nothing.
  void SetMode(InputMode mode, WindowInputClient* client);
  // Called by a client that goes away: it gets nothing more.
  void Release(WindowInputClient* client);
  InputMode Mode() const { return mode_; }

  // False where only the window's own input is seen.
  bool SeesWholeDesktop() const;

  // Where `widget` lies on the screen, in the coordinates of the pointer positions that
  // mouse events carry (the X server counts device pixels, the window's own events
  // Qt's scaled ones).
  QRect PointerArea(const QWidget& widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Listener;
  void Deliver(const PcInputEvent& event);
  void Applied(const InputModeOutcome& outcome);
  void Lost(const std::string& reason);
  void UseWindowEvents();
  bool IsOurWidget(QObject* watched) const;

  const Source source_;
  MWindow* window_ = nullptr;
  std::shared_ptr<Listener> listener_;
  std::unique_ptr<InputMonitor> monitor_;
  // monitor_ as what it is: one of the two.
  X11InputMonitor* x11_monitor_ = nullptr;
  WindowInputMonitor* window_monitor_ = nullptr;
  InputMode mode_ = InputMode::kOff;
  WindowInputClient* client_ = nullptr;
};

}  // namespace quorvex
