/*
 * Sets up the audio settings in a container: the signal bus first, then the signal, then the
 * single AudioSettings that fires it. The order matters because the bus is resolved straight after
 * its installation to declare the signal on it.
 */
#include "frame/Audio/AudioSettingsInstaller.h"

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::AudioManager {

void AudioSettingsInstaller::InstallBindings(DI::Container& container) {
  DI::SignalBusInstaller::Install(container);
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::AudioSettingsUpdatedSignal>();
  container.BindInterfacesAndSelfTo<AudioSettings, DI::IInitializable, DI::ITickable>()
      .FromMethod(DI::Make<AudioSettings, SaveManager::ISaveManager, DI::SignalBus>())
      .AsSingle();
}

}  // namespace Game::Managers::AudioManager
