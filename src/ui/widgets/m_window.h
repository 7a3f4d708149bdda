#pragma once
// A top-level window of the widget library. Window messages (message, wParam, lParam)
// are posted as events to the window and reach OnWindowMessage on the GUI thread;
// PostMessage, EndModal (DoOK, DoCancel), ShowWindow, EnableWindow and DestroyWindow
// may be called from any thread and never wait for the GUI thread.

#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "ui/widgets/widget_types.h"

class QEventLoop;

namespace quorvex {

class MWindow;

// The Qt widget of a window.
class WindowView : public QWidget {
 public:
  WindowView(MWindow* window, QWidget* parent, Qt::WindowFlags flags);
  ~WindowView() override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MWindow* const window_;
  bool dragging_ = false;
  QPoint drag_offset_;
};

class MWindow {
 public:
  MWindow();
  virtual ~MWindow();
  MWindow(const MWindow&) = delete;
  MWindow& operator=(const MWindow&) = delete;

  // Creates the window, hidden until ShowWindow or ShowModal. `parent` may be null;
  // `name` is the window's title and the name FindWindow looks for; `rect` is in screen
  // coordinates. GUI thread. False when the window exists already.
  virtual bool Create(MWindow* parent, const std::wstring& name, std::uint32_t style,
                      std::uint32_t ex_style, const MRect& rect);
  bool IsCreated() const { return view_.load() != nullptr; }
  // True from DestroyWindow on.
  bool IsDestroyed() const { return destroyed_.load(); }

  virtual std::wstring GetWindowClassName() const { return kWindowClassName; }
  virtual std::wstring GetSuperClassName() const { return {}; }
  std::wstring GetWindowName() const;
  MWindow* GetParent() const { return parent_; }
  // The Qt widget; GUI thread only.
  QWidget* GetSafeHwnd() const { return view_.load(); }

  // Any thread.
  virtual void ShowWindow(int command);
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const { return enabled_.load(); }
  void SetWindowText(const std::wstring& text);
  void SetWindowPos(int x, int y, int width, int height);
  void SetTopMost(bool top_most);
  // The last rectangle the window was given, in screen coordinates, and its client
  // rectangle (0, 0, width, height).
  MRect GetWindowRect() const;
  MRect GetClientRect() const;
  // A window shown as modal blocks input to the application's other windows while it is
  // open, without a modal loop (ShowModal sets it for windows with a parent).
  void SetWindowModal(bool modal);
  // Shows the window normally and brings it in front of the others.
  void SetForeground();
  // Centres the window over `over`, or over its parent, or on the screen. GUI thread.
  void CenterWindow(const MWindow* over = nullptr);

  // Shows the window and runs a modal loop until EndModal; returns its result.
  // Windows with a parent block input to the others while they are shown. GUI thread.
  int ShowModal(int show_command = kShowWindow);
  // Ends the window with `result` (1 after DoOK, 2 after DoCancel): the window is
  // destroyed and a running ShowModal returns the result. Any thread.
  void EndModal(int result);
  void DoOK() { EndModal(kResultOk); }
  void DoCancel() { EndModal(kResultCancel); }
  // Runs the destroy operation (OnDestroyMessage) once and hides the window for good;
  // messages posted afterwards are dropped. Any thread.
  void DestroyWindow();
  // The window ends the application's event loop when it is destroyed (the main window).
  void SetQuitOnDestroy(bool quit);

  // Posts a window message; it reaches OnWindowMessage on the GUI thread. Any thread.
  void PostMessage(unsigned message, WParam wparam = 0, LParam lparam = 0);
  // Calls OnWindowMessage at once. GUI thread; from another thread the message is
  // posted instead and the result is 0.
  LResult SendMessage(unsigned message, WParam wparam = 0, LParam lparam = 0);

  // The first live (created, not destroyed) window with this name; null when none.
  // GUI thread.
  static MWindow* FindWindow(const std::wstring& name);

  virtual LResult OnWindowMessage(unsigned message, WParam wparam, LParam lparam);
  virtual bool PreTranslateMessage(int key);
  // The window's destroy operation; runs once, on the GUI thread, before the window
  // is hidden for good.
  virtual void OnDestroyMessage();

  // Runs `action` on the GUI thread: at once when called there, else queued.
  void RunOnGui(std::function<void()> action);
  bool OnGuiThread() const;

 protected:
  // GUI-thread hooks.
  virtual void OnCreated();
  virtual void OnSize(int width, int height);
  virtual void PaintBackground(QPainter& painter, const QRect& area);
  virtual bool IsDragEnabled() const { return false; }

 private:
  friend class WindowView;
  void DeliverMessage(unsigned message, WParam wparam, LParam lparam);
  void DestroyOnGui();
  void ApplyFlags();

  std::atomic<WindowView*> view_{nullptr};
  MWindow* parent_ = nullptr;
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> enabled_{true};
  bool destroying_ = false;
  bool quit_on_destroy_ = false;
  int result_ = 0;
  QEventLoop* modal_loop_ = nullptr;

  mutable std::mutex mutex_;
  std::wstring name_;
  MRect rect_;
  bool top_most_ = false;
};

}  // namespace quorvex
