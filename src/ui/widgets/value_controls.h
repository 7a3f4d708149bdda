#pragma once
// Controls that show or take a value: slider, progress bar, battery, animated picture
// and colour palette.

#include <QImage>
#include <memory>

#include "ui/widgets/basic_controls.h"

class QMovie;
class QTimer;

namespace quorvex {

// A horizontal slider; notifies code 2 with the position when the user lets go of it
// (or steps it with a click or the wheel), not on every move of a drag.
class MSlider : public MControl {
 public:
  explicit MSlider(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MSlider"; }
  void SetRange(int minimum, int maximum);
  void SetStep(int step);
  // Clamped into the range.
  void SetProgress(int position);
  int GetProgress() const;
  int GetMinimum() const;
  int GetMaximum() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;
  void OnWheel(QWheelEvent* event) override;

 private:
  int PositionAt(int x, int width) const;  // mutex_ held
  // Moves the knob under the pointer's `x`. GUI thread.
  void FollowPointer(int x);
  int minimum_ = 0;
  int maximum_ = 100;
  int step_ = 1;
  int position_ = 0;
  bool dragging_ = false;  // GUI thread
};

// A progress bar.
class MProgress : public MControl {
 public:
  explicit MProgress(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"MProgress"; }
  void SetRange(int minimum, int maximum);
  // Clamped into the range.
  void SetProgress(int value);
  int GetProgress() const;
  // Filled share of the bar, 0 to 1.
  double GetFraction() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
};

// The keyboard's battery: level and charging, or "unknown" below 0.
class BatteryCtrl : public MControl {
 public:
  explicit BatteryCtrl(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"BatteryCtrl"; }
  void SetBattery(int percent, bool charging = false);
  int GetBattery() const;
  bool IsCharging() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  int percent_ = -1;
  bool charging_ = false;
};

// An animated picture: the GIF named by SetImage, or a spinner of our own where it is
// missing. Start and Stop from any thread.
class CGifPicture : public MControl {
 public:
  explicit CGifPicture(const ControlInit& init);
  ~CGifPicture() override;
  const wchar_t* GetClassName() const override { return L"CGifPicture"; }
  void Start();
  void Stop();
  bool IsRunning() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnSync() override;

 private:
  bool running_ = false;           // under mutex_
  std::unique_ptr<QMovie> movie_;  // GUI thread
  std::wstring movie_image_;       // GUI thread: the file movie_ plays
  QTimer* spinner_ = nullptr;      // GUI thread
  int spinner_angle_ = 0;          // GUI thread
};

// A round colour palette; a click or drag picks a colour and notifies code 27 (the
// colour is read with GetColor, a colour value). With a picture, the colour is the
// picture's pixel under the pointer.
class CirclePalette : public MControl {
 public:
  explicit CirclePalette(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CirclePalette"; }
  void SetColor(std::uint32_t color);
  std::uint32_t GetColor() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;

 private:
  void PickAt(const QPointF& point);
  // The picture's pixels, converted once per picture rather than on every move of a
  // drag; null without a picture. GUI thread.
  const QImage& PickingPixels();
  QRectF WheelArea() const;  // GUI thread
  std::uint32_t color_ = 0x0000FF;
  QPointF marker_;              // GUI thread: where the user last picked, or (-1,-1)
  bool dragging_ = false;       // GUI thread
  std::wstring picking_image_;  // GUI thread: the picture picking_pixels_ holds
  QImage picking_pixels_;       // GUI thread
};

}  // namespace quorvex
