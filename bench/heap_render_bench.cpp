// A drawn frame of the last level's heap (headless, 540x960, rendering on,
// the heap settled) at each quality level, against the same 3D scene drawn
// by a bare OpenGL loop: the same meshes, world matrices and colours, one
// instanced draw per (mesh, material), the engine's lit shader with its
// shadow lookups off and no shadow pass, at full resolution. Our frame also
// runs the game's frame and draws its 2D layer (tray, goals, HUD).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bare_gl_instance.h"
#include "bench/bench_window.h"
#include "content/korvo/korvo_game.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/world/application.h"
#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "game/flow/all_levels.h"
#include "game/flow/level_system.h"

namespace {

using korvo::bench::kWindowHeight;
using korvo::bench::kWindowWidth;

/// The game at its last level, loaded and settled, drawn at the named quality level.
std::unique_ptr<korvo::World> LoadHeap(const std::string& quality) {
  auto world = std::make_unique<korvo::World>();
  const auto dataDir = std::filesystem::temp_directory_path() / "korvo_heap_render_bench";
  // Without saved progress from an earlier run, each load starts from the same state.
  std::filesystem::remove_all(dataDir);
  // Each frame advances the game by the same time however long it takes to draw, so the heap
  // settles alike on fast and slow machines.
  world->SetFixedFrameTime(1.0 / 60.0);
  world->App().SetPersistentDataPath(dataDir.string());
  // No player is started here to report a window size, so the metrics are filled in by hand with
  // the size of the shared window.
  korvo::Screen::Metrics().drawableSize = {kWindowWidth, kWindowHeight};
  korvo::Screen::Metrics().windowSize = {kWindowWidth, kWindowHeight};
  world->Module<korvo::QualitySettings>().forcedLevel = quality;
  korvo::content::RegisterKorvoGame(world->Scenes());
  world->Scenes().LoadScene(korvo::content::kBootScenePath);
  // A third of a second of game time for the boot to create its systems; the level system is
  // looked up right after.
  for (int i = 0; i < 20; ++i) world->Frame(0);
  auto* levels = korvo::game::Korvo::FindSystem<korvo::game::LevelSystem>();
  levels->SetLevelIndex(static_cast<int>(levels->AllLevels()->Levels.size()) - 1);
  levels->ConfigureAndLoadLevel();
  // The heap comes to rest with drawing off (physics frames are cheap), then a few drawn frames
  // lift the cover and draw the settled heap's shadow map once.
  world->SetRenderingEnabled(false);
  // 900 frames at 1/60 s are 15 seconds of game time.
  for (int i = 0; i < 900; ++i) world->Frame(0);
  world->SetRenderingEnabled(true);
  for (int i = 0; i < 30; ++i) world->Frame(0);
  return world;
}

const char* LevelName(int64_t index) {
  static const char* const names[] = {"Low", "Medium", "High"};
  // The clamp keeps the index inside the table: 5 would give "High".
  return names[std::clamp<int64_t>(index, 0, 2)];
}

void BM_HeapRender_Korvo(benchmark::State& state) {
  // The context must be current before the heap is loaded, because loading already draws frames.
  if (!korvo::bench::EnsureBenchWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  auto world = LoadHeap(LevelName(state.range(0)));
  // Waits for the drawing left over from loading, so that it is not charged to the first timed
  // frame.
  glFinish();
  for (auto _ : state) {
    world->Frame(0);
    // OpenGL may queue commands and return at once; without this wait the loop would time little
    // more than their submission.
    glFinish();
  }
  const korvo::Renderer& renderer = world->Module<korvo::Renderer>();
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["instances"] = renderer.Stats().instances;
  // A skipped shadow pass means the map from an earlier frame was kept, which is possible because
  // the heap is at rest.
  state.counters["shadow_pass_kept"] = renderer.Stats().shadowPassesSkipped;
}
BENCHMARK(BM_HeapRender_Korvo)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

using Instance = korvo::bench::BareGlInstance;

// One instanced draw: count entries of the shared instance array, starting at index first. Groups
// of 5 and 3 instances become the runs (0, 5) and (5, 3). The mesh and the material are borrowed
// from the world.
struct Run {
  korvo::Mesh* mesh;
  const korvo::Material* material;
  GLsizei first, count;
};

// Takes the scene from a loaded world once, then times only uploading and drawing it; the world
// does not step again. It has to stay alive throughout, since the runs point to its meshes and
// materials.
void BM_HeapRender_Baseline(benchmark::State& state) {
  if (!korvo::bench::EnsureBenchWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  auto world = LoadHeap("Low");  // the scene only (the heap settles the same at any level)
  korvo::GameObject* cameraObject = korvo::GameObject::FindWithTag("MAINCamera");
  korvo::Camera* camera = cameraObject ? cameraObject->GetComponent<korvo::Camera>() : nullptr;
  if (!camera) {
    state.SkipWithError("the game has no main camera");
    return;
  }
  // What the main camera draws, grouped by (transparency, shader, material, mesh) as any renderer would.
  std::map<std::tuple<bool, int, const korvo::Material*, korvo::Mesh*>, std::vector<Instance>> groups;
  // In the map's key false sorts before true, so all opaque groups come before the transparent
  // ones. The single switch to blending in the draw loop depends on this order.
  for (korvo::MeshRenderer* renderer : korvo::FindObjectsByType<korvo::MeshRenderer>()) {
    korvo::Mesh* mesh = renderer->GetMesh();
    const korvo::Material* material = renderer->material.get();
    if (!mesh || !material || !renderer->IsActiveAndEnabled()) continue;
    if (!camera->DrawsLayer(renderer->GetGameObject()->Layer())) continue;
    // Each column is widened to a vec4 below, so that the whole instance can be read as attributes
    // of four floats.
    const glm::mat3& n = renderer->NormalMatrix();
    groups[{material->IsTransparent(), static_cast<int>(material->shader), material, mesh}].push_back(
        {renderer->ModelMatrix(),
         {glm::vec4(n[0], 0), glm::vec4(n[1], 0), glm::vec4(n[2], 0)},
         glm::vec4(0)});
  }
  std::vector<Instance> all;
  std::vector<Run> runs;
  for (auto& [key, instances] : groups) {
    // The start index is the array's size before this group is appended, so the run must be
    // recorded before the insert.
    runs.push_back({std::get<3>(key), std::get<2>(key), static_cast<GLsizei>(all.size()),
                    static_cast<GLsizei>(instances.size())});
    all.insert(all.end(), instances.begin(), instances.end());
  }
  std::string error;
  // Both shaders are built from the same vertex source, so one instance layout serves both.
  auto lit = korvo::Shader::Create("lit", korvo::shader_sources::kMeshVertex,
                                   korvo::shader_sources::kLitFragment, error);
  auto unlit = korvo::Shader::Create("unlit", korvo::shader_sources::kMeshVertex,
                                     korvo::shader_sources::kUnlitFragment, error);
  if (!lit || !unlit) {
    state.SkipWithError(error.c_str());
    return;
  }
  lit->Use();
  // Uniform values stay with their program, so setting this once, while the program is in use,
  // holds for all frames.
  lit->Set(lit->Location("uShadowStrength"), 0.0f);  // the lookups are skipped: no shadows
  GLuint instanceBuffer = 0;
  glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Only reserves the space; each frame fills it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  // The engine's own white texture (NEAREST): LINEAR would cost llvmpipe more per pixel.
  const GLuint white = korvo::CreateWhiteGlTexture();

  const korvo::RenderSettings& settings = world->Module<korvo::Renderer>().settings;
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const glm::vec3 eye = camera->GetTransform()->Position();
  glm::vec3 light = settings.defaultLightDirection, lightColor = settings.defaultLightColor;
  // The first light found replaces the defaults; they remain only when the scene has none.
  for (korvo::Light* sun : korvo::FindObjectsByType<korvo::Light>()) {
    light = sun->GetTransform()->Forward();
    lightColor = glm::vec3(sun->color) * sun->intensity;
    break;
  }
  light = glm::normalize(light);
  const korvo::Color background = camera->backgroundColor;
  // Sets its whole GL state anew, since the engine's frames during loading left their own behind.
  auto frame = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWindowWidth, kWindowHeight);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The reverse of OpenGL's default. With culling on, the wrong winding would drop the faces
    // turned to the camera and draw the far ones.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The instances never change, yet they are uploaded every frame, so the timing includes that
    // cost.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data());
    // Uniforms belong to a single program, so each of the two needs its own copy of the matrix.
    for (korvo::Shader* shader : {lit.get(), unlit.get()}) {
      shader->Use();
      shader->Set(shader->Location("uViewProjection"), viewProjection);
    }
    lit->Use();
    lit->Set(lit->Location("uLightDirection"), light);
    lit->Set(lit->Location("uLightColor"), lightColor);
    lit->Set(lit->Location("uAmbientSky"), settings.ambientSky);
    lit->Set(lit->Location("uAmbientGround"), settings.ambientGround);
    lit->Set(lit->Location("uCameraPosition"), eye);
    lit->Set(lit->Location("uFog"), glm::vec4(settings.fogColor, settings.fogDensity));
    glActiveTexture(GL_TEXTURE0);
    bool blending = false;
    for (const Run& run : runs) {
      // Happens at most once in a frame. Transparent surfaces still test depth but stop writing
      // it, so they do not hide one another.
      if (run.material->IsTransparent() && !blending) {
        blending = true;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
      korvo::Shader& shader = run.material->shader == korvo::ShaderKind::Unlit ? *unlit : *lit;
      shader.Use();
      shader.Set(shader.Location("uColor"), run.material->color);
      shader.Set(shader.Location("uEmission"), run.material->emission);
      const korvo::Texture* texture = run.material->mainTexture.get();
      glBindTexture(GL_TEXTURE_2D, texture && texture->GlTexture() ? texture->GlTexture() : white);
      glBindVertexArray(run.mesh->VertexArray());
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      // An instance is eight vec4s, 128 bytes: four for the model matrix, three for the normal
      // matrix, one for the colour. They fill locations 3 to 10. In a run starting at instance 5,
      // column a = 4 begins at 5 * 128 + 4 * 16 = 704 bytes. The pointers are set again for every
      // run because the start differs and runs may share a mesh.
      for (GLuint a = 0; a < 8; ++a) {
        glEnableVertexAttribArray(3 + a);
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(static_cast<size_t>(run.first) * sizeof(Instance) +
                                                      a * sizeof(glm::vec4)));
        // Advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + a, 1);
      }
      glDrawElementsInstanced(GL_TRIANGLES, run.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, run.count);
    }
    // glClear obeys the depth mask, and the next frame clears before it sets the mask, so leaving
    // it off would keep the old depth values.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glFinish();
  };
  // Untimed frames first, so that one-time costs of the first draws stay out of the measurement.
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) frame();
  state.counters["draw_calls"] = static_cast<double>(runs.size());
  state.counters["instances"] = static_cast<double>(all.size());
  glDeleteTextures(1, &white);
  glDeleteBuffers(1, &instanceBuffer);
}
BENCHMARK(BM_HeapRender_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
