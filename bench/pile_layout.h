#pragma once
// The bowl and the pile of item-sized primitives that the physics and pile
// benchmarks share: 6 by 6 columns, one layer every 1.1 units, boxes, balls
// and capsules in turn, each turned differently.
#include <glm/glm.hpp>
#include <vector>

namespace korvo::bench {

enum class Kind { Box, Sphere, Capsule };
struct Piece {
  Kind kind;
  glm::vec3 position;
  glm::vec3 euler;  // degrees
};
struct Wall {
  glm::vec3 position;
  glm::vec3 size;
  glm::vec3 euler;
};

inline const std::vector<Wall>& BowlWalls() {
  static const std::vector<Wall> walls = {
      {{0, -0.5f, 0}, {8, 1, 8}, {0, 0, 0}},   {{4.5f, 2, 0}, {1, 6, 9}, {0, 0, -20}},
      {{-4.5f, 2, 0}, {1, 6, 9}, {0, 0, 20}},  {{0, 2, 4.5f}, {9, 6, 1}, {20, 0, 0}},
      {{0, 2, -4.5f}, {9, 6, 1}, {-20, 0, 0}},
  };
  return walls;
}

inline std::vector<Piece> Pile(int count) {
  std::vector<Piece> pieces;
  for (int i = 0; i < count; ++i) {
    const int x = i % 6;
    const int z = (i / 6) % 6;
    const int y = i / 36;
    pieces.push_back({static_cast<Kind>(i % 3),
                      {-2.5f + x * 1.0f, 1.5f + y * 1.1f, -2.5f + z * 1.0f},
                      {i * 17.0f, i * 31.0f, 0}});
  }
  return pieces;
}

// The primitives' sizes, as the physics benchmarks build them.
inline constexpr float kBoxEdge = 0.6f;
inline constexpr float kBallRadius = 0.35f;
inline constexpr float kCapsuleRadius = 0.2f;
inline constexpr float kCapsuleHeight = 0.8f;  // end to end

}  // namespace korvo::bench
