/*
 * Photographs one object in a single pass: copy it, pose the copy, draw, read back, destroy the
 * copy. GetRender starts RenderFlow, which runs SetMatchObject before RTImage because the copy
 * must be on the layer when the camera draws. No suspension falls between those steps, so two
 * flows on one rig never share a shot.
 */
#include "game/match/render_camera.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/routine/wait.h"
#include "engine/world/game_object.h"
#include "game/match/match_object.h"

namespace korvo::game {

void RenderCamera::OnCreated() {
  if (Camera* camera = cam.Get()) camera->clearFlags = CameraClearFlags::SolidColor;
}

Task<std::shared_ptr<Texture2D>> RenderCamera::GetRender(MatchObject* matchObject) {
  return RenderFlow(this, matchObject);
}

// Static with Ref parameters, so the coroutine frame holds handles instead of a bare this. Past
// the wait only the texture is used, so the rig may be gone by then.
Task<std::shared_ptr<Texture2D>> RenderCamera::RenderFlow(Ref<RenderCamera> rig,
                                                          Ref<MatchObject> matchObject) {
  if (!rig || !matchObject) {
    Log::Warning("RenderCamera: no {} to take a goal picture with; the goal shows none.",
                 rig ? "match object" : "camera rig");
    co_return nullptr;
  }
  MatchObject* copy = rig->SetMatchObject(matchObject.Get());
  std::shared_ptr<Texture2D> texture = rig->RTImage();
  if (copy) {
    GameObject* object = copy->GetGameObject();
    object->SetActive(false);
    // Destroyed at once, so another picture taken in this frame does not show this copy too.
    Object::DestroyImmediate(object);
  }
  co_await NextFrame();
  co_return texture;
}

MatchObject* RenderCamera::SetMatchObject(MatchObject* matchObject) {
  if (!matchObject) return nullptr;
  Transform* parent = objectParent.Get();
  if (!parent) parent = GetTransform();
  MatchObject* copy = GameObject::Instantiate(matchObject, parent);
  if (!copy) return nullptr;
  copy->SetKinematic();
  copy->GetTransform()->SetParent(parent, true);
  copy->SetSlotPosScale();
  copy->GetGameObject()->SetLayer(layer);
  return copy;
}

std::shared_ptr<Texture2D> RenderCamera::RTImage() {
  Camera* camera = cam.Get();
  if (!camera || !targetTexture) {
    Log::Warning("RenderCamera '{}': {} is missing; no goal picture is taken.", Name(),
                 camera ? "targetTexture" : "cam");
    return nullptr;
  }
  if (!camera->targetTexture) camera->targetTexture = targetTexture;
  RenderTexture* previous = RenderTexture::Active();
  if (!RenderTexture::SetActive(camera->targetTexture.get())) return nullptr;  // logged by the engine
  camera->Render();
  auto texture = std::make_shared<Texture2D>(targetTexture->Width(), targetTexture->Height());
  // Reads from the active target, so it has to come before the restore below.
  texture->ReadPixels({0, 0, targetTexture->Width(), targetTexture->Height()}, 0, 0);
  texture->Apply();
  targetTexture->Release();
  RenderTexture::SetActive(previous);
  return texture;
}

}  // namespace korvo::game
