#pragma once
// ISaveService: what a system's start-up and destruction need from the save
// system. The save system sits above core and installs itself here, so
// BaseSystem reaches it through this interface instead of naming it. Without
// an installed service systems simply run without persistence.
#include "game/core/class_registry.h"
#include "game/core/system_interfaces.h"

namespace korvo::game {

class ISaveService {
 public:
  virtual ~ISaveService() = default;
  /// Registers the savable and stores its fields as defaults for keys not stored yet.
  virtual void SaveDefaults(ISavable* source, const ClassInfo& type) = 0;
  /// Registers the savable and writes the stored values into its fields (PostLoad inside).
  virtual void Load(ISavable* target, const ClassInfo& type) = 0;
  /// Registers the savable and copies its fields into the save data.
  virtual void Save(ISavable* source, const ClassInfo& type) = 0;
  /// The final save of a destroyed savable; afterwards the service forgets it.
  virtual void SaveAndForget(ISavable& source, const ClassInfo& type) = 0;
};

/// How systems reach the save service of the current world.
struct SaveServiceAccess {
  /// The service, found in the loaded scenes or created and started first when needed.
  ISaveService* (*obtain)() = nullptr;
  /// The running service only; never creates one (destruction hooks use it).
  ISaveService* (*find)() = nullptr;
};

/// Installed once by the save system for the whole process.
void InstallSaveService(SaveServiceAccess access);
/// Null when no service is installed or none can be obtained.
ISaveService* ObtainSaveService();
ISaveService* FindSaveService();

}  // namespace korvo::game
