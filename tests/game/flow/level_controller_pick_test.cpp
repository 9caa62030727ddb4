// Which controller loads a level: the first active component under the
// level system whose class is exactly the one the level names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/flow/level_fixture.h"

namespace korvo::game::testing {
namespace {

class LevelControllerPickTest : public LevelSystemTest {
 protected:
  LevelControllerPickTest() {
    // Under the level system, in hierarchy order:
    //   sleeping       (RecordingController, inactive object)
    //   derived        (DerivedRecordingController)
    //   derived/nested (RecordingController)
    //   controller     (RecordingController, the fixture's, moved last)
    // and one more RecordingController outside the level system's tree.
    GameObject* root = system->GetGameObject();
    sleeping = AddController<RecordingController>(root, "sleeping");
    sleeping->GetGameObject()->SetActive(false);
    derived = AddController<DerivedRecordingController>(root, "derived");
    nested = AddController<RecordingController>(derived->GetGameObject(), "nested");
    controller->GetTransform()->SetParent(nullptr);
    controller->GetTransform()->SetParent(root->GetTransform());
    outside = GameObject::Create("outside")->AddComponent<RecordingController>();
    outside->label = "outside";
  }

  /// Loads a level that names Controller and tells which controller got it ("" for none).
  template <class Controller>
  std::string PickFor() {
    auto levels = MakeLevels<Controller>(12);
    system->allLeves = levels;
    system->SetCurrentLevelNumber(5);
    for (RecordingController* each : {controller, sleeping, derived, nested, outside}) each->loads.clear();
    system->ConfigureAndLoadLevel();
    std::string picked;
    for (RecordingController* each : {controller, sleeping, derived, nested, outside}) {
      if (!each->loads.empty()) picked += each->label;
    }
    if (!picked.empty()) {
      EXPECT_EQ(system->CurrentLevelController(), Find(picked));
    }
    return picked;
  }

  ILevelController* Find(const std::string& label) {
    for (RecordingController* each : {controller, sleeping, derived, nested, outside})
      if (each->label == label) return each;
    return nullptr;
  }

  RecordingController* sleeping = nullptr;
  RecordingController* derived = nullptr;
  RecordingController* nested = nullptr;
  RecordingController* outside = nullptr;
};

TEST_F(LevelControllerPickTest, TheFirstActiveControllerOfExactlyTheNamedClassLoadsTheLevel) {
  EXPECT_EQ(PickFor<RecordingController>(), "nested") << "not the inactive one, not the subclass before it";
  EXPECT_EQ(PickFor<DerivedRecordingController>(), "derived");

  log.Clear();
  EXPECT_EQ(PickFor<UnplacedController>(), "") << "no controller of the class: nothing loads";
  EXPECT_EQ(system->CurrentLevelController(), nullptr);
  EXPECT_TRUE(log.Entries().empty()) << "and nothing is said";
  EXPECT_EQ(system->CurrentLevel()->ID(), "5");
}

TEST_F(LevelControllerPickTest, TheControllerListIsCollectedOnceAndAGoneControllerIsSkipped) {
  EXPECT_EQ(PickFor<RecordingController>(), "nested");

  // Placed after the first load: never collected.
  auto* late = AddController<UnplacedController>(system->GetGameObject(), "late");
  EXPECT_EQ(PickFor<UnplacedController>(), "");
  EXPECT_TRUE(late->loads.empty());

  // The picked controller goes: the next one of its class in hierarchy order
  // takes over, and the previous controller reads as none.
  EXPECT_EQ(PickFor<RecordingController>(), "nested");
  Object::DestroyImmediate(nested->GetGameObject());
  nested = AddController<UnplacedController>(GameObject::Create("elsewhere"), "replacement");
  EXPECT_EQ(PickFor<RecordingController>(), "controller");
  EXPECT_EQ(controller->loads.back().previous, nullptr);

  // Previous is the controller of the load before, whichever class it has.
  EXPECT_EQ(PickFor<DerivedRecordingController>(), "derived");
  EXPECT_EQ(derived->loads.back().previous, controller);
}

}  // namespace
}  // namespace korvo::game::testing
