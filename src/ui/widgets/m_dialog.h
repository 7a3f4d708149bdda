#pragma once
// A window with controls: the base of every window of the application. A derived
// window overrides the virtual operations it needs: OnInitDialog (runs once when the
// window is created; the base builds the controls with InitUI and places them with
// UISize), InitUI, UISize (every size change), OnMessage (every control event),
// OnWindowMessage (every window message) and OnDestroyMessage (the destroy operation).

#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/widgets/m_control.h"
#include "ui/widgets/m_window.h"
#include "ui/widgets/skin.h"

namespace quorvex {

class MArea;

class MDialog : public MWindow {
 public:
  MDialog();
  ~MDialog() override;

  virtual bool OnInitDialog();
  virtual void InitUI();
  virtual void UISize(int width, int height);
  // A control event: the control's id, the notification code, and the control's
  // parameters. 1 means handled.
  virtual LResult OnMessage(unsigned id, int code, LParam param, LParam extra);
  virtual void OnMinimize();
  virtual void OnMaximize();
  // The dialog timer of SetMTimer; the base does nothing (animated controls run their
  // own timers).
  virtual void OnMTimer();

  // Creates a control by its class name ("MButton", "KeyboardCtrl", ...); null for an
  // unknown name. `parent` is a container control (a panel) or null for the window's
  // client area; the rectangle is relative to it. GUI thread.
  MControl* CreateControl(std::wstring_view class_name, unsigned id, const MRect& rect,
                          const std::wstring& title = {}, MControl* parent = nullptr);
  template <class Control>
  Control* CreateControl(unsigned id, const MRect& rect, const std::wstring& title = {},
                         MControl* parent = nullptr) {
    auto control = std::make_unique<Control>(MakeInit(id, rect, title, parent));
    return static_cast<Control*>(Adopt(std::move(control)));
  }
  // A plain coloured area; `argb` is alpha-red-green-blue.
  MArea* CreateArea(unsigned id, const MRect& rect, std::uint32_t argb, int corner_radius = 0,
                    MControl* parent = nullptr);

  // The first control with this id, or null. Any thread.
  MControl* GetControl(unsigned id) const;
  template <class Control>
  Control* GetControl(unsigned id) const {
    return dynamic_cast<Control*>(GetControl(id));
  }

  // Every control of the window in creation order. Any thread.
  std::vector<MControl*> GetControls() const;

  // Background picture (relative to the skin folder, or absolute) and how it is drawn:
  // mode 0 stretches it, mode 1 keeps corners of `value` pixels and stretches the rest.
  // Without the file the window draws its flat background. Any thread.
  void LoadBKImage(const std::wstring& image);
  std::wstring GetBKImage() const;
  void SetBackMode(int mode, int value);
  // A layered window has a transparent background where its picture has none (round
  // corners); call before the window is first shown.
  void SetLayeredWindow(bool layered);
  // Starts (or with 0 stops) the dialog timer. Any thread.
  void SetMTimer(int interval_ms);
  int GetMTimer() const;
  // Lets the user move the window by dragging its background.
  void EnableWndDrag(bool enable);
  // The theme colour pair (background, accent) as colour values; controls without
  // pictures draw with colours derived from it.
  void SetThemeColors(std::uint32_t background, std::uint32_t accent);
  // GUI thread.
  const FlatPalette& Palette() const { return palette_; }

  // Hands a control's notification to OnMessage (nothing once the window is
  // destroyed). GUI thread.
  LResult DispatchControlEvent(unsigned id, int code, LParam param, LParam extra);

 protected:
  void OnCreated() override;
  void OnSize(int width, int height) override;
  void PaintBackground(QPainter& painter, const QRect& area) override;
  bool IsDragEnabled() const override;

 private:
  ControlInit MakeInit(unsigned id, const MRect& rect, const std::wstring& title, MControl* parent);
  MControl* Adopt(std::unique_ptr<MControl> control);

  mutable std::mutex controls_mutex_;
  std::vector<std::unique_ptr<MControl>> controls_;
  std::unordered_map<unsigned, MControl*> by_id_;

  mutable std::mutex look_mutex_;
  std::wstring bk_image_;
  int back_mode_ = 0;
  int back_value_ = 0;
  bool layered_ = false;
  std::atomic<bool> drag_enabled_{false};
  std::atomic<int> timer_interval_{0};
  QPointer<QTimer> timer_;  // GUI thread; goes with the window's widget
  FlatPalette palette_;     // GUI thread
  bool initialised_ = false;
};

}  // namespace quorvex
