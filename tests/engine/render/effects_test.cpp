// Animator clips and particle bursts run on the frame loop; no GPU needed.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Steps a world in fixed frames of 0.1 and checks how far animators and particle bursts have got,
// mostly by comparing times and ages with the number of frames run. Triggers, Play and activation
// act at once, while time and ages advance only through Frames. Several tests switch a component
// or its object off and on again, because settings made after adding it take effect at the next
// enable or activation.
constexpr double kDt = 0.1;

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { world.SetFixedFrameTime(kDt); }
  // Advances the world by count times 0.1, so Frames(5) is half a second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kDt);
  }
  World world;
};

// Returns a new one-second clip at each call, so a test can rename or change its own without
// touching another. The curve finds its target by the child's name, and any object it plays on
// therefore needs a child called "Hinge".
std::shared_ptr<AnimationClip> LidClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Close";
  clip->curves.push_back(
      {"Hinge", AnimatedProperty::LocalEulerAngles, {{0.0f, {-90, 0, 0}}, {1.0f, {0, 0, 0}}}});
  return clip;
}

TEST_F(EffectsTest, LidClosesThroughAChildPathAndHoldsTheEndPose) {
  GameObject* box = GameObject::Create("Box");
  GameObject* hinge = GameObject::Create("Hinge");
  hinge->GetTransform()->SetParent(box->GetTransform(), false);
  Animator* animator = box->AddComponent<Animator>();
  animator->clips.push_back(LidClip());
  animator->playOnEnable = false;
  // The animator was enabled when it was added, before it had clips or settings. Switching it off
  // and on runs the enable step again, now with playOnEnable off, and no clip may start.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentClip(), nullptr);

  // No trigger was bound, so the name is matched with the clip's own. The first key is applied
  // immediately: the hinge is checked before any frame runs.
  animator->SetTrigger("Close");
  EXPECT_NEAR(hinge->GetTransform()->LocalEulerAngles().x, 270.0f, 0.5f);  // -90 as 0..360
  Frames(5);
  EXPECT_NEAR(animator->Time(), 0.5f, 1e-4f);
  EXPECT_TRUE(animator->IsPlaying());
  // Fifteen frames would make 1.5, but a clip that does not loop stops at its length of 1.0 and
  // keeps the last key's pose.
  Frames(10);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_NEAR(animator->Time(), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(hinge->GetTransform()->LocalEulerAngles()), 0.0f, 0.01f);
}

TEST_F(EffectsTest, SpeedTriggersAndEnableToPlay) {
  GameObject* box = GameObject::Create("Box");
  GameObject::Create("Hinge")->GetTransform()->SetParent(box->GetTransform(), false);
  // Copies the clip's contents, so renaming it leaves the second clip as "Close" and the two
  // differ only in name.
  auto open = std::make_shared<AnimationClip>(*LidClip());
  open->name = "Open";
  Animator* animator = box->AddComponent<Animator>();
  animator->clips = {open, LidClip()};
  animator->speed = 2.0f;
  animator->BindTrigger("Shut", "Close");
  animator->SetEnabled(false);
  animator->SetEnabled(true);  // plays the first clip
  ASSERT_NE(animator->CurrentClip(), nullptr);
  EXPECT_EQ(animator->CurrentClip()->name, "Open");
  // Two frames of 0.1 at speed 2 bring the clip to 0.4.
  Frames(2);
  EXPECT_NEAR(animator->Time(), 0.4f, 1e-4f);  // double speed
  animator->SetTrigger("Shut");
  EXPECT_EQ(animator->CurrentClip()->name, "Close");
  EXPECT_NEAR(animator->Time(), 0.0f, 1e-6f);

  LogCapture log;
  animator->SetTrigger("Nope");
  EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
  EXPECT_EQ(animator->CurrentClip()->name, "Close");

  // Moves the time off zero first; otherwise the check after Rebind would pass even if the time
  // were left alone.
  Frames(1);
  animator->Rebind();  // the default clip again, from its start
  EXPECT_EQ(animator->CurrentClip()->name, "Open");
  EXPECT_NEAR(animator->Time(), 0.0f, 1e-6f);
}

TEST_F(EffectsTest, FigureEightLoopsThroughItsCentreTwicePerLap) {
  AnimationClip clip;
  clip.name = "Eight";
  clip.loop = true;
  // The empty path moves the animator's own object rather than a child, which the check on the
  // hand's position below relies on.
  clip.curves.push_back(AnimationClip::FigureEight("", {0, 1, 0}, 2.0f, 1.0f, 2.0f));
  const AnimationCurve& curve = clip.curves[0];
  EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
  const glm::vec3 centre(0, 1, 0);
  EXPECT_NEAR(glm::distance(curve.Evaluate(0.0f, true, 2.0f), centre), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(curve.Evaluate(1.0f, true, 2.0f), centre), 0.0f, 1e-4f);
  // The two lobes lie on either side and swing both up and down.
  const glm::vec3 right = curve.Evaluate(0.5f, true, 2.0f), left = curve.Evaluate(1.5f, true, 2.0f);
  EXPECT_NEAR(right.x, 1.0f, 0.02f);
  EXPECT_NEAR(left.x, -1.0f, 0.02f);
  // Both samples lie in the first half of the lap, the right lobe, one above the centre's y of 1
  // and one below it.
  EXPECT_GT(curve.Evaluate(0.25f, true, 2.0f).y, 1.2f);
  EXPECT_LT(curve.Evaluate(0.75f, true, 2.0f).y, 0.8f);

  GameObject* hand = GameObject::Create("Hand");
  Animator* animator = hand->AddComponent<Animator>();
  animator->clips.push_back(std::make_shared<AnimationClip>(clip));
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  // The time wraps at 2.0, so 2.5 seconds read as 0.5, where the curve reaches its far right at x
  // 1.
  Frames(25);  // 2.5 s: one lap and a quarter
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_NEAR(animator->Time(), 0.5f, 1e-3f);
  EXPECT_NEAR(hand->GetTransform()->LocalPosition().x, 1.0f, 0.02f);
}

TEST_F(EffectsTest, ParticleBurstAgesShrinksAndDestroysItsObjectWhenAsked) {
  GameObject* object = GameObject::Create("Burst");
  ParticleEffect* effect = object->AddComponent<ParticleEffect>();  // created: plays at once
  effect->settings.count = 10;                                      // applies to the next Play
  // Equal bounds give every particle the same lifetime, so they all die together: alive after two
  // frames (0.2), gone after five (0.5).
  effect->settings.lifetime = {0.3f, 0.3f};
  effect->settings.destroyWhenDone = true;
  // Replaces the burst that started when the component was added, so 10 particles are alive and
  // not the sum of both bursts.
  effect->Play();
  EXPECT_EQ(effect->AliveCount(), 10);
  // Turns false once the object is destroyed. After the last frames the plain pointers object and
  // effect must not be used any more; only this reference can be asked.
  Ref<GameObject> ref(object);
  Frames(2);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(effect->IsPlaying());
  for (const auto& particle : effect->Particles()) EXPECT_GT(glm::length(particle.position), 0.0f);
  Frames(3);
  EXPECT_FALSE(ref);  // every particle died and the object went with them
}

TEST_F(EffectsTest, ParticlesWaitWhenNotPlayingOnCreateAndBurstsAreBounded) {
  GameObject* object = GameObject::Create("Idle");
  // Deactivated before the component is added, so the settings are in place before the object is
  // activated and the burst could start.
  object->SetActive(false);
  ParticleEffect* effect = object->AddComponent<ParticleEffect>();
  effect->settings.playOnCreate = false;
  effect->settings.count = 1000000;
  object->SetActive(true);
  EXPECT_FALSE(effect->IsPlaying());
  effect->Play();
  // A count of a million is cut down to 10000 particles for one burst.
  EXPECT_EQ(effect->AliveCount(), 10000);
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(EffectsTest, ParticleBurstStartsAgainEachTimeItsObjectIsActivated) {
  GameObject* object = GameObject::Create("Celebration");
  object->SetActive(false);
  ParticleEffect* effect = object->AddComponent<ParticleEffect>();
  effect->settings.count = 5;
  // Long enough that no particle dies during the test, so the ages alone tell a new burst from the
  // old one.
  effect->settings.lifetime = {10.0f, 10.0f};
  object->SetActive(true);  // created and enabled: the first burst
  ASSERT_EQ(effect->AliveCount(), 5);
  // Ages the first burst by three frames, so the age of 0 after reactivation can only come from a
  // new burst, and the count of 5 shows that the old one was replaced.
  Frames(3);
  object->SetActive(false);
  object->SetActive(true);  // a window showing its effect again
  ASSERT_EQ(effect->AliveCount(), 5);
  for (const auto& particle : effect->Particles()) EXPECT_EQ(particle.age, 0.0f) << "a fresh burst";

  effect->settings.playOnCreate = false;
  // Gives the burst an age above 0 before the object is switched off and on, so that a restart
  // would be noticed.
  Frames(1);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_GT(effect->Particles().front().age, 0.0f) << "told not to: the old burst goes on";
}

}  // namespace
}  // namespace korvo
