/*
 * Records, per world, which level data classes have had their first load. Only cleared flags are
 * stored, so a class absent from the set reads as set.
 */
#include "game/flow/level_controller_session_flag.h"

#include <unordered_set>

#include "engine/world/world.h"

namespace korvo::game {
namespace {

/// The classes whose first load of this world has happened.
class ClearedSessionFlags : public WorldModule {
 public:
  using WorldModule::WorldModule;
  std::unordered_set<std::type_index> cleared;
};

}  // namespace

namespace session_flags {

bool IsSet(const std::type_info& type) {
  World* world = World::CurrentOrNull();
  if (!world) return true;
  const ClearedSessionFlags* flags = world->FindModule<ClearedSessionFlags>();
  // No module yet means nothing was cleared, so reading need not create one.
  return !flags || !flags->cleared.contains(std::type_index(type));
}

void Set(const std::type_info& type, bool value) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  auto& cleared = world->Module<ClearedSessionFlags>().cleared;
  // The logic is inverted: true removes the class from the cleared set.
  if (value)
    cleared.erase(std::type_index(type));
  else
    cleared.insert(std::type_index(type));
}

}  // namespace session_flags
}  // namespace korvo::game
