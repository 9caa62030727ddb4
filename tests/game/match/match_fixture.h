#pragma once
// A small level for match play tests: a camera, a game state machine, touch
// input, heap objects under physics, and a tray of seven slots built in code.
// Frames last 0.02 s (one physics step each) in scaled and real time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/touch_input.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/screen.h"
#include "engine/world/time.h"
#include "game/core/events/events.h"
#include "game/device/input_system.h"
#include "game/flow/game_state_system.h"
#include "game/match/combo_system.h"
#include "game/match/depo_box.h"
#include "game/match/match_object.h"
#include "game/match/slot.h"
#include "game/match/slots_handler.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

/// What match play announced, in order, with the frame of each merge.
class MatchJournal : public Component {
 public:
  struct Merge {
    int matchObjectType = 0;
    int comboMultiplier = 0;
    glm::vec3 position{0.0f};
    std::vector<Ref<MatchObject>> matchObjects;
    int64_t frame = 0;
  };
  std::vector<Ref<MatchObject>> selected;
  std::vector<Merge> merges;
  std::vector<int> comboChanges;

  void OnEnabled() override {
    EventManager::RegisterHandler<MatchObjectSelectEvent>(this, &MatchJournal::OnSelect);
    EventManager::RegisterHandler<MatchCompleteEvent>(this, &MatchJournal::OnMerge);
    EventManager::RegisterHandler<ComboMultiplierChangeEvent>(this, &MatchJournal::OnCombo);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<MatchObjectSelectEvent>(this, &MatchJournal::OnSelect);
    EventManager::UnregisterHandler<MatchCompleteEvent>(this, &MatchJournal::OnMerge);
    EventManager::UnregisterHandler<ComboMultiplierChangeEvent>(this, &MatchJournal::OnCombo);
  }
  void OnSelect(const MatchObjectSelectEvent& event) { selected.push_back(event.matchObject); }
  void OnMerge(const MatchCompleteEvent& event) {
    merges.push_back({event.matchObjectType,
                      event.comboMultiplier,
                      event.position,
                      {event.matchObjects.begin(), event.matchObjects.end()},
                      Time::FrameCount()});
  }
  void OnCombo(const ComboMultiplierChangeEvent& event) { comboChanges.push_back(event.comboMultiplier); }
};

class MatchTest : public SystemTest {
 protected:
  static constexpr double kFrame = 0.02;

  MatchTest() {
    game->world.SetFixedFrameTime(kFrame);
    Screen::Metrics().drawableSize = {540, 960};
    Screen::Metrics().windowSize = {540, 960};
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MAINCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();

    GameObject* stateObject = GameObject::Create("GameStateSystem");
    stateObject->SetActive(false);
    gameState = stateObject->AddComponent<GameStateSystem>();
    gameState->gameStates = {std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
                             std::make_shared<GamePlayingState>(), std::make_shared<GameWonState>(),
                             std::make_shared<GameFailedState>()};
    stateObject->SetActive(true);
    Korvo::GetSystem<InputSystem>();
    journal = GameObject::Create("Journal")->AddComponent<MatchJournal>();
    LevelLoadedEvent::Create(nullptr).Send();  // touch input on, combo reset
    journal->comboChanges.clear();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  /// A free heap object floating (no gravity) at position; its box collider is on itself.
  MatchObject* MakeMatchObject(const std::string& name, int type, const glm::vec3& position = {0, -20, 0}) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<RigidBody>()->SetUseGravity(false);
    object->AddComponent<BoxCollider>();
    object->AddComponent<MeshFilter>(box);
    object->AddComponent<MeshRenderer>();
    object->AddComponent<Outline>();
    auto* matchObject = object->AddComponent<MatchObject>();
    matchObject->matchObjectType = type;
    return matchObject;
  }

  static bool OutlineOn(const MatchObject* matchObject) {
    return matchObject->GetComponent<Outline>()->Enabled();
  }

  glm::vec2 ScreenPointOf(const glm::vec3& world) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
  }
  TouchInput& Touch() { return game->world.Module<TouchInput>(); }

  /// Seven slots one unit apart along x at y = 4, each with its object parent
  /// half a unit above; a box template whose animator waits disabled; a
  /// particle template; a trigger volume around the slots.
  SlotsHandler* MakeTray() {
    GameObject* trayObject = GameObject::Create("Tray");
    trayObject->SetActive(false);
    trayObject->GetTransform()->SetPosition({0, 4, 0});
    tray = trayObject->AddComponent<SlotsHandler>();
    auto* volume = trayObject->AddComponent<BoxCollider>();
    volume->SetSize({8, 2, 2});
    volume->SetTrigger(true);
    for (int i = 0; i < 7; ++i) {
      GameObject* slotObject = GameObject::Create("Slot" + std::to_string(i));
      slotObject->GetTransform()->SetParent(trayObject->GetTransform(), false);
      slotObject->GetTransform()->SetLocalPosition({static_cast<float>(i) - 3.0f, 0, 0});
      GameObject* parent = GameObject::Create("ObjectParent" + std::to_string(i));
      parent->GetTransform()->SetParent(slotObject->GetTransform(), false);
      parent->GetTransform()->SetLocalPosition({0, 0.5f, 0});
      auto* slot = slotObject->AddComponent<Slot>();
      slot->objectParent = parent->GetTransform();
      tray->slots.push_back(slot);
    }
    GameObject* boxTemplate = GameObject::CreateTemplate("DepoBox");
    auto* animator = boxTemplate->AddComponent<Animator>();
    animator->SetEnabled(false);
    auto* depoBox = boxTemplate->AddComponent<DepoBox>();
    depoBox->animator = animator;
    tray->depoboxTemplate = depoBox;
    GameObject* particle = GameObject::CreateTemplate("MergeBurst");
    particle->AddComponent<ParticleEffect>();
    tray->mergeParticle = particle;
    trayObject->SetActive(true);
    return tray;
  }

  Slot* SlotOf(int index) const { return tray->slots[static_cast<size_t>(index)].Get(); }
  /// The index of the object's slot in the tray, or -1.
  int SlotIndexOf(const MatchObject* matchObject) const {
    for (size_t i = 0; i < tray->slots.size(); ++i)
      if (tray->slots[i].Get() == matchObject->Slot()) return static_cast<int>(i);
    return -1;
  }
  /// The tray's objects in order, by name.
  std::vector<std::string> TrayNames() const {
    std::vector<std::string> names;
    for (const auto& inTray : tray->MatchObjects()) names.push_back(inTray ? inTray->Name() : "<gone>");
    return names;
  }
  /// Lets the objects in flight land (the flight lasts 0.25 s).
  void Land() { Seconds(0.3); }

  std::shared_ptr<Mesh> box = meshes::Box();
  Camera* camera = nullptr;
  GameStateSystem* gameState = nullptr;
  MatchJournal* journal = nullptr;
  SlotsHandler* tray = nullptr;
};

}  // namespace korvo::game::testing
