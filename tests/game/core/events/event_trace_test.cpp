/*
 * Checks what an observer on the event manager receives for each record sent: its type name and
 * its fields as JSON. The fixture's observer appends both to a list, which the tests read by
 * index, so the order of sends within a test matters.
 */
#include "game/core/events/event_trace.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/finger.h"
#include "engine/world/game_object.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/events/economy_events.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/core/events/match_events.h"

namespace korvo::game {
namespace {

struct Seen {
  // An owned copy, since the observer gets the name as a view that need not stay valid after the
  // call.
  std::string name;
  nlohmann::json fields;
};

class EventTraceTest : public ::testing::Test {
 protected:
  EventTraceTest() {
    // No test here registers a handler: the observer also sees records that nobody listens to.
    EventManager::Obtain()->SetObserver([this](std::string_view name, const nlohmann::json& fields) {
      seen.push_back({std::string(name), fields});
    });
  }
  World world;
  std::vector<Seen> seen;
};

TEST_F(EventTraceTest, ObserverSeesEveryRecordWithItsFields) {
  GameObject* box = GameObject::Create("Box");
  std::vector<Ref<MatchObject>> merged(2);
  MatchCompleteEvent::Create(4, merged, glm::vec3(1.0f, 2.0f, 3.0f), 7).Send();
  SetGameOpenLoadingPercentageEvent::Create(40).Send();
  IsCurrencyEnoughEvent::Create(
      2.5f, [] {}, nullptr)
      .Send();
  (void)box;

  // Stops the test on a wrong count, because the lines below index into the list.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].name, "MatchCompleteEvent");
  EXPECT_EQ(seen[0].fields["matchObjectType"], 7);
  EXPECT_EQ(seen[0].fields["comboMultiplier"], 4);
  EXPECT_EQ(seen[0].fields["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(seen[0].fields["matchObjects"], nlohmann::json::array({nullptr, nullptr}));  // missing objects
  EXPECT_EQ(seen[1].name, "SetGameOpenLoadingPercentageEvent");
  EXPECT_EQ(seen[1].fields, nlohmann::json({{"Percentage", 40}}));
  // A callback is traced only as set or not set: the lambda gives true, the null one false.
  EXPECT_EQ(seen[2].fields,
            nlohmann::json({{"HaveEnoughCallback", true}, {"NotHaveEnoughCallback", false}, {"Price", 2.5}}));
}

TEST_F(EventTraceTest, ObjectsByNameAndIdAndDataThroughTheDescriber) {
  Scene& scene = *world.Scenes().ActiveScene();
  GameSceneLoadedEvent::Create(&scene).Send();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].fields["Scene"]["name"], scene.Name());
  EXPECT_EQ(seen[0].fields["Scene"]["id"], scene.Id());

  int level = 12;  // stands in for level data the bus cannot look into
  LevelLoadedEvent::Create(reinterpret_cast<ILevel*>(&level)).Send();
  // With no describer set, only the type name is written.
  EXPECT_EQ(seen[1].fields["LevelData"], nlohmann::json({{"type", "ILevel"}}));
  EventManager::Find()->SetTraceDescriber([](std::string_view type, const void* data, nlohmann::json& out) {
    // The describer must cast back to what was really passed, here the address of an int holding
    // 12.
    out = {{"type", type}, {"id", *static_cast<const int*>(data)}};
  });
  LevelLoadedEvent::Create(reinterpret_cast<ILevel*>(&level)).Send();
  EXPECT_EQ(seen[2].fields["LevelData"]["id"], 12);
  LevelLoadedEvent::Create(nullptr).Send();
  // Null becomes JSON null even with a describer set; the one above would dereference it.
  EXPECT_TRUE(seen[3].fields["LevelData"].is_null());

  Finger finger;
  finger.index = 2;
  finger.screenPosition = {10.0f, 20.0f};
  PointerDownEvent::Create(&finger).Send();
  // Index 4, after one scene record and three level records.
  EXPECT_EQ(seen[4].fields["finger"],
            nlohmann::json({{"index", 2}, {"screenPosition", {10.0, 20.0}}, {"startedOverUi", false}}));
}

}  // namespace
}  // namespace korvo::game
