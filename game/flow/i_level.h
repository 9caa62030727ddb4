#pragma once
// ILevel: what every level data asset offers the level system and the
// controllers: which controller class loads it, and an id to find it by.
#include <string>

namespace korvo::game {

struct ClassInfo;

class ILevel {
 public:
  virtual ~ILevel() = default;
  /// The controller class that loads this level; null when none resolves.
  virtual const ClassInfo* LevelControllerType() const = 0;
  virtual const std::string& ID() const = 0;
  virtual void SetID(std::string id) = 0;
};

}  // namespace korvo::game
