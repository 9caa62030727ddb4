#include "game/device/camera_system.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/world/game_object.h"

namespace korvo::game {

namespace {

/// The cached camera while it lives; otherwise the camera of the first active
/// object with the tag (a scene change destroys the old one).
Camera* FindTaggedCamera(Ref<Camera>& cache, std::string_view tag) {
  if (cache) return cache.Get();
  GameObject* object = GameObject::FindWithTag(tag);
  cache = object ? object->GetComponent<Camera>() : nullptr;
  return cache.Get();
}

}  // namespace

Camera* CameraSystem::UICamera() { return FindTaggedCamera(uiCamera, "UICamera"); }

Camera* CameraSystem::MainCamera() { return FindTaggedCamera(mainCamera, "MAINCamera"); }

glm::vec3 CameraSystem::FromMainWorldPointToUIWorldPoint(const glm::vec3& position) {
  Camera* main = MainCamera();
  Camera* ui = UICamera();
  if (!main || !ui) {
    // A scene without its cameras is a scene error; the caller still gets a
    // usable point, so an effect starts at the wrong place instead of crashing.
    Log::Error("CameraSystem cannot map a world point: the scene needs a camera tagged '{}'",
               main ? "UICamera" : "MAINCamera");
    return position;
  }
  // Screen x, y in pixels and z as the distance in front of the main camera:
  // un-projecting the same triple keeps both the pixel and the depth.
  return ui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

void CameraSystem::Shake(Camera* camera, float duration, float strength, int vibrato, int randomness,
                         bool fadeOut) {
  if (!camera) camera = MainCamera();
  if (!camera) return;
  Transform* transform = camera->GetTransform();
  // Completing an earlier shake runs its completion first, which puts the
  // camera back where that shake began, so the new one starts from there.
  Tweens::Kill(camera, true);
  Tweens::Kill(transform, true);
  const glm::vec3 position = transform->Position();
  const glm::quat rotation = transform->Rotation();
  Ref<Transform> target = transform;
  Tweens::ShakePosition(transform, duration, strength, vibrato, static_cast<float>(randomness), fadeOut)
      .OnComplete([target, position, rotation] {
        if (!target) return;
        target->SetPosition(position);
        target->SetRotation(rotation);
      });
}

}  // namespace korvo::game
