#pragma once
// IDespawnablePoolController: a pool controller that can hand everything it
// spawned back to the pool at once (when a level is unloaded).
namespace korvo::game {

class IDespawnablePoolController {
 public:
  virtual ~IDespawnablePoolController() = default;
  /// Returns every copy this controller spawned to the pool, now.
  virtual void DespawnAll() = 0;
};

}  // namespace korvo::game
