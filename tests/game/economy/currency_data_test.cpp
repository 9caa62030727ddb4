// Currency amounts in the save data, the changes the listeners hear, and
// finding currencies by key.
#include "game/economy/currency_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/economy/currency_system.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

class CurrencyDataTest : public EconomyTest {
 protected:
  SaveSystem& Save() { return *Korvo::GetSystem<SaveSystem>(); }
};

TEST_F(CurrencyDataTest, AmountLivesInTheSaveDataUnderItsKeyAndNeverGoesBelowZero) {
  auto gold = MakeCurrency("GOLD");
  // Each entry holds the change and the flag the caller passed, in the order heard.
  std::vector<std::pair<double, bool>> heard;
  gold->OnVisibleCurrencyUpdate.ConnectPermanently(
      [&](double change, bool flag) { heard.emplace_back(change, flag); });

  EXPECT_EQ(gold->SaveKey(), "Korvo.Currency.GOLD");
  EXPECT_EQ(gold->Currency(), 0.0);
  // Reading an amount that was never set gives 0 without writing the key.
  EXPECT_FALSE(Save().SaveData().contains("Korvo.Currency.GOLD"));

  EXPECT_EQ(gold->AddCurrency(250, false), 250.0);
  // The fallback of -1 tells a missing key apart from a stored amount.
  EXPECT_EQ(Save().Get<double>("Korvo.Currency.GOLD", -1.0), 250.0);
  EXPECT_EQ(gold->SetCurrency(100, true), 100.0);
  // Clamped at 0: listeners hear the change that was stored, so a panel ends at 0, not at -50.
  EXPECT_EQ(gold->AddCurrency(-150, false), 0.0);
  EXPECT_EQ(gold->Currency(), 0.0);
  // Setting 100 over 250 is heard as -150. Adding -150 to 100 would give -50, so 0 is stored and
  // the change heard is -100. The three changes add up to the final 0.
  EXPECT_EQ(heard, (std::vector<std::pair<double, bool>>{{250, false}, {-150, true}, {-100, false}}));

  // Another asset with the same key is the same currency.
  EXPECT_EQ(MakeCurrency("GOLD")->AddCurrency(7, false), 7.0);
  // The first asset sees the 7 added through the second, because both read the amount from the
  // save data.
  EXPECT_EQ(gold->Currency(), 7.0);
}

TEST_F(CurrencyDataTest, NonFiniteAmountsAreRefusedAndTheAmountStays) {
  ExpectedErrors errors;
  auto gold = MakeCurrency("GOLD");
  // Set before the listener is connected, so the expected count of changes stays 0.
  gold->SetCurrency(40, false);
  int heard = 0;
  gold->OnVisibleCurrencyUpdate.ConnectPermanently([&](double, bool) { ++heard; });
  int calledBack = 0;
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(gold->SetCurrency(bad, false), 40.0);
    // This overload reports completion through a callback. It must run even on refusal, once for
    // each of the two bad values.
    EXPECT_EQ(gold->AddCurrency(bad, glm::vec3(0), [&] { ++calledBack; }), 40.0);
  }
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(calledBack, 2) << "a caller waiting for a refused flow is not left waiting";
  EXPECT_TRUE(log.Contains(LogType::Error, "must be a finite number"));
}

TEST_F(CurrencyDataTest, AmountsPerKeySurviveARestart) {
  MakeCurrency("GOLD")->SetCurrency(1250, false);
  MakeCurrency("GEM")->SetCurrency(15.5, false);
  // Must come before the restart, or the amounts would not have been written when the game starts
  // again.
  game->world.App().SetPaused(true);  // the save system writes on pause
  Restart();
  EXPECT_EQ(MakeCurrency("GOLD")->Currency(), 1250.0);
  EXPECT_EQ(MakeCurrency("GEM")->Currency(), 15.5);
  // A key that was not saved still starts at 0 after the restart.
  EXPECT_EQ(MakeCurrency("COIN")->Currency(), 0.0);
}

TEST_F(CurrencyDataTest, GetCurrencyFindsTheFirstExactKey) {
  auto& currencies = *Korvo::GetSystem<CurrencySystem>();
  EXPECT_EQ(currencies.GetCurrency("GOLD"), nullptr) << "an empty list";
  auto gold = MakeCurrency("GOLD");
  auto secondGold = MakeCurrency("GOLD");
  auto gem = MakeCurrency("GEM");
  // The null entry comes first, so the search has to step over it. Of the two GOLD assets, the one
  // earlier in the list must win.
  currencies.currencyScriptables = {nullptr, gold, secondGold, gem};
  EXPECT_EQ(currencies.GetCurrency("GOLD"), gold);
  EXPECT_EQ(currencies.GetCurrency("GEM"), gem);
  // Keys match exactly: neither a different case nor a trailing space is forgiven.
  EXPECT_EQ(currencies.GetCurrency("gold"), nullptr);
  EXPECT_EQ(currencies.GetCurrency("GOLD "), nullptr);
  EXPECT_EQ(currencies.GetCurrency(""), nullptr);
}

}  // namespace
}  // namespace korvo::game::testing
