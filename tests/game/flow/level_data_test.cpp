// Level data assets: their defaults and the controller class they name.
#include "game/flow/level_data.h"

#include <gtest/gtest.h>

#include "game/core/class_registry.h"
#include "game/flow/bonus_level_data.h"

namespace korvo::game::testing {

/// Registered only inside the test, after a level already names it.
class LateRegisteredController {};

namespace {

// Nothing is assigned before the first checks, so they read what the constructors leave behind.
// BonusLevelData is checked as well, since it has to start with the same controller name.
TEST(LevelDataTest, DefaultsNameTheDefaultControllerAndATwoMinuteClock) {
  LevelData level;
  EXPECT_EQ(level.levelDuration, 120.0f);
  EXPECT_FALSE(level.levelTemplate);
  EXPECT_EQ(level.ID(), "");
  EXPECT_EQ(level.levelControllerType.ClassRef(), "korvo.game.DefaultLevelController, korvo");
  EXPECT_EQ(BonusLevelData().levelControllerType.ClassRef(), "korvo.game.DefaultLevelController, korvo");

  level.SetID("desert");
  EXPECT_EQ(level.ID(), "desert");
  ILevel& asLevel = level;
  EXPECT_EQ(asLevel.ID(), "desert");
}

TEST(LevelDataTest, AControllerClassRegisteredAfterTheLevelWasMadeIsStillFound) {
  LevelData level;
  // The reference holds a class name as text, so it can be assigned before the class is
  // registered. Until then the lookup gives null.
  level.levelControllerType = ClassTypeReference("korvo.game.testing.LateRegisteredController, korvo");
  EXPECT_EQ(level.LevelControllerType(), nullptr);

  // The level is not touched between the two lookups, so an implementation that kept the earlier
  // null would fail here.
  ClassRegistry::Register<LateRegisteredController>();
  ASSERT_NE(level.LevelControllerType(), nullptr);
  EXPECT_EQ(level.LevelControllerType()->type, typeid(LateRegisteredController));

  level.levelControllerType = ClassTypeReference();
  EXPECT_EQ(level.LevelControllerType(), nullptr) << "no class named: none";
}

}  // namespace
}  // namespace korvo::game::testing
