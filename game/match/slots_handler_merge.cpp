// The merge of three landed objects of one type (SlotsHandler::CheckMerge).
// With the default durations, from the landing of the third object:
//   0.000-0.325 s  boxes grow over the objects (0.1 s apart), objects shrink
//   0.325-0.625 s  pause
//   0.625-1.125 s  boxes shrink and turn away (0.1 s apart), particles burst
//   1.125-1.375 s  the others slide together, then MatchCompleteEvent
#include <array>

#include "engine/core/inline_vector.h"
#include "engine/pool/object_pool.h"
#include "engine/render/particle_effect.h"
#include "engine/routine/frame_pool.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task_scheduler.h"
#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "game/core/events/match_events.h"
#include "game/match/combo_system.h"
#include "game/match/slots_handler.h"

namespace korvo::game {

namespace {

/// Objects of one type that merge together.
constexpr size_t kMergeCount = 3;
/// Seconds between the boxes of one merge, left to right.
constexpr float kBoxStagger = 0.1f;
/// Seconds the closed boxes wait before they leave.
constexpr double kClosedPause = 0.3;
/// Seconds the boxes take to leave.
constexpr float kLeaveDuration = 0.3f;
/// Overshoot of the boxes' InBack shrink.
constexpr float kLeaveOvershoot = 1.3f;
/// Boxes warmed per slot: a slot may hold a leaving box and a growing one.
constexpr int kWarmBoxesPerSlot = 2;
/// Objects a slot's holder may hold at once: one resting, others sliding through.
constexpr size_t kHeldPerSlot = 4;
/// Bursts warmed: those of three merges in a row, each lasting its sparks' lifetime.
constexpr int kWarmBursts = 3 * static_cast<int>(kMergeCount);
/// Merge and flight frames warmed per size class, and the largest size warmed (bytes).
constexpr int kWarmFrames = 32;
constexpr size_t kWarmFrameBytes = 1024;
/// Tasks and routines that may wait at once in play (flights, merges, stars, the game's own).
constexpr size_t kWarmWaits = 256;
/// Components that may join the world's frame lists in play beyond those there at the load.
constexpr size_t kFrameListRoom = 256;

/// Seconds a burst lives: its longest spark.
float BurstSeconds(const GameObject& burst) {
  const auto* effect = burst.GetComponent<ParticleEffect>();
  return effect ? effect->settings.lifetime.y : 0.0f;
}

}  // namespace

void SlotsHandler::WarmMergePools() {
  // At level load, behind the cover: every copy a merge needs exists before
  // the first pick, and each has been placed once (the slots' and the tray's
  // lists of children have grown to hold them, the boxes' animators have
  // found their lids), so that a merge in play allocates nothing.
  PrewarmCoroutineFrames(kWarmFrameBytes, kWarmFrames);
  World& world = *GetGameObject()->GetWorld();
  world.Module<TaskScheduler>().Reserve(kWarmWaits);
  world.Module<RoutineScheduler>().Reserve(kWarmWaits);
  // Boxes, bursts and stars join the frame lists while others leave holes there.
  world.Reserve(world.EveryFrameCount() + kFrameListRoom);
  matchObjects.reserve(slots.size() + 1);
  ObjectPool& pool = ObjectPool::Current();
  pool.ReserveDelayed(kWarmBursts);
  for (const Ref<Slot>& slot : slots)
    if (Transform* holder = slot ? slot->ObjectParent() : nullptr) holder->ReserveChildren(kHeldPerSlot);
  if (DepoBox* box = depoboxTemplate.Get()) {
    InlineVector<DepoBox*, 16> warmed;
    for (const Ref<Slot>& slot : slots)
      for (int i = 0; slot && i < kWarmBoxesPerSlot; ++i)
        if (DepoBox* copy = pool.Spawn(box, slot->GetTransform(), false)) warmed.push_back(copy);
    for (DepoBox* copy : warmed) ReturnBox(*copy);
  }
  if (GameObject* burst = mergeParticle.Get()) {
    InlineVector<GameObject*, kWarmBursts> warmed;
    for (int i = 0; i < kWarmBursts; ++i)
      if (GameObject* copy = pool.Spawn(burst, GetTransform(), false)) warmed.push_back(copy);
    for (GameObject* copy : warmed) pool.Despawn(copy);
  }
}

void SlotsHandler::ReturnBox(DepoBox& box) {
  // Idle boxes wait under the tray, not under the slot of their last merge, so
  // that no slot collects them.
  box.GetTransform()->SetParent(GetTransform(), false);
  ObjectPool::Current().Despawn(&box);
}

Task<> SlotsHandler::CheckMerge(MatchObject* matchObject) { return MergeFlow(this, matchObject); }

Task<> SlotsHandler::MergeFlow(Ref<SlotsHandler> tray, Ref<MatchObject> matchObject) {
  if (!tray || !matchObject) co_return;
  const int type = matchObject->MatchObjectType();

  // Only landed objects merge; the first three of the type in tray order.
  std::array<Ref<MatchObject>, kMergeCount> merged;
  size_t found = 0;
  for (const Ref<MatchObject>& inTray : tray->matchObjects) {
    if (found == kMergeCount) break;
    if (inTray && inTray->MatchObjectType() == type && !inTray->IsMerging() && inTray->OnSlot())
      merged[found++] = inTray;
  }
  if (found < kMergeCount) {
    tray->CheckFail();
    co_return;
  }
  const Ref<Slot> middleSlot = merged[1]->Slot();
  for (const Ref<MatchObject>& leaving : merged) {
    leaving->SetIsMerging(true);
    std::erase(tray->matchObjects, leaving);
  }

  // Boxes grow over the objects while the objects shrink away.
  std::array<Ref<DepoBox>, kMergeCount> boxes;
  InlineVector<Tween, 2 * kMergeCount> tweens;
  const float growDuration = tray->mergeMoveDuration * 0.5f;
  for (size_t j = 0; j < kMergeCount; ++j) {
    MatchObject& leaving = *merged[j];
    const float delay = kBoxStagger * static_cast<float>(j);
    Slot* slot = leaving.Slot();
    Transform* boxParent = slot ? slot->GetTransform() : tray->GetTransform();
    if (DepoBox* box = ObjectPool::Current().Spawn(tray->depoboxTemplate.Get(), boxParent, false)) {
      boxes[j] = box;
      Transform* boxTransform = box->GetTransform();
      boxTransform->SetLocalPosition(glm::vec3(0.0f));
      boxTransform->SetLocalEulerAngles(glm::vec3(0.0f));
      boxTransform->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
      tweens.push_back(Tweens::Scale(boxTransform, glm::vec3(1.0f), growDuration)
                           .SetDelay(delay)
                           .OnComplete([closing = Ref<DepoBox>(box)] {
                             if (closing) closing->CloseAnimation();
                           }));
    }
    tweens.push_back(Tweens::Scale(leaving.GetTransform(), 0.0f, growDuration).SetDelay(delay));
  }
  co_await WhenAll(tweens);
  if (!tray) co_return;

  co_await Delay(kClosedPause);
  if (!tray) co_return;

  // Boxes leave with the objects inside; each bursts where it vanishes.
  tweens.clear();
  for (size_t j = 0; j < kMergeCount; ++j) {
    DepoBox* box = boxes[j].Get();
    if (!box) continue;
    const float delay = kBoxStagger * static_cast<float>(j);
    Transform* boxTransform = box->GetTransform();
    // Shrunk to nothing, the merged object goes back where it lay, so that no box or slot collects them.
    if (MatchObject* leaving = merged[j].Get()) leaving->ReturnHome();
    tweens.push_back(Tweens::Scale(boxTransform, 0.0f, kLeaveDuration)
                         .SetDelay(delay)
                         .SetEase(Ease::InBack, kLeaveOvershoot)
                         .OnComplete([tray, burst = boxes[j]] {
                           if (!tray || !burst || !tray->mergeParticle) return;
                           GameObject* sparks = ObjectPool::Current().Spawn(
                               tray->mergeParticle.Get(), burst->GetTransform()->Position(),
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tray->GetTransform());
                           if (sparks) ObjectPool::Current().Despawn(sparks, BurstSeconds(*sparks));
                         }));
    tweens.push_back(Tweens::LocalRotate(boxTransform, glm::vec3(0.0f, 90.0f, 0.0f), kLeaveDuration)
                         .SetDelay(delay)
                         .SetEase(Ease::InOutSine));
  }
  co_await WhenAll(tweens);
  if (!tray) co_return;
  for (const Ref<DepoBox>& box : boxes)
    if (box) tray->ReturnBox(*box);

  co_await tray->MoveSequence();
  if (!tray) co_return;

  // The value read now is what this merge earns; the increase is the next one's.
  const Ref<ComboSystem> combo = tray->GetComboSystem();
  const int comboMultiplier = combo ? combo->CurrentCombo() : 1;
  const Transform* middleParent = middleSlot ? middleSlot->ObjectParent() : nullptr;
  const glm::vec3 position = middleParent ? middleParent->Position() : tray->GetTransform()->Position();
  MatchCompleteEvent::Create(comboMultiplier, merged, position, type).Send();
  // Handlers may have ended the level: every step from here checks what still lives.
  if (combo) combo->IncreseCombo();

  for (const Ref<MatchObject>& leaving : merged)
    if (leaving) leaving->Deactivate();
  if (tray) tray->PlaySound(tray->mergeSound);
}

}  // namespace korvo::game
