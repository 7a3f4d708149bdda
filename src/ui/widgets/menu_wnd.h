#pragma once
// A popup menu. The chosen item reaches the parent window as the message given to
// Create, with the item's id as lParam (wParam 0); a menu closed without a choice sends
// nothing.

#include <QPointer>
#include <string>
#include <vector>

#include "ui/widgets/widget_types.h"

class QWidget;

namespace quorvex {

class MWindow;

class MenuWnd {
 public:
  // The window title of an open menu.
  static constexpr wchar_t kWindowName[] = L"Menu Window";

  MenuWnd() = default;
  ~MenuWnd() = default;
  MenuWnd(const MenuWnd&) = delete;
  MenuWnd& operator=(const MenuWnd&) = delete;

  // `x`, `y`: the menu's top-left corner in screen coordinates; `image`: the background
  // picture (relative to the skin folder). False without a created parent window.
  bool Create(MWindow* parent, int x, int y, unsigned message, const std::wstring& image,
              int item_width = 140, int item_height = 36);
  void AddMenu(const std::wstring& text, unsigned id);
  // Opens the menu and returns at once. GUI thread.
  void Show();
  // The open menu's widget (GUI thread); null once it has closed.
  QWidget* GetPopup() const { return popup_; }

 private:
  struct Item {
    std::wstring text;
    unsigned id = 0;
  };
  MWindow* parent_ = nullptr;
  MPoint position_;
  unsigned message_ = 0;
  std::wstring image_;
  int item_width_ = 140;
  int item_height_ = 36;
  std::vector<Item> items_;
  QPointer<QWidget> popup_;
};

}  // namespace quorvex
