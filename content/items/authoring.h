#pragma once
// Small helpers for building authored trees: an object goes into a scene, or
// (scene null) into the template store, under an optional parent.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace korvo {
class GameObject;
class Scene;
class Transform;
}  // namespace korvo

namespace korvo::content {

GameObject* NewObject(const char* name, Scene* scene, Transform* parent);
/// An object that draws the mesh with the material, at a local position.
GameObject* NewShape(const char* name, Scene* scene, Transform* parent, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, const glm::vec3& localPosition);

}  // namespace korvo::content
