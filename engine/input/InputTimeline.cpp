/*
 * Turns timeline text into events sorted by time. Load reads the file and hands its text to Parse,
 * which cuts it into lines, drops comments, splits each line into words and lets ParseEvent fill
 * one event from them. Errors travel back as text that grows on the way: ParseEvent gives the
 * reason, Parse puts the line number before it and Load the path. The first bad line ends the
 * parse, so a caller gets the whole timeline or none of it.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/QuotedText.h"
#include "engine/input/GamepadState.h"

namespace tc {
namespace {

using Words = std::vector<std::string_view>;

// '\r' counts as a blank because Load reads in binary mode, so files with CRLF line ends parse
// like the others. '\n' is absent since Parse has already cut the text there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into text, so text must outlive them.
Words SplitWords(std::string_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // Trailing blanks leave start at the end of the text; the test keeps them from adding an empty
    // word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Names may hold spaces ("Left Shift"); runs of blanks between their words count as one space.
std::string JoinWords(const Words& words, std::size_t first, std::size_t end) {
  // An empty range gives an empty string, which ParseEvent reports as a missing name: "1 key down"
  // has three words, so joining from index 3 finds nothing.
  std::string joined;
  for (std::size_t i = first; i < end; ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

// The whole word must be a finite number; a leading '+' is allowed ("axis Horizontal +1").
template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
  // std::from_chars takes a minus but no plus, so the plus is cut off first. "+-1" keeps its plus
  // and is therefore refused.
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  Number value{};
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Comparing end with the end of the word refuses "1.5x", where only the front is a number.
  // std::from_chars also accepts "inf" and "nan", hence the finite test.
  if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The look axes carry a frame's sweep, 0.1 axis units a canvas unit of the touch layout (the pointer's own
// axes take 0.1 a px). 100 is a 1000-unit flick within one frame, more than any real swipe; a reading past it
// only turns the view into a blur. The other axes are sticks, -1..1.
constexpr float kLookAxisLimit = 100.0f;  // axis units per frame

// The match is exact, case included. It sees the joined name, so extra blanks between "Mouse" and
// "X" don't matter.
float AxisLimit(std::string_view name) {
  return name == "Mouse X" || name == "Mouse Y" ? kLookAxisLimit : 1.0f;
}

// Fills event from the words after the time; returns the reason when the line is bad.
std::optional<std::string> ParseEvent(const Words& words, InputTimeline::Event& event) {
  using Action = InputTimeline::Action;
  // Index 0 holds the time; past this test index 1 can be read, and each branch checks the count
  // before it reads further.
  if (words.size() < 2) return "expected an event after the time";
  const std::string_view kind = words[1];

  if (kind == "key" || kind == "button") {
    const bool isKey = kind == "key";
    if (words.size() < 3 || (words[2] != "down" && words[2] != "up")) {
      return "expected down or up after " + QuotedText(kind);
    }
    const bool down = words[2] == "down";
    event.name = JoinWords(words, 3, words.size());
    if (event.name.empty()) return "missing " + std::string(kind) + " name";
    if (!isKey) {
      event.action = down ? Action::ButtonDown : Action::ButtonUp;
      return std::nullopt;
    }
    const auto key = KeyFromName(event.name);
    if (!key) return "unknown key " + QuotedText(event.name);
    event.action = down ? Action::KeyDown : Action::KeyUp;
    event.key = *key;
    // The key code now carries the meaning, and the player reads only that for key events.
    // Resolving it here makes a misspelt key fail at load time instead of in mid-run.
    event.name.clear();
    return std::nullopt;
  }

  if (kind == "axis") {
    if (words.size() < 4) return "expected 'axis NAME VALUE'";
    // The last word is the value and all words between are the name: "0.5 axis Mouse X 12" gives
    // "Mouse X" and 12, within its limit of 100. "0.5 axis Horizontal 12" is refused, as the limit
    // there is 1.
    event.name = JoinWords(words, 2, words.size() - 1);
    const auto value = ParseNumber<float>(words.back());
    const float limit = AxisLimit(event.name);
    if (!value) return "bad axis value " + QuotedText(words.back());
    if (std::abs(*value) > limit) {
      const std::string bound = std::to_string(static_cast<int>(limit));
      const std::string range = "-" + bound + ".." + bound + (limit == 1.0f ? "" : " for " + event.name);
      return "bad axis value " + QuotedText(words.back()) + " (expected " + range + ")";
    }
    event.action = Action::Axis;
    event.value = *value;
    return std::nullopt;
  }

  if (kind == "click") {
    event.name = JoinWords(words, 2, words.size());
    if (event.name.empty()) return "missing UI button name after 'click'";
    event.action = Action::Click;
    return std::nullopt;
  }

  if (kind == "touch") {
    if (words.size() < 3 || (words[2] != "down" && words[2] != "move" && words[2] != "up")) {
      return "expected down, move or up after 'touch'";
    }
    // Five words are the time, "touch", the phase, X and Y.
    if (words.size() != 5) return "expected 'touch " + std::string(words[2]) + " X Y'";
    for (std::size_t i = 3; i < 5; ++i) {
      const auto coordinate = ParseNumber<float>(words[i]);
      if (!coordinate || *coordinate < 0.0f || *coordinate > 1.0f) {
        return "bad touch coordinate " + QuotedText(words[i]) + " (expected 0..1)";
      }
      // Words 3 and 4 become components 0 (x) and 1 (y).
      event.position[static_cast<int>(i - 3)] = *coordinate;
    }
    event.action = words[2] == "down"   ? Action::TouchDown
                   : words[2] == "move" ? Action::TouchMove
                                        : Action::TouchUp;
    return std::nullopt;
  }

  if (kind == "pad") {
    // The size test comes first so that a bare "pad" skips both branches and reaches the message
    // at the end of this block.
    if (words.size() >= 3 && (words[2] == "down" || words[2] == "up")) {
      if (words.size() != 4) return "expected 'pad " + std::string(words[2]) + " BUTTON'";
      const auto button = GamepadState::ButtonFromName(words[3]);
      if (!button)
        return "unknown pad button " + QuotedText(words[3]) + " (South, East, West, North, Start, ...)";
      event.action = words[2] == "down" ? Action::PadDown : Action::PadUp;
      event.padButton = *button;
      event.name = words[3];
      return std::nullopt;
    }
    if (words.size() >= 3 && words[2] == "axis") {
      if (words.size() != 5) return "expected 'pad axis AXIS VALUE'";
      const auto axis = GamepadState::AxisFromName(words[3]);
      if (!axis)
        return "unknown pad axis " + QuotedText(words[3]) +
               " (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)";
      const auto value = ParseNumber<float>(words[4]);
      const bool trigger = *axis == GamepadAxis::LeftTrigger || *axis == GamepadAxis::RightTrigger;
      // Testing for a missing value first keeps the comparisons from reading an empty optional. A
      // reading of -0.5 passes for LeftX but not for LeftTrigger.
      if (!value || *value > 1.0f || *value < (trigger ? 0.0f : -1.0f)) {
        return "bad pad axis value " + QuotedText(words[4]) +
               (trigger ? " (expected 0..1)" : " (expected -1..1)");
      }
      event.action = Action::PadAxis;
      event.padAxis = *axis;
      event.value = *value;
      event.name = words[3];
      return std::nullopt;
    }
    return "expected down, up or axis after 'pad'";
  }

  return "unknown event " + QuotedText(kind) + " (expected key, axis, button, click, touch or pad)";
}

}  // namespace

std::optional<InputTimeline> InputTimeline::Parse(std::string_view text, std::string& error) {
  InputTimeline timeline;
  std::size_t lineStart = 0;
  // With <= the text after the last newline is handled as a line too, even when empty. For "a\nb"
  // (size 3) lineStart goes 0, 2, 4, and 4 ends the loop.
  for (int lineNumber = 1; lineStart <= text.size(); ++lineNumber) {
    // find gives npos on the last line; min turns that into the end of the text, which also keeps
    // lineEnd + 1 from overflowing.
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;

    // Without a '#' the npos count keeps the whole line. A '#' starts a comment wherever it
    // stands, so no name can contain one.
    line = line.substr(0, line.find('#'));
    const Words words = SplitWords(line);
    // Blank and comment lines still advance lineNumber, so errors match the numbering an editor
    // shows.
    if (words.empty()) continue;

    Event event;
    const auto time = ParseNumber<double>(words[0]);
    std::optional<std::string> reason;
    if (!time || *time < 0.0) {
      reason = "bad time " + QuotedText(words[0]) + " (expected seconds >= 0)";
    } else {
      event.time = *time;
      reason = ParseEvent(words, event);
    }
    if (reason) {
      error = "input timeline line " + std::to_string(lineNumber) + ": " + *reason;
      return std::nullopt;
    }
    timeline.events_.push_back(std::move(event));
  }
  // The player walks the list with one index and stops at the first event still in the future, so
  // it relies on this order.
  std::ranges::stable_sort(timeline.events_, {}, &Event::time);
  return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // On some platforms a directory opens like a file and fails only when read, so it is caught
  // beforehand. The error_code overload doesn't throw; a path that doesn't exist gives false and
  // is reported by the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read input timeline " + QuotedPath(path) + ": it is a directory";
    return std::nullopt;
  }
  // Cleared so that an error left by an earlier call isn't reported as the reason for this one.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // Copied at once, because building the message may itself change errno.
    const int openError = errno;
    error = "cannot open input timeline " + QuotedPath(path);
    if (openError != 0) error += std::string(": ") + std::strerror(openError);
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file gives an empty string, which parses to a timeline without events.
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read input timeline " + QuotedPath(path);
    return std::nullopt;
  }
  auto timeline = Parse(text.str(), error);
  if (!timeline) error = QuotedPath(path) + ": " + error;
  return timeline;
}

}  // namespace tc
