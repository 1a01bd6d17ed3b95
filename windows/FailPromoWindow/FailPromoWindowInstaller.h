#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows::FailPromoWindow {

// Binds the extra-time offer for a level scene's life: made at once from its template under the
// global canvas's child "Windows", over the level's coin market, and gone with the scene.
class FailPromoWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab FailPromoWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  FailPromoWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::FailPromoWindow
