// Currency panels: the one-second count, instant changes, flows of icons
// into the panel, and the spend and price events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/audio/sound.h"
#include "game/core/events/economy_events.h"
#include "game/economy/currency_panel_handler.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// Drives currency panels through a world stepped in 0.1 s frames and reads the outcome from their
// labels. A change to a CurrencyData is stored at once and passed to the panels enabled for it,
// which then count over ten frames, jump straight to the new value, or wait for flying icons to
// land. Three values can differ in the meantime and are checked apart: the stored amount, the
// panel's shownCurrency and the number in the label. A panel reads its currency when it is
// enabled, so a test sets up the currency before calling MakePanel.
class CurrencyPanelTest : public EconomyTest {
 protected:
  // The member initializer has already made gold when this body runs. No panel exists yet, so each
  // one made from gold opens on 1000 with nothing to count.
  CurrencyPanelTest() { gold->SetCurrency(1000, false); }

  /// The labels of the next `count` frames.
  std::vector<double> ShownOverFrames(const CurrencyPanelHandler* panel, int count) {
    // Entry i is the label after (i + 1) * 0.1 s; the label before the first step is not recorded.
    std::vector<double> shown;
    for (int i = 0; i < count; ++i) {
      Frames(1);
      shown.push_back(Shown(panel));
    }
    return shown;
  }

  std::shared_ptr<CurrencyData> gold = MakeCurrency("GOLD");
};

TEST_F(CurrencyPanelTest, AddCountsTheLabelUpOverOneSecondWhileTheAmountIsStoredAtOnce) {
  CurrencyPanelHandler* panel = MakePanel(gold);
  EXPECT_TRUE(panel->isInitialized);
  EXPECT_EQ(Label(panel), "1000");

  gold->AddCurrency(250, false);
  EXPECT_EQ(gold->Currency(), 1250.0);
  EXPECT_EQ(Label(panel), "1000");
  // Ten frames make up the whole second. The loop leaves out the tenth sample, which must equal
  // 1250, while the nine before it must rise strictly between the two ends.
  const std::vector<double> shown = ShownOverFrames(panel, 10);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    EXPECT_GT(shown[i], 1000.0) << "frame " << i + 1;
    EXPECT_LT(shown[i], 1250.0) << "frame " << i + 1;
    EXPECT_LT(shown[i], shown[i + 1]) << "frame " << i + 1;
  }
  EXPECT_EQ(Label(panel), "1250") << "exact after one second";
  EXPECT_EQ(panel->shownCurrency, 1250.0);
  EXPECT_EQ(panel->animatingCurrency, 0.0);
  // With no routine left and nothing more to animate, the three extra frames below must not move
  // the label.
  EXPECT_FALSE(panel->currentRoutine);
  Frames(3);
  EXPECT_EQ(Label(panel), "1250");
}

TEST_F(CurrencyPanelTest, ASecondChangeCutsTheRunningCountShortAtItsEndValue) {
  CurrencyPanelHandler* panel = MakePanel(gold);
  gold->AddCurrency(10, false);
  Frames(3);
  EXPECT_LT(Shown(panel), 1010.0);
  // The second change first settles the running count on 1000 + 10 = 1010, then starts a new one
  // from 1010 to 1020 that takes a full second of its own.
  gold->AddCurrency(10, false);
  EXPECT_EQ(panel->shownCurrency, 1010.0);
  EXPECT_EQ(Label(panel), "1010");
  const std::vector<double> shown = ShownOverFrames(panel, 10);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    // The bounds include both ends because the label shows whole digits: a value just above 1010
    // or just below 1020 can round to the end itself.
    EXPECT_GE(shown[i], 1010.0) << "frame " << i + 1;
    EXPECT_LE(shown[i], 1020.0) << "frame " << i + 1;
  }
  EXPECT_EQ(Label(panel), "1020");
  EXPECT_EQ(panel->shownCurrency, 1020.0);
}

TEST_F(CurrencyPanelTest, InstantChangesJumpAndInterruptACount) {
  CurrencyPanelHandler* panel = MakePanel(gold);
  gold->AddCurrency(5, true);
  EXPECT_EQ(Label(panel), "1005");
  EXPECT_EQ(panel->shownCurrency, 1005.0);

  gold->AddCurrency(100, false);
  Frames(4);
  gold->AddCurrency(1, true);  // the count jumps to its end, the instant change adds on top
  // 1005 + 100 + 1 = 1106.
  EXPECT_EQ(Label(panel), "1106");
  // Twelve frames outlast what remained of the interrupted count, so a routine still running would
  // show up as a changed label.
  Frames(12);
  EXPECT_EQ(Label(panel), "1106");
  EXPECT_EQ(panel->shownCurrency, gold->Currency());
}

TEST_F(CurrencyPanelTest, DisablingMidCountSettlesAndEnablingShowsTheStoredAmount) {
  CurrencyPanelHandler* panel = MakePanel(gold);
  gold->AddCurrency(250, false);
  Frames(4);
  panel->GetGameObject()->SetActive(false);
  // Disabling after 0.4 s does not freeze the count halfway: it settles on 1000 + 250 and drops
  // its routine.
  EXPECT_EQ(panel->shownCurrency, 1250.0);
  EXPECT_FALSE(panel->currentRoutine);
  gold->AddCurrency(50, false);  // not listening while disabled
  // Both of the currency's events have lost their listener, so the 50 reaches the stored amount
  // only. Enabling then shows 1250 + 50 = 1300 without a count.
  EXPECT_EQ(gold->OnVisibleCurrencyUpdate.Size(), 0u);
  EXPECT_EQ(gold->OnCurrencyUpdateFlow.Size(), 0u);

  // Enabling must also subscribe the panel again, which the instant change to 1301 proves.
  panel->GetGameObject()->SetActive(true);
  EXPECT_EQ(Label(panel), "1300");
  EXPECT_EQ(panel->shownCurrency, 1300.0);
  gold->AddCurrency(1, true);
  EXPECT_EQ(Label(panel), "1301");
}

TEST_F(CurrencyPanelTest, EnablingTakesTheCurrencysIconSoundAndFormat) {
  // Needed for the error that the panel without a currency logs further down.
  ExpectedErrors errors;
  // All four settings come before MakePanel, because the panel takes them over as it is enabled.
  gold->icon = icon;
  gold->sound = std::make_shared<Sound>();
  gold->willAbbrivate = true;
  gold->specialFormat = "{0} gold";
  CurrencyPanelHandler* panel = MakePanel(gold);
  EXPECT_EQ(panel->currencyImage->GetSprite(), icon);
  EXPECT_EQ(panel->sound, gold->sound);
  EXPECT_EQ(Label(panel), "1.00k gold");
  gold->AddCurrency(250, true);
  EXPECT_EQ(Label(panel), "1.25k gold");

  // A panel without a currency, label or image says so and does nothing else.
  CurrencyPanelHandler* empty = MakePanel(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "has no currency"));
  // The panel is reached once directly and once through an event. Neither may touch the null
  // currency, and twelve frames give a wrongly started count time to write into the label.
  empty->OnVisibleCurrencyUpdate(5, false);
  CurrencySpentEvent::Create(1).Send();
  Frames(12);
  EXPECT_EQ(Label(empty), "");
}

TEST_F(CurrencyPanelTest, AFlowCountsOnlyAfterTheIconsArriveAndCallsBackOnce) {
  CurrencyPanelHandler* panel = MakePanel(gold);
  // Icons back in the pool wait there inactive.
  auto shownChildren = [panel] {
    // Filtering by active state is what lets the count drop back once the icons land, since pooled
    // icons may remain as children.
    const auto& children = panel->GetTransform()->Children();
    return std::count_if(children.begin(), children.end(),
                         [](const Transform* child) { return child->GetGameObject()->ActiveSelf(); });
  };
  int calledBack = 0;
  gold->AddCurrency(50, glm::vec3(1, 2, 3), [&] { ++calledBack; });
  EXPECT_EQ(gold->Currency(), 1050.0) << "stored at once";
  // The 2 are the panel's label and its icon image; the flying icons come on top as further
  // children of the panel.
  EXPECT_EQ(shownChildren(), 2 + CurrencyPanelHandler::kFlowIconCount);
  Frames(6);
  EXPECT_EQ(calledBack, 0);
  EXPECT_EQ(Label(panel), "1000") << "the display waits for the icons";
  Frames(1);  // 0.7 s: the icons arrive
  EXPECT_EQ(calledBack, 1);
  // The one-second count starts when the icons land, so eleven frames cover it with one to spare.
  Frames(11);
  EXPECT_EQ(Label(panel), "1050");
  EXPECT_EQ(shownChildren(), 2) << "the icons are gone";
  EXPECT_EQ(calledBack, 1);
}

TEST_F(CurrencyPanelTest, EveryPanelOfACurrencyCountsAFlowOnce) {
  CurrencyPanelHandler* top = MakePanel(gold, {0, 700});
  CurrencyPanelHandler* shop = MakePanel(gold, {0, -200});
  int calledBack = 0;
  // Both panels listen to this one change. The amount must be added once, and the callback must
  // not run once per panel.
  gold->AddCurrency(50, glm::vec3(0), [&] { ++calledBack; });
  // Two seconds cover the 0.7 s flight and the one-second count after it.
  Frames(20);
  EXPECT_EQ(Label(top), "1050");
  EXPECT_EQ(Label(shop), "1050");
  EXPECT_EQ(calledBack, 1);
}

TEST_F(CurrencyPanelTest, WithoutFlowTrackingAFlowChangeCountsAtOnceAndCallsBack) {
  gold->willTrackFlow = false;
  CurrencyPanelHandler* panel = MakePanel(gold);
  int calledBack = 0;
  gold->AddCurrency(50, glm::vec3(0), [&] { ++calledBack; });
  // Without icons to wait for, the callback has already run when AddCurrency returns, before any
  // frame.
  EXPECT_EQ(calledBack, 1);
  EXPECT_EQ(panel->GetTransform()->ChildCount(), 2) << "no icons";
  Frames(10);
  EXPECT_EQ(Label(panel), "1050");
}

TEST_F(CurrencyPanelTest, SpendingCountsDownAndEachPanelAnswersPricesForItsOwnCurrency) {
  auto gem = MakeCurrency("GEM");
  gem->SetCurrency(3, false);
  CurrencyPanelHandler* goldPanel = MakePanel(gold);
  MakePanel(gem, {0, 500});

  // Gold holds 1000 and gem 3, and both panels answer, so the two counts in a row add up to 2. An
  // amount equal to the price is enough: 3 suits both currencies and 1000 suits gold. A price of
  // 3.5 is too much for gem alone, and 1000.5 is too much for both.
  const struct {
    float price;
    int have, notHave;
  } prices[] = {{3, 2, 0}, {3.5f, 1, 1}, {1000, 1, 1}, {1000.5f, 0, 2}};
  for (const auto& row : prices) {
    int have = 0, notHave = 0;
    IsCurrencyEnoughEvent::Create(
        row.price, [&] { ++have; }, [&] { ++notHave; })
        .Send();
    EXPECT_EQ(have, row.have) << row.price;
    EXPECT_EQ(notHave, row.notHave) << row.price;
  }
  IsCurrencyEnoughEvent::Create(5, nullptr, nullptr).Send();  // no callbacks: nothing to call

  // The event names no currency, so both panels act on it: gold goes from 1000 to 700, while gem
  // would reach 3 - 300 = -297 and stops at 0.
  CurrencySpentEvent::Create(300).Send();
  EXPECT_EQ(gold->Currency(), 700.0);
  EXPECT_EQ(gem->Currency(), 0.0) << "spends from every panel's currency, clamped at 0";
  Frames(10);
  EXPECT_EQ(Label(goldPanel), "700");

  // If the disabled panel still handled the event, gold would fall to 600.
  goldPanel->GetGameObject()->SetActive(false);
  CurrencySpentEvent::Create(100).Send();
  EXPECT_EQ(gold->Currency(), 700.0) << "a disabled panel does not spend";
}

}  // namespace
}  // namespace korvo::game::testing
