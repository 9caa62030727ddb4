#include "game/match/slots_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/inline_vector.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/world/time.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/core/korvo_constants.h"
#include "game/device/camera_system.h"
#include "game/flow/game_state_system.h"
#include "game/match/combo_system.h"
#include "game/match/landing_squash.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"

namespace korvo::game {

namespace {

/// Weight of the spin target in each frame's blend of a tray object's rotation.
constexpr float kSpinBlend = 0.25f;
/// Tweens of one flight kept inline: the slides of a seven-slot tray, the scale and the flight.
constexpr size_t kInlineMoves = 12;

/// Normalised linear blend along the shorter way.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float weight) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - weight) + to * weight);
}

}  // namespace

// ---- hooks --------------------------------------------------------------------

void SlotsHandler::OnEnabled() {
  WarmMergePools();
  EventManager::RegisterHandler<&SlotsHandler::OnMatchObjectSelectEvent>(this);
  EventManager::RegisterHandler<&SlotsHandler::OnMatchStateCompleteEvent>(this);
}

void SlotsHandler::OnDisabled() {
  EventManager::UnregisterHandler<&SlotsHandler::OnMatchObjectSelectEvent>(this);
  EventManager::UnregisterHandler<&SlotsHandler::OnMatchStateCompleteEvent>(this);
}

void SlotsHandler::OnEveryFrame() {
  // Wrapped so the angle keeps its precision in long sessions; the blend
  // below takes the shorter way, so the wrap does not show.
  rotateAngle = std::fmod(rotateAngle + rotateSpeed * Time::DeltaTime(), 360.0f);
  const glm::quat target = glm::angleAxis(glm::radians(rotateAngle), glm::vec3(0.0f, 1.0f, 0.0f));
  for (const Ref<MatchObject>& matchObject : matchObjects) {
    MatchObject* live = matchObject.Get();
    if (!live) continue;
    Transform* transform = live->GetTransform();
    transform->SetLocalRotation(Nlerp(transform->LocalRotation(), target, kSpinBlend));
  }
}

void SlotsHandler::OnTriggerEntered(Collider& other) {
  // Free objects that fall or are pushed into the tray come in as if picked.
  if (auto* matchObject = other.GetGameObject()->GetComponent<MatchObject>()) MatchObjectSelect(matchObject);
}

void SlotsHandler::OnMatchObjectSelectEvent(const MatchObjectSelectEvent& event) {
  MatchObjectSelect(event.matchObject.Get());
}

// The win is declared later (after the time-left stars); between the goals
// and the win an object landing in a full tray must not fail a won level.
void SlotsHandler::OnMatchStateCompleteEvent(const MatchStateCompleteEvent&) { goalsMet = true; }

// ---- taking objects in --------------------------------------------------------

void SlotsHandler::MatchObjectSelect(MatchObject* matchObject) {
  if (gameover || goalsMet || !matchObject || Contains(matchObject)) return;
  if (matchObjects.size() >= slots.size()) return;
  // An object that is not free is merging or merged; taking it back in would
  // leave a dead object holding a slot.
  if (!matchObject->IsFree()) return;
  AddObject(matchObject);
}

bool SlotsHandler::Contains(const MatchObject* matchObject) const {
  return std::any_of(matchObjects.begin(), matchObjects.end(),
                     [matchObject](const Ref<MatchObject>& inTray) { return inTray.Get() == matchObject; });
}

Slot* SlotsHandler::SlotAt(size_t index) const { return index < slots.size() ? slots[index].Get() : nullptr; }

Tween SlotsHandler::MoveToRest(MatchObject& matchObject) const {
  return Tweens::LocalMove(matchObject.GetTransform(), RestPosition(matchObject), objectMoveDuration)
      .SetEase(objectMoveEase);
}

Task<> SlotsHandler::AddObject(MatchObject* matchObject) { return AddObjectFlow(this, matchObject); }

Task<> SlotsHandler::AddObjectFlow(Ref<SlotsHandler> tray, Ref<MatchObject> matchObject) {
  if (!tray || !matchObject) co_return;
  SlotsHandler& self = *tray;
  MatchObject& added = *matchObject;
  std::vector<Ref<MatchObject>>& list = self.matchObjects;

  // Next to the last of its kind, else at the end.
  size_t index = list.size();
  for (size_t i = 0; i < list.size(); ++i) {
    const MatchObject* inTray = list[i].Get();
    if (inTray && !inTray->IsMerging() && inTray->MatchObjectType() == added.MatchObjectType()) index = i + 1;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), matchObject);

  // Inline in the flight's frame: a pick allocates nothing (a tray of more slots spills to the heap).
  InlineVector<Tween, kInlineMoves> moves;
  const size_t shifted = std::min(self.slots.size(), list.size());
  for (size_t j = index + 1; j < shifted; ++j) {
    MatchObject* behind = list[j].Get();
    if (!behind) continue;
    behind->SetSlotParent(self.SlotAt(j));
    moves.push_back(self.MoveToRest(*behind));
  }

  added.SetStartMovingToSlot(self.SlotAt(index));
  moves.push_back(Tweens::Scale(added.GetTransform(), added.SlotScale(), self.objectMoveDuration)
                      .SetEase(self.objectMoveEase));
  moves.push_back(Tweens::LocalMoveArc(added.GetTransform(), self.RestPosition(added), self.objectFlightLift,
                                       self.objectMoveDuration)
                      .SetEase(self.objectMoveEase));

  co_await WhenAll(moves);
  if (!tray || !matchObject) co_return;
  matchObject->SetOnSlot();
  PlayLandingSquash(*matchObject);
  tray->CheckMerge(matchObject.Get());
}

// ---- full tray ------------------------------------------------------------------

void SlotsHandler::CheckFail() {
  // Objects still flying in after the tray failed land into a failed game:
  // the game fails once. A level whose goals are met is won whatever lands.
  if (gameover || goalsMet) return;
  const auto landed = std::count_if(
      matchObjects.begin(), matchObjects.end(),
      [](const Ref<MatchObject>& inTray) { return inTray && inTray->OnSlot() && !inTray->IsMerging(); });
  if (landed < shownSlotCount) return;
  gameover = true;
  if (GameStateSystem* gameState = Korvo::GetSystem<GameStateSystem>())
    gameState->FailGame(
        GameEndData(GameEndType::Failed, std::string(KorvoConstants::GAME_END_DATA_OUT_OF_SLOTS_TEXT)));
}

// ---- closing the gap ------------------------------------------------------------

Sequence SlotsHandler::MoveSequence() {
  Sequence sequence = Tweens::CreateSequence().SetTarget(this);
  sequence.AppendInterval(objectMoveDuration);
  for (size_t i = 0; i < matchObjects.size(); ++i) {
    MatchObject* inTray = matchObjects[i].Get();
    Slot* slot = SlotAt(i);
    if (!inTray || !slot) continue;
    inTray->SetSlotParent(slot);
    sequence.Join(MoveToRest(*inTray));
  }
  return sequence;
}

void SlotsHandler::PlaySound(const std::shared_ptr<Sound>& /*sound*/) {}

// ---- systems and the canvas -----------------------------------------------------

ComboSystem* SlotsHandler::GetComboSystem() {
  if (!_comboSystem) _comboSystem = Korvo::GetSystem<ComboSystem>();
  return _comboSystem.Get();
}

CameraSystem* SlotsHandler::GetCameraSystem() {
  if (!_cameraSystem) _cameraSystem = Korvo::GetSystem<CameraSystem>();
  return _cameraSystem.Get();
}

Canvas* SlotsHandler::canvas() {
  if (_canvas) return _canvas.Get();
  WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
  StaticMainCanvas* mainCanvas = windows ? windows->Get<StaticMainCanvas>() : nullptr;
  return mainCanvas ? mainCanvas->Canvas() : nullptr;
}

}  // namespace korvo::game
