#pragma once
// A page of the main window: one tab of the tab strip with its panel. A page is glue
// only: it builds its controls, routes their events to the services (through the
// window's keyboard side, KeyboardDlg::Devices, null in a window without keyboards) and
// puts what the services give back into the controls. KeyboardDlg::AddPage takes it
// over; every call comes on the GUI thread.
//
//   RegisterRoutes  when the page is added: its control events and window messages
//                   (KeyboardDlg::RouteClick and the others); a control id or message
//                   has one route in the whole window
//   Build           while the window is created, after the frame: its controls, in the
//                   panel of its tab
//   RefreshTexts    after a language change: its texts, read again
//   Shown, Left     when the tab strip switches to it or away from it (the window has
//                   stored the new current page by then)
//   KeyboardViewEvent  an event of the keyboard view (control 57) while the page is
//                   shown; its result is the event's

#include "ui/widgets/widget_types.h"

namespace quorvex {

class KeyboardDlg;

class MainWindowPage {
 public:
  virtual ~MainWindowPage() = default;

  // The page id its tab carries (kPageHome and the others of ui/window_ids.h).
  virtual int PageId() const = 0;

  virtual void RegisterRoutes(KeyboardDlg& /*window*/) {}
  virtual void Build(KeyboardDlg& /*window*/) {}
  virtual void RefreshTexts(KeyboardDlg& /*window*/) {}
  virtual void Shown(KeyboardDlg& /*window*/, int /*previous_page*/) {}
  virtual void Left(KeyboardDlg& /*window*/, int /*next_page*/) {}
  virtual LResult KeyboardViewEvent(KeyboardDlg& /*window*/, int /*code*/) { return 1; }
};

}  // namespace quorvex
