#include "game/ui/window_copy.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/world/game_object.h"

namespace korvo::game {

BaseWindow* CopyWindow(const BaseWindow& prefab, Transform* parent) {
  const GameObject* source = prefab.GetGameObject();
  // The template's window is found again in the copy by its place among the
  // object's windows (components are copied in order).
  std::vector<BaseWindow*> originals;
  source->GetComponents(originals);
  size_t index = 0;
  while (index < originals.size() && originals[index] != &prefab) ++index;

  GameObject* copy = GameObject::Instantiate(source, parent, false);
  if (!copy) return nullptr;
  std::vector<BaseWindow*> copies;
  copy->GetComponents(copies);
  BaseWindow* window = index < copies.size() ? copies[index] : nullptr;
  if (!window || typeid(*window) != typeid(prefab)) {
    Log::Error("The copy of window template '{}' carries no window; it is removed", source->Name());
    Object::Destroy(copy);
    return nullptr;
  }
  copy->GetTransform()->SetAsLastSibling();
  return window;
}

}  // namespace korvo::game
