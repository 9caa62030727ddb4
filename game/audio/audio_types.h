#pragma once
// The types a sound or a music track is looked up by.
namespace korvo::game {

enum class SoundType {
  None = 0,
  ButtonClick = 1,
  ToggleButtonEnabled = 2,
  ToggleButtonDisabled = 3,
  CurrencyUpdate = 4
};

enum class MusicType { None = 0, Music1 = 1 };

}  // namespace korvo::game
