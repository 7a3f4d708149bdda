#pragma once
// The lighting service: a profile's light modes, their parameters and the per-key
// colours, the same for the lighting page and for `quorvexctl light`. A change is stored
// first (lighting_changes.h, custom_lighting.h); only when it was stored, and only for
// the profile the keyboard holds (the active one), its tasks are queued with the values
// they carry. A change that was not stored queues nothing.
//
// Jobs it registers with the worker (Register):
//   task 12  the per-key mode with the profile's mode-128 row
//   task 13  the task's zone and mode with the row stored when the task runs
//   task 14  the keyboard's per-key colours into the key view and the stored copy
//   task 15  the task's keys and colours to the keyboard, one key colour command each
// Task 6 (the profile service's) ends with ApplyProfileLighting: the mode of a profile
// that became active and, in the per-key mode, its stored key colours.
// A job that cannot store what it read tells the view (ControllerView::ShowStoreFailure).
//
// Changes come from the window thread (or quorvexctl's); the jobs run on the worker.

#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "controller/controller_runtime.h"
#include "lighting/custom_lighting.h"
#include "lighting/light_modes.h"
#include "lighting/lighting_changes.h"
#include "lighting/lighting_jobs.h"

namespace quorvex {

// The key view as the lighting jobs colour it. The page implements it over the keyboard
// view, whose operations may be called from the worker thread.
class KeyColourView {
 public:
  virtual ~KeyColourView() = default;
  // Every key black: task 14 starts here, before the keyboard's table is read.
  virtual void ClearKeyColours() = 0;
  // These keys in their colours, then the view redrawn.
  virtual void ShowKeyColours(std::span<const KeyColour> keys) = 0;
};

class LightingService {
 public:
  explicit LightingService(ControllerRuntime& runtime);
  LightingService(const LightingService&) = delete;
  LightingService& operator=(const LightingService&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // The key view the jobs colour; null (the default) colours nothing. The view must
  // outlive the worker's jobs or be taken back with null first.
  void SetKeyColourView(KeyColourView* view);

  // The zone the lighting page shows; a profile's activation sends its mode.
  void SetCurrentZone(int zone);
  int CurrentZone() const;

  // ---- Reads.
  // The defaults when the profile has no rows, then the zone's list, its active mode and
  // the lighting switch.
  [[nodiscard]] ModeList Modes(int profile_id, int zone);
  // The controls for the row of (zone, mode); nothing without the row.
  [[nodiscard]] std::optional<ParameterControls> Controls(int profile_id, int zone, int mode);

  // ---- Changes (store, then queue). `queued` in each result says whether the keyboard
  // gets the change: the profile is the active one and, for a change of one mode's row,
  // the mode is the zone's current one (the active mode, 0 while lighting is off).
  [[nodiscard]] LightingChange ChooseMode(int profile_id, int zone, int mode);
  [[nodiscard]] LightingChange SetLightingSwitch(int profile_id, int zone, bool on);
  [[nodiscard]] LightingChange SetBrightness(const LightTarget& target, int brightness);
  [[nodiscard]] LightingChange SetSpeed(const LightTarget& target, int speed);
  [[nodiscard]] LightingChange SetDirection(const LightTarget& target, LightDirection direction);
  [[nodiscard]] LightingChange SetColourful(const LightTarget& target, bool colourful);
  [[nodiscard]] LightingChange SetColour(const LightTarget& target, ColourValue colour);
  [[nodiscard]] LightingChange ChoosePreset(const LightTarget& target, int preset);
  [[nodiscard]] LightingChange Apply(const LightTarget& target,
                                     std::optional<KeyColour> current_key);
  // The custom-mode selector: the per-key mode is sent and its colours read again; the
  // stored active mode stays.
  LightingChange ReenterCustomMode(int profile_id);
  // Another zone tab (it becomes the current zone).
  [[nodiscard]] ZoneChange ChangeZone(int profile_id, int zone, bool key_selection_on);
  [[nodiscard]] KeyHit HitKey(int profile_id, int current_mode, int current_key,
                              std::span<const ViewKey> view);
  [[nodiscard]] KeyColouring ColourKeys(int profile_id, std::span<const ViewKey> view,
                                        std::span<const KeyColour> changes);
  [[nodiscard]] KeyColouring ColourCheckedKeys(int profile_id, std::span<const ViewKey> view,
                                               ColourValue colour);
  // Task 14 for the profile (quorvexctl's `light keys get`); false when it is not the
  // active one, whose colours the keyboard holds.
  [[nodiscard]] bool QueueReadKeyColours(int profile_id);

  // ---- Worker thread: a profile became active (task 6). Its current mode of the
  // current zone is sent at once as task 13 does (mode 0 while its lighting is off), or
  // the per-key mode as task 12 followed by the profile's stored key colours, one key
  // colour command each as task 15 sends them. The defaults are added first when it has
  // no rows. kDone only when the keyboard took all of it.
  [[nodiscard]] LightingResult ApplyProfileLighting(int profile_id);
  // ---- Any thread: queues what puts the profile's key backlight back (task 13, or 12
  // for the per-key mode), as leaving the music page does; false when nothing was
  // queued (not the active profile, or its lighting could not be read).
  bool QueueProfileLighting(int profile_id);

  // ---- What the jobs last gave back (worker thread writes), for quorvexctl.
  std::optional<LightingResult> LastModeSend() const;
  std::optional<LightingResult> LastProfileLighting() const;
  std::optional<KeyColoursRead> LastKeyColoursRead() const;
  std::optional<KeyColoursSent> LastKeyColoursSent() const;

 private:
  // Queues the tasks when the profile is the active one; whether it did.
  bool Queue(int profile_id, const std::vector<LightingTaskRequest>& tasks);
  LightingResult SendProfileLighting(int profile_id);
  LightingResult SendStoredKeyColours(int profile_id);
  template <typename Change>
  Change Queued(int profile_id, Change change);
  // The same for a change of one mode's row, queued only when that mode is the one the
  // zone shows.
  LightingChange QueuedForCurrentMode(const LightTarget& target, LightingChange change);
  // The zone's active mode, or 0 while lighting is off.
  int CurrentMode(const LightTarget& target);

  void SendCustomMode(const TaskArguments& arguments);
  void SendLightingMode(const TaskArguments& arguments);
  void ReadKeyColours(const TaskArguments& arguments);
  void SendKeyColours(const TaskArguments& arguments);

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  KeyColourView* key_view_ = nullptr;
  int current_zone_ = 0;
  // Colours given to keys since the last task 15 ran. A colour change that finds the
  // queue busy queues nothing; the next task 15 sends its colour from here, so the
  // keyboard still ends with the last colour of a drag.
  std::map<int, ColourValue> unsent_key_colours_;
  std::optional<LightingResult> last_mode_send_;
  std::optional<LightingResult> last_profile_lighting_;
  std::optional<KeyColoursRead> last_read_;
  std::optional<KeyColoursSent> last_sent_;
};

}  // namespace quorvex
