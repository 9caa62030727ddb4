/*
 * Builds one collision shape out of several boxes, balls, capsules and hulls. The factories and
 * Turned describe parts without checking them; SetParts checks the whole list with PartProblem and
 * replaces the old one only if every part passes. BuildShape makes each part at the current scale
 * through BuildPart and collects them in an OwningCompoundShape, or returns a single centred,
 * unturned part bare. One part that fails to build fails the whole shape.
 */
#include "engine/physics/compound_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/primitive_shapes.h"
#include "engine/physics/shape_limits.h"

namespace korvo {

using namespace physics_detail;

namespace {

/// A compound that owns its children (Bullet's only points at them).
class OwningCompoundShape : public btCompoundShape {
 public:
  explicit OwningCompoundShape(int parts) : btCompoundShape(true, parts) { children_.reserve(parts); }
  void Add(const glm::vec3& position, const glm::quat& rotation, std::unique_ptr<btCollisionShape> child) {
    // Bullet stores the raw pointer, so it is taken before the move; the shape itself stays put
    // when its unique_ptr moves into children_.
    addChildShape(MakeTransform(position, rotation), child.get());
    children_.push_back(std::move(child));
  }

 private:
  std::vector<std::unique_ptr<btCollisionShape>> children_;
};

/// Why a part cannot be used, or empty when it can.
std::string PartProblem(const ColliderPart& part) {
  if (!physics_detail::IsFinite(part.center)) return "its center is not finite";
  // The finiteness test is needed on its own, as a NaN length would pass the comparison. A length
  // of 1.0005 is accepted, 1.002 is not.
  if (!physics_detail::IsFinite(part.rotation) || std::abs(glm::length(part.rotation) - 1.0f) > 1e-3f)
    return "its rotation is not a unit quaternion";
  switch (part.shape) {
    case ColliderPart::Shape::Box:
      if (!physics_detail::IsFinite(part.size) ||
          !(part.size.x > 0.0f && part.size.y > 0.0f && part.size.z > 0.0f))
        return "a box needs every side positive and finite";
      return {};
    case ColliderPart::Shape::Sphere:
      if (!std::isfinite(part.radius) || !(part.radius > 0.0f))
        return "a ball needs a positive, finite radius";
      return {};
    case ColliderPart::Shape::Capsule:
      if (!std::isfinite(part.radius) || !(part.radius > 0.0f) || !std::isfinite(part.height) ||
          part.height < 0.0f)
        return "a capsule needs a positive radius and a height of zero or more";
      if (part.axis < 0 || part.axis > 2) return "a capsule's axis must be 0, 1 or 2";
      return {};
    case ColliderPart::Shape::Hull:
      for (const glm::vec3& p : part.points)
        if (!physics_detail::IsFinite(p)) return "a hull point is not finite";
      // Measured in local units, so a hull too thin here is refused even if the transform would
      // enlarge it; BuildHullShape measures again after scaling.
      if (part.points.size() < 4 || !(HullThickness(part.points) >= 2.0f * kMinHalfExtent))
        return "a hull's points must span a volume";
      return {};
  }
  // Reached only when shape holds a value outside the enum.
  return "its shape is unknown";
}

// Ignores the part's center and rotation; the caller has to place the result.
std::unique_ptr<btCollisionShape> BuildPart(const ColliderPart& part, const glm::vec3& scale,
                                            std::string& reason) {
  switch (part.shape) {
    case ColliderPart::Shape::Box:
      return BuildBoxShape(part.size, scale, reason);
    case ColliderPart::Shape::Sphere:
      return BuildSphereShape(part.radius, scale, reason);
    case ColliderPart::Shape::Capsule:
      return BuildCapsuleShape(part.radius, part.height, part.axis, scale, reason);
    case ColliderPart::Shape::Hull:
      return BuildHullShape(part.points, scale, reason);
  }
  reason = "unknown part shape";
  return nullptr;
}

}  // namespace

ColliderPart ColliderPart::Turned(const glm::vec3& degrees) const {
  ColliderPart turned = *this;
  // Multiplying on the left applies the new turn after the existing one, about the collider's
  // axes, so the order of calls matters: Turned({0, 90, 0}).Turned({90, 0, 0}) turns about y
  // first, then x. The center does not move.
  turned.rotation = glm::quat(glm::radians(degrees)) * rotation;
  return turned;
}

ColliderPart ColliderPart::Box(const glm::vec3& size, const glm::vec3& center) {
  ColliderPart part;
  part.shape = Shape::Box;
  part.size = size;
  part.center = center;
  return part;
}

ColliderPart ColliderPart::Ball(float radius, const glm::vec3& center) {
  ColliderPart part;
  part.shape = Shape::Sphere;
  part.radius = radius;
  part.center = center;
  return part;
}

ColliderPart ColliderPart::Capsule(float radius, float height, int axis, const glm::vec3& center) {
  ColliderPart part;
  part.shape = Shape::Capsule;
  part.radius = radius;
  part.height = height;
  part.axis = axis;
  part.center = center;
  return part;
}

ColliderPart ColliderPart::Hull(std::vector<glm::vec3> points, const glm::vec3& center) {
  ColliderPart part;
  part.shape = Shape::Hull;
  part.points = std::move(points);
  part.center = center;
  return part;
}

bool CompoundCollider::SetParts(std::vector<ColliderPart> parts) {
  if (parts.empty()) {
    Log::Error("CompoundCollider '{}': no parts given; it needs at least one", Name());
    return false;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string problem = PartProblem(parts[i]);
    if (!problem.empty()) {
      Log::Error("CompoundCollider '{}': parts refused: part {} is bad: {}", Name(), i, problem);
      return false;
    }
  }
  parts_ = std::move(parts);
  ShapeChanged();
  return true;
}

std::unique_ptr<btCollisionShape> CompoundCollider::BuildShape(const glm::vec3& scale,
                                                               std::string& reason) const {
  // Holds for a new collider until SetParts succeeds, since the list starts empty.
  if (parts_.empty()) {
    reason = "compound has no parts";
    return nullptr;
  }
  // One centred part needs no compound around it (Bullet's compound pairs cost more).
  if (parts_.size() == 1 && parts_.front().center == glm::vec3(0.0f) &&
      parts_.front().rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    return BuildPart(parts_.front(), scale, reason);
  // A part with an offset or a turn has to come this way even when it is alone, because BuildPart
  // would drop both.
  auto compound = std::make_unique<OwningCompoundShape>(static_cast<int>(parts_.size()));
  for (size_t i = 0; i < parts_.size(); ++i) {
    std::unique_ptr<btCollisionShape> child = BuildPart(parts_[i], scale, reason);
    if (!child) {
      // Puts the part's index in front of its own reason. Children added so far are freed with the
      // compound.
      reason = fmt::format("part {}: {}", i, reason);
      return nullptr;
    }
    // The offset keeps the sign of the scale, so a mirrored object mirrors part positions: center
    // (1, 0, 0) at scale (-2, 1, 1) lands at (-2, 0, 0). The rotation is passed on unchanged.
    compound->Add(parts_[i].center * scale, parts_[i].rotation, std::move(child));
  }
  return compound;
}

}  // namespace korvo
