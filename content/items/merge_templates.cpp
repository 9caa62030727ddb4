/*
 * Builds two templates for a merge: a box that waits open with its closing clip ready, and a burst
 * of sparks that starts by itself. The box comes from BuildLidBox and its clip from LidCurve, so
 * both refer to the same hinge.
 */
#include "content/items/merge_templates.h"

#include <memory>

#include "content/items/lid_box.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/world/game_object.h"

namespace korvo::content {

GameObject* BuildBoxTemplate() {
  LidBoxLook look;
  look.size = {
      0.78f, 0.72f,
      0.78f};  // an item at its slot scale shrinks inside; seen from the camera, neighbours keep a gap
  look.bodyColor = {0.74f, 0.48f, 0.26f, 1.0f};
  look.lidColor = {0.56f, 0.32f, 0.16f, 1.0f};
  LidBox box = BuildLidBox(look, nullptr, nullptr);
  box.root->SetName("MergeBox");
  // The resting angle equals the clip's first key, so the lid does not jump when the clip starts.
  box.hinge->SetLocalEulerAngles({kBoxOpenDegrees, 0.0f, 0.0f});

  auto clip = std::make_shared<AnimationClip>();
  clip->name = kBoxCloseClip;
  // The lid goes from 125 degrees to 43.75 in the first 0.18 s and shuts over the remaining 0.12
  // s.
  clip->curves.push_back(LidCurve({{0.0f, kBoxOpenDegrees},
                                   {kBoxCloseDuration * 0.6f, kBoxOpenDegrees * 0.35f},
                                   {kBoxCloseDuration, 0.0f}}));
  auto* animator = box.root->AddComponent<Animator>();
  animator->clips.push_back(std::move(clip));
  // Left enabled, the animator would not wait for the moment the box should shut.
  animator->SetEnabled(false);
  return box.root;
}

GameObject* BuildMergeParticleTemplate() {
  GameObject* burst = GameObject::CreateTemplate("MergeParticle");
  auto* effect = burst->AddComponent<ParticleEffect>();
  ParticleSettings& settings = effect->settings;
  settings.count = 40;
  settings.lifetime = {0.35f, 0.7f};
  settings.speed = {2.0f, 4.0f};
  settings.startSize = 0.24f;
  // Sparks shrink almost to nothing while their alpha runs to 0, so they fade out instead of
  // vanishing at full size.
  settings.endSize = 0.02f;
  settings.startColor = {1.0f, 0.92f, 0.45f, 1.0f};
  settings.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  settings.gravity = {0.0f, -3.0f, 0.0f};
  settings.spreadDegrees = 180.0f;
  settings.playOnCreate = true;
  settings.destroyWhenDone = false;  // the tray's pool takes the copy back after its sparks' lifetime
  return burst;
}

}  // namespace korvo::content
