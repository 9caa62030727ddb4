#pragma once
// MatchObjectsData: a catalogue (data asset) of match object templates.
#include <vector>

#include "engine/world/object.h"
#include "game/match/match_object.h"

namespace korvo::game {

class MatchObjectsData {
 public:
  /// The templates (editor-set).
  std::vector<Ref<MatchObject>> matchObjects;

  /// The first template of the type; null when the catalogue has none.
  MatchObject* GetMatchObject(int matchObjectType) const;
  /// A template drawn uniformly with the world's random generator; null (logged) when empty.
  MatchObject* GetRandomMatchObject() const;
};

}  // namespace korvo::game
