#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Entities::Workers {

// The scope of the waypoints demo's walker, on its template's root: the PlaceholderWalker there as
// the walker's facade, the stand-in animation, and the worker's walking and drawing parts (its
// view, AI queue, movement and step factories). Authored: "Speed" (1), "Epsilon" (0.2), "RunEffect"
// and "TeleportationEffect" ({"prefab": path}, none unless authored).
class PlaceholderWalkerInstaller final : public DI::Installer {
 public:
  struct Settings {
    float Speed = 1;
    float Epsilon = 0.2f;
    Engine::Prefab RunEffect;
    Engine::Prefab TeleportationEffect;
  };

  PlaceholderWalkerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Workers
