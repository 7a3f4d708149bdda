// quorvexctl keytest: the key test of the key page in a terminal.
#include <json/value.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/interrupt_catcher.h"
#include "cli/numbers.h"
#include "input/input_queue.h"
#include "input/x11_input_monitor.h"

namespace quorvex::cli {

namespace {

// A local X server answers within milliseconds; a remote one may take a while.
constexpr std::chrono::seconds kModeAnswerTimeout{10};

Json::Value EventObject(const InputEvent& event) {
  Json::Value item(Json::objectValue);
  item["event"] = event.up ? "up" : "down";
  item["kind"] = event.source == InputSource::kMouse ? "mouse" : "key";
  item["code"] = event.code;
  item["name"] = ToUtf8(event.name);
  return item;
}

// "down key   0x41 A"; mouse buttons by their key-test numbers, in decimal.
std::string EventLine(const InputEvent& event) {
  const bool mouse = event.source == InputSource::kMouse;
  const std::string code = mouse ? std::to_string(event.code) : HexText(event.code);
  char line[64];
  std::snprintf(line, sizeof line, "%-4s %-5s %-4s ", event.up ? "up" : "down",
                mouse ? "mouse" : "key", code.c_str());
  return line + ToUtf8(event.name);
}

// Nothing once the monitor reports the key-test mode; otherwise why not.
std::optional<std::string> AwaitKeyTestMode(InputQueue& queue) {
  const auto deadline = std::chrono::steady_clock::now() + kModeAnswerTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<InputNotice> notice = queue.Next(std::chrono::milliseconds(100));
    if (!notice) continue;
    if (const auto* outcome = std::get_if<InputModeOutcome>(&*notice)) {
      if (outcome->mode == InputMode::kKeyTest) return std::nullopt;
    } else if (const auto* lost = std::get_if<InputLost>(&*notice)) {
      return lost->reason;
    }
  }
  return "the X server did not answer";
}

}  // namespace

int RunKeytest(Invocation& run) {
  std::optional<std::chrono::seconds> duration;
  if (const std::string* text = run.Line().Value("--seconds")) {
    const std::optional<int> seconds = ParseDecimal(*text);
    if (!seconds) return run.Fail(BadUsage("--seconds needs a whole number of seconds"));
    if (*seconds < 1) return run.Fail(NotUsable("--seconds must be at least 1"));
    duration = std::chrono::seconds(*seconds);
  }

  InputQueue queue;
  X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue);
  if (!opened.monitor) return run.Out().Fail(kExitNotUsable, opened.error);
  if (!opened.monitor->SetMode(InputMode::kKeyTest)) {
    return run.Out().Fail(kExitNotUsable, "the key test could not be started");
  }
  // Keys pressed from the hint on must count, so the mode has to be in place first.
  if (std::optional<std::string> problem = AwaitKeyTestMode(queue)) {
    return run.Out().Fail(kExitNotUsable, *problem);
  }

  const InterruptCatcher signals;
  // Standard error, so that it stays out of the JSON document and of piped lines.
  std::cerr << (duration ? "Press keys and mouse buttons; the test ends after " +
                               std::to_string(duration->count()) + " s or at Ctrl+C.\n"
                         : std::string("Press keys and mouse buttons; Ctrl+C ends the test.\n"));
  std::cerr.flush();

  Json::Value document(Json::arrayValue);
  std::optional<std::string> lost;
  // Shows a key-test event; true for the answer to the closing mode change.
  auto take = [&](const InputNotice& notice) {
    if (const auto* input = std::get_if<PcInputEvent>(&notice)) {
      if (input->repeat || input->mode != InputMode::kKeyTest) return false;
      document.append(EventObject(input->event));
      run.Out().Line(EventLine(input->event));
      // Lines appear as keys are pressed, also when standard output is a pipe.
      std::cout.flush();
    } else if (const auto* gone = std::get_if<InputLost>(&notice)) {
      lost = gone->reason;
    } else if (std::get<InputModeOutcome>(notice).mode == InputMode::kOff) {
      return true;
    }
    return false;
  };

  const auto start = std::chrono::steady_clock::now();
  const auto end = duration ? start + *duration : std::chrono::steady_clock::time_point::max();
  while (!InterruptCatcher::Interrupted() && !lost) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) break;
    const auto wait =
        std::min<std::chrono::steady_clock::duration>(end - now, std::chrono::milliseconds(100));
    if (const std::optional<InputNotice> notice =
            queue.Next(std::chrono::ceil<std::chrono::milliseconds>(wait))) {
      take(*notice);
    }
  }
  // Keys pressed before the end may still be on their way from the server: the monitor
  // answers the closing mode change only after them.
  if (!lost && opened.monitor->SetMode(InputMode::kOff)) {
    const auto deadline = std::chrono::steady_clock::now() + kModeAnswerTimeout;
    while (!lost && std::chrono::steady_clock::now() < deadline) {
      const std::optional<InputNotice> notice = queue.Next(std::chrono::milliseconds(100));
      if (notice && take(*notice)) break;
    }
  }
  opened.monitor.reset();

  run.Out().Document(document);
  if (lost) return run.Out().Fail(kExitNotUsable, *lost);
  return kExitSuccess;
}

}  // namespace quorvex::cli
