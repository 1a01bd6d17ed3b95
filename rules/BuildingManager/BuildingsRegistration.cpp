#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterBuildings(Context::InstallerRegistry& installers) {
  RegisterPending(installers, "BuildingManagerInstaller");
  RegisterPending(installers, "TotemManagerInstaller");
  RegisterPending(installers, "TaskManagerInstaller");
  RegisterPending(installers, "WorkerManagerInstaller");
  RegisterPending(installers, "InteractableManagerInstaller");
  RegisterPending(installers, "FXPlayerInstaller");
  RegisterPending(installers, "UITimeDisplayInstaller");
  RegisterPending(installers, "PuzzleManagerInstaller");
}

}  // namespace Game
