#pragma once
// UiSoundComponent: plays its sound as a user-interface sound when the
// element it sits on is clicked.
#include <memory>

#include "engine/ui/pointer_handlers.h"
#include "engine/world/component.h"
#include "game/audio/sound.h"

namespace korvo::game {

class UiSoundComponent : public Component, public PointerClickHandler {
 public:
  /// Editor-set; a click without one logs a warning.
  std::shared_ptr<Sound> sound;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace korvo::game
