// Player scripts: what a line may say, and what the runner does with it.
#include "engine/player/player_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Covers player scripts from text to effect: the parser, the file loader with its limits, and the
// runner that plays commands over frames. A script with a bad line yields an error naming file and
// line, and no commands at all. Good commands come out ordered by frame, each keeping its line
// number. The runner acts during World::Frame, so its touches are observed through TouchInput and
// its pause and quit through the application.
TEST(PlayerScriptTest, ParsesCommandsInFrameOrderAndSkipsComments) {
  const ParsedScript script = ParsePlayerScript(
      "# a comment\n"
      "\n"
      "20 quit\n"
      "3 tap 10 20   # trailing comment\n"
      "5 screenshot shots/menu.png\n"
      "4 pause\r\n",
      "boot.script");
  ASSERT_EQ(script.error, "");
  // The comment and the blank line give no command, and frames 20, 3, 5, 4 come out as 3, 4, 5,
  // 20.
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::Tap);
  EXPECT_EQ(script.commands[0].windowPoint, glm::vec2(10, 20));
  EXPECT_EQ(script.commands[0].line, 4);
  // This line ends in \r\n; a carriage return left on the word would make the command unknown.
  EXPECT_EQ(script.commands[1].kind, ScriptCommand::Kind::Pause);
  EXPECT_EQ(script.commands[2].path, "shots/menu.png");
  EXPECT_EQ(script.commands[3].kind, ScriptCommand::Kind::Quit);
}

TEST(PlayerScriptTest, BadLinesNameTheFileAndLine) {
  // Frames start at 1, coordinates must be numbers and not negative, and screenshot paths must
  // stay below the output directory.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"x tap 1 2", "s.txt:1: expected a frame number of 1 or more, found 'x'"},
      {"0 quit", "s.txt:1: expected a frame number of 1 or more, found '0'"},
      {"\n7", "s.txt:2: a command is missing after the frame number"},
      {"7 jump", "s.txt:1: unknown command 'jump'"},
      {"7 tap 1", "s.txt:1: 'tap' takes 2 argument(s)"},
      {"7 quit now", "s.txt:1: 'quit' takes 0 argument(s)"},
      {"7 down 1 -2", "s.txt:1: expected a window coordinate, found '-2'"},
      {"7 move 1 nan", "s.txt:1: expected a window coordinate, found 'nan'"},
      {"7 screenshot /etc/shot.png",
       "s.txt:1: screenshot path '/etc/shot.png' must be relative and must not contain '..'"},
      {"7 screenshot ../shot.png",
       "s.txt:1: screenshot path '../shot.png' must be relative and must not contain '..'"},
  };
  for (const Case& c : cases) {
    const ParsedScript script = ParsePlayerScript(c.text, "s.txt");
    EXPECT_EQ(script.error, c.error) << c.text;
    EXPECT_TRUE(script.commands.empty()) << c.text;
  }
  EXPECT_EQ(LoadPlayerScript("/nonexistent/script.txt").error,
            "/nonexistent/script.txt:0: the script file cannot be read");
}

TEST(PlayerScriptTest, BadWordsAreQuotedAsShortEscapedExcerpts) {
  // 900 letters and one control byte make the 901 bytes in the message, which gives the full size
  // although the word is cut short.
  const std::string huge = "7 " + std::string(900, 'j') + "\x01";
  const ParsedScript script = ParsePlayerScript(huge, "s.txt");
  EXPECT_EQ(script.error, "s.txt:1: unknown command 'jjjjjjjjjjjjjjjjjjjjjjjj... (901 bytes)'");
  // The escape byte becomes visible text. Backslash and quote are escaped too, so an excerpt can
  // neither imitate an escape nor close the quotes around it.
  EXPECT_EQ(ScriptExcerpt(std::string("a\x1b[2J\\'", 7)), "a\\x1b[2J\\x5c\\x27");
}

TEST(PlayerScriptTest, FilesAreReadLineByLineWithinTheirLimits) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "korvo_script_limits";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of its statement, so the file is complete before its
  // path goes into the table.
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  struct Case {
    std::string path;
    std::string error;  // empty: the script loads
  };
  // One byte over the limit and made of spaces only, so the length must be checked before blank
  // lines are skipped.
  const std::string longLine = std::string(kScriptMaxLineBytes + 1, ' ') + "\n";
  // Every line here is empty, so only the limit on the whole file can refuse it.
  const std::string tooBig(kScriptMaxFileBytes + 1, '\n');
  // nonewline.txt and /dev/zero never reach a line end, and the second has no end at all, so the
  // loader must give up at the line limit instead of reading on.
  const Case cases[] = {
      {write("good.txt", "1 tap 1 2\n2 quit"), ""},
      {write("long.txt", "1 quit\n" + longLine), ":2: the line is longer than 1024 bytes"},
      {write("nonewline.txt", std::string(100000, '7')), ":1: the line is longer than 1024 bytes"},
      {write("big.txt", tooBig), "the script is larger than 4194304 bytes"},
      {"/dev/zero", "/dev/zero:1: the line is longer than 1024 bytes"},
      {dir.string(), ":0: is a directory, not a script file"},
  };
  for (const Case& c : cases) {
    const ParsedScript script = LoadPlayerScript(c.path);
    if (c.error.empty()) {
      EXPECT_EQ(script.error, "") << c.path;
      EXPECT_EQ(script.commands.size(), 2u) << c.path;
    } else {
      // Searched for as a part of the message, because the directory in front of it differs
      // between machines.
      EXPECT_NE(script.error.find(c.error), std::string::npos) << c.path << " gave: " << script.error;
      EXPECT_TRUE(script.commands.empty()) << c.path;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(PlayerScriptTest, RunnerInjectsTouchesAtTheirFramesAndQuits) {
  World world;
  world.SetFixedFrameTime(0.05);
  // Equal window and drawable sizes leave no scaling between the two, so only the flip of y shows
  // in the result.
  Screen::Metrics().windowSize = {100, 200};
  Screen::Metrics().drawableSize = {100, 200};
  TouchInput& touch = TouchInput::Current();
  std::vector<std::string> seen;
  touch.fingerDown.ConnectPermanently([&](const Finger& finger) {
    seen.push_back("down@" + std::to_string(Time::FrameCount()) +
                   " y=" + std::to_string(int(finger.screenPosition.y)));
  });
  touch.fingerUp.ConnectPermanently(
      [&](const Finger&) { seen.push_back("up@" + std::to_string(Time::FrameCount())); });
  touch.fingerTap.ConnectPermanently([&](const Finger&) { seen.push_back("tap"); });

  // A tap takes two frames, pressed on frame 2 and lifted on frame 3, and fingerTap is heard
  // before fingerUp.
  ParsedScript script = ParsePlayerScript("2 tap 10 50\n4 pause\n5 quit\n", "s");
  ASSERT_EQ(script.error, "");
  ScriptRunner& runner = world.Module<ScriptRunner>();
  runner.Load(script.commands, ".");
  for (int i = 0; i < 5; ++i) world.Frame(0);
  // Window y 50 from the top of a 200-pixel window is screen y 150 from the bottom.
  EXPECT_EQ(seen, (std::vector<std::string>{"down@2 y=150", "tap", "up@3"}));
  // The pause at frame 4 does not stop the runner, which still carries out the quit at frame 5.
  EXPECT_TRUE(world.App().IsPaused());
  EXPECT_TRUE(world.App().QuitRequested());
  EXPECT_TRUE(runner.Finished());
}

}  // namespace
}  // namespace korvo
