#pragma once
#include <optional>

#include "platform/di/Installer.h"
#include "services/PackManager/PackManagerSettings.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::PackManager {

// Binds the content server's reachability check (NetworkManager), the remote patches
// (RemoteSettingsManager), the common bundle provider and the icon locator, the free-space check
// (FreeSpaceManager), the level packs (both loaders, the checksum verificator, the collector and
// PackManager), and declares the pack, network and space signals.
// Without a context (the set-up without content delivery) it binds a PackManager that has no
// packs. With one, the scope chain must bind Storage::Files (the persistent folder), Net::IHttp,
// Storage::IDiskSpace, Render::IImageDecoder (the atlas pages), AsyncManager, GameManager,
// Interfaces::IErrorWindowOpener, SaveManager::ISaveManager, ResourceGuard, the game version and
// the signal bus, with ApplicationPauseSignal declared; a bound Render::Renderer gets the common
// bundle as its atlas source.
class PackManagerInstaller final : public DI::Installer {
 public:
  using Settings = PackManagerSettings;

  PackManagerInstaller() = default;
  PackManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(&context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "UrlPackServer" (text), "CountPack" and "LengthPack" (int).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext* _context = nullptr;
};

}  // namespace Game::Managers::PackManager
