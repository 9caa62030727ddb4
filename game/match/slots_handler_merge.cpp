// The merge of three landed objects of one type (SlotsHandler::CheckMerge).
// With the default durations, from the landing of the third object:
//   0.000-0.325 s  boxes grow over the objects (0.1 s apart), objects shrink
//   0.325-0.625 s  pause
//   0.625-1.125 s  boxes shrink and turn away (0.1 s apart), particles burst
//   1.125-1.375 s  the others slide together, then MatchCompleteEvent
#include <array>
#include <vector>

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

}  // namespace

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
  std::vector<Tween> tweens;
  tweens.reserve(2 * kMergeCount);
  const float growDuration = tray->mergeMoveDuration * 0.5f;
  for (size_t j = 0; j < kMergeCount; ++j) {
    MatchObject& leaving = *merged[j];
    const float delay = kBoxStagger * static_cast<float>(j);
    Slot* slot = leaving.Slot();
    Transform* boxParent = slot ? slot->GetTransform() : tray->GetTransform();
    if (DepoBox* box = GameObject::Instantiate(tray->depoboxTemplate.Get(), boxParent, false)) {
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
    if (MatchObject* leaving = merged[j].Get()) leaving->GetTransform()->SetParent(boxTransform, true);
    tweens.push_back(Tweens::Scale(boxTransform, 0.0f, kLeaveDuration)
                         .SetDelay(delay)
                         .SetEase(Ease::InBack, kLeaveOvershoot)
                         .OnComplete([tray, burst = boxes[j]] {
                           if (!tray || !burst || !tray->mergeParticle) return;
                           GameObject::Instantiate(tray->mergeParticle.Get(),
                                                   burst->GetTransform()->Position(),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tray->GetTransform());
                         }));
    tweens.push_back(Tweens::LocalRotate(boxTransform, glm::vec3(0.0f, 90.0f, 0.0f), kLeaveDuration)
                         .SetDelay(delay)
                         .SetEase(Ease::InOutSine));
  }
  co_await WhenAll(tweens);
  if (!tray) co_return;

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
