#pragma once
// BaseSystem<T>: the base of every system. Creation runs Init once:
// register under T, take defaults, store them for keys never stored, load
// the stored values (PostLoad inside), then Initialize. Destruction, while
// the registry's host lives: unregister, DeInitialize, hand the fields back
// to the save system (reached through ISaveService, game/core/save_service.h).
#include "engine/world/component.h"
#include "game/core/class_registry.h"
#include "game/core/korvo.h"
#include "game/core/save_service.h"
#include "game/core/system_interfaces.h"

namespace korvo::game {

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
    if (ISaveService* save = ObtainSaveService()) save->SaveDefaults(this, ClassRegistry::Of<T>());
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

  void Load() final {
    if (ISaveService* save = ObtainSaveService()) save->Load(this, ClassRegistry::Of<T>());
  }
  void Save() final {
    if (ISaveService* save = ObtainSaveService()) save->Save(this, ClassRegistry::Of<T>());
  }

  void OnDestroyed() final {
    if (!Korvo::HasInstance()) return;
    // A duplicate that never registered must neither unregister the first
    // system nor overwrite its stored values with its own defaults.
    if (!registered_) return;
    Korvo::RemoveService<T>(static_cast<T*>(this));
    DeInitialize();
    // Never create a save system from a destruction hook: if it is gone, so is the data.
    if (ISaveService* save = FindSaveService()) save->SaveAndForget(*this, ClassRegistry::Of<T>());
  }

 protected:
  bool isInitialized = false;

 private:
  bool registered_ = false;
};

}  // namespace korvo::game
