/*
 * Pins the text format of input timelines: which lines parse and into what event, which are
 * refused and with what exact message, and how a whole text or file is read. Two parameterized
 * suites feed InputTimeline::Parse one table row at a time; plain tests cover event order,
 * overlong and binary words and empty text, and a file fixture goes through Load with paths in a
 * temporary folder. Failure is an empty optional plus one line in the caller's error string, so
 * the wording of messages is part of what is held fixed here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/input/InputTimeline.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

using Action = InputTimeline::Action;

// One accepted line and the event it must give. Name, value and position are compared for every
// row, so a default left in place is a check as well: a key line must leave the name empty and the
// value at 0.
struct GoodLine {
  const char* text;
  double time;
  Action action;
  // Compared for key actions alone. In the other rows KeyCode::A is filler, needed to reach the
  // later fields in positional initialization.
  KeyCode key = KeyCode::A;
  std::string name;
  float value = 0.0f;
  Vector2 position{0.0f};
};

// Test names show the text with its line breaks and control bytes spelled out.
void PrintText(std::string_view text, std::ostream* out) {
  // The cast to unsigned char matters where char is signed: bytes from 0x80 up would be negative,
  // count as below 0x20 and be escaped, while with it they pass through as they are. The hex is
  // not padded, so ESC prints as \x1b and a bell as \x7; std::dec puts the stream back for whoever
  // prints next.
  for (const char c : text) {
    if (c == '\n') {
      *out << "\\n";
    } else if (c == '\r') {
      *out << "\\r";
    } else if (c == '\t') {
      *out << "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      *out << "\\x" << std::hex << (static_cast<int>(c) & 0xff) << std::dec;
    } else {
      *out << c;
    }
  }
}

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of GoodLine.
// Without it the test parameter would be shown as a dump of raw bytes.
void PrintTo(const GoodLine& line, std::ostream* out) { PrintText(line.text, out); }

// Adds nothing to the gtest base; it ties the row type to the suite name that TEST_P and the
// instantiation below share.
class TimelineGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(TimelineGoodLineTest, Parses) {
  const GoodLine& expected = GetParam();
  std::string error;
  const auto timeline = InputTimeline::Parse(expected.text, error);
  ASSERT_TRUE(timeline) << error;
  // Fatal on purpose, because Events()[0] is read right after it.
  ASSERT_EQ(timeline->Events().size(), 1u);
  const InputTimeline::Event& event = timeline->Events()[0];
  EXPECT_DOUBLE_EQ(event.time, expected.time);
  EXPECT_EQ(event.action, expected.action);
  EXPECT_EQ(event.name, expected.name);
  EXPECT_FLOAT_EQ(event.value, expected.value);
  EXPECT_EQ(event.position, expected.position);
  // Other actions carry a filler key in the table, so comparing it would test nothing the format
  // promises.
  if (expected.action == Action::KeyDown || expected.action == Action::KeyUp) {
    EXPECT_EQ(event.key, expected.key);
  }
}

// The rows also fix the loose parts of the format. Key names ignore case and runs of spaces, so
// "Left   Shift" is LeftShift; a tab separates words; a trailing \r is dropped. A '#' starts a
// comment even when it touches a word: "0 1#lift" ends in y = 1. Names may hold spaces, so in
// "axis Mouse X -0.5" the last word is the value and the rest is the name. Button names are kept
// as written, as "punch" shows.
INSTANTIATE_TEST_SUITE_P(
    InputTimeline, TimelineGoodLineTest,
    ::testing::Values(
        GoodLine{"0 key down a", 0.0, Action::KeyDown, KeyCode::A},
        GoodLine{"  1.25\tkey up   Left   Shift  # sprint off", 1.25, Action::KeyUp, KeyCode::LeftShift},
        GoodLine{"2 key down Mouse 1\r", 2.0, Action::KeyDown, KeyCode::Mouse1},
        GoodLine{"3 axis Mouse X -0.5", 3.0, Action::Axis, KeyCode::A, "Mouse X", -0.5f},
        GoodLine{"3 axis Horizontal +1", 3.0, Action::Axis, KeyCode::A, "Horizontal", 1.0f},
        GoodLine{"3 axis Vertical -1", 3.0, Action::Axis, KeyCode::A, "Vertical", -1.0f},
        GoodLine{"3 axis Mouse Y -100", 3.0, Action::Axis, KeyCode::A, "Mouse Y", -100.0f},
        GoodLine{"4 button down Jump", 4.0, Action::ButtonDown, KeyCode::A, "Jump"},
        GoodLine{"4 button up punch", 4.0, Action::ButtonUp, KeyCode::A, "punch"},
        GoodLine{"5 click Play Button", 5.0, Action::Click, KeyCode::A, "Play Button"},
        GoodLine{"6 touch down 0.5 0.25", 6.0, Action::TouchDown, KeyCode::A, "", 0.0f, {0.5f, 0.25f}},
        GoodLine{"6 touch move 1 0", 6.0, Action::TouchMove, KeyCode::A, "", 0.0f, {1.0f, 0.0f}},
        GoodLine{"7 touch up 0 1#lift", 7.0, Action::TouchUp, KeyCode::A, "", 0.0f, {0.0f, 1.0f}},
        GoodLine{"8 pad down LeftShoulder", 8.0, Action::PadDown, KeyCode::A, "LeftShoulder"},
        GoodLine{"8 pad up South", 8.0, Action::PadUp, KeyCode::A, "South"},
        GoodLine{"9 pad axis LeftY -1", 9.0, Action::PadAxis, KeyCode::A, "LeftY", -1.0f},
        GoodLine{"9 pad axis RightTrigger 0.75", 9.0, Action::PadAxis, KeyCode::A, "RightTrigger", 0.75f}));

// One refused text and the complete message expected for it.
struct BadText {
  const char* text;
  const char* error;
};

// Must sit beside BadText for the same lookup reason. It also keeps the escape bytes of some rows
// out of the terminal.
void PrintTo(const BadText& bad, std::ostream* out) { PrintText(bad.text, out); }

class TimelineBadLineTest : public ::testing::TestWithParam<BadText> {};

// The message is compared whole, so any rewording in the parser needs the same change in the
// table.
TEST_P(TimelineBadLineTest, NamesTheLineAndTheReason) {
  std::string error;
  EXPECT_FALSE(InputTimeline::Parse(GetParam().text, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    InputTimeline, TimelineBadLineTest,
    ::testing::Values(
        BadText{"soon key down A", "input timeline line 1: bad time 'soon' (expected seconds >= 0)"},
        BadText{"# start\n\n-1 key down A", "input timeline line 3: bad time '-1' (expected seconds >= 0)"},
        BadText{"1.5s key down A", "input timeline line 1: bad time '1.5s' (expected seconds >= 0)"},
        BadText{"nan key down A", "input timeline line 1: bad time 'nan' (expected seconds >= 0)"},
        BadText{"0 key down A\n1   # nothing", "input timeline line 2: expected an event after the time"},
        BadText{
            "1 press A",
            "input timeline line 1: unknown event 'press' (expected key, axis, button, click, touch or pad)"},
        BadText{"1 key A", "input timeline line 1: expected down or up after 'key'"},
        BadText{"1 key down", "input timeline line 1: missing key name"},
        BadText{"0 key down A\r\n1 key down Shift", "input timeline line 2: unknown key 'Shift'"},
        BadText{"1 button Jump", "input timeline line 1: expected down or up after 'button'"},
        BadText{"1 button up", "input timeline line 1: missing button name"},
        BadText{"1 axis Horizontal", "input timeline line 1: expected 'axis NAME VALUE'"},
        BadText{"1 axis Horizontal left", "input timeline line 1: bad axis value 'left'"},
        BadText{"1 axis Horizontal 1.01", "input timeline line 1: bad axis value '1.01' (expected -1..1)"},
        BadText{"1 axis Vertical -3.4e38",
                "input timeline line 1: bad axis value '-3.4e38' (expected -1..1)"},
        BadText{"1 axis Sideways 1e20", "input timeline line 1: bad axis value '1e20' (expected -1..1)"},
        BadText{"1 axis Mouse X 100.5",
                "input timeline line 1: bad axis value '100.5' (expected -100..100 for Mouse X)"},
        BadText{"1 axis Mouse Y -3.4e38",
                "input timeline line 1: bad axis value '-3.4e38' (expected -100..100 for Mouse Y)"},
        BadText{"1 key down \x1b[2J\x1b]0;title\x07",
                "input timeline line 1: unknown key '\\x1B[2J\\x1B]0;title\\x07'"},
        BadText{"1 click", "input timeline line 1: missing UI button name after 'click'"},
        BadText{"1 touch tap 0 0", "input timeline line 1: expected down, move or up after 'touch'"},
        BadText{"1 touch down 0.5", "input timeline line 1: expected 'touch down X Y'"},
        BadText{"1 touch up 0.5 0.5 0.5", "input timeline line 1: expected 'touch up X Y'"},
        BadText{"1 touch move 1.5 0", "input timeline line 1: bad touch coordinate '1.5' (expected 0..1)"},
        BadText{"1 touch move 0 -0.1", "input timeline line 1: bad touch coordinate '-0.1' (expected 0..1)"},
        BadText{"1 pad press South", "input timeline line 1: expected down, up or axis after 'pad'"},
        BadText{"1 pad down", "input timeline line 1: expected 'pad down BUTTON'"},
        BadText{"1 pad down A",
                "input timeline line 1: unknown pad button 'A' (South, East, West, North, Start, ...)"},
        BadText{"1 pad axis LeftX", "input timeline line 1: expected 'pad axis AXIS VALUE'"},
        BadText{"1 pad axis Wheel 1",
                "input timeline line 1: unknown pad axis 'Wheel' (LeftX, LeftY, RightX, "
                "RightY, LeftTrigger, RightTrigger)"},
        BadText{"1 pad axis LeftX 1.5", "input timeline line 1: bad pad axis value '1.5' (expected -1..1)"},
        BadText{"1 pad axis LeftTrigger -0.5",
                "input timeline line 1: bad pad axis value '-0.5' (expected 0..1)"}));

// The sort has to be stable. Both A events are at 2 s, and swapping them would put the release
// before the press and leave A held at the end. File order B down, B up must survive in the same
// way at 1 s.
TEST(InputTimelineTest, SkipsCommentsAndBlankLinesAndSortsStablyByTime) {
  std::string error;
  const auto timeline = InputTimeline::Parse(
      "# a tap on B first, then A\n"
      "\n"
      "2 key down A\n"
      "   \t\n"
      "1 key down B   # written later, happens first\n"
      "2 key up A\n"
      "1 key up B\n",
      error);
  ASSERT_TRUE(timeline) << error;
  const auto& events = timeline->Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].key, KeyCode::B);
  EXPECT_EQ(events[0].action, Action::KeyDown);
  EXPECT_EQ(events[1].key, KeyCode::B);
  EXPECT_EQ(events[1].action, Action::KeyUp);
  EXPECT_EQ(events[2].key, KeyCode::A);
  EXPECT_EQ(events[2].action, Action::KeyDown);
  EXPECT_EQ(events[3].key, KeyCode::A);
  EXPECT_EQ(events[3].action, Action::KeyUp);
}

// A megabyte of garbage, or a file that is no timeline at all, still gives one short line.
TEST(InputTimelineTest, ABadWordIsQuotedShortAndEscaped) {
  std::string error;
  // 1 << 20 is 1048576 bytes; the message keeps the first 80 and states the size.
  EXPECT_FALSE(InputTimeline::Parse("1 key down " + std::string(1 << 20, 'Q'), error));
  EXPECT_EQ(error, "input timeline line 1: unknown key '" + std::string(80, 'Q') + "'... (1048576 bytes)");
  // The explicit length keeps the two zero bytes, at which a plain C string would end. The literal
  // is split after \x7f because the E that follows is a hex digit and would be read as part of the
  // escape. The 20 bytes stop inside the last word, which does not show: the message quotes the
  // first word alone, up to the space.
  EXPECT_FALSE(InputTimeline::Parse(std::string("\x7f"
                                                "ELF\x02\x01\x01\0\0\x1b[31m garbage",
                                                20),
                                    error));
  EXPECT_EQ(
      error,
      "input timeline line 1: bad time '\\x7FELF\\x02\\x01\\x01\\0\\0\\x1B[31m' (expected seconds >= 0)");
}

// Empty text is a success with no events, which differs from the empty optional that stands for an
// error.
TEST(InputTimelineTest, EmptyTextIsAnEmptyTimeline) {
  std::string error;
  const auto timeline = InputTimeline::Parse("", error);
  ASSERT_TRUE(timeline);
  EXPECT_TRUE(timeline->Events().empty());
}

// Gives a test its own folder and a way to put files in it, so Load runs against real paths.
class InputTimelineFileTest : public ::testing::Test {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is returned to be loaded.
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }

  TempFolder folder_;
  // Refers into folder_, and members are initialized in declaration order, so folder_ has to stay
  // declared first.
  const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(InputTimelineFileTest, LoadsAFile) {
  std::string error;
  const auto timeline = InputTimeline::Load(Write("ok.txt", "0.5 key down Space\n1 key up Space\n"), error);
  ASSERT_TRUE(timeline) << error;
  EXPECT_EQ(timeline->Events().size(), 2u);
}

TEST_F(InputTimelineFileTest, ReportsBadFilesInOneLine) {
  const std::string bad = Write("bad.txt", "0 key down Space\n1 key down Hyper\n");
  const std::string missing = (dir_ / "missing.txt").string();
  // A parse error gets the path put in front of it, a file that cannot be opened ends in the
  // system's own reason, and a directory has its own message. On Linux a directory can be opened
  // for reading and fails at the first read, so the open check alone would not catch it.
  const std::pair<std::string, std::string> cases[] = {
      {bad, "'" + bad + "': input timeline line 2: unknown key 'Hyper'"},
      {missing, "cannot open input timeline '" + missing + "': No such file or directory"},
      {dir_.string(), "cannot read input timeline '" + dir_.string() + "': it is a directory"},
  };
  for (const auto& [path, expected] : cases) {
    // Declared inside the loop so that a message left from the case before cannot satisfy this
    // one.
    std::string error;
    EXPECT_FALSE(InputTimeline::Load(path, error));
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
}  // namespace tc::test
