/*
 * Moves the object with the static audio source between the main camera and the persistent scene,
 * driven by the level events it handles while enabled. The unload event has to arrive before the
 * old scene is destroyed, since an object still hanging under the old camera would go with it.
 */
#include "game/audio/static_audio_source_anchor.h"

#include "engine/render/camera.h"
#include "engine/world/game_object.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/korvo.h"
#include "game/device/camera_system.h"

namespace korvo::game {

void StaticAudioSourceAnchor::OnEnabled() {
  EventManager::RegisterHandler<&StaticAudioSourceAnchor::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<&StaticAudioSourceAnchor::OnLevelUnloadedEvent>(this);
}

void StaticAudioSourceAnchor::OnDisabled() {
  EventManager::UnregisterHandler<&StaticAudioSourceAnchor::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<&StaticAudioSourceAnchor::OnLevelUnloadedEvent>(this);
}

void StaticAudioSourceAnchor::MoveUnderMainCamera() {
  CameraSystem* cameras = Korvo::GetSystem<CameraSystem>();
  Camera* mainCamera = cameras ? cameras->MainCamera() : nullptr;
  if (!mainCamera) return;
  Transform* transform = GetTransform();
  if (transform->Parent() != mainCamera->GetTransform()) transform->SetParent(mainCamera->GetTransform());
  // This runs even when the parent was already right, so an offset from the camera is cleared on
  // every successful call.
  transform->SetLocalPosition(glm::vec3(0.0f));
}

void StaticAudioSourceAnchor::StepOut() {
  // Detaching comes first, because as a child of the camera the object would share the camera's
  // fate.
  GetTransform()->SetParent(nullptr);
  GameObject::DontDestroyOnLoad(GetGameObject());
}

void StaticAudioSourceAnchor::OnLevelLoadedEvent(const LevelLoadedEvent&) { MoveUnderMainCamera(); }

void StaticAudioSourceAnchor::OnLevelUnloadedEvent(const LevelUnloadedEvent&) { StepOut(); }

}  // namespace korvo::game
