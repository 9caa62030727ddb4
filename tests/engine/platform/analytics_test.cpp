// Level events as JSON lines in the data directory.
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/world/application.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

// Sends level events through Analytics and reads back the JSON lines it leaves in a directory of
// the test's own. A World gets that directory as its data path before the module is first fetched.
// The file outlives the World, so a second World on the same directory plays the next run of the
// game and carries the session count on. The other tests put a directory, a torn line or a FIFO
// where the file belongs.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest()
      : dir(std::filesystem::temp_directory_path() /
            ("korvo_analytics_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Lines left by an aborted run would add to the count and raise the session number.
    std::filesystem::remove_all(dir);
  }
  ~AnalyticsTest() override { std::filesystem::remove_all(dir); }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "analytics.jsonl");
    // parse throws on a line that is not whole JSON, so this helper suits only undamaged files;
    // the torn-line test reads raw text instead.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EventsAppearInOrderWithLevelTimeAndSession) {
  {
    World world;
    world.SetFixedFrameTime(0.5);
    world.App().SetPersistentDataPath(dir.string());
    Analytics& analytics = world.Module<Analytics>();
    analytics.LevelStarted(3);
    world.Frame(0.5);
    analytics.LevelFailed(3);
    // Read while the World is still alive, so the two lines cannot come from a flush at its
    // destruction.
    EXPECT_EQ(Lines().size(), 2u) << "each event is on disk at once";
    analytics.LevelStarted(3);
    world.Frame(0.5);
    analytics.LevelCompleted(3);
  }
  {
    World world;
    world.App().SetPersistentDataPath(dir.string());
    world.Module<Analytics>().LevelStarted(4);
  }
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  const char* events[] = {"level_started", "level_failed", "level_started", "level_completed",
                          "level_started"};
  const int levels[] = {3, 3, 3, 3, 4};
  const int sessions[] = {1, 1, 1, 1, 2};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], events[i]) << i;
    EXPECT_EQ(lines[i]["level"], levels[i]) << i;
    EXPECT_EQ(lines[i]["session"], sessions[i]) << "a new run is a new session: " << i;
  }
  EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.0);
  // Two frames of 0.5 s ran before the fourth event, so its time is 0.5 + 0.5 = 1.0.
  EXPECT_DOUBLE_EQ(lines[3]["time"].get<double>(), 1.0);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndNothingBreaks) {
  // A directory cannot be opened for writing whatever the user's rights are, so this fails even
  // where permission bits would be ignored.
  std::filesystem::create_directories(dir / "analytics.jsonl");  // a directory where the file should be
  World world;
  world.App().SetPersistentDataPath(dir.string());
  ExpectedErrors log;
  world.Module<Analytics>().LevelStarted(1);
  world.Module<Analytics>().LevelCompleted(1);
  // Two events were sent but one error is expected: the second failure stays quiet.
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "analytics.jsonl"));
}

TEST_F(AnalyticsTest, ATornLastLineStaysABadLineOfItsOwnAndIsSkipped) {
  std::filesystem::create_directories(dir);
  // The second line lacks its closing quote, brace and newline, like a write cut off halfway. The
  // temporary stream closes at the end of the statement, so the bytes are in the file before
  // Analytics looks.
  std::ofstream(dir / "analytics.jsonl") << R"({"event":"level_started","level":1,"time":0,"session":4})"
                                         << "\n"
                                         << R"({"event":"level_comp)";
  World world;
  world.App().SetPersistentDataPath(dir.string());
  world.Module<Analytics>().LevelStarted(2);
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Three lines means a newline was put in before the new event; without it the event would be
  // glued to the torn line and both would be lost.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"event":"level_comp)");
  const auto appended = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(appended["level"], 2);
  EXPECT_EQ(appended["session"], 5) << "the torn line is skipped, the good one counts";
}

TEST_F(AnalyticsTest, AFifoInThePlaceOfTheFileIsRefusedWithoutBlocking) {
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0644), 0);
  // With a reader on the other end, opening the FIFO to write would succeed: only the file type refuses it.
  const int reader = ::open((dir / "analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK lets the read end open at once although no writer exists yet.
  ASSERT_GE(reader, 0);
  World world;
  world.App().SetPersistentDataPath(dir.string());
  korvo::testing::ExpectedErrors log;
  world.Module<Analytics>().LevelStarted(1);  // would block for good if the FIFO were opened
  EXPECT_TRUE(log.Contains(LogType::Error, "not a regular file"));
  ::close(reader);
}

}  // namespace
}  // namespace korvo
