/*
 * NewShape builds on NewObject, which creates and parents the object first; position, MeshFilter
 * and MeshRenderer follow.
 */
#include "content/items/authoring.h"

#include "engine/render/mesh_renderer.h"
#include "engine/world/game_object.h"

namespace korvo::content {

GameObject* NewObject(const char* name, Scene* scene, Transform* parent) {
  // A null scene makes a template instead of a scene object, and NewShape passes its own scene
  // through, so both kinds come from the same calls.
  GameObject* object = scene ? GameObject::Create(name, *scene) : GameObject::CreateTemplate(name);
  if (parent) object->GetTransform()->SetParent(parent, false);
  return object;
}

GameObject* NewShape(const char* name, Scene* scene, Transform* parent, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, const glm::vec3& localPosition) {
  GameObject* shape = NewObject(name, scene, parent);
  shape->GetTransform()->SetLocalPosition(localPosition);
  shape->AddComponent<MeshFilter>(std::move(mesh));
  shape->AddComponent<MeshRenderer>(std::move(material));
  return shape;
}

}  // namespace korvo::content
