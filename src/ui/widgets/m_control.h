#pragma once
// The base of every control. A control is a plain object whose state (rectangle,
// visibility, texts, items, checks, colours) sits behind its own lock, so every
// operation may be called from any thread: reads answer at once from that state, and
// changes queue a redraw to the GUI thread without waiting for it. The drawing and the
// user's input happen in a Qt widget (the view) that lives on the GUI thread.
//
// Controls are created by their window (MDialog::CreateControl) on the GUI thread and
// live until the window object is destroyed; a caller on another thread must stop using
// them before that (the main window stops its worker in its destroy operation).

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>

#include "ui/widgets/skin.h"
#include "ui/widgets/widget_types.h"

class QPainter;
class QMouseEvent;
class QWheelEvent;

namespace quorvex {

class MDialog;
class MControl;

// What every control is created with.
struct ControlInit {
  MDialog* window = nullptr;
  unsigned id = 0;
  MRect rect;
  std::wstring title;
  QWidget* parent_widget = nullptr;  // the window's client area or a container control
};

// The Qt widget of a control; forwards painting and input to the control.
class ControlView : public QWidget {
 public:
  ControlView(MControl* control, QWidget* parent);
  ~ControlView() override;
  MControl* Control() const { return control_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  MControl* const control_;
};

class MControl {
 public:
  explicit MControl(const ControlInit& init);
  virtual ~MControl();
  MControl(const MControl&) = delete;
  MControl& operator=(const MControl&) = delete;

  // The class name CreateControl knows this control by.
  virtual const wchar_t* GetClassName() const = 0;
  unsigned GetID() const { return id_; }
  MDialog* GetWindow() const { return window_; }

  // Operations every control offers; any thread.
  void SetVisible(bool visible);
  bool IsVisible() const;
  void SetEnabled(bool enabled);
  bool IsEnabled() const;
  // Relative to the parent (the window's client area or the container control).
  void SetRect(int left, int top, int right, int bottom);
  void SetRect(const MRect& rect);
  MRect GetRect() const;
  void SetTooltip(const std::wstring& tooltip);
  std::wstring GetTooltip() const;
  void SetTitle(const std::wstring& title);
  std::wstring GetTitle() const;
  // Pixel size; an empty face keeps the desktop's family.
  void SetFont(const std::wstring& face, int pixel_size, bool bold = false);
  // Alpha-red-green-blue; 0 returns to the control's own text colour.
  void SetTextColor(std::uint32_t argb);
  // The control's picture, relative to the skin folder; where the file is missing the
  // control draws its flat look.
  void SetImage(const std::wstring& image);
  std::wstring GetImage() const;
  // Puts the control above its siblings (an overlay over controls created after it).
  void BringToTop();
  // Queues a redraw; the parameters are accepted for callers that pass them.
  void UpdateControl(bool redraw = true, bool erase = false);

  // GUI thread only.
  QWidget* GetWidget() const { return view_.load(); }
  // The widget the control was placed in; for comparisons from any thread.
  QWidget* GetParentWidget() const { return parent_widget_; }

 protected:
  // Queues the view's update (geometry, visibility, children, repaint) to the GUI
  // thread; several calls before it runs cost one update. Any thread; never waits.
  void Invalidate();
  // Runs `change` on the state under mutex_, then queues the update. A change that
  // returns bool queues it only when it returns true, and that answer is returned.
  // Any thread; never waits for the GUI thread.
  template <class Change>
  auto ChangeState(Change&& change) {
    std::unique_lock lock(mutex_);
    if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
      change();
      lock.unlock();
      Invalidate();
    } else {
      static_assert(std::is_same_v<std::invoke_result_t<Change&>, bool>);
      const bool changed = change();
      lock.unlock();
      if (changed) Invalidate();
      return changed;
    }
  }
  // Hands a notification to the window's OnMessage. GUI thread; call it without
  // holding the lock, since the handler may call back into the control.
  void Notify(int code, LParam param = 0, LParam extra = 0);
  // Runs `action` on the GUI thread: at once when called there, else queued.
  void RunOnGui(std::function<void()> action);
  bool OnGuiThread() const;

  // GUI-thread hooks. Paint copies what it needs under mutex_ and loads pictures after
  // releasing it, so a first read from disk never holds up a caller on another thread.
  virtual void Paint(QPainter& painter, const QRect& area);
  virtual void OnMousePress(QMouseEvent* event);
  virtual void OnMouseRelease(QMouseEvent* event);
  virtual void OnMouseMove(QMouseEvent* event);
  virtual void OnMouseDoubleClick(QMouseEvent* event);
  virtual void OnWheel(QWheelEvent* event);
  virtual void OnHoverChanged(bool hovered);
  // Applies the state to child widgets (edit fields, combo popups); runs with every
  // queued update, without the lock held.
  virtual void OnSync();
  virtual void OnResized();

  // The colours of the window's flat look. GUI thread.
  const FlatPalette& Colors() const;
  // Texts and colours for painting; the caller holds mutex_.
  QFont FontLocked() const;
  QColor TextColorLocked(const QColor& fallback) const;

  // Guards the state of this control and of its derived class.
  mutable std::mutex mutex_;
  // State, under mutex_.
  MRect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  std::wstring tooltip_;
  std::wstring title_;
  std::wstring image_;
  std::wstring font_face_;
  int font_size_ = 13;
  bool font_bold_ = false;
  std::uint32_t text_color_ = 0;

  // Pointer state, GUI thread only.
  bool hovered_ = false;
  bool pressed_ = false;

 private:
  friend class ControlView;
  friend class MDialog;
  void SyncView();

  MDialog* const window_;
  const unsigned id_;
  QWidget* const parent_widget_;
  // Cleared when Qt deletes the view with a window that goes first.
  std::atomic<ControlView*> view_;
  std::atomic<bool> sync_pending_{false};
};

}  // namespace quorvex
