#pragma once
// The application update on the settings panel: its button checks for a newer version
// (task 20); the offer that the check posts asks the user and, on consent, installs it
// under the progress dialog (task 23); the up-to-date notice and every failure are
// message boxes. Once the installer has started the application ends (the update
// service posts the quit).

#include "ui/main_window_page.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_ids.h"

namespace quorvex {

class ApplicationUpdates;

class UpdatePage final : public MainWindowPage {
 public:
  int PageId() const override { return kPageUpdate; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;

 private:
  static void OfferNewerVersion(KeyboardDlg& window, ApplicationUpdates& updates);
};

}  // namespace quorvex
