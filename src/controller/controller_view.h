#pragma once
// What the device manager's jobs, the command exchange and the worker need the window
// to show. The main window implements it with its controls; the command-line tool and
// the tests implement it without any window. Nothing here is a widget.
//
// Calls come from the worker thread and from the window thread. Every call returns at
// once: an implementation that draws queues the drawing to its own thread, and never
// waits for it from the worker.

#include <cstdint>
#include <string>

#include "controller/device_list_model.h"
#include "device/message_poster.h"
#include "model/keyboard_picture.h"

namespace quorvex {

class ControllerView : public DeviceListMirror, public MessagePoster {
 public:
  // ---- Connection look.
  // Keyboard connected: the disconnected panel hidden, the device list shown.
  virtual void ShowConnectedLook() = 0;
  // Keyboard not connected: the window's disconnected panel.
  virtual void ShowDisconnectedLook() = 0;

  // ---- Main tabs, by index in the tab strip (0 is the first tab).
  virtual int CurrentTabIndex() const = 0;
  virtual bool IsTabVisible(int tab_index) const = 0;
  // Whether the tab layout of the main pages is shown (not the home page's list).
  virtual bool IsMainTabLayoutVisible() const = 0;
  virtual void SelectTab(int tab_index) = 0;
  // After another model was chosen in the device list: the main panels on the page
  // that was shown last.
  virtual void ShowMainPanels() = 0;

  // ---- The selected model and the application.
  virtual void ShowModelCaption(const std::wstring& name) = 0;
  // The software version of the catalogue (the window shows text 517, ": " and it).
  virtual void ShowApplicationVersion(const std::wstring& version) = 0;
  // The firmware version the keyboard last reported, 0 before any answered: the window
  // shows its caption and the update caption made from it (MakeVersionCaptions).
  virtual void ShowFirmwareVersion(std::uint16_t version) = 0;
  // The website and feedback buttons, shown only where the catalogue has the link.
  virtual void ShowLinkButtons(bool website, bool feedback) = 0;
  // The keyboard picture the layout is drawn into; null when there is none.
  virtual KeyboardPicture* Picture() = 0;

  // ---- Dialogs and the window.
  // Opens the busy indicator over the window in place of any that is open; returns
  // without waiting for it to end.
  virtual void ShowBusyDialog() = 0;
  // Ends the busy indicator; false when none was open.
  virtual bool EndBusyDialog() = 0;
  // Ends the progress dialog of an upgrade or download; false when none was open.
  virtual bool EndProgressDialog() = 0;
  virtual void EnableMainWindow(bool enable) = 0;

  // ---- Failures the user is told of.
  // A job could not store what it had to in the profile database: `text` is the number
  // of the language text that says what (app/text_ids.h), `reason` the database's own
  // message (ProfileDatabase::LastError). The window shows a message box.
  virtual void ShowStoreFailure(int text, const std::string& reason) = 0;

  // DeviceListMirror: the device list control.
  // MessagePoster: PostWindowMessage queues the message for the window's thread.
};

}  // namespace quorvex
