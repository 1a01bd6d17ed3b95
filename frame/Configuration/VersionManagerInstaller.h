#pragma once
#include <utility>

#include "kernel/Configuration/GameVersion.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
}

namespace Game::Configuration {

// Binds the authored version record for everyone who shows or compares the version.
class VersionManagerInstaller final : public DI::Installer {
 public:
  using GameVersion = Configuration::GameVersion;

  explicit VersionManagerInstaller(GameVersion version) : _version(std::move(version)) {}
  void InstallBindings(DI::Container& container) override { container.Bind<GameVersion>().FromValue(_version); }

  // The authored record is the version record itself (see GameVersion::Fields).
  static GameVersion ReadSettings(const Engine::FieldReader& fields);

 private:
  GameVersion _version;
};

}  // namespace Game::Configuration
