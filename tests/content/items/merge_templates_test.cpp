// The merge box shuts its lid only once its animator is enabled; the merge
// burst plays once where it is spawned, falls quiet, and plays again from its
// new place each time the pool hands it out.
#include "content/items/merge_templates.h"

#include <glm/gtc/quaternion.hpp>

#include "content/items/lid_box.h"
#include "engine/pool/object_pool.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/world/game_object.h"
#include "tests/content/items/items_fixture.h"

namespace korvo::testing {
namespace {

using MergeTemplatesTest = ItemsTest;

/// How far the lid stands open, degrees (0: shut).
float LidAngle(const GameObject& box) {
  for (Transform* child : box.GetTransform()->Children())
    if (child->GetGameObject()->Name() == content::kLidHingePath)
      return glm::degrees(glm::angle(child->LocalRotation()));
  ADD_FAILURE() << "no hinge";
  return -1.0f;
}

TEST_F(MergeTemplatesTest, BoxShutsItsLidWhenItsAnimatorIsEnabled) {
  GameObject* boxTemplate = content::BuildBoxTemplate();
  EXPECT_TRUE(boxTemplate->IsTemplate());
  ASSERT_NE(boxTemplate->GetComponent<Animator>(), nullptr);
  EXPECT_FALSE(boxTemplate->GetComponent<Animator>()->Enabled());

  GameObject* box = GameObject::Instantiate(boxTemplate);
  box->GetTransform()->SetLocalScale({1, 0, 1});  // the tray grows it from flat; the lid must not care
  Frames(30);
  EXPECT_NEAR(LidAngle(*box), content::kBoxOpenDegrees, 0.5f);

  box->GetComponent<Animator>()->SetEnabled(true);
  Frames(2);
  const float closing = LidAngle(*box);
  EXPECT_LT(closing, content::kBoxOpenDegrees - 1.0f);
  EXPECT_GT(closing, 1.0f);
  Frames(static_cast<int>(content::kBoxCloseDuration / 0.02f) + 5);
  EXPECT_NEAR(LidAngle(*box), 0.0f, 0.5f);
  EXPECT_FALSE(box->GetComponent<Animator>()->IsPlaying());             // shut for good, no loop
  EXPECT_NEAR(LidAngle(*boxTemplate), content::kBoxOpenDegrees, 0.5f);  // the template is untouched
}

TEST_F(MergeTemplatesTest, ParticleBurstPlaysOnceWhereItIsSpawnedAndAgainWhenReused) {
  GameObject* burstTemplate = content::BuildMergeParticleTemplate();
  EXPECT_FALSE(burstTemplate->GetComponent<ParticleEffect>()->IsPlaying());  // templates never play
  ObjectPool& pool = ObjectPool::Current();
  for (const glm::vec3 where : {glm::vec3(2, 1, 0), glm::vec3(-3, 0, 1)}) {
    GameObject* copy = pool.Spawn(burstTemplate, where, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* effect = copy->GetComponent<ParticleEffect>();
    ASSERT_TRUE(effect->IsPlaying()) << "at " << where.x;
    EXPECT_NEAR(glm::distance(effect->Particles().front().position, where), 0.0f, 0.2f);
    Frames(60);  // longer than the longest spark
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_TRUE(copy->ActiveSelf()) << "the copy waits for its pool";
    pool.Despawn(copy);
  }
  EXPECT_EQ(pool.DespawnedCount(burstTemplate), 1) << "one copy served both bursts";
}

}  // namespace
}  // namespace korvo::testing
