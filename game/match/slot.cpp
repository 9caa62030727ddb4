#include "game/match/slot.h"

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "game/match/match_object.h"

namespace korvo::game {

void Slot::SetObject(MatchObject* matchObject) {
  if (!matchObject) return;
  Transform* parent = objectParent.Get();
  if (!parent) {
    // A slot authored without its parent still holds the object, at its own origin.
    Log::Warning("Slot '{}' has no object parent; its own transform holds the object.", Name());
    parent = GetTransform();
  }
  matchObject->GetTransform()->SetParent(parent, true);
  matchObject->GetGameObject()->SetLayer(slotLayer);
}

}  // namespace korvo::game
