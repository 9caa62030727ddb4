#pragma once
// Finding components across the loaded scenes of the current world.
#include <vector>

#include "engine/world/game_object.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo {

/// Every component of type T on active objects of the loaded scenes (the
/// persistent scene first), depth first within a scene.
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  std::vector<T*> found;
  for (Scene* scene : World::Current().Scenes().SearchableScenes()) {
    for (Transform* root : scene->Roots())
      root->GetGameObject()->GetComponentsInChildren<T>(found, includeInactive);
  }
  return found;
}

/// The first such component, or null.
template <class T>
T* FindObjectByType(bool includeInactive = false) {
  for (Scene* scene : World::Current().Scenes().SearchableScenes()) {
    for (Transform* root : scene->Roots())
      if (T* component = root->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return component;
  }
  return nullptr;
}

}  // namespace korvo
