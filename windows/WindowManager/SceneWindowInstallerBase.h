#pragma once
#include <string_view>

#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows {

// What the installer of a window made for one scope's life is given: the window's template (authored
// under a field of the window's own name), the engine that copies it and the tweens its fades run on.
class SceneWindowInstallerBase : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab WindowPrefab;
  };

  SceneWindowInstallerBase(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}

 protected:
  // The template authored as {"prefab": path} under `field`; none when it is absent.
  static Settings ReadPrefab(const Engine::FieldReader& fields, std::string_view field);

  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows
