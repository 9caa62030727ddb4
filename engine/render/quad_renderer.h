#pragma once
// QuadRenderer: the batched 2D layer drawn over the 3D cameras. Quads are in
// pixels of the target (origin bottom-left, y up), textured and tinted; a run
// of quads with the same texture and clip rectangle is one draw call.
//
// Use between Begin and End, during FramePhase::Render after the renderer:
//   quads.Begin(Screen::Size());
//   quads.DrawRect({10, 10, 100, 40}, Color(1, 0, 0, 1));
//   quads.End();
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"

namespace korvo {

class Texture;

class QuadRenderer {
 public:
  QuadRenderer() = default;
  ~QuadRenderer();
  QuadRenderer(const QuadRenderer&) = delete;
  QuadRenderer& operator=(const QuadRenderer&) = delete;

  /// Compiles the quad shader; false with the reason.
  bool Initialize(std::string& error);

  /// Starts drawing into the active target of the given size in pixels (no depth test, alpha blending).
  void Begin(glm::ivec2 targetSize);
  /// Corners in order bottom-left, bottom-right, top-right, top-left; uvs likewise from uvMin to uvMax.
  void Draw(const glm::vec2 (&corners)[4], const Color& color, const Texture* texture = nullptr,
            glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f));
  /// An axis-aligned rectangle: x, y, width, height in pixels.
  void DrawRect(const glm::vec4& rect, const Color& color, const Texture* texture = nullptr,
                glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f));
  /// Quads after this are clipped to x, y, width, height in pixels; nullopt clips nothing.
  void SetClipRect(std::optional<glm::ivec4> clip);
  /// Draws what is pending and restores the 3D state.
  void End();
  bool IsDrawing() const { return drawing_; }

  /// Where draw calls are also counted (the renderer's per-frame statistics).
  void SetStats(RenderStats* stats) { stats_ = stats; }
  /// Draw calls since creation; callers take differences.
  int32_t drawCalls = 0;

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color32 color;
  };
  void Flush();

  std::unique_ptr<Shader> shader_;
  int targetSizeLocation_ = -1;
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, whiteTexture_ = 0;
  size_t capacityQuads_ = 0;
  std::vector<Vertex> vertices_;
  const Texture* texture_ = nullptr;
  std::optional<glm::ivec4> clip_;
  glm::ivec2 targetSize_{1};
  bool drawing_ = false;
  RenderStats* stats_ = nullptr;
};

}  // namespace korvo
