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

namespace Game::UI::Windows::WallpaperConfirmWindow {

// Binds the wallpaper's question for the scope's life, made at once from its template under the
// global canvas's child "Windows". Nothing hides it at start: it waits transparent and untouchable.
class WallpaperConfirmWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab WallpaperConfirmWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  WallpaperConfirmWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::WallpaperConfirmWindow
