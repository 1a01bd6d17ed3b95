#pragma once
#include "windows/WindowManager/SceneWindowInstallerBase.h"

namespace Game::UI::Windows::WallpaperBonusWindow {

// Declares the gallery's choice signal and binds the wallpaper gallery for the scope's life, made at
// once from its template under the global canvas's child "Windows".
// Authored: "WallpapersWindowPrefab".
class WallpaperBonusWindowInstaller final : public SceneWindowInstallerBase {
 public:
  using SceneWindowInstallerBase::SceneWindowInstallerBase;
  static Settings ReadSettings(const Engine::FieldReader& fields) { return ReadPrefab(fields, "WallpapersWindowPrefab"); }
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::WallpaperBonusWindow
