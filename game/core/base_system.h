#pragma once
// BaseSystem<T>: the base of every system. Creation runs Init once:
// register under T, take defaults, store them for keys never stored, load
// the stored values (PostLoad inside), then Initialize. Destruction, while
// the registry's host lives: unregister, DeInitialize, hand the fields back
// to the save system.
#include "engine/world/component.h"
#include "game/core/class_registry.h"
#include "game/core/korvo.h"
#include "game/core/system_interfaces.h"

namespace korvo::game {

// The save system lives in game/save and derives from BaseSystem itself;
// these calls reach it without this header depending on it.
namespace system_save {
/// Registers the system and stores its fields as defaults for keys not stored yet.
void SaveDefaults(ISavable& system, const ClassInfo& type);
void Load(ISavable& system, const ClassInfo& type);
void Save(ISavable& system, const ClassInfo& type);
/// The final save of a destroyed system: only into a registered save system, then forgets the system.
void SaveAndForget(ISavable& system, const ClassInfo& type);
}  // namespace system_save

template <class T>
class BaseSystem : public Component, public ISystem, public ISavable {
 public:
  /// Runs Init; systems do not declare their own creation hook.
  void OnCreated() final { Init(); }
  void OnBeforeFirstFrame() override {}

  /// The start-up sequence, once; Korvo::GetSystem calls it too.
  void Init() {
    if (isInitialized) return;
    isInitialized = true;  // first, so that re-entrant requests do not start it twice
    if (!Korvo::AddSystem<T>(static_cast<T*>(this))) return;
    registered_ = true;
    SetDefaults();
    system_save::SaveDefaults(*this, ClassRegistry::Of<T>());
    Load();
    Initialize();
  }
  bool IsInitialized() const { return isInitialized; }

  void Initialize() override {}
  void DeInitialize() override {}
  void PostLoad() override {}
  void PreSave() override {}
  /// Sets the persisted fields to their first-run values.
  virtual void SetDefaults() {}

  void Load() final { system_save::Load(*this, ClassRegistry::Of<T>()); }
  void Save() final { system_save::Save(*this, ClassRegistry::Of<T>()); }

  void OnDestroyed() final {
    if (!Korvo::HasInstance()) return;
    // A duplicate that never registered must neither unregister the first
    // system nor overwrite its stored values with its own defaults.
    if (!registered_) return;
    Korvo::RemoveService<T>(static_cast<T*>(this));
    DeInitialize();
    system_save::SaveAndForget(*this, ClassRegistry::Of<T>());
  }

 protected:
  bool isInitialized = false;

 private:
  bool registered_ = false;
};

}  // namespace korvo::game
