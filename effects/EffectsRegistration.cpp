#include "effects/EffectsRegistration.h"

#include "effects/FXOutlineManager/FXOutlineManagerInstaller.h"
#include "effects/FXPlayer/FXPlayerInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterEffects(Context::InstallerRegistry& installers) {
  installers.Register<FX::FXPlayerInstaller>("FXPlayerInstaller");
  installers.Register<FX::FXOutlineManagerInstaller>("FXOutlineManagerInstaller");
}

}  // namespace Game
