#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::AudioManager {

// Declares AudioSettingsUpdatedSignal and binds AudioSettings (made on first use).
class AudioSettingsInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::AudioManager
