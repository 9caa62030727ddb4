/*
 * Accepts a point cloud that spans a volume and builds a Bullet convex hull from it. HullThickness
 * is the shared flatness test: SetPoints applies it to the local points and BuildHullShape to the
 * scaled ones, because a scale can flatten a good hull. Compound parts use both functions too.
 */
#include "engine/physics/convex_hull_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/primitive_shapes.h"
#include "engine/physics/shape_limits.h"

namespace korvo {

using namespace physics_detail;

bool ConvexHullCollider::SetPoints(const std::vector<glm::vec3>& points) {
  if (points.empty()) {
    Log::Error("ConvexHullCollider '{}': no points given; a hull needs at least four points around a volume",
               Name());
    return false;
  }
  for (const glm::vec3& p : points) {
    if (!IsFinite(p)) {
      Log::Error("ConvexHullCollider '{}': points refused: a point is not finite", Name());
      return false;
    }
  }
  if (points.size() < 4 || !(HullThickness(points) >= 2.0f * kMinHalfExtent)) {
    Log::Error("ConvexHullCollider '{}': {} points refused: they lie on a plane, a line or a point", Name(),
               points.size());
    return false;
  }
  points_ = points;
  ShapeChanged();
  return true;
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::BuildShape(const glm::vec3& scale,
                                                                 std::string& reason) const {
  return BuildHullShape(points_, scale, reason);
}

namespace physics_detail {

// Gives 0, up to rounding, for points on one plane, line or spot. The extent is taken along one
// normal only, so it need not be the smallest width. For (0, 0, 0), (2, 0, 0), (0, 1, 0), (0, 0,
// 0.5), b is the second point, c the third, the normal is z and the result 0.5.
float HullThickness(std::span<const glm::vec3> points) {
  if (points.empty()) return 0.0f;
  // Grows a segment, a triangle and a tetrahedron from the farthest points.
  const glm::vec3 a = points.front();
  glm::vec3 b = a;
  for (const glm::vec3& p : points)
    if (glm::distance(p, a) > glm::distance(b, a)) b = p;
  const glm::vec3 ab = b - a;
  if (glm::length(ab) <= 0.0f) return 0.0f;
  glm::vec3 c = a;
  float best = 0.0f;
  for (const glm::vec3& p : points) {
    // This length is |ab| times the distance from the line through a and b; as |ab| is fixed, the
    // largest value finds the farthest point.
    const float d = glm::length(glm::cross(ab, p - a));
    if (d > best) best = d, c = p;
  }
  const glm::vec3 normal = glm::cross(ab, c - a);
  if (glm::length(normal) <= 0.0f) return 0.0f;
  const glm::vec3 n = glm::normalize(normal);
  // The plane through a, b and c lies at 0, and points on either side of it widen the span.
  float low = 0.0f;
  float high = 0.0f;
  for (const glm::vec3& p : points) {
    const float d = glm::dot(p - a, n);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return high - low;
}

std::unique_ptr<btCollisionShape> BuildHullShape(std::span<const glm::vec3> points, const glm::vec3& scale,
                                                 std::string& reason) {
  if (points.empty()) {
    reason = "convex hull has no points";
    return nullptr;
  }
  std::vector<glm::vec3> scaled(points.size());
  for (size_t i = 0; i < points.size(); ++i) scaled[i] = points[i] * scale;
  // The result also sets the margin below: 0.05 gives 0.005, and from 0.1 upwards it stays at
  // 0.01.
  const float thickness = HullThickness(scaled);
  if (!(thickness >= 2.0f * kMinHalfExtent)) {
    reason = fmt::format("convex hull of world thickness {} is degenerate", thickness);
    return nullptr;
  }
  auto shape = std::make_unique<btConvexHullShape>();
  // Passing false skips the bounds update for each point, so recalcLocalAabb must follow once all
  // are in.
  for (const glm::vec3& p : scaled) shape->addPoint(ToBullet(p), false);
  shape->recalcLocalAabb();
  shape->optimizeConvexHull();
  // A hull's margin grows it outwards; keep that small against its size.
  shape->setMargin(std::min(0.01f, 0.1f * thickness));
  return shape;
}

}  // namespace physics_detail

}  // namespace korvo
