// `macro record`: the PC's keys and mouse buttons recorded from the X server into a
// macro, as the macro page's record button records them, then saved and sent.
#include <json/value.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/interrupt_catcher.h"
#include "cli/numbers.h"
#include "input/input_queue.h"
#include "input/x11_input_monitor.h"
#include "macro/macro_editor.h"
#include "macro/macro_jobs.h"
#include "macro/recorded_input.h"

namespace quorvex::cli {

namespace {

constexpr int kLongestRecording = 3600;  // seconds
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kModeWait = std::chrono::milliseconds(5000);

Parsed<DelayControls> DelayOption(const std::string* text) {
  if (text == nullptr || *text == "default") return DelayControls{DelayMode::kDefault, L""};
  if (*text == "measured") return DelayControls{DelayMode::kMeasured, L""};
  if (text->rfind("fixed:", 0) == 0) {
    const auto delay = ParseDecimal(text->substr(6));
    if (!delay) return BadUsage("--delays fixed:MS takes a number of milliseconds");
    if (*delay < kShortestPause || *delay > kLongestPause) {
      return NotUsable("a fixed delay is 1 to 10000 ms, not " + text->substr(6));
    }
    return DelayControls{DelayMode::kFixed, FromUtf8(text->substr(6))};
  }
  return BadUsage("--delays takes default, measured or fixed:MS, not '" + *text + "'");
}

Parsed<int> SecondsOption(const std::string* text) {
  if (text == nullptr) return 0;  // until Ctrl+C
  const auto seconds = ParseDecimal(*text);
  if (!seconds) return BadUsage("--seconds takes a number, not '" + *text + "'");
  if (*seconds < 1 || *seconds > kLongestRecording) {
    return NotUsable("--seconds is 1 to 3600, not " + *text);
  }
  return *seconds;
}

std::string NoticeText(const MacroOutcome& outcome) {
  if (outcome.status == MacroStatus::kNoSuchMacro) {
    return "the macro was deleted while it was recorded";
  }
  if (outcome.status == MacroStatus::kMemoryFull) {
    return "the macros hold 761 events already; nothing more can be recorded";
  }
  return "could not store the recorded events";
}

}  // namespace

int RunMacroRecord(Invocation& run) {
  const auto id = ParseNumber(run.Line().arguments.at(0));
  if (!id) return run.Out().Fail(kExitUsage, "a macro id is a number");
  const Parsed<DelayControls> delays = DelayOption(run.Line().Value("--delays"));
  if (!delays.ok()) return run.Fail(delays.problem());
  const Parsed<int> seconds = SecondsOption(run.Line().Value("--seconds"));
  if (!seconds.ok()) return run.Fail(seconds.problem());
  if (auto problem = run.PrepareModel()) return run.Fail(*problem);

  MacroEditor editor(run.Database());
  if (const MacroOutcome loaded = editor.LoadMacroLibrary(); loaded.status != MacroStatus::kDone) {
    return run.Out().Fail(kExitNotUsable,
                          "could not load the macros: " + run.Database().LastError());
  }
  if (editor.SelectMacroById(*id).status != MacroStatus::kDone) {
    return run.Out().Fail(kExitNotUsable,
                          "no macro " + std::to_string(*id) + " (see 'macro list')");
  }
  // The recording is sent when it ends: a keyboard that is missing now is missed first.
  if (auto problem = run.Connect()) return run.Fail(*problem);

  InputQueue queue;
  X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue);
  if (!opened.monitor) {
    return run.Out().Fail(kExitNotUsable, "cannot record from the X server: " + opened.error);
  }
  RecordingToggle started = editor.ToggleRecording(*delays);
  if (!started.recording) return run.Out().Fail(kExitNotUsable, NoticeText(started.outcome));
  if (!opened.monitor->SetMode(InputMode::kRecording)) {
    return run.Out().Fail(kExitNotUsable, "the X server's input went away");
  }
  // Input counts from the moment the recording mode is in place.
  std::optional<InputModeOutcome> applied;
  for (auto waited = std::chrono::milliseconds(0); !applied && waited < kModeWait;
       waited += kPoll) {
    if (const std::optional<InputNotice> notice = queue.Next(kPoll)) {
      if (const auto* outcome = std::get_if<InputModeOutcome>(&*notice)) applied = *outcome;
    }
  }
  if (!applied) return run.Out().Fail(kExitNotUsable, "the X server did not start the recording");
  std::string hint = "Recording into macro " + std::to_string(*id) + "; " +
                     (*seconds == 0 ? std::string("Ctrl+C stops")
                                    : "it stops after " + std::to_string(*seconds) + " s");
  if (!applied->keyboard_grabbed && !applied->message.empty()) {
    hint += " (" + applied->message + ")";
  }
  std::fprintf(stderr, "%s\n", hint.c_str());

  const std::size_t before = editor.Events().Size();
  std::optional<MacroOutcome> ended;
  std::optional<std::string> lost;
  // One notice of the monitor; false once the recording cannot go on.
  const auto take = [&](const InputNotice& notice) {
    if (const auto* gone = std::get_if<InputLost>(&notice)) {
      lost = gone->reason;
      return false;
    }
    const auto* event = std::get_if<PcInputEvent>(&notice);
    const std::optional<RecordedInput> input =
        event != nullptr ? RecordedInputOf(*event) : std::nullopt;
    if (!input) return true;
    RecordedEventResult added = editor.AddRecordedEvent(*input);
    if (!added.stopped) return true;
    ended = std::move(added.outcome);  // the capacity is reached and the list saved
    return false;
  };
  bool going = true;
  {
    InterruptCatcher interrupts;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(*seconds);
    while (going && !InterruptCatcher::Interrupted() &&
           (*seconds == 0 || std::chrono::steady_clock::now() < deadline)) {
      if (const std::optional<InputNotice> notice = queue.Next(kPoll)) going = take(*notice);
    }
  }
  // What happened before the end still counts: the monitor answers the mode change
  // after the last event of the recording.
  if (going && opened.monitor->SetMode(InputMode::kOff)) {
    for (auto waited = std::chrono::milliseconds(0); going && waited < kModeWait; waited += kPoll) {
      const std::optional<InputNotice> notice = queue.Next(kPoll);
      if (!notice) continue;
      if (std::holds_alternative<InputModeOutcome>(*notice)) break;
      going = take(*notice);
    }
  } else {
    static_cast<void>(opened.monitor->SetMode(InputMode::kOff));
  }
  if (lost) {
    static_cast<void>(editor.ToggleRecording(*delays));
    return run.Out().Fail(kExitNotUsable, "recording stopped: " + *lost);
  }
  if (!ended) ended = editor.ToggleRecording(*delays).outcome;
  if (ended->status != MacroStatus::kDone)
    return run.Out().Fail(kExitNotUsable, NoticeText(*ended));

  const std::size_t recorded = editor.Events().Size() - before;
  run.Session().Macros().QueueSend();
  if (int status = SendQueuedMacros(run); status != kExitSuccess) return status;
  run.Out().Line("recorded " + std::to_string(recorded) + " events into macro " +
                 std::to_string(*id));
  Json::Value document(Json::objectValue);
  document["id"] = *id;
  document["recorded"] = static_cast<int>(recorded);
  document["events"] = static_cast<int>(editor.Events().Size());
  run.Out().Document(document);
  return kExitSuccess;
}

}  // namespace quorvex::cli
