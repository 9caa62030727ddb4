/*
 * Draws the 3D scene for a world, driven by three frame phases: statistics are zeroed at the
 * start, the registered cameras draw in the middle, and screenshots and the kept copy of the frame
 * are taken at the end. Components enter themselves in plain pointer lists, which each camera
 * filters by layer and sorts into runs sharing a material and mesh. Those runs become one instance
 * buffer that the shadow, opaque, outline and transparent passes all read, so it must be filled
 * before the first of them. Particles follow as a single draw. Cameras without their own target
 * draw to the screen, or to a scaled or multisampled scene target that is presented afterwards.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/scene_target.h"
#include "engine/render/screen.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture_2d.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

// BindInstanceAttributes hands out one location per vec4 of InstanceData, counting up from here in
// field order. Adding or moving a field therefore shifts the locations that the vertex shaders
// have to declare.
constexpr GLuint kInstanceAttribute = 3;     // model 3..6, normal 7..9, colour 10, blend shapes 11..12
constexpr GLint kBlendShapeTextureUnit = 2;  // 0: main texture, 1: shadow map
constexpr size_t kInitialInstances = 256;
// A particle takes six vertices, so these 2048 hold 341 particles before the buffer first has to
// grow.
constexpr size_t kInitialParticleVertices = 4 * 512;

// An address used as a sort key. It only brings equal pointers together; which material or mesh
// comes first has no meaning and can differ between runs.
uint64_t Key(const void* pointer) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

// The quad drawer gets the address of stats_, so the counters have to be reset in place, as
// OnPhase does by assignment. The reserved sizes keep ordinary frames from allocating; a larger
// scene simply grows the lists.
Renderer::Renderer(World& world) : WorldModule(world) {
  quads_.SetStats(&stats_);
  world.Subscribe(FramePhase::BeginFrame, this);
  world.Subscribe(FramePhase::Render, this);
  world.Subscribe(FramePhase::EndOfFrame, this);
  items_.reserve(kInitialInstances);
  outlineItems_.reserve(64);
  instances_.reserve(kInitialInstances);
  batches_.reserve(64);
  particleVertices_.reserve(kInitialParticleVertices);
  sortedCameras_.reserve(8);
}

// Unsubscribing comes first so that no further phase reaches a half-destroyed renderer. The raw GL
// names can only be deleted while a context is current, hence the early return without one.
Renderer::~Renderer() {
  GetWorld().Unsubscribe(this);
  lastFrame_.reset();
  warmTarget_.reset();
  if (!HasGpuContext()) return;
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  sceneTarget_.reset();
}

Renderer& Renderer::Current() { return World::Current().Module<Renderer>(); }

// Keeps the first message and drops later ones, so the root cause is not replaced by errors that
// follow from it.
void Renderer::ReportFatal(const std::string& message) {
  if (fatalError_.empty()) fatalError_ = message;
}

// Returns null when compiling fails, after logging the error and recording it as fatal. Callers
// must check the result before using it.
std::shared_ptr<Shader> Renderer::CompileShader(std::string name, std::string_view vertexSource,
                                                std::string_view fragmentSource) {
  std::string error;
  std::shared_ptr<Shader> shader = Shader::Create(std::move(name), vertexSource, fragmentSource, error);
  if (!shader) {
    Log::Error("{}", error);
    ReportFatal(error);
  }
  return shader;
}

// Looks up the uniform locations once, so that drawing needs no lookups by name. One struct serves
// several shaders, and a uniform that a shader lacks has a negative location, which is why some
// settings are tested before they are made. The new program is left in use.
bool Renderer::CreateShader(MeshShader& out, const char* name, const char* vertex, const char* fragment,
                            std::string& error) {
  out.shader = Shader::Create(name, vertex, fragment, error);
  if (!out.shader) return false;
  Shader& s = *out.shader;
  out.viewProjection = s.Location("uViewProjection");
  out.color = s.Location("uColor");
  out.emission = s.Location("uEmission");
  out.mainTexture = s.Location("uMainTexture");
  out.lightDirection = s.Location("uLightDirection");
  out.lightColor = s.Location("uLightColor");
  out.ambientSky = s.Location("uAmbientSky");
  out.ambientGround = s.Location("uAmbientGround");
  out.cameraPosition = s.Location("uCameraPosition");
  out.fog = s.Location("uFog");
  out.viewportSize = s.Location("uViewportSize");
  out.lightViewProjection = s.Location("uLightViewProjection");
  out.shadowMap = s.Location("uShadowMap");
  out.shadowStrength = s.Location("uShadowStrength");
  out.blendShapeDeltas = s.Location("uBlendShapeDeltas");
  out.blendShapeLayout = s.Location("uBlendShapeLayout");
  out.shadowTaps = s.Location("uShadowTaps");
  // Sampler units are stored in the program and keep their value, so setting them once is enough.
  // They match the units that the draw code binds: 0 for the main texture, 1 for the shadow map, 2
  // for the blend shapes.
  s.Use();
  if (out.mainTexture >= 0) s.Set(out.mainTexture, 0);
  if (out.shadowMap >= 0) s.Set(out.shadowMap, 1);
  if (out.blendShapeDeltas >= 0) s.Set(out.blendShapeDeltas, kBlendShapeTextureUnit);
  return true;
}

// Can be called repeatedly: it does nothing once it has succeeded. On failure initialized_ stays
// false, so the next frame or RenderCamera call tries again. A missing context only fills in the
// error, while a failing shader is also reported as fatal.
bool Renderer::Initialize(std::string& error) {
  if (initialized_) return true;
  if (!HasGpuContext()) {
    error = "The renderer needs an OpenGL 3.3 context and none is current";
    return false;
  }
  namespace src = shader_sources;
  if (!CreateShader(lit_, "lit", src::kMeshVertex, src::kLitFragment, error) ||
      !CreateShader(unlit_, "unlit", src::kMeshVertex, src::kUnlitFragment, error) ||
      !CreateShader(outline_, "outline", src::kOutlineVertex, src::kColorFragment, error) ||
      !CreateShader(shadow_, "shadow", src::kShadowVertex, src::kShadowFragment, error)) {
    ReportFatal(error);
    return false;
  }
  particleShader_ = Shader::Create("particle", src::kParticleVertex, src::kParticleFragment, error);
  if (!particleShader_ || !quads_.Initialize(error)) {
    ReportFatal(error);
    return false;
  }
  particleViewProjection_ = particleShader_->Location("uViewProjection");

  whiteTexture_ = CreateWhiteGlTexture();

  glGenBuffers(1, &instanceBuffer_);
  EnsureBuffer(instanceBuffer_, kInitialInstances * sizeof(InstanceData), instanceCapacity_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  // The vertex array has to be bound before the attribute pointers are set, because it records
  // them together with the buffer bound at that moment. EnsureBuffer later grows the same buffer
  // name, so this setup stays valid and is never repeated.
  glBindVertexArray(particleVao_);
  EnsureBuffer(particleBuffer_, kInitialParticleVertices * sizeof(ParticleVertex), particleCapacity_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);
  stats_.gpuResourcesCreated += 3;
  initialized_ = true;
  return true;
}

// Binds the buffer even when it is already large enough, since callers write with glBufferSubData
// straight after. Growing at least doubles the size: from a capacity of 1000 bytes, a need of 1200
// gives 2000 and a need of 3000 gives 3000. Growing also discards the old contents, so callers
// must upload everything again.
void Renderer::EnsureBuffer(unsigned buffer, size_t bytes, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes <= capacity) return;
  capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  CountGpuResourceCreated();
}

// ---- registration -----------------------------------------------------------

template <class T>
void Renderer::AddTo(std::vector<T*>& list, T* item) {
  // An item already in the list is not added twice, though the scene version still rises.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  ++sceneVersion_;
}

// Fills the gap with the last item instead of shifting the rest, so the order is not kept: A, B,
// C, D without B becomes A, D, C. An item that is not in the list changes nothing, including the
// scene version.
template <class T>
void Renderer::RemoveFrom(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
  ++sceneVersion_;
}

void Renderer::Register(Camera* camera) { AddTo(cameras_, camera); }
void Renderer::Unregister(Camera* camera) { RemoveFrom(cameras_, camera); }
void Renderer::Register(Light* light) { AddTo(lights_, light); }
void Renderer::Unregister(Light* light) {
  // Keep order: the first enabled light wins.
  std::erase(lights_, light);
}
void Renderer::Register(Outline* outline) { AddTo(outlines_, outline); }
void Renderer::Unregister(Outline* outline) { RemoveFrom(outlines_, outline); }
void Renderer::Register(ParticleEffect* effect) { AddTo(particles_, effect); }
void Renderer::Unregister(ParticleEffect* effect) { RemoveFrom(particles_, effect); }

// slot_ is the renderer's index in renderers_, or negative while it is not registered. That makes
// both a repeated registration and a removal cheap, without a search. The rule to keep is that
// renderers_[r->slot_] is r for every registered renderer.
void Renderer::Register(MeshRenderer* renderer) {
  if (renderer->slot_ >= 0) return;
  renderer->slot_ = static_cast<int32_t>(renderers_.size());
  renderers_.push_back(renderer);
  ++sceneVersion_;
}

void Renderer::Unregister(MeshRenderer* renderer) {
  if (renderer->slot_ < 0) return;
  // The last renderer moves into the freed slot and must learn its new index, or its own removal
  // would later hit the wrong entry.
  MeshRenderer* last = renderers_.back();
  renderers_[static_cast<size_t>(renderer->slot_)] = last;
  last->slot_ = renderer->slot_;
  renderers_.pop_back();
  // Has to come after the update of last->slot_: when the removed renderer is itself the last one,
  // both names mean the same object and this value must win.
  renderer->slot_ = -1;
  ++sceneVersion_;
}

// Sorts afresh and returns a copy, so the caller can keep or change the list without disturbing a
// frame.
std::vector<Camera*> Renderer::SortedCameras() const {
  SortCameras();
  return sortedCameras_;
}

// By depth, registration order among equals. An insertion sort in the kept
// list: std::stable_sort takes a temporary buffer on every call, and a frame
// has a handful of cameras.
void Renderer::SortCameras() const {
  sortedCameras_.assign(cameras_.begin(), cameras_.end());
  // The strict comparison stops at an equal depth, which keeps equals in list order: depths 2, 0,
  // 2 become 0, 2, 2 with the first 2 still ahead of the second.
  for (size_t i = 1; i < sortedCameras_.size(); ++i) {
    Camera* camera = sortedCameras_[i];
    size_t j = i;
    for (; j > 0 && camera->depth < sortedCameras_[j - 1]->depth; --j)
      sortedCameras_[j] = sortedCameras_[j - 1];
    sortedCameras_[j] = camera;
  }
}

// Drops the pointer to a texture that is going away. Without this the end of RenderFrame would
// read a dead object; with null, the screen is the active target again.
void Renderer::Forget(RenderTexture* texture) {
  if (activeTexture_ == texture) activeTexture_ = nullptr;
}

// ---- frame ------------------------------------------------------------------

void Renderer::OnPhase(FramePhase phase) {
  // The counters are cleared only at the start of a frame, so a finished frame's numbers stay
  // readable until the next one begins. Screenshots wait for the end of the frame so that they
  // include the 2D layer, and stay queued while the renderer is not initialized.
  switch (phase) {
    case FramePhase::BeginFrame:
      stats_ = {};
      break;
    case FramePhase::Render:
      RenderFrame();
      break;
    case FramePhase::EndOfFrame:
      if (!HasGpuContext() || !initialized_) break;
      if (!pendingScreenshots_.empty()) CaptureScreen();
      if (keepLastFrame_) CopyLastFrame();
      break;
    default:
      break;
  }
}

// The screen is cleared before the shaders are set up, so a frame in which Initialize fails still
// starts from the clear colour.
void Renderer::RenderFrame() {
  if (!HasGpuContext()) return;
  if (clearsScreen) ClearScreen();
  if (!initialized_) {
    std::string error;
    if (!Initialize(error)) {
      Log::Error("{}", error);
      return;
    }
  }
  RefreshQuality();
  SortCameras();
  // Under a cover the 3D pass is hidden: it is drawn only when the scene changed, so that the
  // driver compiles what the scene needs there and not in the first frames of play.
  const bool covered = screenCovered && screenCovered();
  warming_ = covered && WarmUpDue();
  if (!covered || warming_) {
    BeginScenePass();
    for (size_t i = 0; i < sortedCameras_.size(); ++i) DrawCamera(*sortedCameras_[i]);
    // Presenting waits until every camera has drawn, because they share the one scene target.
    // scenePass_ is then switched off so that a RenderCamera call outside the frame goes to the
    // screen and not into this target.
    if (scenePass_) sceneTarget_->PresentToScreen();
    scenePass_ = false;
  }
  if (warming_) {
    warmedVersion_ = sceneVersion_;
    warmedQuality_ = quality_;
  }
  // Leave the screen bound for the 2D layer and whatever draws next.
  glBindFramebuffer(GL_FRAMEBUFFER, activeTexture_ ? activeTexture_->Framebuffer() : 0);
  const glm::ivec2 size = activeTexture_ ? activeTexture_->Size() : Screen::Size();
  glViewport(0, 0, size.x, size.y);
}

// Decides whether this frame goes through the scene target. Each early return leaves scenePass_
// false, and the cameras then draw straight to the screen; that includes the case where the target
// cannot be prepared.
void Renderer::BeginScenePass() {
  // The screen's cameras draw off-screen only when the level asks for fewer pixels or multisampling.
  scenePass_ = false;
  if (activeTexture_ || !quality_) return;
  if (!SceneTarget::Needed(quality_->renderScale, quality_->msaaSamples)) return;
  if (!sceneTarget_) sceneTarget_ = std::make_unique<SceneTarget>();
  if (!sceneTarget_->Prepare(Screen::Size(), quality_->renderScale, quality_->msaaSamples)) return;
  scenePass_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_->Framebuffer());
  glViewport(0, 0, sceneTarget_->Size().x, sceneTarget_->Size().y);
  // ClearScreen has only cleared framebuffer 0. This target needs its own clear, or areas outside
  // the cameras' rectangles would show what an earlier frame left there.
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The camera's own texture comes first, then the scene target during a scene pass, and otherwise
// 0, the screen.
unsigned Renderer::CameraFramebuffer(const RenderTexture* target) const {
  if (target) return target->Framebuffer();
  return scenePass_ ? sceneTarget_->Framebuffer() : 0;
}

// PixelRect is in screen pixels, so it is scaled only for a camera that draws into the scene
// target. Position and size scale alike: at a scale of 0.5, a rectangle at 960, 0 sized 960 by
// 1080 becomes one at 480, 0 sized 480 by 540.
glm::ivec4 Renderer::CameraViewport(const Camera& camera) const {
  glm::vec4 pixels = camera.PixelRect();
  if (scenePass_ && !camera.targetTexture) {
    const glm::vec2 scale = sceneTarget_->Scale();
    pixels *= glm::vec4(scale, scale);
  }
  return glm::ivec4(glm::round(pixels));
}

void Renderer::ClearScreen() {
  // The first drawing of every frame: the cameras and the 2D layer draw over it.
  const glm::ivec2 size = Screen::Size();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Draws one camera on demand, outside the sorted frame pass. It sets up the shaders and reads the
// quality level itself, since no frame may have run yet, and then binds the active target again.
void Renderer::RenderCamera(Camera& camera) {
  if (!HasGpuContext()) {
    Log::Error("Camera.Render: no OpenGL context");
    return;
  }
  if (!initialized_) {
    std::string error;
    if (!Initialize(error)) {
      Log::Error("{}", error);
      return;
    }
  }
  RefreshQuality();
  DrawCamera(camera);
  glBindFramebuffer(GL_FRAMEBUFFER, activeTexture_ ? activeTexture_->Framebuffer() : 0);
}

void Renderer::RefreshQuality() {
  // A quality level can only switch features off: shadows, outlines, particles beyond a count.
  const QualitySettings* quality = GetWorld().FindModule<QualitySettings>();
  // Points into the settings module and is read again before drawing, so a changed level takes
  // effect at once. Null means there is no such module: outlines are then drawn, particles are not
  // limited and the renderer's own shadow settings apply.
  quality_ = quality ? &quality->CurrentLevel() : nullptr;
}

// A count of zero or less in the quality level means no limit, not no particles.
int Renderer::ParticlesPerEffect() const {
  return quality_ && quality_->maxParticles > 0 ? quality_->maxParticles : INT32_MAX;
}

// Draws one camera from clear to particles. The order matters: opaque batches fill the depth
// buffer, outlines are tested against it, and blended surfaces and particles come last so that
// they mix with what is behind them. A camera whose target cannot be created, or whose rectangle
// is empty, is skipped and not counted.
void Renderer::DrawCamera(Camera& camera) {
  RenderTexture* target = camera.targetTexture.get();
  if (target && !target->Create()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, CameraFramebuffer(target));
  // Describes the target for NotePipeline: zero for the screen, the multisampled bit for a scene
  // target with samples, and the texture bit for a camera's own texture or a scene target without
  // samples.
  targetBits_ = 0;
  if (target || scenePass_)
    targetBits_ = !target && sceneTarget_->Samples() > 0 ? kPipelineMultisampled : kPipelineTexture;
  const glm::ivec4 viewport = CameraViewport(camera);
  if (viewport.z <= 0 || viewport.w <= 0) return;
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  stats_.camerasRendered += 1;

  if (camera.clearFlags != CameraClearFlags::Nothing) {
    // glClear ignores the viewport but obeys the scissor, so the scissor confines the clear to
    // this camera's rectangle. It obeys the depth mask too, which therefore has to be on for the
    // depth to be cleared.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // With other flags than SolidColor only depth and stencil are cleared, so the camera draws
    // over the picture that earlier cameras left.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
  }

  CollectBatches(camera);
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // left-handed view: outward faces wind clockwise on screen
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  if (!items_.empty() || !outlineItems_.empty()) {
    // Has to run before the shadow pass, which takes its casters from batches_ and its signature
    // from instances_.
    UploadInstances();
    shadowed_ = DrawShadowMap(camera);
    // The shadow pass leaves its own framebuffer and viewport bound and culling off, so the
    // camera's state is set again before the visible passes.
    if (shadowed_) {
      glBindFramebuffer(GL_FRAMEBUFFER, CameraFramebuffer(target));
      glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
    }
    DrawBatches(camera, viewProjection, false);
    DrawOutlines(viewProjection, glm::vec2(viewport.z, viewport.w));
    DrawBatches(camera, viewProjection, true);
  }
  DrawParticles(camera, viewProjection);
  if (warming_ && !batches_.empty()) WarmUpPipelines(viewProjection, glm::vec2(viewport.z, viewport.w));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Rebuilds both draw lists for this camera, as layers can differ between cameras. Renderers
// without a material or mesh are left out.
void Renderer::CollectBatches(const Camera& camera) {
  items_.clear();
  outlineItems_.clear();
  for (MeshRenderer* renderer : renderers_) {
    const Material* material = renderer->material.get();
    Mesh* mesh = renderer->GetMesh();
    if (!material || !mesh || !camera.DrawsLayer(renderer->GetGameObject()->Layer())) continue;
    // Transparent after opaque, then grouped by shader, material and mesh.
    const uint64_t order =
        (material->IsTransparent() ? 2u : 0u) | (material->shader == ShaderKind::Unlit ? 1u : 0u);
    // The top four bits hold the group and the lower 60 the material's address: 0 is opaque lit, 1
    // opaque unlit, 2 transparent lit and 3 transparent unlit. Comparing the one number thus
    // orders by group first and by material within it.
    items_.push_back({(order << 60) ^ (Key(material) & 0x0fffffffffffffffull), Key(mesh), renderer, nullptr});
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
  });
  // Outlines have their own list, so the renderer's state has to be checked here as well. The
  // layer tested is that of the outline's object. The material key stays 0 because outlines are
  // grouped by mesh alone.
  for (Outline* outline : outlines_) {
    if (quality_ && !quality_->outlines) break;
    MeshRenderer* renderer = outline->GetRenderer();
    if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->GetMesh() || outline->width <= 0.0f)
      continue;
    if (!camera.DrawsLayer(outline->GetGameObject()->Layer())) continue;
    outlineItems_.push_back({0, Key(renderer->GetMesh()), renderer, outline});
  }
  std::sort(outlineItems_.begin(), outlineItems_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
}

// Packs the instances for all passes into one buffer: the sorted items, then the outlines, then
// during a warm-up one extra instance. Three items of one mesh followed by two of another, sharing
// a material, give batches with first 0, count 3 and first 3, count 2, and outlineFirst_ becomes
// 5.
void Renderer::UploadInstances() {
  instances_.clear();
  batches_.clear();
  auto append = [this](const DrawItem& item) {
    MeshRenderer& r = *item.renderer;
    const glm::mat3& n = r.NormalMatrix();
    InstanceData data{r.ModelMatrix(),
                      {glm::vec4(n[0], 0.0f), glm::vec4(n[1], 0.0f), glm::vec4(n[2], 0.0f)},
                      glm::vec4(0.0f),
                      r.GetActiveBlendShapes()};
    if (item.outline) {
      // The normal matrix needs only three components per column, so the width travels in the
      // spare fourth one and costs no further attribute.
      data.normal[0].w = item.outline->width;
      data.color = item.outline->color;
    }
    instances_.push_back(data);
  };
  for (const DrawItem& item : items_) {
    Mesh* mesh = item.renderer->GetMesh();
    const Material* material = item.renderer->material.get();
    // Comparing with the last batch is enough because the items are sorted: equal pairs of
    // material and mesh are neighbours.
    if (batches_.empty() || batches_.back().mesh != mesh || batches_.back().material != material)
      batches_.push_back({mesh, material, static_cast<int32_t>(instances_.size()), 0});
    batches_.back().count += 1;
    append(item);
  }
  outlineFirst_ = static_cast<int32_t>(instances_.size());
  for (const DrawItem& item : outlineItems_) append(item);
  if (warming_) {
    // Every vertex at the origin: the warm-up's draws cover no pixel.
    warmInstance_ = static_cast<int32_t>(instances_.size());
    InstanceData none{};
    // With the rest of the matrix zero, each position comes out as 0, 0, 0, 1, so the triangles
    // have no area.
    none.model[3][3] = 1.0f;
    instances_.push_back(none);
  }
  const size_t bytes = instances_.size() * sizeof(InstanceData);
  EnsureBuffer(instanceBuffer_, bytes, instanceCapacity_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Points the instance attributes at a batch's first instance. The mesh's vertex array must already
// be bound, because it is what records the pointers. GL 3.3 draw calls take no first instance, so
// the start goes into the byte offset: with ten vec4s, or 160 bytes, per instance, first 3 starts
// at byte 480.
void Renderer::BindInstanceAttributes(int32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto base = static_cast<size_t>(first) * sizeof(InstanceData);
  constexpr GLuint kVectors = sizeof(InstanceData) / sizeof(glm::vec4);
  static_assert(kInstanceAttribute + kVectors <= 16, "GL 3.3 guarantees 16 vertex attributes");
  for (GLuint i = 0; i < kVectors; ++i) {
    const GLuint location = kInstanceAttribute + i;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  }
}

// The program must be in use. The layout is set even for a mesh without blend shapes, since the
// uniform would otherwise keep the count of the mesh drawn before. Unit 0 is made active again
// because the main texture is bound there.
void Renderer::BindBlendShapes(const MeshShader& program, const Mesh& mesh) {
  const BlendShapes& shapes = mesh.GpuBlendShapes();
  const int count = shapes.Texture() ? shapes.UploadedCount() : 0;
  program.shader->Set(program.blendShapeLayout, glm::ivec2(shapes.UploadedVertices(), count));
  if (count == 0) return;
  glActiveTexture(GL_TEXTURE0 + kBlendShapeTextureUnit);
  glBindTexture(GL_TEXTURE_2D, shapes.Texture());
  glActiveTexture(GL_TEXTURE0);
}

// The first light in the list decides, with its intensity multiplied into the colour; without
// lights the settings' defaults apply. A direction of zero length cannot be normalized and becomes
// straight down.
void Renderer::CurrentLight(glm::vec3& direction, glm::vec3& color) const {
  direction = settings.defaultLightDirection;
  color = settings.defaultLightColor;
  if (!lights_.empty()) {
    direction = lights_.front()->GetTransform()->Forward();
    color = glm::vec3(lights_.front()->color) * lights_.front()->intensity;
  }
  direction = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0, -1, 0);
}

// Creates the depth texture and its framebuffer, or makes them anew when the wanted size changes.
// A positive size in the quality level wins over the settings, and the result is held between 64
// and 4096, so 8192 gives 4096. On failure shadows are switched off in the settings, so later
// frames do not try again.
bool Renderer::EnsureShadowMap() {
  const int wanted =
      quality_ && quality_->shadowMapSize > 0 ? quality_->shadowMapSize : settings.shadowMapSize;
  const int size = std::clamp(wanted, 64, 4096);
  if (shadowFramebuffer_ && size == shadowSize_) return true;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With a compare mode set, sampling returns the result of a depth comparison instead of the
  // stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum noColour = GL_NONE;  // glDrawBuffer is missing from GL ES
  // The framebuffer has no colour attachment, and desktop GL 3.3 counts it as incomplete while a
  // draw or read buffer still names one.
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  CountGpuResourceCreated();
  shadowSize_ = size;
  // New storage has no defined contents, so the next pass must draw the map even if its signature
  // is unchanged.
  shadowMapCurrent_ = false;
  if (!complete) {
    Log::Error("Shadow map {}x{} could not be created; shadows are off", size, size);
    settings.shadows = false;
  }
  return complete;
}

// Returns true when a usable map is bound to texture unit 1, whether drawn now or kept from
// before. On false, DrawBatches sets the shadow strength to 0.
bool Renderer::DrawShadowMap(const Camera& camera) {
  if (!settings.shadows || settings.shadowStrength <= 0.0f) return false;
  if (quality_ && quality_->shadowDistance <= 0.0f) return false;
  if (!EnsureShadowMap()) return false;
  glm::vec3 direction, color;
  CurrentLight(direction, color);
  // An orthographic box from the light around the stretch of the view the game looks at.
  const Transform* eye = camera.GetTransform();
  const bool focused = settings.shadowFocus.w > 0.0f;
  // Without a focus the box covers the stretch from the eye to the shadow distance: a distance of
  // 20 gives a radius of 10 around a point 10 ahead. The light's viewpoint then lies 30 before
  // that point and the depth range is 60, which puts the centre in the middle of the range.
  const float radius = focused ? settings.shadowFocus.w : std::max(settings.shadowDistance, 0.5f) * 0.5f;
  const glm::vec3 center =
      focused ? glm::vec3(settings.shadowFocus) : eye->Position() + eye->Forward() * radius;
  // lookAt breaks down when the up vector is parallel to the view direction, so a nearly vertical
  // light uses the z axis instead.
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAtLH(center - direction * radius * 3.0f, center, up);
  lightViewProjection_ = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 6.0f) * view;

  // A settled heap casts the same map frame after frame: draw it only when a caster or the light moved.
  const uint64_t signature = ShadowCastersSignature();
  // Without a focus the box follows the camera, so a moving camera changes the signature too. A
  // warm-up draws regardless, as its purpose is to have these draws happen.
  if (shadowMapCurrent_ && signature == shadowSignature_ && !warming_) {
    stats_.shadowPassesSkipped += 1;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    return true;
  }
  shadowSignature_ = signature;
  shadowMapCurrent_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  glDisable(GL_CULL_FACE);  // thin extruded shapes cast from both sides
  const Shader& s = *shadow_.shader;
  s.Use();
  s.Set(shadow_.viewProjection, lightViewProjection_);
  for (const Batch& batch : batches_) {
    // Transparent batches cast no shadow, and a mesh that cannot be uploaded is passed over.
    if (batch.material->IsTransparent() || !batch.mesh->Upload()) continue;
    BindBlendShapes(shadow_, *batch.mesh);
    glBindVertexArray(batch.mesh->VertexArray());
    BindInstanceAttributes(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, batch.count);
    NotePipeline(s, kPipelineDepthOnly | kPipelineNoCull, /*cameraTarget=*/false);
    stats_.drawCalls += 1;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  return true;
}

// Hashes raw bytes, so a caster that moves, appears or changes its blend shapes gives a new value.
// A mesh counts by its address, not by its vertices. Relies on UploadInstances having run for this
// camera and on lightViewProjection_ being set already.
uint64_t Renderer::ShadowCastersSignature() const {
  // FNV-1a over what decides the map's depths: the light's box and every opaque caster's instance.
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  mix(&lightViewProjection_, sizeof(lightViewProjection_));
  for (const Batch& batch : batches_) {
    if (batch.material->IsTransparent()) continue;
    const Mesh* mesh = batch.mesh;
    mix(&mesh, sizeof(mesh));
    mix(&batch.count, sizeof(batch.count));
    mix(&instances_[static_cast<size_t>(batch.first)],
        sizeof(InstanceData) * static_cast<size_t>(batch.count));
  }
  return hash;
}

// Called twice per camera over the same batches, each call drawing only its own kind. Transparent
// surfaces are still tested against the depth buffer but do not write to it, so they cannot hide
// one another.
void Renderer::DrawBatches(const Camera& camera, const glm::mat4& viewProjection, bool transparent) {
  glm::vec3 lightDirection, lightColor;
  CurrentLight(lightDirection, lightColor);
  const glm::vec3 cameraPosition = camera.GetTransform()->Position();
  const Shader* current = nullptr;
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  for (const Batch& batch : batches_) {
    if (batch.material->IsTransparent() != transparent) continue;
    if (!batch.mesh->Upload()) continue;
    const MeshShader& program = batch.material->shader == ShaderKind::Unlit ? unlit_ : lit_;
    // Values shared by the whole pass are set only when the program changes. The sort puts lit
    // before unlit within each kind, so that happens at most twice per call; colour, emission and
    // texture follow the batch.
    if (program.shader.get() != current) {
      current = program.shader.get();
      const Shader& s = *current;
      s.Use();
      s.Set(program.viewProjection, viewProjection);
      // A shader without a light direction is taken to have no lighting at all, and the whole
      // block is skipped.
      if (program.lightDirection >= 0) {
        s.Set(program.lightDirection, lightDirection);
        s.Set(program.lightColor, lightColor);
        s.Set(program.ambientSky, settings.ambientSky);
        s.Set(program.ambientGround, settings.ambientGround);
        s.Set(program.cameraPosition, cameraPosition);
        s.Set(program.fog, glm::vec4(settings.fogColor, settings.fogDensity));
        // Without a map this pass the strength is 0, and the light matrix is not set either.
        s.Set(program.shadowStrength, shadowed_ ? std::clamp(settings.shadowStrength, 0.0f, 1.0f) : 0.0f);
        if (shadowed_) s.Set(program.lightViewProjection, lightViewProjection_);
        if (program.shadowTaps >= 0) s.Set(program.shadowTaps, quality_ ? quality_->shadowTaps : 9);
      }
    }
    current->Set(program.color, batch.material->color);
    current->Set(program.emission, batch.material->emission);
    glActiveTexture(GL_TEXTURE0);
    const Texture* texture = batch.material->mainTexture.get();
    // A material without a texture, or whose texture has no GL object yet, gets the white one, so
    // unit 0 does not keep the previous batch's picture.
    glBindTexture(GL_TEXTURE_2D, texture && texture->GlTexture() ? texture->GlTexture() : whiteTexture_);
    BindBlendShapes(program, *batch.mesh);
    glBindVertexArray(batch.mesh->VertexArray());
    BindInstanceAttributes(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, batch.count);
    NotePipeline(*current, BatchState(*batch.material, transparent));
    stats_.drawCalls += 1;
    stats_.batches += 1;
    stats_.instances += batch.count;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws each mesh's run of outlines as one instanced call. Instances were appended in the same
// order as outlineItems_, so an index here plus outlineFirst_ finds them: with outlineFirst_ 5, a
// run over items 2 and 3 starts at instance 7 with a count of 2.
void Renderer::DrawOutlines(const glm::mat4& viewProjection, const glm::vec2& viewport) {
  if (outlineItems_.empty()) return;
  const Shader& s = *outline_.shader;
  s.Use();
  s.Set(outline_.viewProjection, viewProjection);
  s.Set(outline_.viewportSize, viewport);
  glCullFace(GL_FRONT);  // only the pushed-out back faces show around the object
  size_t i = 0;
  while (i < outlineItems_.size()) {
    MeshRenderer* renderer = outlineItems_[i].renderer;
    Mesh* mesh = renderer->GetMesh();
    size_t end = i + 1;
    while (end < outlineItems_.size() && outlineItems_[end].mesh == outlineItems_[i].mesh) ++end;
    if (mesh->Upload()) {
      BindBlendShapes(outline_, *mesh);
      glBindVertexArray(mesh->VertexArray());
      BindInstanceAttributes(outlineFirst_ + static_cast<int32_t>(i));
      glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(end - i));
      NotePipeline(s, kPipelineCullFront);
      stats_.drawCalls += 1;
    }
    i = end;
  }
  // The transparent batches that follow expect back faces to be culled.
  glCullFace(GL_BACK);
}

// Builds a square facing the camera for each particle on the CPU and draws the effects together.
// The corners lie half the size along the camera's right and up axes, so a size of 2 reaches 1
// each way. The vertices are in world space, so no model matrix is needed.
void Renderer::DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
  particleVertices_.clear();
  const Transform* eye = camera.GetTransform();
  const glm::vec3 right = eye->Right(), up = eye->Up();
  for (ParticleEffect* effect : particles_) {
    // Effects under a screen-space canvas are drawn by the canvas, in its units.
    if (effect->Hosted() || !camera.DrawsLayer(effect->GetGameObject()->Layer())) continue;
    // The budget starts afresh for each effect; particles beyond it are left out in list order.
    int budget = ParticlesPerEffect();
    for (const ParticleEffect::Particle& p : effect->Particles()) {
      if (budget-- <= 0) break;
      const float half = 0.5f * effect->SizeOf(p);
      const glm::vec4 color = effect->ColorOf(p);
      const glm::vec3 r = right * half, u = up * half;
      particleVertices_.push_back({p.position - r - u, {0, 0}, color});
      particleVertices_.push_back({p.position + r - u, {1, 0}, color});
      particleVertices_.push_back({p.position + r + u, {1, 1}, color});
      particleVertices_.push_back({p.position - r - u, {0, 0}, color});
      particleVertices_.push_back({p.position + r + u, {1, 1}, color});
      particleVertices_.push_back({p.position - r + u, {0, 1}, color});
    }
  }
  // A warm-up needs one particle draw even when no effect has particles, or this pipeline would be
  // met for the first time during play.
  if (particleVertices_.empty() && warming_)
    particleVertices_.resize(6, ParticleVertex{});  // covers no pixel
  if (particleVertices_.empty()) return;
  glBindVertexArray(particleVao_);
  const size_t bytes = particleVertices_.size() * sizeof(ParticleVertex);
  EnsureBuffer(particleBuffer_, bytes, particleCapacity_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices_.data());
  particleShader_->Use();
  particleShader_->Set(particleViewProjection_, viewProjection);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are hidden by solid objects through the depth test but leave the depth alone, so
  // they do not cut holes into each other.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
  NotePipeline(*particleShader_, kPipelineBlended | kPipelineNoCull);
  stats_.drawCalls += 1;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// ---- screenshots ------------------------------------------------------------

void Renderer::TakeScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }

// ReadPixels reads the active target, and null stands for the screen, so the active texture is set
// aside for the read and put back afterwards. The given texture is resized first when it does not
// match the screen.
void Renderer::ReadScreen(Texture2D& into) {
  const glm::ivec2 size = Screen::Size();
  if (into.Size() != size) into.Reinitialize(size.x, size.y);
  RenderTexture* active = activeTexture_;
  activeTexture_ = nullptr;
  into.ReadPixels({0, 0, size.x, size.y}, 0, 0);
  activeTexture_ = active;
}

// Works on a copy because the texture itself must not change. The counter rises only once the file
// has been written; on failure the error says why.
bool Renderer::WritePng(const std::string& path, const Texture2D& texture, std::string& error) {
  std::vector<Color32> opaque(texture.GetPixels32().begin(), texture.GetPixels32().end());
  for (Color32& c : opaque) c.a = 255;  // the screen's alpha means nothing in a picture
  const std::vector<uint8_t> png = image::EncodePng(texture.Width(), texture.Height(), opaque);
  if (png.empty()) {
    error = "the picture could not be encoded";
    return false;
  }
  if (!image::WriteFile(path, png, error)) return false;
  ++screenshotsWritten_;
  return true;
}

// Reads the screen once and writes that picture to each requested path. The texture starts empty,
// and ReadScreen gives it its size. One failed path does not stop the others, and the queue is
// emptied either way.
void Renderer::CaptureScreen() {
  Texture2D picture(0, 0);
  ReadScreen(picture);
  for (const std::string& path : pendingScreenshots_) {
    std::string error;
    if (WritePng(path, picture, error))
      Log::Info("Screenshot written to {}", path);
    else
      Log::Error("Screenshot could not be written: {}", error);
  }
  pendingScreenshots_.clear();
}

// Copies the screen on the GPU, without reading pixels back to the CPU each frame. The copy is
// made anew when the screen size changes. If it cannot be created, keepLastFrame_ is switched off
// so that the attempt is not repeated every frame.
void Renderer::CopyLastFrame() {
  const glm::ivec2 size = Screen::Size();
  if (!lastFrame_ || lastFrame_->Size() != size) {
    lastFrame_ = std::make_unique<RenderTexture>(size.x, size.y, false);
    if (!lastFrame_->Create()) {
      lastFrame_.reset();
      keepLastFrame_ = false;
      return;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lastFrame_->Framebuffer());
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The copy has bound the read and draw framebuffers separately; this sets both to the active
  // target again.
  glBindFramebuffer(GL_FRAMEBUFFER, activeTexture_ ? activeTexture_->Framebuffer() : 0);
  lastFrameValid_ = true;
}

// Writes the copy made by CopyLastFrame, not the current screen, so it needs at least one finished
// frame with keepLastFrame_ on.
bool Renderer::SaveLastFrame(const std::string& path, std::string& error) {
  if (!lastFrameValid_ || !lastFrame_ || !HasGpuContext()) {
    error = "no frame has been drawn";
    return false;
  }
  Texture2D picture(lastFrame_->Width(), lastFrame_->Height());
  {
    // Makes the copy the target that ReadPixels reads. The block ends before the encoding and
    // writing, so the previous target is active again by then.
    ScopedActiveRenderTexture scope(lastFrame_.get());
    picture.ReadPixels({0, 0, picture.Width(), picture.Height()}, 0, 0);
  }
  return WritePng(path, picture, error);
}

}  // namespace korvo
