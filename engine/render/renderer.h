#pragma once
// Renderer: the world's OpenGL back end. Every frame (FramePhase::Render) it
// draws each enabled camera in depth order: opaque batches, outlines,
// transparent batches, particles (those no canvas hosts). The 2D quad renderer and screenshots hang
// off it too.
//
// Batching: the renderers a camera sees are sorted by (shader, material,
// mesh) and each run is one instanced draw call. GPU buffers only grow, so a
// steady frame creates nothing on the GPU (see RenderStats).
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline_uses.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader.h"
#include "engine/world/world.h"

namespace korvo {

class Camera;
class Light;
class Mesh;
class Outline;
class ParticleEffect;
class RenderTexture;
class SceneTarget;
class Texture2D;
struct Material;

class Renderer : public WorldModule {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;

  /// The renderer of the current world (created on first use).
  static Renderer& Current();

  /// Compiles the built-in shaders and creates the shared buffers; idempotent.
  /// False with the reason (e.g. a shader that does not compile).
  bool Initialize(std::string& error);
  bool IsInitialized() const { return initialized_; }
  /// A shader of the game's own; null when it does not compile, which is logged
  /// and reported as fatal (the player exits 1 with the compiler's message).
  std::shared_ptr<Shader> CompileShader(std::string name, std::string_view vertexSource,
                                        std::string_view fragmentSource);
  /// The first unrecoverable error since start (shader, render texture); the player exits 1 on it.
  const std::string& FatalError() const { return fatalError_; }
  void ReportFatal(const std::string& message);

  RenderSettings settings;
  /// Clear the screen to clearColor before the cameras draw; the player turns
  /// this on with its window (a test's own context keeps what it drew).
  bool clearsScreen = false;
  glm::vec4 clearColor{0.53f, 0.71f, 0.86f, 1.0f};
  /// Asked before the cameras draw: true when the 2D layer will hide the
  /// whole screen this frame, so the 3D passes can be skipped.
  std::function<bool()> screenCovered;
  /// Counters of the current frame (reset when the frame begins).
  const RenderStats& Stats() const { return stats_; }
  RenderStats& MutableStats() { return stats_; }
  /// Distinct pipelines drawn with since the context came up (each one a driver compile).
  int PipelinesCompiled() const { return pipelines_.Count(); }
  /// True while the screen is covered and something new is drawn under the cover, so that
  /// the driver compiles its pipelines before the cover lifts.
  bool WarmingUp() const { return warming_; }

  /// The 2D layer: draw during FramePhase::Render after the renderer (the UI does).
  QuadRenderer& Quads() { return quads_; }

  /// Draws one camera now.
  void RenderCamera(Camera& camera);

  /// Writes a PNG of the screen at the end of the current frame (after everything drew).
  void TakeScreenshot(std::string path);
  /// Keeps a copy of every finished frame so that SaveLastFrame works after the loop ended.
  void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
  /// Writes the last finished frame (needs SetKeepLastFrame); false with the reason.
  bool SaveLastFrame(const std::string& path, std::string& error);
  /// Reads the screen's current drawing into a texture of the screen's size.
  void ReadScreen(Texture2D& into);
  /// The number of screenshots written so far.
  int ScreenshotsWritten() const { return screenshotsWritten_; }

  // Registration (components call these when enabled / disabled).
  void Register(Camera* camera);
  void Unregister(Camera* camera);
  void Register(MeshRenderer* renderer);
  void Unregister(MeshRenderer* renderer);
  void Register(Light* light);
  void Unregister(Light* light);
  void Register(Outline* outline);
  void Unregister(Outline* outline);
  void Register(ParticleEffect* effect);
  void Unregister(ParticleEffect* effect);
  std::vector<Camera*> SortedCameras() const;
  /// The most particles drawn of one effect at the current quality level (no cap: INT32_MAX).
  int ParticlesPerEffect() const;

  RenderTexture* ActiveTexture() const { return activeTexture_; }
  void SetActiveTexture(RenderTexture* texture) { activeTexture_ = texture; }
  /// A render texture is going away: stop pointing at it.
  void Forget(RenderTexture* texture);

  void OnPhase(FramePhase phase) override;

 private:
  struct InstanceData {
    glm::mat4 model;
    glm::vec4 normal[3];  // normal matrix columns; normal[0].w = outline width in pixels
    glm::vec4 color;      // outline colour
    MeshRenderer::ActiveBlendShapes blendShapes;  // (shape, weight) pairs
  };
  struct DrawItem {
    uint64_t material;  // sort keys: transparency and shader, then material, then mesh
    uint64_t mesh;
    MeshRenderer* renderer;
    Outline* outline;
  };
  struct Batch {
    Mesh* mesh;
    const Material* material;
    int32_t first;
    int32_t count;
  };
  struct MeshShader {
    std::unique_ptr<Shader> shader;
    int viewProjection = -1, color = -1, emission = -1, mainTexture = -1, lightDirection = -1,
        lightColor = -1, ambientSky = -1, ambientGround = -1, cameraPosition = -1, fog = -1,
        viewportSize = -1, lightViewProjection = -1, shadowMap = -1, shadowStrength = -1, shadowTaps = -1,
        blendShapeDeltas = -1, blendShapeLayout = -1;
  };
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  bool CreateShader(MeshShader& out, const char* name, const char* vertex, const char* fragment,
                    std::string& error);
  void RenderFrame();
  void ClearScreen();
  /// Points the screen's cameras at the scaled off-screen target when the quality level wants one.
  void BeginScenePass();
  unsigned CameraFramebuffer(const RenderTexture* target) const;
  glm::ivec4 CameraViewport(const Camera& camera) const;
  void RefreshQuality();
  void DrawCamera(Camera& camera);
  void CollectBatches(const Camera& camera);
  void UploadInstances();
  void DrawBatches(const Camera& camera, const glm::mat4& viewProjection, bool transparent);
  void CurrentLight(glm::vec3& direction, glm::vec3& color) const;
  /// Draws the opaque batches' depth from the light; false when shadows are off or unavailable.
  bool DrawShadowMap(const Camera& camera);
  bool EnsureShadowMap();
  uint64_t ShadowCastersSignature() const;
  void DrawOutlines(const glm::mat4& viewProjection, const glm::vec2& viewport);
  void DrawParticles(const Camera& camera, const glm::mat4& viewProjection);
  /// Under the loading cover: whether the scene changed since it was last drawn there.
  bool WarmUpDue() const;
  /// Under the loading cover: one invisible draw of every pipeline the camera's scene may
  /// need later (its batches faded, outlined, particles) that has not been drawn yet.
  void WarmUpPipelines(const glm::mat4& viewProjection, const glm::vec2& viewport);
  void DrawWarmUpBatch(const Batch& batch, const glm::mat4& viewProjection, bool blended);
  uint32_t BatchState(const Material& material, bool blended) const;
  /// Counts the pipeline of a draw into the current camera's target (a shadow map's pass: none).
  void NotePipeline(const Shader& shader, uint32_t state, bool cameraTarget = true);
  void WarmUpBatches(const glm::mat4& viewProjection);
  void BindInstanceAttributes(int32_t first);
  /// Points the program at the mesh's blend-shape deltas (none: the mesh draws at rest).
  void BindBlendShapes(const MeshShader& program, const Mesh& mesh);
  void EnsureBuffer(unsigned buffer, size_t bytes, size_t& capacity);
  void CaptureScreen();
  void CopyLastFrame();
  bool WritePng(const std::string& path, const Texture2D& texture, std::string& error);
  template <class T>
  void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T* item);

  bool initialized_ = false;
  std::string fatalError_;
  RenderStats stats_;
  QuadRenderer quads_;

  MeshShader lit_, unlit_, outline_, shadow_;
  unsigned shadowFramebuffer_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowed_ = false;          // the current camera has a shadow map
  bool shadowMapCurrent_ = false;  // the map holds the casters of shadowSignature_
  uint64_t shadowSignature_ = 0;
  std::unique_ptr<SceneTarget> sceneTarget_;
  bool scenePass_ = false;   // the screen's cameras draw into sceneTarget_ this frame
  uint32_t targetBits_ = 0;  // kPipelineTexture / kPipelineMultisampled: what the current camera draws into
  std::unique_ptr<RenderTexture> warmTarget_;  // a tiny texture target the warm-up also draws into
  PipelineUses pipelines_;
  bool warming_ = false;    // this frame draws the scene under the loading cover
  int sceneVersion_ = 0;    // bumped when what may be drawn changes
  int warmedVersion_ = -1;  // sceneVersion_ when the scene was last drawn under the cover
  const struct QualityLevel* warmedQuality_ = nullptr;
  int32_t warmInstance_ = 0;                      // a zero-sized instance the warm-up draws with
  const struct QualityLevel* quality_ = nullptr;  // the selected quality level, when the game set up levels
  glm::mat4 lightViewProjection_{1.0f};
  std::unique_ptr<Shader> particleShader_;
  int particleViewProjection_ = -1;
  unsigned whiteTexture_ = 0;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  unsigned particleVao_ = 0, particleBuffer_ = 0;
  size_t particleCapacity_ = 0;  // bytes

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Outline*> outlines_;
  std::vector<ParticleEffect*> particles_;
  void SortCameras() const;
  mutable std::vector<Camera*> sortedCameras_;

  // Per-camera scratch, kept between frames so that steady frames allocate nothing.
  std::vector<DrawItem> items_;
  std::vector<DrawItem> outlineItems_;
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_;
  std::vector<ParticleVertex> particleVertices_;
  int32_t outlineFirst_ = 0;

  RenderTexture* activeTexture_ = nullptr;
  std::vector<std::string> pendingScreenshots_;
  int screenshotsWritten_ = 0;
  bool keepLastFrame_ = false;
  std::unique_ptr<RenderTexture> lastFrame_;
  bool lastFrameValid_ = false;
};

}  // namespace korvo
