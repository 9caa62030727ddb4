#pragma once
// A level system under a scene object, recording controllers placed under
// it, and level lists made to measure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/wait.h"
#include "engine/world/game_object.h"
#include "game/core/class_type_reference.h"
#include "game/core/events/game_flow_events.h"
#include "game/flow/all_levels.h"
#include "game/flow/i_level_controller.h"
#include "game/flow/level_data.h"
#include "game/flow/level_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

/// Remembers every load it is asked for.
class RecordingController : public Component, public ILevelController {
 public:
  struct Load {
    std::shared_ptr<ILevel> level;
    ILevelController* previous = nullptr;
  };
  std::string label;
  std::vector<Load> loads;

  void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) override {
    loads.push_back({std::move(level), previousLevelController});
  }
  Routine LoadLevelAssetsAndConfiguration() override { co_await NextFrame(); }
  Routine UnLoadLevelAssetsAndConfiguration() override { co_await NextFrame(); }
};

/// A class of its own, so a level can name it apart from its base.
class DerivedRecordingController : public RecordingController {};
/// Named by levels but placed nowhere unless a test does.
class UnplacedController : public RecordingController {};

/// Levels named by position ("0", "1", ...), all loaded by Controller.
template <class Controller = RecordingController>
std::shared_ptr<AllLevels> MakeLevels(int count) {
  auto levels = std::make_shared<AllLevels>();
  for (int i = 0; i < count; ++i) {
    auto level = std::make_shared<LevelData>();
    level->id = std::to_string(i);
    level->levelControllerType = ClassTypeReference::Of<Controller>();
    levels->Levels.push_back(level);
  }
  return levels;
}

class LevelSystemTest : public SystemTest {
 protected:
  LevelSystemTest() {
    Build();
    log.Clear();  // start-up lines of the other systems
  }

  /// A new run on the same data: the systems come back from the save file.
  void Rebuild() {
    Restart();
    Build();
    log.Clear();
  }

  /// The level system on its object with one controller on a child, as placed in the boot scene.
  void Build() {
    GameObject* object = GameObject::Create("LevelSystem");
    system = object->AddComponent<LevelSystem>();
    controller = AddController<RecordingController>(object, "controller");
  }

  template <class Controller>
  Controller* AddController(GameObject* parent, std::string label) {
    GameObject* child = GameObject::Create(label);
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* added = child->AddComponent<Controller>();
    added->label = std::move(label);
    return added;
  }

  /// Loads and gives the id of the level the controller got (empty when it got none).
  std::string LoadAndTakeId(RecordingController* by = nullptr) {
    RecordingController* target = by ? by : controller;
    const size_t before = target->loads.size();
    system->ConfigureAndLoadLevel();
    if (target->loads.size() == before) return "";
    return target->loads.back().level ? target->loads.back().level->ID() : "(null)";
  }

  static void Win() { GameWonEvent::Create(nullptr).Send(); }

  LevelSystem* system = nullptr;
  RecordingController* controller = nullptr;
};

}  // namespace korvo::game::testing
