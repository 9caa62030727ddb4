// A headless 540x960 frame of N meshes (10 shapes, one material each) drawn
// by the engine's renderer, against a bare OpenGL loop that draws the same
// meshes with the same shader and the same instance data in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_gl_instance.h"
#include "bench/bench_window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/window.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

// Both benchmarks take their size from here, the engine through its screen metrics and the bare
// loop through its viewport and projection.
constexpr int kWidth = korvo::bench::kWindowWidth;
constexpr int kHeight = korvo::bench::kWindowHeight;
using korvo::bench::EnsureBenchWindow;

// Each call builds new meshes, so the two benchmarks share none. A mesh's index here is also its
// index into the colours and the per-shape instance lists.
std::array<std::shared_ptr<korvo::Mesh>, 10> Shapes() {
  namespace m = korvo::meshes;
  return {m::Box(glm::vec3(0.5f)),     m::Sphere(0.3f),         m::Cylinder(0.25f, 0.5f),
          m::Cone(0.3f, 0.5f),         m::Capsule(0.18f, 0.6f), m::Torus(0.22f, 0.09f),
          m::Star(0.3f, 0.14f, 0.15f), m::Heart(0.55f, 0.15f),  m::Ring(0.3f, 0.18f, 0.12f),
          m::Drop(0.55f, 0.2f)};
}

// Lays the meshes out in rows of ten, stepping back through three depths. The 7 centres the
// fifteen rows that 150 meshes fill, so another number of rows would sit off centre. Mesh 14 is
// column 4, row 1, depth step 2, hence (-0.31, -3.72, 8.6).
glm::vec3 Placement(int64_t i) {
  const auto column = static_cast<float>(i % 10), row = static_cast<float>(i / 10);
  return {(column - 4.5f) * 0.62f, (row - 7.0f) * 0.62f, 8.0f + static_cast<float>(i % 3) * 0.3f};
}

glm::vec4 ShapeColor(size_t shape) {
  return {0.3f + 0.07f * static_cast<float>(shape), 0.8f - 0.05f * static_cast<float>(shape), 0.5f, 1.0f};
}

void BM_RenderFrame_Korvo(benchmark::State& state) {
  if (!EnsureBenchWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  korvo::World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  korvo::Screen::Metrics().drawableSize = {kWidth, kHeight};
  std::string error;
  if (!world.Module<korvo::Renderer>().Initialize(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  korvo::GameObject::Create("Camera")->AddComponent<korvo::Camera>();
  korvo::GameObject* sun = korvo::GameObject::Create("Sun");
  sun->GetTransform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<korvo::Light>();
  const auto shapes = Shapes();
  std::array<std::shared_ptr<korvo::Material>, 10> materials;
  // Meshes of one shape share one material as well as one mesh, which gives 150 objects ten
  // mesh-and-material pairs of fifteen, the same groups the bare loop draws.
  for (size_t s = 0; s < materials.size(); ++s) materials[s] = korvo::Material::Create(ShapeColor(s));
  for (int64_t i = 0; i < state.range(0); ++i) {
    korvo::GameObject* object = korvo::GameObject::Create("Shape");
    object->GetTransform()->SetPosition(Placement(i));
    object->GetTransform()->SetEulerAngles({20.0f * static_cast<float>(i), 30, 0});
    object->AddComponent<korvo::MeshFilter>(shapes[static_cast<size_t>(i) % 10]);
    object->AddComponent<korvo::MeshRenderer>(materials[static_cast<size_t>(i) % 10]);
  }
  // Three untimed frames take first-use costs out of the measurement, and glFinish keeps their
  // queued work from spilling into the first timed frame.
  for (int i = 0; i < 3; ++i) world.Frame(0);
  glFinish();
  for (auto _ : state) {
    world.Frame(0);
    // GL calls may return before the drawing is done; waiting here puts the rasterising inside the
    // timed iteration.
    glFinish();
  }
  state.counters["draw_calls"] = world.Module<korvo::Renderer>().Stats().drawCalls;
  state.counters["gpu_created"] = world.Module<korvo::Renderer>().Stats().gpuResourcesCreated;
}
// The argument becomes part of the benchmark's name, BM_RenderFrame_Korvo/150, and the comparison
// table looks it up by that name; changing the count means changing the table too.
BENCHMARK(BM_RenderFrame_Korvo)->Arg(150)->Unit(benchmark::kMillisecond);

/// The same work by hand: the engine's lit shader, one VAO per mesh, one
/// instanced draw per shape, the instance data uploaded once per frame.
void BM_RenderFrame_Baseline(benchmark::State& state) {
  if (!EnsureBenchWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  korvo::World world;  // only for the helpers that count GPU objects
  std::string error;
  auto shader = korvo::Shader::Create("lit", korvo::shader_sources::kMeshVertex,
                                      korvo::shader_sources::kLitFragment, error);
  if (!shader) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto shapes = Shapes();
  std::array<std::vector<korvo::bench::BareGlInstance>, 10> perShape;
  for (int64_t i = 0; i < state.range(0); ++i) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), Placement(i)) *
                      glm::mat4_cast(korvo::EulerToQuat({20.0f * static_cast<float>(i), 30, 0}));
    // The inverse transpose keeps normals perpendicular under uneven scaling; with rotation alone
    // it equals the rotation. Its columns are widened to vec4 below so that each fills one
    // attribute.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    perShape[static_cast<size_t>(i) % 10].push_back(
        {model, {glm::vec4(n[0], 0), glm::vec4(n[1], 0), glm::vec4(n[2], 0)}, glm::vec4(0)});
  }
  std::vector<korvo::bench::BareGlInstance> all;
  std::array<size_t, 10> first{};
  for (size_t s = 0; s < 10; ++s) {
    // Instances of one shape must lie next to each other, since one draw reads them as a run;
    // first holds where each run starts, 15 * s for 150 meshes.
    first[s] = all.size();
    all.insert(all.end(), perShape[s].begin(), perShape[s].end());
  }
  GLuint instanceBuffer = 0;
  glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(korvo::bench::BareGlInstance)),
               nullptr, GL_STREAM_DRAW);
  std::array<GLuint, 10> vaos{};
  for (size_t s = 0; s < 10; ++s) {
    shapes[s]->Upload();  // the mesh's own vertex array: the same vertex layout
    vaos[s] = shapes[s]->VertexArray();
    glBindVertexArray(vaos[s]);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound here, whatever Upload left bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Eight vec4 attributes at locations 3 to 10: four for the model matrix, three for the normal
    // matrix, one for the last vec4. The fields of BareGlInstance must keep this order.
    for (GLuint a = 0; a < 8; ++a) {
      glEnableVertexAttribArray(3 + a);
      // The start of the shape's run goes into the pointer offset, so the draw needs no base
      // instance; with 150 meshes, shape 2 starts 30 instances in.
      glVertexAttribPointer(
          3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(korvo::bench::BareGlInstance),
          reinterpret_cast<void*>(first[s] * sizeof(korvo::bench::BareGlInstance) + a * sizeof(glm::vec4)));
      glVertexAttribDivisor(3 + a, 1);
    }
  }
  glBindVertexArray(0);
  // The engine's own white texture (NEAREST): LINEAR would cost llvmpipe more per pixel.
  const GLuint white = korvo::CreateWhiteGlTexture();

  // Left-handed, so +Z, where the meshes lie, is ahead. There is no view matrix because this
  // camera sits unrotated at the origin.
  const glm::mat4 viewProjection =
      glm::perspectiveLH_NO(glm::radians(60.0f), float(kWidth) / float(kHeight), 0.3f, 1000.0f);
  // The sun's angles turned into a direction by rotating +Z; they must match those of the engine's
  // light.
  const glm::vec3 light = glm::normalize(korvo::EulerToQuat({50, -30, 0}) * glm::vec3(0, 0, 1));
  auto frame = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(all.size() * sizeof(korvo::bench::BareGlInstance)), all.data());
    shader->Use();
    shader->Set(shader->Location("uViewProjection"), viewProjection);
    shader->Set(shader->Location("uLightDirection"), light);
    shader->Set(shader->Location("uLightColor"), glm::vec3(1.0f, 0.96f, 0.9f));
    shader->Set(shader->Location("uAmbientSky"), glm::vec3(0.46f, 0.52f, 0.62f));
    shader->Set(shader->Location("uAmbientGround"), glm::vec3(0.22f, 0.20f, 0.19f));
    shader->Set(shader->Location("uCameraPosition"), glm::vec3(0.0f));
    shader->Set(shader->Location("uFog"), glm::vec4(0.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white);
    for (size_t s = 0; s < 10; ++s) {
      shader->Set(shader->Location("uColor"), ShapeColor(s));
      shader->Set(shader->Location("uEmission"), glm::vec3(0.0f));
      glBindVertexArray(vaos[s]);
      glDrawElementsInstanced(GL_TRIANGLES, shapes[s]->IndexCount(), GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(perShape[s].size()));
    }
    glBindVertexArray(0);
    glFinish();
  };
  // As many warm-up frames as the engine gets; each ends in its own glFinish.
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) frame();
  glDeleteTextures(1, &white);
  glDeleteBuffers(1, &instanceBuffer);
}
BENCHMARK(BM_RenderFrame_Baseline)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
