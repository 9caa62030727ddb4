/*
 * Turns a click into a request to the sound system; the blank name and the type None go unused,
 * since PlayUI looks them up only for a null sound.
 */
#include "game/audio/ui_sound_component.h"

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "game/audio/sound_system.h"
#include "game/core/korvo.h"

namespace korvo::game {

void UiSoundComponent::OnPointerClick(const PointerEventData& /*event*/) {
  if (!sound) {
    Log::Warning("Sound has not been assigned to the {}", GetGameObject()->Name());
    return;
  }
  if (SoundSystem* soundSystem = Korvo::GetSystem<SoundSystem>())
    soundSystem->PlayUI(sound.get(), {}, SoundType::None);
}

}  // namespace korvo::game
