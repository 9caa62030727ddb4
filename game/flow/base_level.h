#pragma once
// BaseLevel: the abstract level data asset. Names the controller class that
// loads it (by default DefaultLevelController) and carries an id set by the
// level designer.
#include <string>

#include "game/core/class_type_reference.h"
#include "game/core/utils/class_type_constraint.h"
#include "game/flow/i_level.h"
#include "game/flow/i_level_controller.h"

namespace korvo::game {

class BaseLevel : public ILevel {
 public:
  /// The class name the default controller registers under.
  static constexpr std::string_view kDefaultLevelControllerRef = "korvo.game.DefaultLevelController, korvo";

  ~BaseLevel() override = default;

  /// What stored data may name in levelControllerType.
  static inline const ClassImplementsAttribute<ILevelController> kLevelControllerTypeConstraint{};

  // Fields in order.
  /// Which level controller loads this level.
  ClassTypeReference levelControllerType{kDefaultLevelControllerRef};
  /// Identifies the level by name (exact, case-sensitive).
  std::string id;

  /// The referenced class. A name that did not resolve when the asset was
  /// made (its class registered later) is looked up again.
  const ClassInfo* LevelControllerType() const override;
  const std::string& ID() const override { return id; }
  void SetID(std::string value) override { id = std::move(value); }

 protected:
  // Only concrete kinds of level are made.
  BaseLevel() = default;
  BaseLevel(const BaseLevel&) = default;
  BaseLevel& operator=(const BaseLevel&) = default;
};

}  // namespace korvo::game
