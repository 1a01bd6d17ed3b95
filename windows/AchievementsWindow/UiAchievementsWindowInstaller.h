#pragma once
#include "platform/core/SceneDataFwd.h"
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::AchievementsWindow {

// Fills the achievements window's own scope: the window made at once from its template under the
// global canvas's child "Windows", the row template under "AchievementInst", and the rows' factory,
// which builds each row in a scope of its own.
class UiAchievementsWindowInstaller final : public WindowInstaller {
 public:
  UiAchievementsWindowInstaller(Engine::Prefab windowPrefab, Engine::Prefab rowPrefab, Engine::Engine& engine,
                                Tween::TweenSystem& tweens)
      : WindowInstaller(std::move(windowPrefab), engine, tweens), _rowPrefab(std::move(rowPrefab)) {}
  void InstallBindings(DI::Container& container) override;

  // Binds, in the scope that holds the window (the application's), the step that builds its rows
  // once that scope initialises: by then the achievement records have been read.
  static void BindRowsAtStart(DI::Container& container);

 private:
  Engine::Prefab _rowPrefab;
};

}  // namespace Game::UI::Windows::AchievementsWindow
