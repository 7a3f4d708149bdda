#include "ui/widgets/device_controls.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/paths.h"
#include "app/utf8.h"
#include "ui/widgets/item_list.h"
#include "ui/widgets/skin.h"

namespace quorvex {

namespace {

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 230;
constexpr int kCardGap = 24;

// Device pictures live in the device folder of the shipped data. Resolved once when a
// model is added, not on every paint.
std::wstring DevicePicturePath(const std::wstring& image) {
  if (image.empty()) return {};
  const std::filesystem::path path(ToUtf8(image));
  if (path.is_absolute()) return image;
  return FromUtf8((ShippedDataFolder() / "device" / path).string());
}

}  // namespace

// ---- CDeviceList

CDeviceList::CDeviceList(const ControlInit& init) : MControl(init) {
  GetWidget()->setMouseTracking(true);
}

void CDeviceList::AddDevice(const std::wstring& name, int device_type,
                            const std::wstring& disconnected_image,
                            const std::wstring& connected_image) {
  Device device;
  device.name = name;
  device.device_type = device_type;
  device.disconnected_image = DevicePicturePath(disconnected_image);
  device.connected_image = DevicePicturePath(connected_image);
  ChangeState([&] { devices_.push_back(std::move(device)); });
}

void CDeviceList::ClearDevices() {
  ChangeState([&] {
    devices_.clear();
    current_ = -1;
  });
}

int CDeviceList::GetDeviceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(devices_.size());
}

int CDeviceList::IndexLocked(int device_type) const {
  return FindItem(
      devices_, [device_type](const Device& device) { return device.device_type == device_type; });
}

void CDeviceList::ResetDeviceState() {
  ChangeState([&] {
    for (Device& device : devices_) {
      device.linked.fill(false);
      device.battery.fill(-1);
      device.charging.fill(false);
    }
  });
}

void CDeviceList::SetDeviceState(int device_type, int kind, bool linked) {
  if (kind < 0 || kind >= kInterfaceKinds) return;
  ChangeState([&] {
    const int index = IndexLocked(device_type);
    if (index < 0) return false;
    devices_[index].linked[kind] = linked;
    return true;
  });
}

bool CDeviceList::IsDeviceConnected(int device_type) const {
  std::lock_guard lock(mutex_);
  const int index = IndexLocked(device_type);
  return index >= 0 && devices_[index].Connected();
}

void CDeviceList::SetDeviceBattery(int device_type, int kind, int battery, bool charging) {
  if (kind < 0 || kind >= kInterfaceKinds) return;
  ChangeState([&] {
    const int index = IndexLocked(device_type);
    if (index < 0) return false;
    devices_[index].battery[kind] = std::min(battery, 100);
    devices_[index].charging[kind] = charging;
    return true;
  });
}

int CDeviceList::GetDeviceBattery(int device_type, int kind) const {
  if (kind < 0 || kind >= kInterfaceKinds) return -1;
  std::lock_guard lock(mutex_);
  const int index = IndexLocked(device_type);
  return index < 0 ? -1 : devices_[index].battery[kind];
}

bool CDeviceList::SelectDevice(int device_type) {
  return ChangeState([&] {
    const int index = IndexLocked(device_type);
    if (index < 0) return false;
    current_ = index;
    return true;
  });
}

int CDeviceList::GetCurDeviceType() const {
  std::lock_guard lock(mutex_);
  return current_ >= 0 ? devices_[current_].device_type : 0;
}

int CDeviceList::GetCurSel() const {
  std::lock_guard lock(mutex_);
  return current_;
}

int CDeviceList::GetDeviceType(int index) const {
  std::lock_guard lock(mutex_);
  return IsItemIndex(devices_, index) ? devices_[index].device_type : 0;
}

void CDeviceList::SetStatusImage(const std::wstring& image) {
  ChangeState([&] { status_image_ = image; });
}

std::vector<QRect> CDeviceList::CardsLocked(const QRect& area) const {
  // Cards sit centred in rows that wrap when the list is too narrow.
  const int count = static_cast<int>(devices_.size());
  const int per_row = std::max(1, (area.width() + kCardGap) / (kCardWidth + kCardGap));
  std::vector<QRect> cards;
  for (int i = 0; i < count; ++i) {
    const int row = i / per_row;
    const int in_row = std::min(per_row, count - row * per_row);
    const int row_width = in_row * kCardWidth + (in_row - 1) * kCardGap;
    const int left = area.x() + (area.width() - row_width) / 2;
    const int column = i % per_row;
    cards.emplace_back(left + column * (kCardWidth + kCardGap),
                       area.y() + 8 + row * (kCardHeight + kCardGap), kCardWidth, kCardHeight);
  }
  return cards;
}

int CDeviceList::CardAt(const QPoint& point) const {
  const auto cards = CardsLocked(GetWidget()->rect());
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    if (cards[i].contains(point)) return i;
  }
  return -1;
}

void CDeviceList::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const std::vector<Device> devices = devices_;
  const auto cards = CardsLocked(area);
  const int current = current_;
  const std::wstring status_image_name = status_image_;
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap status_image = LoadSkinImage(status_image_name);
  const FlatPalette& colors = Colors();
  for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
    const Device& device = devices[i];
    const QRect card = cards[i];
    const bool connected = device.Connected();
    const bool selected = i == current;
    DrawFace(painter, QRectF(card), 12,
             i == hover_card_ ? colors.surface_alt.lighter(103) : colors.surface,
             selected ? colors.accent : colors.border);
    const QRect picture_area = card.adjusted(16, 16, -16, -70);
    const QPixmap picture =
        LoadSkinImage(connected ? device.connected_image : device.disconnected_image);
    if (!picture.isNull()) {
      DrawCentered(painter, picture_area, picture);
    } else {
      DrawGlyph(painter, picture_area.adjusted(60, 10, -60, -10), Glyph::kKey,
                connected ? colors.accent : colors.text_muted);
    }
    QFont name_font = font;
    name_font.setBold(true);
    painter.setFont(name_font);
    painter.setPen(text_color);
    painter.drawText(QRect(card.x() + 16, card.bottom() - 62, card.width() - 32, 24),
                     Qt::AlignLeft | Qt::AlignVCenter, ToQString(device.name));
    const QRect status(card.x() + 16, card.bottom() - 32, 12, 12);
    if (!status_image.isNull()) {
      painter.save();
      if (!connected) painter.setOpacity(0.35);
      DrawCentered(painter, status, status_image);
      painter.restore();
    } else {
      DrawGlyph(painter, status, Glyph::kDeviceStatus,
                connected ? QColor(0x2E, 0xB8, 0x72) : colors.text_muted);
    }
    int battery = -1;
    bool charging = false;
    for (int kind = 0; kind < kInterfaceKinds; ++kind) {
      if (device.linked[kind] && device.battery[kind] >= 0) {
        battery = device.battery[kind];
        charging = device.charging[kind];
        break;
      }
    }
    painter.setFont(font);
    painter.setPen(colors.text_muted);
    if (battery >= 0) {
      DrawBattery(painter, QRectF(card.right() - 80, card.bottom() - 36, 30, 20), battery, charging,
                  colors.text_muted, QColor(0x2E, 0xB8, 0x72));
      painter.drawText(QRect(card.right() - 46, card.bottom() - 38, 40, 24),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(battery));
    }
  }
}

void CDeviceList::OnMousePress(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  int device_type = 0;
  {
    std::lock_guard lock(mutex_);
    const int card = CardAt(event->position().toPoint());
    if (card < 0) return;
    current_ = card;
    device_type = devices_[card].device_type;
  }
  GetWidget()->update();
  Notify(kNotifyClick, device_type);
}

void CDeviceList::OnMouseMove(QMouseEvent* event) {
  int card = -1;
  {
    std::lock_guard lock(mutex_);
    card = CardAt(event->position().toPoint());
  }
  if (card != hover_card_) {
    hover_card_ = card;
    GetWidget()->setCursor(card >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    GetWidget()->update();
  }
}

void CDeviceList::OnHoverChanged(bool hovered) {
  if (!hovered) hover_card_ = -1;
}

// ---- CKeyTestCtrl

CKeyTestCtrl::CKeyTestCtrl(const ControlInit& init) : MControl(init) {}

void CKeyTestCtrl::AddKey(const std::wstring& name, int id) {
  ChangeState([&] {
    if (FindItem(keys_, [id](const auto& key) { return key.first == id; }) >= 0) return false;
    keys_.emplace_back(id, name);
    return true;
  });
}

void CKeyTestCtrl::RemoveKey(int id) {
  ChangeState([&] { std::erase_if(keys_, [id](const auto& key) { return key.first == id; }); });
}

void CKeyTestCtrl::ClearKeys() {
  ChangeState([&] { keys_.clear(); });
}

int CKeyTestCtrl::GetKeyCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(keys_.size());
}

std::vector<std::pair<int, std::wstring>> CKeyTestCtrl::GetKeys() const {
  std::lock_guard lock(mutex_);
  return keys_;
}

void CKeyTestCtrl::Paint(QPainter& painter, const QRect& area) {
  std::unique_lock lock(mutex_);
  const auto keys = keys_;
  const std::wstring background_name = image_;
  const QString title = ToQString(title_);
  const QFont font = FontLocked();
  const QColor text_color = TextColorLocked(Colors().text);
  lock.unlock();
  const QPixmap background = LoadSkinImage(background_name);
  const FlatPalette& colors = Colors();
  if (!background.isNull()) {
    DrawNinePatch(painter, area, background, 10);
  } else {
    DrawFace(painter, area, 10, colors.surface, colors.border);
  }
  painter.setFont(font);
  const QFontMetrics metrics(font);
  int x = area.x() + 12;
  int y = area.y() + 10;
  if (!title.isEmpty()) {
    painter.setPen(colors.text_muted);
    painter.drawText(QRect(x, y, area.width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, title);
    y += 28;
  }
  for (const auto& key : keys) {
    const QString name = ToQString(key.second);
    const int width = std::max(40, metrics.horizontalAdvance(name) + 20);
    if (x + width > area.right() - 10) {
      x = area.x() + 12;
      y += 36;
    }
    if (y + 28 > area.bottom()) break;
    const QRectF chip(x, y, width, 28);
    DrawFace(painter, chip, 6, colors.accent, Qt::transparent);
    painter.setPen(colors.accent_text);
    painter.drawText(chip, Qt::AlignCenter, name);
    painter.setPen(text_color);
    x += width + 8;
  }
}

}  // namespace quorvex
