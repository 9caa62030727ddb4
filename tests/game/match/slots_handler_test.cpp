// The tray: where picked objects go, the merge of three landed ones, the
// full-tray failure and the objects that fall in by themselves.
#include "game/match/slots_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/pool/object_pool.h"
#include "engine/render/blend_shape_builders.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/match/landing_squash.h"
#include "tests/game/match/match_fixture.h"
#include "tests/support/counting_allocator.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;

/// Counts what enters the tray's trigger volume (it sits beside the tray on its object).
class EntryCounter : public Component {
 public:
  void OnTriggerEntered(Collider&) override { ++entries; }
  int entries = 0;
};

class SlotsHandlerTest : public MatchTest {
 protected:
  SlotsHandlerTest() {
    // The returned pointer is dropped: the combo system is only asked for here, ahead of the tray,
    // and the combo tests read the running combo from it later.
    Korvo::GetSystem<ComboSystem>();
    MakeTray();
  }

  /// Picks a new heap object of the type, as a quick tap on it would.
  MatchObject* Pick(const std::string& name, int type) {
    // No frame runs between making the object and the tap, and the tray answers inside the call.
    // After Pick, an accepted object already has its slot index, though its flight has yet to run.
    MatchObject* object = MakeMatchObject(name, type);
    object->PointerUpAction();
    return object;
  }
  /// Frames until the next merge is announced (at most five seconds); the seconds it took.
  double UntilMerge() {
    // Counting from here keeps merges announced before the call from ending the wait. A frame is
    // 0.02 s, as 250 of them make the five seconds. A timeout is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    const size_t before = journal->merges.size();
    int frames = 0;
    while (journal->merges.size() == before && frames < 250) {
      Frames(1);
      ++frames;
    }
    EXPECT_GT(journal->merges.size(), before) << "no merge";
    return frames * kFrame;
  }
  static glm::vec3 Rest() { return glm::vec3(0.0f); }
  static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f) << what;
  }
  // Looks only at the slot's direct children and skips inactive boxes, so one that has gone back
  // to the pool is not counted.
  std::vector<DepoBox*> BoxesUnder(int slot) const {
    std::vector<DepoBox*> found;
    for (Transform* child : SlotOf(slot)->GetTransform()->Children())
      if (auto* depo = child->GetGameObject()->GetComponent<DepoBox>();
          depo && depo->GetGameObject()->ActiveSelf())
        found.push_back(depo);
    return found;
  }
};

TEST_F(SlotsHandlerTest, ANewObjectGoesBesideItsKindAndTheOthersMoveAside) {
  MatchObject* a1 = Pick("A1", 1);
  MatchObject* b = Pick("B", 2);
  Land();
  EXPECT_EQ(SlotIndexOf(b), 1);

  // B holds slot 1 until A2 is picked. A2 goes in right behind A1, at index 1, and B's index
  // becomes 2 at once, before either has flown there.
  MatchObject* a2 = Pick("A2", 1);
  EXPECT_THAT(TrayNames(), ElementsAre("A1", "A2", "B"));
  EXPECT_EQ(SlotIndexOf(a2), 1);
  EXPECT_EQ(SlotIndexOf(b), 2);
  // An object in flight is neither free nor on its slot. Being kinematic with its collider off, it
  // is moved by its flight alone, not by gravity or contacts.
  EXPECT_FALSE(a2->IsFree());
  EXPECT_FALSE(a2->OnSlot());
  EXPECT_TRUE(a2->GetComponent<RigidBody>()->IsKinematic());
  EXPECT_FALSE(a2->GetComponent<BoxCollider>()->Enabled());
  EXPECT_EQ(a2->GetGameObject()->Layer(), Slot::slotLayer);

  Land();
  EXPECT_TRUE(a2->OnSlot());
  // B must be re-parented as well as renumbered. Its zero local position means slot 2 only because
  // the parent is slot 2's.
  EXPECT_EQ(b->GetTransform()->Parent(), SlotOf(2)->ObjectParent());
  ExpectNear(b->GetTransform()->LocalPosition(), Rest(), "B rests in slot 2");
  ExpectNear(a2->GetTransform()->Position(), SlotOf(1)->ObjectParent()->Position(), "A2 rests in slot 1");
  EXPECT_TRUE(journal->merges.empty());
  EXPECT_TRUE(a1->OnSlot());
}

TEST_F(SlotsHandlerTest, ThreeLandedOfAKindMergeAndTheTrayClosesTheGap) {
  MatchObject* a1 = Pick("A1", 1);
  MatchObject* a2 = Pick("A2", 1);
  MatchObject* b = Pick("B", 2);
  Land();

  MatchObject* a3 = Pick("A3", 1);
  EXPECT_EQ(SlotIndexOf(a3), 2);
  EXPECT_EQ(SlotIndexOf(b), 3);
  // The steps listed below add up to 1.625 s, or 81.25 frames. The tolerance of 0.1 s is five
  // frames, room for steps that end between two frames.
  const double seconds = UntilMerge();
  // A 0.25 s flight, then boxes 0.325 s, pause 0.3 s, boxes leave 0.5 s, slide 0.25 s.
  EXPECT_NEAR(seconds, 1.625, 0.1);

  ASSERT_EQ(journal->merges.size(), 1u);
  const MatchJournal::Merge& merge = journal->merges[0];
  EXPECT_EQ(merge.matchObjectType, 1);
  EXPECT_EQ(merge.comboMultiplier, 1);
  EXPECT_THAT(merge.matchObjects, ElementsAre(a1, a2, a3));
  // The triple filled slots 0 to 2, so its middle is slot 1. The position is checked against the
  // slot and then against fixed coordinates, so a misplaced slot would show as well.
  ExpectNear(merge.position, SlotOf(1)->ObjectParent()->Position(), "the middle slot's object parent");
  ExpectNear(merge.position, glm::vec3(-2, 4.5f, 0), "slot 1 of the fixture");

  EXPECT_THAT(TrayNames(), ElementsAre("B"));
  EXPECT_EQ(SlotIndexOf(b), 0);
  ExpectNear(b->GetTransform()->Position(), SlotOf(0)->ObjectParent()->Position(), "B slid back to slot 0");
  // Merged objects are switched off rather than destroyed at this point, which is why their
  // pointers can still be read, and they keep their merging state.
  for (MatchObject* merged : {a1, a2, a3}) {
    EXPECT_TRUE(merged->IsMerging());
    EXPECT_FALSE(merged->GetGameObject()->ActiveSelf());
  }
  // The boxes went back to the pool once shrunk away; no slot keeps one, nor a merged object.
  ObjectPool& pool = ObjectPool::Current();
  EXPECT_EQ(pool.SpawnedCount(tray->depoboxTemplate->GetGameObject()), 0);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(BoxesUnder(slot).empty()) << "slot " << slot;
    // B has slid into slot 0 and is the one child allowed there; slots 1 and 2 must be empty.
    EXPECT_EQ(SlotOf(slot)->ObjectParent()->Children().size(), slot == 0 ? 1u : 0u) << "slot " << slot;
  }
  // Each box burst where it vanished; the bursts are still out, their sparks flying.
  EXPECT_EQ(pool.SpawnedCount(tray->mergeParticle.Get()), 3);
  Seconds(1.0);
  EXPECT_EQ(pool.SpawnedCount(tray->mergeParticle.Get()), 0) << "taken back after their sparks' lifetime";
}

TEST_F(SlotsHandlerTest, ABoxOfAnEarlierMergeComesBackWithItsAnimationReset) {
  std::vector<DepoBox*> firstBoxes;
  for (int i = 0; i < 3; ++i) Pick("A", 1);
  Land();  // the boxes are growing over the objects
  // The boxes have to be collected now, while they are active, because BoxesUnder skips pooled
  // ones. Their pointers stay usable later since the pool keeps its objects.
  for (int slot = 0; slot < 3; ++slot)
    for (DepoBox* depo : BoxesUnder(slot)) firstBoxes.push_back(depo);
  ASSERT_EQ(firstBoxes.size(), 3u);
  UntilMerge();
  // A pooled box still has its animator on, as its merge left it. The reset therefore belongs to
  // the next use, where the same box must show up with the animator off.
  for (DepoBox* depo : firstBoxes) {
    EXPECT_TRUE(depo->animator->Enabled()) << "it closed";
    EXPECT_FALSE(depo->GetGameObject()->ActiveSelf()) << "back in the pool";
  }

  for (int i = 0; i < 3; ++i) Pick("B", 2);
  Land();
  const std::vector<DepoBox*> reused = BoxesUnder(0);
  ASSERT_EQ(reused.size(), 1u);
  EXPECT_NE(std::find(firstBoxes.begin(), firstBoxes.end(), reused[0]), firstBoxes.end())
      << "the last boxes given back are handed out first";
  EXPECT_FALSE(reused[0]->animator->Enabled()) << "waits to close over its new object";
}

TEST_F(SlotsHandlerTest, OnlyLandedObjectsMerge) {
  MatchObject* a1 = Pick("A1", 1);
  Land();
  MatchObject* a2 = Pick("A2", 1);
  // A2 gets a head start of three frames. After twelve more it has flown 15 frames, or 0.30 s, and
  // A3 only 12, or 0.24 s. With a flight of 0.25 s, just one of them is down.
  Frames(3);
  MatchObject* a3 = Pick("A3", 1);
  EXPECT_THAT(TrayNames(), ElementsAre("A1", "A2", "A3")) << "after the flying A";

  Frames(12);  // A2 has landed, A3 is still on its way
  ASSERT_TRUE(a2->OnSlot());
  ASSERT_FALSE(a3->OnSlot());
  EXPECT_FALSE(a1->IsMerging());

  // A1 was resting all along next to two of its kind; it starts merging only once the third has
  // landed.
  Land();
  EXPECT_TRUE(a1->IsMerging());
  UntilMerge();
  EXPECT_THAT(journal->merges[0].matchObjects, ElementsAre(a1, a2, a3));
  EXPECT_TRUE(tray->MatchObjects().empty());
}

TEST_F(SlotsHandlerTest, AFullTrayFailsTheGameOnceAndClosesForGood) {
  const struct {
    const char* name;
    int shownSlotCount;
    int picks;
    int framesBetweenPicks;
  } cases[] = {
      {"seven kinds land together", 7, 7, 0},
      // The fourth and fifth are still flying when the third fills the tray.
      {"a tray full at three, five kinds one frame apart", 3, 5, 1},
  };
  // The failure count runs on across the cases, so each one is compared with the count before it.
  int failedBefore = gameState->GamesFailed();
  for (const auto& setup : cases) {
    SCOPED_TRACE(setup.name);
    // A failed tray stays closed, so every case needs a new one. The old tray is switched off and
    // a level load is sent before the next tray is made.
    tray->GetGameObject()->SetActive(false);
    LevelLoadedEvent::Create(nullptr).Send();
    MakeTray();
    tray->shownSlotCount = setup.shownSlotCount;
    for (int i = 0; i < setup.picks; ++i) {
      // Types from 10 upwards are all different, so no triple can form and free a slot.
      Pick("K" + std::to_string(i), 10 + i);
      Frames(setup.framesBetweenPicks);
    }
    // Thirteen frames are 0.26 s, just over one flight. In the second case this also brings down
    // the objects that were in the air when the tray filled, and their landings must not count as
    // further failures.
    Frames(13);
    Land();
    EXPECT_TRUE(tray->Gameover());
    EXPECT_EQ(gameState->GamesFailed(), failedBefore + 1);
    ASSERT_TRUE(gameState->GameEndData.has_value());
    EXPECT_EQ(gameState->GameEndData->GameEndType, GameEndType::Failed);
    EXPECT_EQ(gameState->GameEndData->InfoText, "OUT OF SPACE!");
    failedBefore = gameState->GamesFailed();

    const size_t held = tray->MatchObjects().size();
    // Type 10 is already in the tray as K0. Even an object with its kind waiting is refused.
    MatchObject* late = Pick("Late", 10);
    Land();
    EXPECT_TRUE(late->IsFree()) << "a failed tray takes nothing in";
    EXPECT_EQ(tray->MatchObjects().size(), held);
    EXPECT_TRUE(journal->merges.empty());
  }
}

TEST_F(SlotsHandlerTest, ASeventhObjectThatCompletesATripleMergesInsteadOfFailing) {
  Pick("A1", 1);
  Pick("A2", 1);
  for (int i = 0; i < 4; ++i) Pick("K" + std::to_string(i), 10 + i);
  Land();
  // Six objects have landed: A1, A2 and four singles. A3 takes the seventh and last slot, but it
  // also completes the triple, so the merge must win over the failure check and leave four.
  Pick("A3", 1);
  EXPECT_EQ(tray->MatchObjects().size(), 7u);
  UntilMerge();
  EXPECT_FALSE(tray->Gameover());
  EXPECT_EQ(gameState->GamesFailed(), 0);
  EXPECT_THAT(TrayNames(), ElementsAre("K0", "K1", "K2", "K3"));
}

TEST_F(SlotsHandlerTest, OnceTheGoalsAreMetNoLandingFailsTheLevel) {
  // The win follows the time-left stars; a tray filling in that window must not turn it into a loss.
  tray->shownSlotCount = 3;
  Pick("K0", 10);
  Pick("K1", 11);
  Land();
  // K2 would fill the third and last shown slot with three different kinds, which normally fails
  // the game. The goals are met two frames into its flight.
  MatchObject* flying = Pick("K2", 12);
  Frames(2);
  MatchStateCompleteEvent::Create().Send();
  Land();
  EXPECT_TRUE(flying->OnSlot()) << "what was in flight still lands";
  EXPECT_FALSE(tray->Gameover());
  EXPECT_EQ(gameState->GamesFailed(), 0);

  MatchObject* late = Pick("Late", 13);
  Land();
  EXPECT_TRUE(late->IsFree()) << "a tray whose goals are met takes nothing in";
  EXPECT_THAT(TrayNames(), ElementsAre("K0", "K1", "K2"));
}

TEST_F(SlotsHandlerTest, PicksBeyondTheSlotsAreIgnoredWhileObjectsFly) {
  // A slot is taken when the object is picked, not when it lands. With no frame run, all seven are
  // still in the air and the eighth already finds no room.
  for (int i = 0; i < 7; ++i) Pick("K" + std::to_string(i), 10 + i);
  MatchObject* eighth = Pick("Eighth", 20);
  EXPECT_TRUE(eighth->IsFree());
  EXPECT_EQ(eighth->Slot(), nullptr);
  EXPECT_EQ(tray->MatchObjects().size(), 7u);
  EXPECT_EQ(journal->selected.size(), 8u) << "the pick was sent; the tray ignored it";
}

TEST_F(SlotsHandlerTest, AnObjectWithASquashShapeSquashesOnceWhenItLandsAndPlainOnesLandAsBefore) {
  auto squashable = meshes::Box();
  // The shape is found by its name, so it has to be added under the landing squash's own name. The
  // returned index is used below to read the weight.
  const int shape = meshes::AddSquash(*squashable, 0.3f, std::string(kLandingSquashShape));
  MatchObject* soft = MakeMatchObject("Soft", 1);
  soft->GetComponent<MeshFilter>()->mesh = squashable;
  auto* renderer = soft->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
  // Capturing starts before either object is picked, so that an error caused by the plain one,
  // which has no such shape, would be counted.
  LogCapture errors;
  soft->PointerUpAction();
  Pick("Plain", 2);
  float deepest = 0.0f;
  int frames = 0;
  // The weight is read before each frame, while the object is still in flight. The limit of 60
  // frames, 1.2 s, ends the loop if it never lands.
  while (!soft->OnSlot() && frames++ < 60) {
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(shape), 0.0f) << "squashed in flight";
    Frames(1);
  }
  ASSERT_TRUE(soft->OnSlot());
  // Twenty frames are 0.4 s. The peak may fall on any of them, so the largest weight is kept;
  // afterwards the weight must be zero again.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    deepest = std::max(deepest, renderer->GetBlendShapeWeight(shape));
  }
  EXPECT_GT(deepest, 0.9f);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(shape), 0.0f);  // back up
  EXPECT_EQ(errors.Count(LogType::Error), 0);
}

TEST_F(SlotsHandlerTest, ObjectsFallingIntoTheTrayComeInOnceAsIfPicked) {
  auto* entries = tray->GetGameObject()->AddComponent<EntryCounter>();
  MatchObject* faller = MakeMatchObject("Faller", 3, {0, 6.5f, 0});
  faller->GetComponent<RigidBody>()->SetUseGravity(true);
  Seconds(1.0);
  EXPECT_EQ(entries->entries, 1);
  EXPECT_FALSE(faller->IsFree());
  EXPECT_THAT(TrayNames(), ElementsAre("Faller"));
  Land();
  ASSERT_TRUE(faller->OnSlot());

  // Out of the volume and back in: the entry comes, the tray ignores it.
  faller->GetComponent<BoxCollider>()->SetEnabled(true);
  Transform* pose = faller->GetTransform();
  pose->SetLocalPosition({0, 6, 0});
  // Two frames outside let the physics notice the exit, so that the way back counts as a new
  // entry.
  Frames(2);
  pose->SetLocalPosition(Rest());
  Frames(2);
  // This shows the second entry really was delivered; otherwise the unchanged tray below would
  // prove nothing.
  EXPECT_EQ(entries->entries, 2);
  EXPECT_THAT(TrayNames(), ElementsAre("Faller"));
  EXPECT_EQ(SlotIndexOf(faller), 0);
  EXPECT_TRUE(journal->merges.empty());
}

TEST_F(SlotsHandlerTest, TwoMergesInARowCarryTheComboTheFirstRaised) {
  // All six are picked without a frame in between, so both triples fly and land together.
  for (const char* name : {"A1", "A2", "A3"}) Pick(name, 1);
  for (const char* name : {"B1", "B2", "B3"}) Pick(name, 2);
  UntilMerge();
  // Both merges may be announced in the same frame. Waiting again would then run into the time
  // limit and fail.
  if (journal->merges.size() < 2) UntilMerge();
  ASSERT_EQ(journal->merges.size(), 2u);
  EXPECT_EQ(journal->merges[0].matchObjectType, 1);
  // The first merge carries 1 and raises the combo to 2; the second carries that 2 and raises it
  // to 3.
  EXPECT_EQ(journal->merges[0].comboMultiplier, 1);
  EXPECT_EQ(journal->merges[1].matchObjectType, 2);
  EXPECT_EQ(journal->merges[1].comboMultiplier, 2);
  EXPECT_EQ(Korvo::GetSystem<ComboSystem>()->CurrentCombo(), 3);
  EXPECT_TRUE(tray->MatchObjects().empty());
}

TEST_F(SlotsHandlerTest, TheTrayGoingAwayMidMergeEndsItsFlightsAndMergesQuietly) {
  for (const char* name : {"A1", "A2", "A3"}) Pick(name, 1);
  Land();
  Seconds(0.5);  // the A boxes have closed
  Pick("B", 2);  // still flying when the tray goes
  Frames(2);
  Object::Destroy(tray->GetGameObject());
  // Three seconds are longer than the whole 1.625 s from pick to merge, so a flight or merge that
  // outlived the tray would have announced itself by now.
  Seconds(3.0);
  EXPECT_TRUE(journal->merges.empty());
  EXPECT_EQ(Korvo::GetSystem<ComboSystem>()->CurrentCombo(), 1);
}

TEST_F(SlotsHandlerTest, TrayObjectsSpinTogetherAboutTheUpAxisWithoutAllocating) {
  MatchObject* a = Pick("A", 1);
  MatchObject* b = Pick("B", 2);
  Seconds(2.0);
  EXPECT_GT(tray->RotateAngle(), 19.0f);
  for (MatchObject* spinning : {a, b}) {
    // A turn about the up axis leaves the x and z parts of the quaternion at zero.
    const glm::quat rotation = spinning->GetTransform()->LocalRotation();
    EXPECT_NEAR(rotation.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotation.z, 0.0f, 1e-5f);
    // Eased in behind the running angle, a little short of it.
    const float degrees = glm::degrees(glm::angle(rotation));
    EXPECT_GT(degrees, tray->RotateAngle() - 2.0f);
    EXPECT_LE(degrees, tray->RotateAngle() + 1e-3f);
  }
  // Counting starts after two seconds of running, so one-time set-up is left out. The tray's frame
  // method is called directly to keep the rest of the world's work out of the count.
  korvo::testing::AllocationScope scope;
  for (int i = 0; i < 10; ++i) tray->OnEveryFrame();
  EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace korvo::game::testing
