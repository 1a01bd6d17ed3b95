#pragma once
#include <string>
#include <vector>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::GameManager {

// The worker kinds' demo scene's own part (the game around it is the waypoints demo's): a
// KindsDemoDirector that plays it, pressing the cloud every "PressEverySeconds" (2) and ordering
// work on the objects named by "Orders" (the feeding building among them).
class KindsDemoInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::vector<std::string> Orders;
    float PressEverySeconds = 2;
  };

  KindsDemoInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GameManager
