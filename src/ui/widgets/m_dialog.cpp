#include "ui/widgets/m_dialog.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/basic_controls.h"
#include "ui/widgets/control_factory.h"

namespace quorvex {

MDialog::MDialog() : palette_(Flat()) {}

MDialog::~MDialog() {
  // Children were created after their containers; destroying in reverse order frees
  // every view before the container view that holds it.
  std::vector<std::unique_ptr<MControl>> controls;
  {
    std::lock_guard lock(controls_mutex_);
    by_id_.clear();
    controls.swap(controls_);
  }
  while (!controls.empty()) controls.pop_back();
}

bool MDialog::OnInitDialog() {
  InitUI();
  const MRect client = GetClientRect();
  UISize(client.Width(), client.Height());
  return true;
}

void MDialog::InitUI() {}
void MDialog::UISize(int, int) {}
LResult MDialog::OnMessage(unsigned, int, LParam, LParam) {
  return 0;
}
void MDialog::OnMinimize() {
  ShowWindow(kShowMinimize);
}
void MDialog::OnMaximize() {
  ShowWindow(kShowMaximized);
}

void MDialog::OnMTimer() {}

void MDialog::OnCreated() {
  timer_ = new QTimer(GetSafeHwnd());
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { OnMTimer(); });
  OnInitDialog();
  initialised_ = true;
}

void MDialog::OnSize(int width, int height) {
  if (initialised_) UISize(width, height);
}

ControlInit MDialog::MakeInit(unsigned id, const MRect& rect, const std::wstring& title,
                              MControl* parent) {
  ControlInit init;
  init.window = this;
  init.id = id;
  init.rect = rect;
  init.title = title;
  init.parent_widget = parent != nullptr ? parent->GetWidget() : GetSafeHwnd();
  return init;
}

MControl* MDialog::Adopt(std::unique_ptr<MControl> control) {
  MControl* raw = control.get();
  {
    std::lock_guard lock(controls_mutex_);
    by_id_.emplace(raw->GetID(), raw);
    controls_.push_back(std::move(control));
  }
  raw->SyncView();
  return raw;
}

MControl* MDialog::CreateControl(std::wstring_view class_name, unsigned id, const MRect& rect,
                                 const std::wstring& title, MControl* parent) {
  auto control = MakeControl(class_name, MakeInit(id, rect, title, parent));
  if (!control) return nullptr;
  return Adopt(std::move(control));
}

MArea* MDialog::CreateArea(unsigned id, const MRect& rect, std::uint32_t argb, int corner_radius,
                           MControl* parent) {
  auto* area = CreateControl<MArea>(id, rect, {}, parent);
  area->SetColor(argb);
  area->SetRadius(corner_radius);
  return area;
}

MControl* MDialog::GetControl(unsigned id) const {
  std::lock_guard lock(controls_mutex_);
  const auto found = by_id_.find(id);
  return found == by_id_.end() ? nullptr : found->second;
}

std::vector<MControl*> MDialog::GetControls() const {
  std::lock_guard lock(controls_mutex_);
  std::vector<MControl*> controls;
  controls.reserve(controls_.size());
  for (const auto& control : controls_) controls.push_back(control.get());
  return controls;
}

void MDialog::LoadBKImage(const std::wstring& image) {
  {
    std::lock_guard lock(look_mutex_);
    bk_image_ = image;
  }
  RunOnGui([this] {
    if (QWidget* view = GetSafeHwnd()) view->update();
  });
}

std::wstring MDialog::GetBKImage() const {
  std::lock_guard lock(look_mutex_);
  return bk_image_;
}

void MDialog::SetBackMode(int mode, int value) {
  std::lock_guard lock(look_mutex_);
  back_mode_ = mode;
  back_value_ = value;
}

void MDialog::SetLayeredWindow(bool layered) {
  {
    std::lock_guard lock(look_mutex_);
    layered_ = layered;
  }
  RunOnGui([this, layered] {
    if (QWidget* view = GetSafeHwnd()) view->setAttribute(Qt::WA_TranslucentBackground, layered);
  });
}

void MDialog::SetMTimer(int interval_ms) {
  timer_interval_.store(interval_ms);
  RunOnGui([this, interval_ms] {
    if (timer_ == nullptr) return;
    if (interval_ms > 0) {
      timer_->start(interval_ms);
    } else {
      timer_->stop();
    }
  });
}

int MDialog::GetMTimer() const {
  return timer_interval_.load();
}

void MDialog::EnableWndDrag(bool enable) {
  drag_enabled_.store(enable);
}

bool MDialog::IsDragEnabled() const {
  return drag_enabled_.load();
}

void MDialog::SetThemeColors(std::uint32_t background, std::uint32_t accent) {
  RunOnGui([this, background, accent] {
    palette_ = PaletteFromPair(background, accent);
    if (QWidget* view = GetSafeHwnd()) view->update();
  });
}

LResult MDialog::DispatchControlEvent(unsigned id, int code, LParam param, LParam extra) {
  if (IsDestroyed()) return 0;
  return OnMessage(id, code, param, extra);
}

void MDialog::PaintBackground(QPainter& painter, const QRect& area) {
  std::wstring image;
  int mode = 0;
  int value = 0;
  bool layered = false;
  {
    std::lock_guard lock(look_mutex_);
    image = bk_image_;
    mode = back_mode_;
    value = back_value_;
    layered = layered_;
  }
  // The shipped pictures are light; a dark theme pair paints its own background.
  const bool dark_theme = palette_.window.lightness() < 128;
  const QPixmap pixmap = dark_theme ? QPixmap() : LoadSkinImage(image);
  if (!pixmap.isNull()) {
    if (mode == 1) {
      DrawNinePatch(painter, area, pixmap, value);
    } else {
      DrawStretched(painter, area, pixmap);
    }
    return;
  }
  if (layered) {
    painter.setPen(QPen(palette_.border, 1));
    painter.setBrush(palette_.window);
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  } else {
    painter.fillRect(area, palette_.window);
    painter.setPen(QPen(palette_.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

}  // namespace quorvex
