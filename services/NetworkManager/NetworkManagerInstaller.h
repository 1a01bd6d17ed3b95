#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::NetworkManager {

// Declares NetworkErrorSignal and NetworkForceCheckSignal and binds NetworkManager (one instance,
// made when the scope is built, as itself and its interfaces) with the content server's address.
// The scope chain must already bind Net::IHttp, AsyncManager, GameManager, the signal bus and
// Interfaces::IErrorWindowOpener.
class NetworkManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // The content server's base address, ending with "/".
    std::string UrlPackServer;
    static const Engine::FieldTable<Settings>& Fields();
  };

  NetworkManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "UrlPackServer" (text).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::NetworkManager
