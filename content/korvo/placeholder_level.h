#pragma once
// Placeholder levels, until the match heap arrives: a level is a plate with a
// green pad that wins the game and a red pad that fails it when tapped while
// the game is playing, plus a ring of shapes whose count tells the level apart.
#include <memory>

#include "engine/world/component.h"

namespace korvo::game {
class AllLevels;
struct PointerUpEvent;
}  // namespace korvo::game

namespace korvo::content {

class PlaceholderPads : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnPointerUpEvent(const game::PointerUpEvent& event);
};

/// `count` ordinary levels with their positions as ids ("0", "1", ...), each with its own template.
std::shared_ptr<game::AllLevels> MakePlaceholderLevels(int count);

}  // namespace korvo::content
