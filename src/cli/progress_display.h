#pragma once
// Progress of a long step in quorvexctl: a bar redrawn in place on a terminal, a plain
// "NN%" line per change otherwise (logs and pipes stay readable).

#include <functional>
#include <ostream>
#include <string>

namespace quorvex::cli {

class ProgressDisplay {
 public:
  // On a terminal the bar is drawn on `terminal`; elsewhere each percentage goes to
  // `line` as one line of text.
  ProgressDisplay(std::string label, std::ostream* terminal,
                  std::function<void(const std::string&)> line);
  ~ProgressDisplay() { Finish(); }
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void Show(int percent);
  // Ends the bar's line, so that what follows starts on a line of its own.
  void Finish();

 private:
  std::string label_;
  std::ostream* terminal_;
  std::function<void(const std::string&)> line_;
  bool bar_open_ = false;
};

}  // namespace quorvex::cli
