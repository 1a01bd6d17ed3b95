#pragma once
#include "platform/di/Installer.h"

namespace Game::UserSettings {

// Binds ControllSettings, one shared instance, under its own type.
class ControllSettingsInstraller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UserSettings
