#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::GameManager {

// The worker kinds' demo scene's own part (the game around it is the waypoints demo's): a
// KindsDemoDirector that plays it, pressing the cloud every "PressEverySeconds" (2) and ordering the
// feeding of the object named by "Order".
class KindsDemoInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::string Order;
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
