/*
 * Generates vertex and index data for the basic shapes, all of it through MeshWriter, which
 * settles the winding of each triangle from its vertex normals. Round solids describe a profile as
 * strips of points that Revolve sweeps about the y axis. Flat outlines go through Extrude, which
 * triangulates the caps by ear clipping and adds walls; Box, Tube and Quad place their vertices
 * directly. A builder adds vertices before the triangles that use them and calls Finish last.
 * Vertices are duplicated wherever normals or uvs must differ at one position.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace korvo::meshes {
namespace {

constexpr float kPi = glm::pi<float>();

/// Collects vertices and orients every triangle so that it faces along its normals.
class MeshWriter {
 public:
  explicit MeshWriter(const char* name) : mesh_(std::make_shared<Mesh>(name)) {}

  uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    mesh_->positions.push_back(position);
    mesh_->normals.push_back(normal);
    mesh_->uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_->positions.size() - 1);
  }

  // Corners may come in either order: if the face points against the sum of the three normals, b
  // and c are swapped. The normals must therefore be right before this is called, since a wrong
  // one turns the triangle inside out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh_->positions;
    const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Compares the squared cross product with a fixed size, so float error at a pole, where
    // cos(pi/2) is not exactly 0, still counts as degenerate. The cutoff does not scale with the
    // mesh: a right triangle with legs of 0.0003 units is dropped as well.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (poles, apexes)
    const auto& n = mesh_->normals;
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }

  // The reference points into the growing array and holds only until the next Vertex call. Passing
  // it straight to Vertex works, because push_back accepts an element of its own array and the
  // position is not read afterwards.
  const glm::vec3& Position(uint32_t index) const { return mesh_->positions[index]; }

  // Corners go around the rim, in either direction. When two of them coincide, as at a pole, one
  // triangle is dropped and the other still fills the gap.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Hands the mesh over and leaves the writer empty, so nothing may be added afterwards.
  std::shared_ptr<Mesh> Finish() {
    mesh_->MarkChanged();
    return std::move(mesh_);
  }

 private:
  std::shared_ptr<Mesh> mesh_;
};

/// A point of a revolved profile: radius, height and the profile's 2D normal.
struct ProfilePoint {
  float radius, y, normalRadius, normalY;
};

/// Revolves strips of profile points about the y axis; strips meet at hard edges.
void Revolve(MeshWriter& writer, const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
  segments = std::max(segments, 3);
  for (const auto& strip : strips) {
    // Fresh for each strip, so no quads bridge two strips. Where strips touch, each has its own
    // vertices and normals, which makes the edge hard.
    std::vector<uint32_t> previous, current;
    for (size_t i = 0; i < strip.size(); ++i) {
      const ProfilePoint& point = strip[i];
      current.clear();
      // One vertex more than there are segments: the last repeats the first position with u = 1
      // instead of 0, so the texture does not run backwards across the seam. 24 segments make 25
      // vertices per ring.
      for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(angle), sn = std::sin(angle);
        const glm::vec3 normal =
            glm::normalize(glm::vec3(point.normalRadius * c, point.normalY, point.normalRadius * sn));
        current.push_back(writer.Vertex(
            {point.radius * c, point.y, point.radius * sn}, normal,
            {static_cast<float>(s) / static_cast<float>(segments),
             static_cast<float>(i) / static_cast<float>(std::max<size_t>(strip.size() - 1, 1))}));
      }
      if (!previous.empty())
        for (int s = 0; s < segments; ++s)
          writer.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
      previous.swap(current);
    }
  }
}

// Angle 0 points outwards along the radius and pi/2 straight up. Both end angles are included,
// giving steps + 1 points, and the unit direction from the centre serves as the normal.
std::vector<ProfilePoint> Arc(float centerY, float radius, float fromAngle, float toAngle, int steps) {
  std::vector<ProfilePoint> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({radius * std::cos(a), centerY + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return points;
}

// Shoelace sum, positive for counter-clockwise outlines; the modulo closes the loop. The unit
// square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, and half of that is 1.
float SignedArea(std::span<const glm::vec2> polygon) {
  float area = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2& a = polygon[i];
    const glm::vec2& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

float Cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear that merely
// touches another vertex is refused.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

/// Ear clipping of a counter-clockwise simple polygon; emits index triples into the polygon.
std::vector<uint32_t> Triangulate(std::span<const glm::vec2> polygon) {
  std::vector<uint32_t> remaining(polygon.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<uint32_t>(i);
  std::vector<uint32_t> triangles;
  size_t guard = 0;
  while (remaining.size() > 3 && guard++ < polygon.size() * polygon.size()) {
    bool clipped = false;
    for (size_t i = 0; i < remaining.size(); ++i) {
      const uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()];
      const uint32_t ib = remaining[i];
      const uint32_t ic = remaining[(i + 1) % remaining.size()];
      const glm::vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      // Straight corners are skipped too, since their triangle would have no area.
      if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (uint32_t other : remaining) {
        if (other == ia || other == ib || other == ic) continue;
        if (InsideTriangle(polygon[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop
  }
  if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
  return triangles;
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
  MeshWriter writer("Box");
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      glm::vec3 normal(0.0f);
      normal[axis] = static_cast<float>(sign);
      // The other two axes in cyclic order: for y (1) they are z (2) and x (0). Their handedness
      // does not change with sign, so one of each pair of opposite faces relies on Triangle to
      // flip it.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      // Every face gets four vertices of its own, 24 in total, which keeps the box's edges hard.
      uint32_t corners[4];
      const glm::vec2 grid[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 p(0.0f);
        p[axis] = h[axis] * static_cast<float>(sign);
        p[u] = h[u] * grid[i].x;
        p[v] = h[v] * grid[i].y;
        corners[i] = writer.Vertex(p, normal, grid[i] * 0.5f + 0.5f);
      }
      writer.Quad(corners[0], corners[1], corners[2], corners[3]);
    }
  }
  return writer.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  MeshWriter writer("Sphere");
  // Two rings are the least that enclose volume: pole, equator, pole. With one, both profile
  // points would lie on the axis.
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> strip = Arc(0.0f, 1.0f, -kPi / 2, kPi / 2, rings);
  for (ProfilePoint& p : strip) {
    p.radius *= radius;
    p.y *= radius;
  }
  Revolve(writer, {strip}, segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  MeshWriter writer("Cylinder");
  const float h = height * 0.5f;
  // Bottom cap, wall and top cap. The rim points appear in two strips, once with the cap's
  // vertical normal and once with the wall's horizontal one.
  Revolve(writer,
          {{{0, -h, 0, -1}, {radius, -h, 0, -1}},
           {{radius, -h, 1, 0}, {radius, h, 1, 0}},
           {{radius, h, 0, 1}, {0, h, 0, 1}}},
          segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  MeshWriter writer("Cone");
  const float h = height * 0.5f;
  // The side runs along (-radius, height), and (height, radius) is perpendicular to that. Radius
  // 0.5 and height 1 give about (0.89, 0.45). The apex gets one vertex per segment step, so each
  // keeps the normal of its own direction.
  const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));  // normal of the side in (r, y)
  Revolve(writer,
          {{{0, -h, 0, -1}, {radius, -h, 0, -1}}, {{radius, -h, slope.x, slope.y}, {0, h, slope.x, slope.y}}},
          segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
  MeshWriter writer("Capsule");
  // Half the length of the straight part: radius 0.25 and height 1 give 0.25. A height below twice
  // the radius clamps to 0 and yields a sphere of that radius, taller than asked.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<ProfilePoint> strip = Arc(-half, radius, -kPi / 2, 0.0f, rings);
  // The lower arc ends and the upper one begins with a horizontal normal, so the quads between
  // them form the straight wall. If half is 0 these collapse and Triangle drops them.
  for (ProfilePoint& p : Arc(half, radius, 0.0f, kPi / 2, rings)) strip.push_back(p);
  Revolve(writer, {strip}, segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
  MeshWriter writer("Torus");
  sides = std::max(sides, 3);
  std::vector<ProfilePoint> strip;
  // The first profile point is repeated at the end, closing the tube with v = 1 there rather than
  // wrapping back to 0.
  for (int i = 0; i <= sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    strip.push_back(
        {majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a), std::cos(a), std::sin(a)});
  }
  Revolve(writer, {strip}, segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Extrude(std::span<const glm::vec2> outline, float depth, const char* name) {
  MeshWriter writer(name);
  std::vector<glm::vec2> polygon(outline.begin(), outline.end());
  // Too few points give an empty mesh rather than null; Mesh::Upload refuses to draw it.
  if (polygon.size() < 3) return writer.Finish();
  // Triangulate and the outward wall normals below both depend on counter-clockwise order.
  if (SignedArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
  const float h = depth * 0.5f;
  glm::vec2 low = polygon.front(), high = polygon.front();
  for (const glm::vec2& p : polygon) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The floor avoids dividing by zero in the cap uvs when the outline has no width or height.
  const glm::vec2 span = glm::max(high - low, glm::vec2(1e-6f));

  // Caps.
  const std::vector<uint32_t> triangles = Triangulate(polygon);
  for (int side = -1; side <= 1; side += 2) {
    std::vector<uint32_t> ids;
    for (const glm::vec2& p : polygon)
      ids.push_back(writer.Vertex({p.x, p.y, h * static_cast<float>(side)}, {0, 0, static_cast<float>(side)},
                                  (p - low) / span));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
      writer.Triangle(ids[triangles[i]], ids[triangles[i + 1]], ids[triangles[i + 2]]);
  }

  // Walls: smooth across gentle corners, hard across sharp ones.
  const size_t n = polygon.size();
  std::vector<glm::vec2> edgeNormal(n);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 d = glm::normalize(polygon[(i + 1) % n] - polygon[i]);
    // The edge direction turned clockwise, which is outwards here: a bottom edge running along +x
    // gets (0, -1). Neighbouring points must differ, the last and first included, or the edge has
    // no direction to normalise.
    edgeNormal[i] = {d.y, -d.x};
  }
  const float smoothLimit = std::cos(glm::radians(35.0f));
  // Normal at a corner as seen from one of its two edges. At a square's corner the dot product is
  // 0, below cos 35 = 0.82, so each wall keeps its own normal; a 24-sided outline turns 15 degrees
  // (0.97), so both walls get the same average.
  auto cornerNormal = [&](size_t corner, size_t edge) {
    const glm::vec2 before = edgeNormal[(corner + n - 1) % n], after = edgeNormal[corner % n];
    if (glm::dot(before, after) < smoothLimit) return edgeNormal[edge];
    return glm::normalize(before + after);
  };
  float travelled = 0.0f, perimeter = 0.0f;
  for (size_t i = 0; i < n; ++i) perimeter += glm::length(polygon[(i + 1) % n] - polygon[i]);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const glm::vec2 ni = cornerNormal(i, i), nj = cornerNormal(j, i);
    // u follows the distance walked along the outline, so texture is not stretched on long edges,
    // and it reaches 1 back at the first corner.
    const float u0 = travelled / perimeter;
    travelled += glm::length(polygon[j] - polygon[i]);
    const float u1 = travelled / perimeter;
    const uint32_t a = writer.Vertex({polygon[i], -h}, {ni, 0}, {u0, 0});
    const uint32_t b = writer.Vertex({polygon[j], -h}, {nj, 0}, {u1, 0});
    const uint32_t c = writer.Vertex({polygon[j], h}, {nj, 0}, {u1, 1});
    const uint32_t d = writer.Vertex({polygon[i], h}, {ni, 0}, {u0, 1});
    writer.Quad(a, b, c, d);
  }
  return writer.Finish();
}

std::shared_ptr<Mesh> Star(float outerRadius, float innerRadius, float depth, int points) {
  points = std::max(points, 3);
  std::vector<glm::vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners, pi / points apart: 36 degrees for
    // five points.
    const float a = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Extrude(outline, depth, "Star");
}

std::shared_ptr<Mesh> Heart(float size, float depth, int steps) {
  steps = std::max(steps, 16);
  std::vector<glm::vec2> outline;
  const float scale = size / 34.0f;  // the curve spans about 34 units across
  for (int i = 0; i < steps; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
    const float s = std::sin(t);
    const float x = 16.0f * s * s * s;
    const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    // y runs from -17 to about 12 before the shift, so adding 2.5 centres it. The outline goes
    // clockwise from the notch, which Extrude reverses.
    outline.push_back(glm::vec2(x, y + 2.5f) * scale);
  }
  return Extrude(outline, depth, "Heart");
}

std::shared_ptr<Mesh> Drop(float height, float depth, int steps) {
  steps = std::max(steps, 16);
  std::vector<glm::vec2> outline;
  const float a = height * 0.5f;
  for (int i = 0; i < steps; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
    // sin(t / 2) is 0 at the start, pinching the top into a tip, and 1 at t = pi, where the bottom
    // stays round.
    outline.push_back({a * std::sin(t) * std::sin(t * 0.5f), a * std::cos(t)});
  }
  return Extrude(outline, depth, "Drop");
}

std::shared_ptr<Mesh> Ring(float outerRadius, float innerRadius, float depth, int segments) {
  MeshWriter writer("Ring");
  const float h = depth * 0.5f;
  // A rectangle revolved about the z axis: built as a lathe about y, then turned to face z.
  Revolve(writer,
          {{{innerRadius, -h, 0, -1}, {outerRadius, -h, 0, -1}},
           {{outerRadius, -h, 1, 0}, {outerRadius, h, 1, 0}},
           {{outerRadius, h, 0, 1}, {innerRadius, h, 0, 1}},
           {{innerRadius, h, -1, 0}, {innerRadius, -h, -1, 0}}},
          segments);
  std::shared_ptr<Mesh> mesh = writer.Finish();
  // A quarter turn about x that takes the lathe's y axis to z. Being a rotation and not a mirror,
  // it leaves the winding valid, but the normals must turn with it.
  for (glm::vec3& p : mesh->positions) p = {p.x, -p.z, p.y};
  for (glm::vec3& n : mesh->normals) n = {n.x, -n.z, n.y};
  // Finish took the bounds before the turn; depth now lies along z, so they are computed again.
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> Lathe(std::span<const glm::vec2> profile, int segments, const char* name) {
  MeshWriter writer(name);
  const size_t n = profile.size();
  if (n < 2) return writer.Finish();
  // Outward normal of each profile edge in (radius, height).
  std::vector<glm::vec2> edgeNormal;
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 d = profile[i + 1] - profile[i];
    const float length = glm::length(d);
    // Outwards only if the profile climbs from bottom to top: an edge going straight up gives (1,
    // 0). Repeated points have no direction and get that same normal.
    edgeNormal.push_back(length > 0.0f ? glm::vec2(d.y, -d.x) / length : glm::vec2(1, 0));
  }
  auto point = [&](size_t i, glm::vec2 normal) {
    // At the axis the surface closes: its normal points along the axis.
    if (profile[i].x <= 1e-6f && std::abs(normal.y) > 1e-3f) normal = {0.0f, normal.y > 0.0f ? 1.0f : -1.0f};
    return ProfilePoint{std::max(profile[i].x, 0.0f), profile[i].y, normal.x, normal.y};
  };
  const float smoothLimit = std::cos(glm::radians(35.0f));
  std::vector<std::vector<ProfilePoint>> strips(1);
  strips.back().push_back(point(0, edgeNormal.front()));
  for (size_t i = 1; i + 1 < n; ++i) {
    const glm::vec2 before = edgeNormal[i - 1], after = edgeNormal[i];
    // A sharp corner ends one strip and starts the next at the same point, each with its own
    // edge's normal. The profile (0,0), (1,0), (1,1) turns 90 degrees at its middle point and
    // becomes two strips, a floor and a wall.
    if (glm::dot(before, after) < smoothLimit) {
      strips.back().push_back(point(i, before));
      strips.emplace_back().push_back(point(i, after));
    } else {
      strips.back().push_back(point(i, glm::normalize(before + after)));
    }
  }
  strips.back().push_back(point(n - 1, edgeNormal.back()));
  Revolve(writer, strips, segments);
  return writer.Finish();
}

std::shared_ptr<Mesh> Tube(std::span<const glm::vec3> path, std::span<const float> radii, int sides,
                           const char* name) {
  MeshWriter writer(name);
  const size_t n = path.size();
  if (n < 2 || radii.empty()) return writer.Finish();
  sides = std::max(sides, 3);
  auto radius = [&](size_t i) { return radii[std::min(i, radii.size() - 1)]; };
  auto tangent = [&](size_t i) {
    // Inner points use the direction between both neighbours, so a ring at a bend sits halfway
    // between the two segments; the ends use their single segment.
    const glm::vec3 d = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
    return glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0, 1, 0);
  };
  // Frames carried along the path (parallel transport), so that rings do not twist.
  glm::vec3 t = tangent(0);
  // The starting axis must not be nearly parallel to the tangent, or removing the tangent's share
  // would leave almost nothing to normalise.
  glm::vec3 normal = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  normal = glm::normalize(normal - glm::dot(normal, t) * t);
  std::vector<uint32_t> previous, current;
  std::vector<glm::vec3> firstRing, lastRing;
  for (size_t i = 0; i < n; ++i) {
    t = tangent(i);
    // Projects the previous ring's normal onto the plane across the new tangent. Almost nothing
    // remains if the old normal has come to lie along that tangent, hence the length test below.
    normal = normal - glm::dot(normal, t) * t;
    normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::normalize(glm::cross(t, {0, 0, 1}));
    const glm::vec3 binormal = glm::cross(t, normal);
    current.clear();
    for (int s = 0; s <= sides; ++s) {
      const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const glm::vec3 out = std::cos(angle) * normal + std::sin(angle) * binormal;
      current.push_back(writer.Vertex(path[i] + out * radius(i), out,
                                      {static_cast<float>(s) / static_cast<float>(sides),
                                       static_cast<float>(i) / static_cast<float>(n - 1)}));
    }
    if (!previous.empty())
      for (int s = 0; s < sides; ++s) writer.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
    previous.swap(current);
  }
  // Flat caps close both ends.
  for (int end = 0; end < 2; ++end) {
    const size_t i = end == 0 ? 0 : n - 1;
    const glm::vec3 facing = tangent(i) * (end == 0 ? -1.0f : 1.0f);
    // Ring i starts at vertex i * (sides + 1), which holds because the rings were written before
    // any cap. With 3 path points and 12 sides the last ring starts at 26.
    const uint32_t base = static_cast<uint32_t>(end == 0 ? 0 : (n - 1) * static_cast<size_t>(sides + 1));
    const uint32_t middle = writer.Vertex(path[i], facing, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int s = 0; s <= sides; ++s)
      rim.push_back(writer.Vertex(writer.Position(base + s), facing, {0.5f, 0.5f}));
    for (int s = 0; s < sides; ++s) writer.Triangle(middle, rim[s], rim[s + 1]);
  }
  return writer.Finish();
}

std::shared_ptr<Mesh> Quad(const glm::vec2& size) {
  MeshWriter writer("Quad");
  const glm::vec2 h = size * 0.5f;
  const uint32_t a = writer.Vertex({-h.x, -h.y, 0}, {0, 0, -1}, {0, 0});
  const uint32_t b = writer.Vertex({h.x, -h.y, 0}, {0, 0, -1}, {1, 0});
  const uint32_t c = writer.Vertex({h.x, h.y, 0}, {0, 0, -1}, {1, 1});
  const uint32_t d = writer.Vertex({-h.x, h.y, 0}, {0, 0, -1}, {0, 1});
  // This order faces +z, against the normals, so Triangle stores (a, c, b) and (a, d, c).
  writer.Quad(a, b, c, d);
  return writer.Finish();
}

}  // namespace korvo::meshes
