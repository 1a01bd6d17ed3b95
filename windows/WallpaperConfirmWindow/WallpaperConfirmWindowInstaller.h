#pragma once
#include "windows/WindowManager/SceneWindowInstallerBase.h"

namespace Game::UI::Windows::WallpaperConfirmWindow {

// Binds the wallpaper's question for the scope's life, made at once from its template under the
// global canvas's child "Windows". Nothing hides it at start: it waits transparent and untouchable.
// Authored: "WallpaperConfirmWindowPrefab".
class WallpaperConfirmWindowInstaller final : public SceneWindowInstallerBase {
 public:
  using SceneWindowInstallerBase::SceneWindowInstallerBase;
  static Settings ReadSettings(const Engine::FieldReader& fields) { return ReadPrefab(fields, "WallpaperConfirmWindowPrefab"); }
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::WallpaperConfirmWindow
