#pragma once
// Plain types shared by every window and control of the widget library: rectangles,
// message parameters, notification codes, window styles and show commands.

#include <cstdint>
#include <string>

namespace quorvex {

// A rectangle as the windows and controls take it: left, top, right, bottom, with the
// right and bottom edges outside the rectangle.
struct MRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr bool operator==(const MRect&) const = default;
};

struct MPoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const MPoint&) const = default;
};

// Window-message parameters, as wide as a pointer like the numbers they stand for.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Notification codes a control hands to its window's OnMessage.
inline constexpr int kNotifyClick = 2;          // click or selection
inline constexpr int kNotifyKeyEvent = 5;       // keys checked by a drag on the keyboard view
inline constexpr int kNotifyItemButton = 9;     // a list item's own button, or a right click
inline constexpr int kNotifyEditChanged = 26;   // the user changed an edit's text
inline constexpr int kNotifyPaletteColor = 27;  // the palette's colour changed
inline constexpr int kNotifyEditFinished = 29;  // editing ended (focus lost, Enter, inline edit)
inline constexpr int kNotifyFocusGained = 30;   // an edit gained the input focus
// A function item dragged out of its list was let go: the item's value, and what the
// last kMessageDragOver answered (the key under it, 0 for none).
inline constexpr int kNotifyItemDropped = 31;

// Sent to the window while a list item is dragged, the cursor in the window's client
// coordinates packed by DragPoint; the result is what lies under it, 0 for nothing.
inline constexpr unsigned kMessageDragOver = 2025;
inline constexpr LParam DragPoint(int x, int y) {
  return static_cast<LParam>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(x & 0xFFFF));
}
inline constexpr int DragPointX(LParam point) {
  return static_cast<std::int16_t>(point & 0xFFFF);
}
inline constexpr int DragPointY(LParam point) {
  return static_cast<std::int16_t>((point >> 16) & 0xFFFF);
}

// Results of a modal window.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;

// Window styles the windows are created with. Only the bits the library acts on are
// named; the others are accepted and ignored.
inline constexpr std::uint32_t kStylePopup = 0x80000000u;
inline constexpr std::uint32_t kStyleVisible = 0x10000000u;
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000u;
// Popup, visible, clip siblings, clip children and minimise box: every window of the
// application uses this combination.
inline constexpr std::uint32_t kStyleApplicationWindow = 0x96020000u;
inline constexpr std::uint32_t kExStyleToolWindow = 0x00000080u;
inline constexpr std::uint32_t kExStyleTopMost = 0x00000008u;
inline constexpr std::uint32_t kExStyleLayered = 0x00080000u;

// Show commands for MWindow::ShowWindow and ShowModal.
inline constexpr int kShowHide = 0;
inline constexpr int kShowNormalWindow = 1;
inline constexpr int kShowMinimizedWindow = 2;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowWindow = 5;
inline constexpr int kShowMinimize = 6;
inline constexpr int kShowRestore = 9;

// The standard window messages the library itself acts on.
inline constexpr unsigned kMessageClose = 0x0010;  // WM_CLOSE: wParam is the modal result

// The class name every window of the library reports.
inline constexpr wchar_t kWindowClassName[] = L"OrloWindow";

}  // namespace quorvex
