/*
 * Checks that event records hold the values passed to their factories, and that the event
 * manager's observer is told the record's own name for each event sent. The first test only reads
 * what Create returns and needs no world. The second makes a world first and then collects the
 * reported names in sending order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "game/core/events/events.h"
#include "game/core/events/start_event.h"

namespace korvo::game {
namespace {

// Factories take their values in the catalogue's factory order, which is not
// always the field order.
TEST(EventCatalogueTest, FactoriesFillFieldsInFactoryOrder) {
  // Three empty references are enough, since only their number is checked.
  std::vector<Ref<MatchObject>> merged(3);
  // The multiplier comes first and the type last. Both are numbers, so swapping them would still
  // compile; 2 and 9 make a swap visible.
  const MatchCompleteEvent match = MatchCompleteEvent::Create(2, merged, glm::vec3(1, 2, 3), 9);
  EXPECT_EQ(match.comboMultiplier, 2);
  EXPECT_EQ(match.matchObjectType, 9);
  EXPECT_EQ(match.position, glm::vec3(1, 2, 3));
  EXPECT_EQ(match.matchObjects.size(), 3u);

  // Two counters tell the callbacks apart: a swap would raise notHave.
  int have = 0, notHave = 0;
  const IsCurrencyEnoughEvent currency = IsCurrencyEnoughEvent::Create(
      12.5f, [&have] { ++have; }, [&notHave] { ++notHave; });
  EXPECT_EQ(currency.Price, 12.5f);
  currency.HaveEnoughCallback();
  EXPECT_EQ(have, 1);
  EXPECT_EQ(notHave, 0);

  std::string called;
  // All four callbacks have the same shape, so each adds its own word and the final text shows
  // which field received which argument.
  const ShowRewardedVideoEvent video =
      ShowRewardedVideoEvent::Create([&] { called += "completed "; }, [&] { called += "failed "; },
                                     [&] { called += "skip "; }, [&] { called += "editor"; });
  video.OnCompletedCallback();
  video.OnFailedCallback();
  video.OnSkipCallback();
  video.OnEditorCallback();
  EXPECT_EQ(called, "completed failed skip editor");

  bool ready = false;
  IsRewardedAdReadyEvent::Create([&ready](bool value) { ready = value; }).OnRewardedVideoReadyCallback(true);
  EXPECT_TRUE(ready);

  EXPECT_EQ(SetGameOpenLoadingPercentageEvent::Create(60).Percentage, 60);
  EXPECT_TRUE(VibrationChangeEvent::Create(true).VibrationStatus);
  EXPECT_EQ(CurrencySpentEvent::Create(3.0f).Amount, 3.0f);
  EXPECT_EQ(StartEvent::Create("hello").StartEventMessage, "hello");
}

TEST(EventCatalogueTest, TraceNamesAreTheRecordNames) {
  World world;
  std::vector<std::string> names;
  EventManager::Obtain()->SetObserver(
      [&names](std::string_view name, const nlohmann::json&) { names.emplace_back(name); });
  GameWonEventOnCanvas::Create().Send();
  LevelUnloadedEvent::Create().Send();
  PointerDownEvent::Create(nullptr).Send();
  ScoreResetEvent::Create().Send();
  // Has no Send call because Create already sends this event, so its name is still expected in the
  // list.
  SettingsPopupEnabledEvent::Create();
  StartEvent::Create("x").Send();
  // The whole list is compared, so a name that is missing, repeated or out of order fails.
  EXPECT_EQ(names, (std::vector<std::string>{"GameWonEventOnCanvas", "LevelUnloadedEvent", "PointerDownEvent",
                                             "ScoreResetEvent", "SettingsPopupEnabledEvent", "StartEvent"}));
}

}  // namespace
}  // namespace korvo::game
