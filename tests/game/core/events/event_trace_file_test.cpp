// The trace file: one JSON object per sent record, in order, with frame and time.
#include "game/core/events/event_trace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/world/world.h"
#include "game/core/events/events.h"

namespace korvo::game {
namespace {

TEST(EventTraceFileTest, WritesOneLinePerSendWithFrameAndFields) {
  const auto path = std::filesystem::temp_directory_path() / "korvo_trace_test.jsonl";
  {
    World world;
    // With a fixed step of 0.5, two frames put the clock at 1.0, the time expected on the second
    // line.
    world.SetFixedFrameTime(0.5);
    // Declared after the world it traces, so it is destroyed first. The file is read back only
    // once this block has ended.
    EventTraceFile trace;
    std::string error;
    ASSERT_TRUE(trace.Open(world, path.string(), error)) << error;
    // A frame runs before the first send, so the records carry frames 1 and 2.
    world.Frame(0);
    FirstInputEvent::Create().Send();
    world.Frame(0);
    SetGameOpenLoadingPercentageEvent::Create(40).Send();
    EXPECT_EQ(trace.Lines(), 2);
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  const auto a = nlohmann::json::parse(first);
  const auto b = nlohmann::json::parse(second);
  EXPECT_EQ(a["event"], "FirstInputEvent");
  EXPECT_EQ(a["frame"], 1);
  EXPECT_EQ(b["event"], "SetGameOpenLoadingPercentageEvent");
  EXPECT_EQ(b["frame"], 2);
  EXPECT_DOUBLE_EQ(b["time"].get<double>(), 1.0);
  EXPECT_EQ(b["fields"].size(), 1u);
  std::filesystem::remove(path);
}

TEST(EventTraceFileTest, UnwritablePathIsAClearError) {
  World world;
  EventTraceFile trace;
  std::string error;
  // The parent directory does not exist, so the file cannot be created. Open returns false and
  // fills in an error that names the path.
  EXPECT_FALSE(trace.Open(world, "/nonexistent/dir/trace.jsonl", error));
  EXPECT_NE(error.find("/nonexistent/dir/trace.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace korvo::game
