#pragma once
// The two interfaces every system implements: its own start-up and tear-down
// (ISystem) and the persistence hooks the save system calls (ISavable).
#include "game/core/saved_fields.h"

namespace korvo::game {

class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
};

class ISavable {
 public:
  virtual ~ISavable() = default;
  /// Called by the save system after stored values were written into the fields.
  virtual void PostLoad() = 0;
  virtual void Load() = 0;
  /// Called by the save system before it reads the fields; must be safe to repeat.
  virtual void PreSave() = 0;
  virtual void Save() = 0;
  /// The persisted fields of the object's actual class, inherited entries included.
  virtual const SavedFieldTable& SavedFields() const { return NoSavedFields(); }
};

}  // namespace korvo::game
