#pragma once
// Controls with a check: switches, check boxes, radio buttons and colour buttons.
// Radio and colour buttons of one group name (per window) check one member at a time;
// radio buttons without a group name form a group with their siblings.

#include "ui/widgets/basic_controls.h"

namespace quorvex {

class MCheckControl : public MClickControl {
 public:
  explicit MCheckControl(const ControlInit& init);
  // Checking a member of a group unchecks the others.
  void SetCheck(bool check);
  bool GetCheck() const;
  void SetGroupName(const std::wstring& group);
  std::wstring GetGroupName() const;

 protected:
  // What a click does to the check: a switch or check box flips it, a radio or colour
  // button sets it.
  virtual bool CheckAfterClick(bool checked) const = 0;
  virtual bool IsExclusive() const { return false; }
  void OnClicked() override;
  bool check_ = false;  // under mutex_
  std::wstring group_;  // under mutex_

 private:
  void UncheckOthersInGroup();
  bool SameGroup(const MCheckControl& other) const;
};

// An on/off switch; its pictures are given with SetImages.
class CSwitchButton : public MCheckControl {
 public:
  explicit CSwitchButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CSwitchButton"; }
  void SetImages(const std::wstring& on, const std::wstring& off);

 protected:
  bool CheckAfterClick(bool checked) const override { return !checked; }
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  std::wstring on_image_;
  std::wstring off_image_;
};

// A check box with its text to the right.
class CCheckButton : public MCheckControl {
 public:
  explicit CCheckButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CCheckButton"; }

 protected:
  bool CheckAfterClick(bool checked) const override { return !checked; }
  void Paint(QPainter& painter, const QRect& area) override;
};

// A radio button: a round mark with a text, or, with a picture and no text, a picture
// button that shows its check by a frame.
class CRadioButton : public MCheckControl {
 public:
  explicit CRadioButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CRadioButton"; }

 protected:
  bool CheckAfterClick(bool) const override { return true; }
  bool IsExclusive() const override { return true; }
  void Paint(QPainter& painter, const QRect& area) override;
};

// A colour swatch; its colour is a colour value (red in the low byte).
class CColorButton : public MCheckControl {
 public:
  explicit CColorButton(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CColorButton"; }
  void SetColor(std::uint32_t color);
  std::uint32_t GetColor() const;

 protected:
  bool CheckAfterClick(bool) const override { return true; }
  bool IsExclusive() const override { return true; }
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  std::uint32_t color_ = 0;
};

}  // namespace quorvex
