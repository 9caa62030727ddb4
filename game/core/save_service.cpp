#include "game/core/save_service.h"

namespace korvo::game {
namespace {
// Code, not state: the functions read the current world's registry.
SaveServiceAccess& Installed() {
  static SaveServiceAccess access;
  return access;
}
}  // namespace

void InstallSaveService(SaveServiceAccess access) { Installed() = access; }

ISaveService* ObtainSaveService() { return Installed().obtain ? Installed().obtain() : nullptr; }

ISaveService* FindSaveService() { return Installed().find ? Installed().find() : nullptr; }

}  // namespace korvo::game
