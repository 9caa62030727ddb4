#pragma once
// ISpawnManager<T>: creates a level's content from its data, and removes it.
namespace korvo::game {

template <class T>
class ISpawnManager {
 public:
  virtual ~ISpawnManager() = default;
  /// Creates the content described by data.
  virtual void Spawn(const T& data) = 0;
  /// Removes what the last Spawn created.
  virtual void Despawn() = 0;
};

}  // namespace korvo::game
