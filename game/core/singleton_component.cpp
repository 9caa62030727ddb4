/*
 * Creates a type's singleton state on first request and returns the same object afterwards.
 */
#include "game/core/singleton_component.h"

namespace korvo::game {

SingletonState& SingletonStates::For(std::type_index type) {
  auto& slot = states_[type];
  if (!slot) slot = std::make_unique<SingletonState>();
  return *slot;
}

}  // namespace korvo::game
