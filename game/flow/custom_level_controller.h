#pragma once
// CustomLevelController: the default controller under a class of its own, so
// that a level can name it (levels are matched to controllers by exact class).
#include "game/flow/default_level_controller.h"

namespace korvo::game {

class CustomLevelController : public DefaultLevelController {
 public:
  CustomLevelController() = default;
  CustomLevelController(const CustomLevelController& other) = default;
  ~CustomLevelController() override;
};

}  // namespace korvo::game
