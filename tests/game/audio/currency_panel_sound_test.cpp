// A currency panel plays its currency's sound as a UI sound on every shown change.
#include <gtest/gtest.h>

#include "game/economy/currency_data.h"
#include "game/economy/currency_panel_handler.h"
#include "tests/game/audio/audio_fixture.h"

namespace korvo::game::testing {
namespace {

// Checks that a currency panel plays its currency's sound through the sound system on a visible
// change, and stays silent once sound is switched off.
class CurrencyPanelSoundTest : public AudioTest {};

TEST_F(CurrencyPanelSoundTest, AShownChangePlaysTheCurrencysSoundUnlessSoundIsOff) {
  SoundSystem* sounds = MakeSoundSystem();
  auto gold = std::make_shared<CurrencyData>();
  gold->key = "GOLD";
  gold->sound = MakeSound(SoundType::CurrencyUpdate, "Tick");
  GameObject* object = GameObject::Create("CurrencyPanel");
  // Inactive until its currency is set, so creation hooks find the field filled.
  object->SetActive(false);
  auto* panel = object->AddComponent<CurrencyPanelHandler>();
  panel->currencyData = gold;
  object->SetActive(true);

  panel->OnVisibleCurrencyUpdate(5, true);
  panel->OnVisibleCurrencyUpdate(5, true);
  EXPECT_EQ(Audio().ActiveVoiceCount(), 2) << "one tick per change, overlapping";
  // The clips last 0.05 seconds, so both voices end before the muted change is counted.
  Frames(2);
  sounds->ChangeSoundStatus();
  panel->OnVisibleCurrencyUpdate(5, true);
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0);
}

}  // namespace
}  // namespace korvo::game::testing
