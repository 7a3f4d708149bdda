#pragma once
// The lighting page: the zone tabs, the lighting and key-selection switches, the mode
// selector and the controls the chosen mode offers (brightness, speed, direction,
// colour swatch and colourful box, palette with R, G and B fields and preset colours,
// apply), and the per-key mode, where the keyboard view's checked keys take colours.
// Glue only: every change goes to the lighting service, which stores it and sends it;
// a change the database did not take is a message box.

#include <memory>

#include "ui/main_window_page.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_ids.h"

namespace quorvex {

class LightingService;
class KeyboardCtrl;
struct LightingChange;
enum class LightingResult;

class LightingPage final : public MainWindowPage {
 public:
  LightingPage();
  ~LightingPage() override;

  int PageId() const override { return kPageLighting; }
  void RegisterRoutes(KeyboardDlg& window) override;
  void Build(KeyboardDlg& window) override;
  void RefreshTexts(KeyboardDlg& window) override;
  void Shown(KeyboardDlg& window, int previous_page) override;
  LResult KeyboardViewEvent(KeyboardDlg& window, int code) override;

  // The zone's modes of the current profile into the selector, then the controls (a
  // profile became current, the zone changed, the texts changed).
  void LoadModeList(KeyboardDlg& window);

  int CurrentZone() const { return zone_; }
  int CurrentMode() const { return current_mode_; }

 private:
  class KeyView;

  LightingService* Service(KeyboardDlg& window) const;
  int Profile(KeyboardDlg& window) const;
  void RefreshControls(KeyboardDlg& window);
  // Shows a failed store; true when the change was stored.
  bool Stored(KeyboardDlg& window, LightingResult result);
  void SetKeyViewMode(KeyboardDlg& window, int mode);

  void ChooseMode(KeyboardDlg& window);
  void SwitchLighting(KeyboardDlg& window);
  void SwitchKeySelection(KeyboardDlg& window);
  void ChangeZone(KeyboardDlg& window);
  void ChangeBrightness(KeyboardDlg& window);
  void ChangeSpeed(KeyboardDlg& window);
  void ChangeDirection(KeyboardDlg& window, unsigned id);
  void ChangeColourful(KeyboardDlg& window);
  void SetColour(KeyboardDlg& window, std::uint32_t colour);
  void PaletteColour(KeyboardDlg& window);
  void PresetColour(KeyboardDlg& window, unsigned id);
  void ColourField(KeyboardDlg& window, unsigned id);
  void Apply(KeyboardDlg& window);
  void ChooseCustomMode(KeyboardDlg& window);
  void HitKey(KeyboardDlg& window);
  void ShowColourInFields(KeyboardDlg& window, std::uint32_t colour);
  void UncheckColourful(KeyboardDlg& window);

  std::unique_ptr<KeyView> key_view_;
  int zone_ = 0;
  int current_mode_ = 0;
  int config_func_ = 0;
  bool key_selection_on_ = false;
  bool refreshing_fields_ = false;  // the page writes the R, G and B fields itself
};

}  // namespace quorvex
