// The touch library: fingers from injection and from platform events, taps,
// callbacks and their order, and the over-UI flag.
#include "engine/input/touch_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

class TouchTest : public ::testing::Test {
 protected:
  TouchTest() : touch(world.Module<TouchInput>()) {
    world.SetFixedFrameTime(0.02);
    world.Frame(0);
    Record(touch.fingerDown, "down");
    Record(touch.fingerTap, "tap");
    Record(touch.fingerUp, "up");
    touch.fingerUpdate.ConnectPermanently([this](const Finger&) { ++updates; });
  }

  void Record(Signal<const Finger&>& signal, std::string name) {
    signal.ConnectPermanently([this, name](const Finger& finger) {
      log.push_back(name + std::to_string(finger.index));
      last = finger;
    });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }

  World world;
  TouchInput& touch;
  std::vector<std::string> log;
  Finger last;
  int updates = 0;
};

TEST_F(TouchTest, TapNeedsAQuickShortPress) {
  // At the default 96 DPI a tap may end 14.4 pixels from its start.
  struct Case {
    const char* name;
    int framesHeld;  // 0.02 s each
    float moved;     // pixels
    bool tap;
  } cases[] = {
      {"same frame", 0, 0, true}, {"quick", 5, 0, true},          {"just in time", 9, 0, true},
      {"slow", 12, 0, false},     {"long", 50, 0, false},         {"jitter", 3, 10, true},
      {"moved", 3, 40, false},    {"moved and back", 3, 0, true},
  };
  for (const Case& c : cases) {
    log.clear();
    const glm::vec2 start(100, 100);
    touch.InjectDown(0, start);
    if (c.framesHeld > 0) {
      touch.InjectMove(0, start + glm::vec2(200, 0));  // wanders, then ends where the case says
      Frames(c.framesHeld);
    }
    touch.InjectUp(0, start + glm::vec2(c.moved, 0));
    Frames(1);
    const std::vector<std::string> expected =
        c.tap ? std::vector<std::string>{"down0", "tap0", "up0"} : std::vector<std::string>{"down0", "up0"};
    EXPECT_EQ(log, expected) << c.name;
    EXPECT_NEAR(last.age, c.framesHeld * 0.02f, 1e-4f) << c.name;
    // The down came in at most a frame before it was handled, the up after the frame before its own.
    EXPECT_NEAR(last.shortestPress, std::max(0, c.framesHeld - 1) * 0.02f, 1e-4f) << c.name;
  }
}

// Events come in between frames: a quick tap on a device that draws slowly
// spans a whole frame, and is still a tap; a press over two slow frames is not.
TEST_F(TouchTest, AQuickTapAcrossASlowFrameIsStillATap) {
  const struct {
    const char* name;
    int slowFramesHeld;  // 0.4 s each
    bool tap;
  } cases[] = {{"up in the next frame", 1, true}, {"up two frames later", 2, false}};
  for (const auto& c : cases) {
    log.clear();
    touch.InjectDown(0, {100, 100});
    Frames(1);
    world.SetFixedFrameTime(0.4);
    Frames(c.slowFramesHeld - 1);
    touch.InjectUp(0, {100, 100});
    Frames(1);
    world.SetFixedFrameTime(0.02);
    EXPECT_NEAR(last.age, c.slowFramesHeld * 0.4f, 1e-4f) << c.name;
    const std::vector<std::string> expected =
        c.tap ? std::vector<std::string>{"down0", "tap0", "up0"} : std::vector<std::string>{"down0", "up0"};
    EXPECT_EQ(log, expected) << c.name;
  }
}

TEST_F(TouchTest, TwoFingersAreTrackedApart) {
  touch.InjectDown(0, {10, 10});
  touch.InjectDown(1, {500, 500});
  Frames(1);
  ASSERT_EQ(touch.TouchCount(), 2);
  EXPECT_EQ(updates, 2);
  touch.InjectMove(1, {520, 500});
  Frames(1);
  EXPECT_EQ(touch.GetFinger(1)->ScreenDelta(), glm::vec2(20, 0));
  EXPECT_EQ(touch.GetFinger(0)->ScreenDelta(), glm::vec2(0, 0));
  EXPECT_EQ(touch.GetFinger(1)->startScreenPosition, glm::vec2(500, 500));

  touch.InjectUp(1, {505, 500});  // quick and close: a tap
  Frames(20);
  touch.InjectUp(0, {10, 10});  // held 0.44 s: no tap
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down0", "down1", "tap1", "up1", "up0"}));
  EXPECT_EQ(updates, 2 + 2 + 20);  // both, then finger 0 alone for twenty frames
  EXPECT_EQ(touch.TouchCount(), 0);
}

TEST_F(TouchTest, FingersDownOverUiAreFlagged) {
  touch.SetOverUiTest([](glm::vec2 point) { return point.y > 800; });  // a bar along the top
  std::vector<bool> flags;
  touch.fingerDown.ConnectPermanently([&](const Finger& finger) { flags.push_back(finger.startedOverUi); });
  touch.InjectDown(0, {100, 900});
  touch.InjectDown(1, {100, 100});
  Frames(1);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  // The flag keeps the down's answer; IsOverUi asks again.
  touch.InjectMove(0, {100, 100});
  Frames(1);
  EXPECT_TRUE(touch.GetFinger(0)->startedOverUi);
  EXPECT_FALSE(touch.GetFinger(0)->IsOverUi());

  touch.SetOverUiTest(nullptr);  // no UI layer: never over UI
  touch.InjectDown(2, {100, 900});
  Frames(1);
  EXPECT_FALSE(touch.GetFinger(2)->startedOverUi);
}

PlatformEvent Pointer(PlatformEvent::Type type, PlatformEvent::Source source, int64_t id, float x, float y) {
  PlatformEvent event;
  event.type = type;
  event.source = source;
  event.pointerId = id;
  event.x = x;
  event.y = y;
  return event;
}

TEST_F(TouchTest, PlatformEventsBecomeFingersInScreenPixels) {
  using Type = PlatformEvent::Type;
  using Source = PlatformEvent::Source;
  // A high-DPI window: 540x960 window pixels over 1080x1920 screen pixels.
  Screen::Metrics() = ScreenMetrics{{1080, 1920}, {540, 960}, 96.0f};
  std::vector<std::string> places;
  touch.fingerDown.ConnectPermanently([&](const Finger& f) {
    places.push_back(fmt::format("down{} {},{}", f.index, f.screenPosition.x, f.screenPosition.y));
  });
  touch.fingerUp.ConnectPermanently([&](const Finger& f) {
    places.push_back(fmt::format("up{} {},{}", f.index, f.screenPosition.x, f.screenPosition.y));
  });

  touch.HandleEvent(Pointer(Type::PointerDown, Source::Mouse, 0, 100, 200));
  touch.HandleEvent(Pointer(Type::PointerDown, Source::Touch, 77, 270, 240));
  touch.HandleEvent(Pointer(Type::PointerHover, Source::Mouse, 0, 10, 20));  // moves the pointer only
  Frames(1);
  EXPECT_EQ(places, (std::vector<std::string>{"down0 200,1520", "down1 540,1440"}));
  EXPECT_EQ(touch.MousePosition(), glm::vec2(20, 1880));

  // A touch is followed by its platform id, whatever index it was given.
  touch.HandleEvent(Pointer(Type::PointerMove, Source::Touch, 77, 135, 480));
  touch.HandleEvent(Pointer(Type::PointerUp, Source::Touch, 77, 135, 480));
  touch.HandleEvent(Pointer(Type::PointerUp, Source::Touch, 78, 0, 0));  // never went down
  Frames(1);
  EXPECT_EQ(places.back(), "up1 270,960");
  ASSERT_NE(touch.GetFinger(0), nullptr);
  EXPECT_EQ(touch.GetFinger(0)->screenPosition, glm::vec2(200, 1520));

  log.clear();
  PlatformEvent focusLost;  // losing focus ends every touch, without taps
  focusLost.type = Type::FocusLost;
  touch.HandleEvent(focusLost);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"up0"}));
  EXPECT_EQ(touch.TouchCount(), 0);
}

TEST_F(TouchTest, MousePositionFollowsThePrimaryFinger) {
  touch.InjectMousePosition({5, 6});
  Frames(1);
  EXPECT_EQ(touch.MousePosition(), glm::vec2(5, 6));
  touch.InjectDown(0, {50, 60});
  touch.InjectMove(0, {70, 80});
  touch.InjectDown(1, {300, 300});
  Frames(1);
  EXPECT_EQ(touch.MousePosition(), glm::vec2(70, 80));
}

TEST(TouchSteadyTest, FramesWithFingersDownAllocateNothing) {
  World world;
  world.SetFixedFrameTime(0.02);
  TouchInput& input = world.Module<TouchInput>();
  int updates = 0;
  input.fingerUpdate.ConnectPermanently([counter = &updates](const Finger&) { ++*counter; });
  input.InjectDown(0, {10, 10});
  input.InjectDown(1, {20, 20});
  world.Frame(0);
  AllocationScope scope;
  for (int i = 0; i < 30; ++i) {
    input.InjectMove(0, {10.0f + i, 10});
    world.Frame(0);
  }
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(updates, 62);
}

TEST_F(TouchTest, BadInjectionIsRefused) {
  ExpectedErrors capture;
  touch.InjectDown(-1, {0, 0});
  touch.InjectDown(TouchInput::kMaxFingers, {0, 0});
  touch.InjectMove(0, {std::nanf(""), 0});
  touch.InjectDown(3, {1, 1});
  touch.InjectDown(3, {2, 2});  // already down
  touch.InjectUp(4, {0, 0});    // never down: nothing happens
  Frames(1);
  EXPECT_EQ(capture.Count(LogType::Error), 3);
  EXPECT_EQ(capture.Count(LogType::Warning), 1);
  EXPECT_EQ(log, std::vector<std::string>{"down3"});
}

TEST_F(TouchTest, CallbacksMayInjectAndDisconnect) {
  int downs = 0;
  Connection connection;
  connection = touch.fingerDown.Connect([&](const Finger& finger) {
    ++downs;
    if (finger.index == 0) touch.InjectDown(1, {1, 1});  // handled next frame
    connection.Reset();
  });
  touch.InjectDown(0, {0, 0});
  Frames(1);
  EXPECT_EQ(touch.TouchCount(), 1);
  Frames(1);
  EXPECT_EQ(touch.TouchCount(), 2);
  EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace korvo::testing
