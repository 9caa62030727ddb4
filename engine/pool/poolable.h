#pragma once
// IPoolable: components that want to know when the object pool hands their
// object out or takes it back. A class derives from Component and IPoolable.
namespace korvo {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  /// After the object is placed and active, on every spawn (new or reused copy).
  virtual void OnSpawned() {}
  /// Before the object is deactivated on despawn.
  virtual void OnDespawned() {}
};

}  // namespace korvo
