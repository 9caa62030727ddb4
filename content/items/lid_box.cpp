/*
 * Builds a box from a body, a thin plate for the inside and a lid hung from a hinge object, so
 * that turning the hinge alone swings the lid. LidCurve addresses that hinge by the name
 * BuildLidBox gives it, kLidHingePath.
 */
#include "content/items/lid_box.h"

#include "content/items/authoring.h"
#include "engine/render/mesh_builders.h"
#include "engine/world/game_object.h"

namespace korvo::content {

LidBox BuildLidBox(const LidBoxLook& look, Scene* scene, Transform* parent) {
  LidBox box;
  box.root =
      NewShape("Box", scene, parent, meshes::Box(look.size), Material::Create(look.bodyColor), {0, 0, 0});
  // The plate is 0.01 thick and raised by half that, so it rests on the body's top face instead of
  // sharing its plane.
  NewShape("Inside", scene, box.root->GetTransform(),
           meshes::Box({look.size.x - 0.1f, 0.01f, look.size.z - 0.1f}), Material::Create(look.insideColor),
           {0.0f, look.size.y * 0.5f + 0.005f, 0.0f});
  GameObject* hinge = NewObject(kLidHingePath, scene, box.root->GetTransform());
  hinge->GetTransform()->SetLocalPosition({0.0f, look.size.y * 0.5f, look.size.z * 0.5f});
  box.hinge = hinge->GetTransform();
  // The lid overhangs the body a little so that it reads as a lid when shut.
  const glm::vec3 lidSize(look.size.x + 0.04f, look.lidThickness, look.size.z + 0.04f);
  // The lid hangs forward of the hinge. With a body 0.9 deep the offset is -0.47 + 0.02 = -0.45,
  // which centres the lid over the body with 0.02 to spare on each side.
  NewShape("Lid", scene, box.hinge, meshes::Box(lidSize), Material::Create(look.lidColor),
           {0.0f, look.lidThickness * 0.5f, -lidSize.z * 0.5f + 0.02f});
  return box;
}

AnimationCurve LidCurve(std::initializer_list<glm::vec2> timesAndAngles) {
  AnimationCurve curve;
  curve.path = kLidHingePath;
  curve.property = AnimatedProperty::LocalEulerAngles;
  curve.smooth = true;
  for (const glm::vec2& key : timesAndAngles) curve.keys.push_back({key.x, {key.y, 0.0f, 0.0f}});
  return curve;
}

}  // namespace korvo::content
