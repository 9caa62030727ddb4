#include "content/items/bowl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <memory>

#include "content/items/authoring.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kDishSegments = 64;        // around the oval
constexpr float kFloorThickness = 0.5f;  // collider slab under y = 0
constexpr float kWallThickness = 0.4f;
constexpr float kBaseDepth = 0.3f;  // the outer wall reaches this far below the floor
constexpr Color kBowlColor{0.58f, 0.64f, 0.82f, 1.0f};

/// A point of the dish: angle round the oval, distance d outside the floor's edge, height y.
glm::vec3 DishPoint(const BowlShape& shape, float angle, float d, float y) {
  return {(shape.floorRadii.x + d) * std::cos(angle), y, (shape.floorRadii.y + d) * std::sin(angle)};
}

/// The surface normal for a profile normal (radial, up) at that point of the oval.
glm::vec3 DishNormal(const BowlShape& shape, float angle, float d, glm::vec2 profileNormal) {
  const glm::vec2 radial = glm::normalize(
      glm::vec2(std::cos(angle) / (shape.floorRadii.x + d), std::sin(angle) / (shape.floorRadii.y + d)));
  return glm::normalize(glm::vec3(radial.x * profileNormal.x, profileNormal.y, radial.y * profileNormal.x));
}

/// Adds a triangle facing along the vertices' normals.
void Triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 face =
      glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
  if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

uint32_t Vertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back({position.x, position.z});
  return static_cast<uint32_t>(mesh.positions.size() - 1);
}

std::shared_ptr<Mesh> DishMesh(const BowlShape& shape) {
  auto mesh = std::make_shared<Mesh>("Bowl");
  // The floor: a fan from the centre.
  const uint32_t centre = Vertex(*mesh, {0, 0, 0}, {0, 1, 0});
  for (int i = 0; i <= kDishSegments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kDishSegments;
    Vertex(*mesh, DishPoint(shape, a, 0, 0), {0, 1, 0});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(kDishSegments); ++i)
    Triangle(*mesh, centre, centre + 1 + i, centre + 2 + i);

  // The profile from the floor's edge outwards: inner wall, rim, outer wall; flat across, smooth round.
  const float spread = shape.wallSpread, rise = shape.wallRise, rim = spread + shape.rimWidth;
  const glm::vec2 profile[] = {{0, 0}, {spread, rise}, {rim, rise}, {rim + 0.35f, -kBaseDepth}};
  for (size_t s = 0; s + 1 < std::size(profile); ++s) {
    const glm::vec2 from = profile[s], to = profile[s + 1];
    const glm::vec2 normal = glm::normalize(glm::vec2(-(to.y - from.y), to.x - from.x));
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    for (int i = 0; i <= kDishSegments; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kDishSegments;
      Vertex(*mesh, DishPoint(shape, a, from.x, from.y), DishNormal(shape, a, from.x, normal));
      Vertex(*mesh, DishPoint(shape, a, to.x, to.y), DishNormal(shape, a, to.x, normal));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(kDishSegments); ++i) {
      const uint32_t a = first + 2 * i;
      Triangle(*mesh, a, a + 1, a + 3);
      Triangle(*mesh, a, a + 3, a + 2);
    }
  }
  mesh->MarkChanged();
  return mesh;
}

/// One slab of the wall between two angles, its inner face on the wall's slope.
void AddWallSlab(GameObject& bowl, Scene* scene, const BowlShape& shape, float a0, float a1) {
  const glm::vec3 bottom = (DishPoint(shape, a0, 0, 0) + DishPoint(shape, a1, 0, 0)) * 0.5f;
  const glm::vec3 top0 = DishPoint(shape, a0, shape.wallSpread, shape.wallRise);
  const glm::vec3 top1 = DishPoint(shape, a1, shape.wallSpread, shape.wallRise);
  const glm::vec3 top = (top0 + top1) * 0.5f;
  glm::vec3 along = glm::normalize(top1 - top0);
  glm::vec3 up = top - bottom;
  const float slope = glm::length(up);
  up = glm::normalize(up - glm::dot(up, along) * along);
  // A right-handed frame whose z axis points out of the bowl.
  if (glm::dot(glm::cross(along, up), glm::vec3(bottom.x, 0, bottom.z)) < 0.0f) along = -along;
  const glm::vec3 out = glm::cross(along, up);
  // The slab runs from below the floor up past the rim by the guard height.
  const float steepness = std::max(up.y, 0.2f);
  const float below = kFloorThickness, above = shape.guardHeight / steepness;
  const float length = slope + below + above;
  const glm::vec3 centre = bottom + up * ((slope + above - below) * 0.5f) + out * (kWallThickness * 0.5f);

  GameObject* slab = NewObject("Wall", scene, bowl.GetTransform());
  slab->SetLayer(kIgnoreRaycastLayer);
  slab->GetTransform()->SetLocalPosition(centre);
  slab->GetTransform()->SetLocalRotation(glm::quat_cast(glm::mat3(along, up, out)));
  auto* box = slab->AddComponent<BoxCollider>();
  // Long enough along the oval to overlap its neighbours, so nothing slips through a seam.
  box->SetSize({glm::distance(top0, top1) + 0.6f, length, kWallThickness});
}

float Clamp(float value, float low, float high, float fallback) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

BowlShape ClampBowlShape(const BowlShape& shape) {
  const BowlShape defaults;
  BowlShape clamped = shape;
  clamped.floorRadii.x = Clamp(shape.floorRadii.x, 0.5f, 100.0f, defaults.floorRadii.x);
  clamped.floorRadii.y = Clamp(shape.floorRadii.y, 0.5f, 100.0f, defaults.floorRadii.y);
  clamped.wallRise = Clamp(shape.wallRise, 0.1f, 20.0f, defaults.wallRise);
  clamped.wallSpread = Clamp(shape.wallSpread, 0.0f, 20.0f, defaults.wallSpread);
  clamped.rimWidth = Clamp(shape.rimWidth, 0.05f, 5.0f, defaults.rimWidth);
  clamped.guardHeight = Clamp(shape.guardHeight, 0.0f, 50.0f, defaults.guardHeight);
  clamped.wallSegments = std::clamp(shape.wallSegments, 8, 64);
  return clamped;
}

GameObject* BuildBowl(Scene* scene, const BowlShape& requested) {
  const BowlShape shape = ClampBowlShape(requested);
  GameObject* bowl =
      NewShape("Bowl", scene, nullptr, DishMesh(shape), Material::Create(kBowlColor), {0, 0, 0});

  GameObject* floor = NewObject("Floor", scene, bowl->GetTransform());
  floor->GetTransform()->SetLocalPosition({0.0f, -kFloorThickness * 0.5f, 0.0f});
  const float reach = shape.wallSpread + shape.rimWidth;
  floor->AddComponent<BoxCollider>()->SetSize(
      {2.0f * (shape.floorRadii.x + reach), kFloorThickness, 2.0f * (shape.floorRadii.y + reach)});

  const int segments = shape.wallSegments;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    AddWallSlab(*bowl, scene, shape, a0, a1);
  }
  return bowl;
}

bool IsInsideBowl(const glm::vec3& point, const BowlShape& requested) {
  const BowlShape shape = ClampBowlShape(requested);
  if (point.y < -0.05f) return false;
  const glm::vec2 rim = shape.floorRadii + shape.wallSpread;
  const float x = point.x / rim.x, z = point.z / rim.y;
  return x * x + z * z <= 1.0f;
}

}  // namespace korvo::content
