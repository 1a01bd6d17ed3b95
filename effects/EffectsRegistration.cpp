#include "effects/EffectsRegistration.h"

#include "effects/FXPlayer/FXPlayerInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterEffects(Context::InstallerRegistry& installers) {
  installers.Register<FX::FXPlayerInstaller>("FXPlayerInstaller");
}

}  // namespace Game
