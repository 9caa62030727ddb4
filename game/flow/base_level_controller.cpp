/*
 * Holds the parts of the level controller template that do not depend on the level class: picking
 * the scene to load into and logging why a load was refused.
 */
#include "game/flow/base_level_controller.h"

#include "engine/core/log.h"

namespace korvo::game::level_controller {

::korvo::game::SceneReference FirstGameScene(const SceneSystem* sceneSystem) {
  if (!sceneSystem || sceneSystem->GameScenes().empty()) return {};
  return sceneSystem->GameScenes()[0];
}

void ReportWrongLevelClass(const std::string& controllerName, const std::string& expectedClass,
                           const ILevel* level) {
  // The cast in LoadLevel also fails for a null level, which has no ID to print.
  if (!level) {
    Log::Error("{} was given no level to load; nothing is loaded.", controllerName);
    return;
  }
  Log::Error("{} loads {} levels; level '{}' is of another class and is not loaded.", controllerName,
             expectedClass, level->ID());
}

void ReportNoScene(const std::string& controllerName) {
  Log::Error("{} has no scene to load the level in (no game scene is listed); the level is not loaded.",
             controllerName);
}

}  // namespace korvo::game::level_controller
