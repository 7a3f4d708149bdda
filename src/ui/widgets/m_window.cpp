#include "ui/widgets/m_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/widgets/skin.h"

namespace quorvex {

namespace {

class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(unsigned message, WParam wparam, LParam lparam)
      : QEvent(Type()), message(message), wparam(wparam), lparam(lparam) {}
  static QEvent::Type Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  const unsigned message;
  const WParam wparam;
  const LParam lparam;
};

std::mutex g_windows_mutex;
std::vector<MWindow*> g_windows;

void Register(MWindow* window) {
  std::lock_guard lock(g_windows_mutex);
  g_windows.push_back(window);
}

void Unregister(MWindow* window) {
  std::lock_guard lock(g_windows_mutex);
  g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
}

}  // namespace

WindowView::WindowView(MWindow* window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {}

WindowView::~WindowView() {
  // Qt deletes a dialog's widget with its parent window's; the dialog then counts as
  // destroyed and forgets the widget.
  if (window_->view_.load() == this) {
    window_->view_.store(nullptr);
    window_->destroyed_.store(true);
    Unregister(window_);
  }
}

bool WindowView::event(QEvent* event) {
  if (event->type() == WindowMessageEvent::Type()) {
    const auto* message = static_cast<WindowMessageEvent*>(event);
    window_->DeliverMessage(message->message, message->wparam, message->lparam);
    return true;
  }
  if (event->type() == QEvent::Move) {
    std::lock_guard lock(window_->mutex_);
    window_->rect_ = MRect{x(), y(), x() + width(), y() + height()};
  }
  return QWidget::event(event);
}

void WindowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  window_->PaintBackground(painter, rect());
}

void WindowView::resizeEvent(QResizeEvent*) {
  {
    std::lock_guard lock(window_->mutex_);
    window_->rect_ = MRect{x(), y(), x() + width(), y() + height()};
  }
  window_->OnSize(width(), height());
}

void WindowView::closeEvent(QCloseEvent* event) {
  if (window_->destroying_) {
    event->accept();
    return;
  }
  // The desktop's close request goes the way of WM_CLOSE, so the window decides.
  event->ignore();
  window_->PostMessage(kMessageClose, kResultCancel, 0);
}

void WindowView::keyPressEvent(QKeyEvent* event) {
  if (!window_->PreTranslateMessage(event->key())) QWidget::keyPressEvent(event);
}

void WindowView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !window_->IsDragEnabled()) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The desktop moves the window where it can (Wayland allows nothing else); elsewhere
  // the window follows the pointer itself.
  if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void WindowView::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - drag_offset_);
}

void WindowView::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

MWindow::MWindow() = default;

MWindow::~MWindow() {
  Unregister(this);
  destroyed_.store(true);
  destroying_ = true;
  if (modal_loop_ != nullptr) modal_loop_->exit(0);
  delete view_.exchange(nullptr);
}

bool MWindow::Create(MWindow* parent, const std::wstring& name, std::uint32_t style,
                     std::uint32_t ex_style, const MRect& rect) {
  if (view_.load() != nullptr) return false;
  parent_ = parent;
  Qt::WindowFlags flags = Qt::Window;
  if ((ex_style & kExStyleToolWindow) != 0) {
    flags = Qt::Tool;
  } else if (parent != nullptr) {
    flags = Qt::Dialog;
  }
  if ((style & kStylePopup) != 0) flags |= Qt::FramelessWindowHint;
  {
    std::lock_guard lock(mutex_);
    name_ = name;
    rect_ = rect;
    top_most_ = (ex_style & kExStyleTopMost) != 0;
    if (top_most_) flags |= Qt::WindowStaysOnTopHint;
  }
  auto* view = new WindowView(this, parent != nullptr ? parent->GetSafeHwnd() : nullptr, flags);
  // Only the main window ends the application (SetQuitOnDestroy).
  view->setAttribute(Qt::WA_QuitOnClose, false);
  if ((ex_style & kExStyleLayered) != 0) view->setAttribute(Qt::WA_TranslucentBackground);
  view->setWindowTitle(ToQString(name));
  view->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
  view_.store(view);
  Register(this);
  OnCreated();
  return true;
}

std::wstring MWindow::GetWindowName() const {
  std::lock_guard lock(mutex_);
  return name_;
}

bool MWindow::OnGuiThread() const {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void MWindow::RunOnGui(std::function<void()> action) {
  if (OnGuiThread()) {
    action();
    return;
  }
  QObject* context = view_.load();
  if (context == nullptr) context = QCoreApplication::instance();
  if (context != nullptr)
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

void MWindow::ShowWindow(int command) {
  RunOnGui([this, command] {
    WindowView* view = view_.load();
    if (view == nullptr || destroyed_.load()) return;
    switch (command) {
      case kShowHide:
        view->hide();
        break;
      case kShowMinimizedWindow:
      case kShowMinimize:
        view->showMinimized();
        break;
      case kShowMaximized:
        view->showMaximized();
        break;
      case kShowRestore:
        view->showNormal();
        break;
      default:
        if (view->isMinimized()) view->showNormal();
        view->show();
        view->raise();
        break;
    }
  });
}

void MWindow::EnableWindow(bool enable) {
  enabled_.store(enable);
  RunOnGui([this, enable] {
    if (WindowView* view = view_.load()) view->setEnabled(enable);
  });
}

void MWindow::SetWindowText(const std::wstring& text) {
  {
    std::lock_guard lock(mutex_);
    name_ = text;
  }
  RunOnGui([this, text] {
    if (WindowView* view = view_.load()) view->setWindowTitle(ToQString(text));
  });
}

void MWindow::SetWindowPos(int x, int y, int width, int height) {
  {
    std::lock_guard lock(mutex_);
    rect_ = MRect{x, y, x + width, y + height};
  }
  RunOnGui([this, x, y, width, height] {
    if (WindowView* view = view_.load()) view->setGeometry(x, y, width, height);
  });
}

void MWindow::SetTopMost(bool top_most) {
  {
    std::lock_guard lock(mutex_);
    top_most_ = top_most;
  }
  RunOnGui([this, top_most] {
    WindowView* view = view_.load();
    if (view == nullptr) return;
    const bool shown = view->isVisible();
    view->setWindowFlag(Qt::WindowStaysOnTopHint, top_most);
    if (shown) view->show();  // changing the flags hides the window
  });
}

void MWindow::SetWindowModal(bool modal) {
  RunOnGui([this, modal] {
    WindowView* view = view_.load();
    if (view == nullptr) return;
    const bool shown = view->isVisible();
    if (shown) view->hide();  // modality takes effect when the window is shown
    view->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (shown) view->show();
  });
}

void MWindow::SetForeground() {
  RunOnGui([this] {
    WindowView* view = view_.load();
    if (view == nullptr || destroyed_.load()) return;
    view->showNormal();
    view->raise();
    view->activateWindow();
  });
}

MRect MWindow::GetWindowRect() const {
  std::lock_guard lock(mutex_);
  return rect_;
}

MRect MWindow::GetClientRect() const {
  std::lock_guard lock(mutex_);
  return MRect{0, 0, rect_.Width(), rect_.Height()};
}

void MWindow::CenterWindow(const MWindow* over) {
  WindowView* view = view_.load();
  if (view == nullptr) return;
  if (over == nullptr) over = parent_;
  QRect area;
  if (over != nullptr && over->IsCreated()) {
    const MRect r = over->GetWindowRect();
    area = QRect(r.left, r.top, r.Width(), r.Height());
  } else {
    const QScreen* screen =
        view->screen() != nullptr ? view->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    area = screen->availableGeometry();
  }
  const MRect own = GetWindowRect();
  const int x = area.x() + (area.width() - own.Width()) / 2;
  const int y = area.y() + (area.height() - own.Height()) / 2;
  SetWindowPos(x, y, own.Width(), own.Height());
}

int MWindow::ShowModal(int show_command) {
  WindowView* view = view_.load();
  if (view == nullptr) return 0;
  if (destroyed_.load()) return result_;
  if (parent_ != nullptr && !view->isVisible()) view->setWindowModality(Qt::ApplicationModal);
  ShowWindow(show_command);
  QEventLoop loop;
  modal_loop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modal_loop_ = nullptr;
  return result_;
}

void MWindow::EndModal(int result) {
  RunOnGui([this, result] {
    if (destroyed_.load() || destroying_) return;
    result_ = result;
    DestroyOnGui();
  });
}

void MWindow::DestroyWindow() {
  RunOnGui([this] { DestroyOnGui(); });
}

void MWindow::SetQuitOnDestroy(bool quit) {
  RunOnGui([this, quit] {
    quit_on_destroy_ = quit;
    if (WindowView* view = view_.load()) view->setAttribute(Qt::WA_QuitOnClose, quit);
  });
}

void MWindow::DestroyOnGui() {
  if (destroyed_.load() || destroying_) return;
  destroying_ = true;
  OnDestroyMessage();
  destroyed_.store(true);
  Unregister(this);
  if (WindowView* view = view_.load()) {
    // close() rather than hide(): the main window's close ends the application's loop.
    view->close();
    view->hide();
  }
  if (modal_loop_ != nullptr) modal_loop_->exit(0);
}

void MWindow::PostMessage(unsigned message, WParam wparam, LParam lparam) {
  WindowView* view = view_.load();
  if (view == nullptr || destroyed_.load()) return;
  QCoreApplication::postEvent(view, new WindowMessageEvent(message, wparam, lparam));
}

LResult MWindow::SendMessage(unsigned message, WParam wparam, LParam lparam) {
  if (!OnGuiThread()) {
    PostMessage(message, wparam, lparam);
    return 0;
  }
  if (destroyed_.load()) return 0;
  return OnWindowMessage(message, wparam, lparam);
}

void MWindow::DeliverMessage(unsigned message, WParam wparam, LParam lparam) {
  if (destroyed_.load()) return;
  OnWindowMessage(message, wparam, lparam);
}

MWindow* MWindow::FindWindow(const std::wstring& name) {
  std::lock_guard lock(g_windows_mutex);
  for (MWindow* window : g_windows) {
    if (!window->IsDestroyed() && window->IsCreated() && window->GetWindowName() == name) {
      return window;
    }
  }
  return nullptr;
}

LResult MWindow::OnWindowMessage(unsigned message, WParam wparam, LParam) {
  if (message == kMessageClose) {
    EndModal(static_cast<int>(wparam));
    return 0;
  }
  return 0;
}

bool MWindow::PreTranslateMessage(int) {
  return false;
}
void MWindow::OnDestroyMessage() {}
void MWindow::OnCreated() {}
void MWindow::OnSize(int, int) {}

void MWindow::PaintBackground(QPainter& painter, const QRect& area) {
  painter.fillRect(area, Flat().window);
}

}  // namespace quorvex
