// Blend shapes drawn on the GPU: what a weighted morph target does to the
// pixels, that each renderer morphs on its own inside one batch, and that
// bad shapes, indices and weights are logged and leave the drawing alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/outline.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

// Renders small scenes and compares single pixels to see where morphed geometry reaches. A typical
// test gives a quad or sphere a shape that doubles its width, sets a weight on its
// SkinnedMeshRenderer, draws a frame, and then samples points that only the widened mesh covers.
// The sampled image is the one the last FrameAndRead left behind, so a weight change shows only
// after another frame. Other tests count draw calls, allocations and log entries, and the ones for
// bad input check that the mesh and the weights keep their earlier state.
const Color32 kShapeRed{255, 0, 0, 255};

class BlendShapesTest : public RenderFixture {
 protected:
  /// A 1x1 quad facing the camera with a shape that doubles its width.
  static std::shared_ptr<Mesh> WideningQuad() { return Widening(meshes::Quad({1, 1})); }
  /// The mesh with shape 0 doubling its width.
  static std::shared_ptr<Mesh> Widening(std::shared_ptr<Mesh> mesh) {
    // Each delta repeats the vertex's own x, so a vertex ends at x times (1 + weight): the quad's
    // edge at 0.5 reaches 0.75 at half weight and 1.0 at full weight. Index 0 is expected, so the
    // mesh must come without shapes.
    std::vector<glm::vec3> widen;
    for (const glm::vec3& p : mesh->positions) widen.push_back({p.x, 0, 0});
    EXPECT_EQ(mesh->AddBlendShape("Widen", widen), 0);
    return mesh;
  }

  // The mesh goes into a MeshFilter on the same object, while the renderer itself gets only the
  // material. The mesh's name is read before the pointer is moved away.
  SkinnedMeshRenderer* AddSkinned(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                  glm::vec3 at) {
    GameObject* object = GameObject::Create(mesh->Name());
    object->GetTransform()->SetPosition(at);
    object->AddComponent<MeshFilter>(std::move(mesh));
    return object->AddComponent<SkinnedMeshRenderer>(std::move(material));
  }

  // Reads the last captured screen, so call FrameAndRead first. The camera has to be the one that
  // drew the frame, or the point projects to the wrong pixel.
  Color32 PixelAt(const Camera& camera, glm::vec3 point) {
    const glm::vec3 at = camera.WorldToScreenPoint(point);
    return screen.GetPixel32(int(at.x), int(at.y));
  }
};

TEST_F(BlendShapesTest, PositionDeltasMoveVerticesByTheWeight) {
  Camera* camera = AddCamera();
  SkinnedMeshRenderer* quad = AddSkinned(WideningQuad(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  const glm::vec3 beyondRest{0.8f, 0, 3};      // outside the half width 0.5, inside the widened 1.0
  const glm::vec3 beyondHalfway{0.62f, 0, 3};  // inside 0.75, the half width at weight 0.5
  struct Case {
    float weight;
    bool restCovered, halfwayCovered;
  };
  // The weight goes up to 1 and back down to 0.5, so the last case also shows that a shape can
  // recede. At 0.5 the edge lies at 0.75, between the two sampled points at 0.62 and 0.8.
  for (const Case& c : {Case{0.0f, false, false}, Case{1.0f, true, true}, Case{0.5f, false, true}}) {
    quad->SetBlendShapeWeight(0, c.weight);
    FrameAndRead();
    EXPECT_TRUE(ColorNear(PixelAt(*camera, beyondRest), c.restCovered ? kShapeRed : kBackground32))
        << c.weight;
    EXPECT_TRUE(ColorNear(PixelAt(*camera, beyondHalfway), c.halfwayCovered ? kShapeRed : kBackground32))
        << c.weight;
    // The centre is covered at any weight; it shows that the quad was drawn at all when the outer
    // points are background.
    EXPECT_TRUE(ColorNear(PixelAt(*camera, {0, 0, 3}), kShapeRed)) << c.weight;
  }
  // A plain MeshRenderer of the same mesh draws it at rest.
  quad->SetBlendShapeWeight(0, 1.0f);
  // Shares the mesh with the quad that is at full weight. Centred at y 1.2 it spans 0.7 to 1.7 and
  // stays clear of that quad, which ends at 0.5. Unmorphed it ends at x 0.5, so 0.3 is green and
  // 0.8 is background.
  AddShape(quad->GetGameObject()->GetComponent<MeshFilter>()->mesh, Unlit({0, 1, 0, 1}), {0, 1.2f, 3});
  FrameAndRead();
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0.8f, 1.2f, 3}), kBackground32));
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0.3f, 1.2f, 3}), {0, 255, 0, 255}));
}

TEST_F(BlendShapesTest, NormalDeltasTurnTheShading) {
  AddCamera();
  GetRenderer().settings.defaultLightDirection = {0, 0, 1};  // onto the quad's front
  auto mesh = meshes::Quad({2, 2});
  // Turns every normal from facing the camera (-z) to facing away (+z).
  const std::vector<glm::vec3> none(mesh->positions.size(), glm::vec3(0.0f));
  // Added to the rest normal (0, 0, -1) at full weight this gives (0, 0, 1), still of unit length.
  const std::vector<glm::vec3> turn(mesh->positions.size(), glm::vec3(0, 0, 2));
  // The zero position deltas keep the outline of the quad in place, so only the shading at the
  // centre can change.
  ASSERT_EQ(mesh->AddBlendShape("Turn", none, turn), 0);
  SkinnedMeshRenderer* quad = AddSkinned(mesh, Material::Create({0.8f, 0.8f, 0.8f, 1}), {0, 0, 3});
  const int lit = FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2).r;
  quad->SetBlendShapeWeight(0, 1.0f);
  const int turned = FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2).r;
  // Asks for a clear gap of more than 40 levels instead of exact shades, so the test does not
  // depend on the exact lighting result.
  EXPECT_GT(lit, turned + 40);
}

TEST_F(BlendShapesTest, RenderersSharingAMeshMorphOnTheirOwnInOneBatchAndAllocateNothing) {
  Camera* camera = AddCamera({0, 0, -2});
  auto mesh = WideningQuad();
  auto red = Unlit({1, 0, 0, 1});
  // At y 0.8 and -0.8 the quads span 0.3 to 1.3 on either side of the middle, and widening changes
  // only x, so they never overlap.
  SkinnedMeshRenderer* upper = AddSkinned(mesh, red, {0, 0.8f, 3});
  SkinnedMeshRenderer* lower = AddSkinned(mesh, red, {0, -0.8f, 3});
  upper->SetBlendShapeWeight(0, 1.0f);
  FrameAndRead();
  // Both quads go out in one draw call although their weights differ, so the weight has to reach
  // the GPU per renderer and not per batch.
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 1);
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0.8f, 0.8f, 3}), kShapeRed));
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0.8f, -0.8f, 3}), kBackground32));

  // Weights change every frame (as under a tween): nothing allocated or created
  // once each renderer has had a weight (the first one sizes its weight list).
  lower->SetBlendShapeWeight(0, 0.0f);
  // These frames run before counting starts, so one-off work caused by the new weight falls
  // outside the measured part.
  for (int i = 0; i < 3; ++i) world->Frame(1.0 / 60.0);
  AllocationScope allocations;
  for (int i = 0; i < 3; ++i) {
    // The two weights move in opposite directions, 0, 0.2, 0.4 against 1, 0.8, 0.6, so both
    // renderers have different values in each frame.
    upper->SetBlendShapeWeight(0, 0.2f * float(i));
    lower->SetBlendShapeWeight(0, 1.0f - 0.2f * float(i));
    world->Frame(1.0 / 60.0);
  }
  EXPECT_EQ(allocations.Allocations(), 0u);
  EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 0);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 1);
}

TEST_F(BlendShapesTest, OutlineAndCopiesFollowTheMorph) {
  Camera* camera = AddCamera();
  SkinnedMeshRenderer* source = AddSkinned(Widening(meshes::Sphere(0.5f)), Unlit({1, 0, 0, 1}), {0, 0, 4});
  source->SetBlendShapeWeight(0, 1.0f);
  Outline* outline = source->GetGameObject()->AddComponent<Outline>();
  outline->color = {1, 1, 0, 1};
  outline->width = 3.0f;
  // The source stays inactive, so the pixels below can come only from the copy, which must have
  // taken over the weight as well as the outline.
  source->GetGameObject()->SetActive(false);
  GameObject* copy = GameObject::Instantiate(source->GetGameObject());
  copy->SetActive(true);
  EXPECT_FLOAT_EQ(copy->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 1.0f);

  FrameAndRead();
  // The sphere of radius 0.5 is widened to a half width of 1.0. Two pixels inside that edge must
  // be red, and one pixel outside must lie in the 3 wide outline; an outline around the rest shape
  // would be hidden far inside.
  const glm::vec3 edge = camera->WorldToScreenPoint({1.0f, 0, 4});
  EXPECT_TRUE(ColorNear(screen.GetPixel32(int(edge.x) - 2, kHeight / 2), kShapeRed));
  EXPECT_TRUE(ColorNear(screen.GetPixel32(int(edge.x) + 1, kHeight / 2), {255, 255, 0, 255}, 40));
}

TEST_F(BlendShapesTest, MoreShapesThanTheGpuTakesKeepTheLargestWeights) {
  Camera* camera = AddCamera();
  auto mesh = meshes::Quad({1, 1});
  // Shape 0 widens the quad by 1 on each side, the others by 0.05.
  for (int i = 0; i <= kMaxActiveBlendShapes; ++i) {
    std::vector<glm::vec3> widen;
    // On a vertex at x 0.5 the factor 2 adds 1.0, and the factor 0.1 adds 0.05. The loop runs up
    // to and including the limit, so there is one shape more than can be active.
    for (const glm::vec3& p : mesh->positions) widen.push_back({p.x * (i == 0 ? 2.0f : 0.1f), 0, 0});
    mesh->AddBlendShape("Widen" + std::to_string(i), widen);
  }
  SkinnedMeshRenderer* quad = AddSkinned(mesh, Unlit({1, 0, 0, 1}), {0, 0, 3});
  korvo::testing::ExpectedErrors log;
  // Uses exactly as many shapes as the limit allows, with shape 0 still at zero, so no warning may
  // appear yet.
  for (int i = 1; i <= kMaxActiveBlendShapes; ++i) quad->SetBlendShapeWeight(i, 0.5f);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  quad->SetBlendShapeWeight(0, 1.0f);  // outweighs the others: one of those is left out
  // The warning comes from setting the weight, before any frame is drawn.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  FrameAndRead();
  // Half width 0.5 + 1 + 3 x 0.025: shape 0 is drawn.
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {1.35f, 0, 3}), kShapeRed));
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {1.8f, 0, 3}), kBackground32));
}

// ---- bad input ------------------------------------------------------------------

TEST_F(BlendShapesTest, ShapesThatDoNotFitTheMeshAreRefused) {
  auto mesh = meshes::Quad({1, 1});
  const size_t n = mesh->positions.size();
  // Occupies the name and index 0, so the duplicate case below has something to clash with and
  // exactly one shape must remain at the end.
  ASSERT_EQ(mesh->AddBlendShape("Taken", std::vector<glm::vec3>(n)), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<glm::vec3> vertices, normals;
    const char* logged;
  };
  // Each entry breaks one rule. Leaving out the normals is allowed, as the shape "Taken" shows,
  // but a list that is given must have one normal per vertex. The quad's 4 vertices account for
  // the counts in the messages.
  const Case cases[] = {
      {"Short", std::vector<glm::vec3>(n - 1), {}, "3 vertex and 0 normal deltas for 4 vertices"},
      {"Long", std::vector<glm::vec3>(n + 1), {}, "5 vertex and 0 normal deltas for 4 vertices"},
      {"FewNormals", std::vector<glm::vec3>(n), std::vector<glm::vec3>(1), "4 vertex and 1 normal deltas"},
      {"", std::vector<glm::vec3>(n), {}, "name is empty or already taken"},
      {"Taken", std::vector<glm::vec3>(n), {}, "name is empty or already taken"},
      {"NotANumber", std::vector<glm::vec3>(n, glm::vec3(nan)), {}, "not a finite number"},
  };
  for (const Case& c : cases) {
    korvo::testing::ExpectedErrors log;
    EXPECT_EQ(mesh->AddBlendShape(c.name, c.vertices, c.normals), -1) << c.name;
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.name;
    EXPECT_TRUE(log.Contains(LogType::Error, "Mesh 'Quad'")) << c.name;
  }
  EXPECT_EQ(mesh->BlendShapeCount(), 1);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Short"), -1);
}

TEST_F(BlendShapesTest, UnknownShapesAndBadWeightsAreLoggedAndIgnored) {
  Camera* camera = AddCamera();
  SkinnedMeshRenderer* quad = AddSkinned(WideningQuad(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  // A starting weight other than 0 lets the later check tell an ignored infinity from a reset to
  // zero.
  quad->SetBlendShapeWeight(0, 0.25f);
  korvo::testing::ExpectedErrors log;
  // The mesh has one shape, so 1 is the first index past the end.
  for (int index : {-1, 1, 7}) {
    log.Clear();
    quad->SetBlendShapeWeight(index, 1.0f);
    EXPECT_FLOAT_EQ(quad->GetBlendShapeWeight(index), 0.0f);
    // One error comes from the setter and one from the getter, which also falls back to 0.
    EXPECT_EQ(log.Count(LogType::Error), 2) << index;
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot set blend shape " + std::to_string(index))) << index;
  }
  log.Clear();
  quad->SetBlendShapeWeight(0, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.Contains(LogType::Error, "not a finite number"));
  EXPECT_FLOAT_EQ(quad->GetBlendShapeWeight(0), 0.25f);

  // Without a mesh there is no shape to set.
  GameObject* bare = GameObject::Create("Bare");
  // There is no MeshFilter on this object, so the renderer finds no mesh and reports 0 shapes.
  auto* meshless = bare->AddComponent<SkinnedMeshRenderer>();
  log.Clear();
  meshless->SetBlendShapeWeight(0, 1.0f);
  EXPECT_TRUE(log.Contains(LogType::Error, "its mesh has 0"));
  FrameAndRead();
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0, 0, 3}), kShapeRed));
}

TEST_F(BlendShapesTest, AMeshEditedToAnotherVertexCountDrawsAtRestAndSaysWhyOnce) {
  Camera* camera = AddCamera();
  SkinnedMeshRenderer* quad = AddSkinned(WideningQuad(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  quad->SetBlendShapeWeight(0, 1.0f);
  FrameAndRead();
  ASSERT_TRUE(ColorNear(PixelAt(*camera, {0.8f, 0, 3}), kShapeRed));

  // Edits the mesh in place after it has already been drawn with its shape, so a fit checked only
  // on the first draw would not be enough.
  Mesh& mesh = *quad->GetMesh();
  mesh.positions.push_back({0, 0, 0});  // an unused fifth vertex: the shape no longer fits
  mesh.normals.push_back({0, 0, -1});
  // Comes after both arrays have grown, so the next frame meets five positions with five normals,
  // against a shape that holds four deltas.
  mesh.MarkChanged();
  korvo::testing::ExpectedErrors log;
  FrameAndRead();
  // The mismatch lasts through this second frame too, yet the error count must stay at 1.
  FrameAndRead();
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "Mesh 'Quad' is drawn without its blend shapes"));
  // The weight is still 1 here; the point is background because the shape is skipped, while the
  // centre shows that the mesh itself is drawn.
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0.8f, 0, 3}), kBackground32));
  EXPECT_TRUE(ColorNear(PixelAt(*camera, {0, 0, 3}), kShapeRed));
}

}  // namespace
}  // namespace korvo::testing
